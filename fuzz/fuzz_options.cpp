// telm-expand's whole command line, in process: the input is the argument
// vector, arguments separated by NUL bytes. Invariants: no crash, an exit
// status of 0, 1 or 2 only, and nothing on standard output unless the status
// is 0, except for an answer judged (--answer, --answer-file), whose verdicts
// are printed and whose status 1 says the answer is wrong. Pictures are not drawn (the picture
// writer is a stand-in that succeeds), standard input is empty, and an input that names a device or
// a process file (/dev/..., /proc/..., /sys/...) is passed over, since reading those is not the
// parser's business and a terminal would block.

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "cli/options.h"
#include "cli/run.h"

namespace {

void require(bool condition) {
    if (!condition) std::abort();
}

// Standard output goes to a file in memory, read after each run; standard
// input is empty.
int gOut = -1;
int gErrorSink = -1;

void setUp() {
    gOut = ::memfd_create("telm-expand-out", MFD_CLOEXEC);
    require(gOut >= 0);
    require(::dup2(gOut, STDOUT_FILENO) == STDOUT_FILENO);
    const int empty = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    require(empty >= 0 && ::dup2(empty, STDIN_FILENO) == STDIN_FILENO);
    gErrorSink = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    require(gErrorSink >= 0);
}

bool namesASystemFile(std::string_view argument) {
    for (std::string_view folder : {"/dev/", "/proc/", "/sys/"}) {
        if (argument.find(folder) != std::string_view::npos) return true;
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (gOut < 0) setUp();
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> arguments{"telm-expand"};
    for (std::size_t begin = 0; begin <= input.size();) {
        const std::size_t end = std::min(input.find('\0', begin), input.size());
        arguments.emplace_back(input.substr(begin, end - begin));
        if (namesASystemFile(arguments.back())) return 0;
        begin = end + 1;
    }
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);

    const telm::cli::ParsedCommandLine parsed =
        telm::cli::parseArguments(static_cast<int>(arguments.size()), argv.data());
    const auto* options = std::get_if<telm::cli::Options>(&parsed);
    const bool judging = options && (options->answerText || options->answerFile);

    const telm::cli::PictureSupport pictures{
        {}, [](const telm::ShownFormula&, const telm::cli::PictureRequest&, std::string&) {
            return true;
        }};
    // The run's messages are not the fuzzer's log; libFuzzer's own reports
    // and the input of any crash still reach it.
    std::fflush(stderr);
    const int savedError = ::dup(STDERR_FILENO);
    ::dup2(gErrorSink, STDERR_FILENO);
    const int status =
        telm::cli::run(static_cast<int>(arguments.size()), argv.data(), "telm-expand", pictures);
    std::fflush(stdout);
    std::fflush(stderr);
    ::dup2(savedError, STDERR_FILENO);
    ::close(savedError);

    require(status == 0 || status == 1 || status == 2);
    const off_t printed = ::lseek(gOut, 0, SEEK_END);
    require(printed >= 0);
    if (status == 2 || (status == 1 && !judging)) require(printed == 0);
    require(::ftruncate(gOut, 0) == 0 && ::lseek(gOut, 0, SEEK_SET) == 0);
    return 0;
}
