// Runs telm-expand on the arguments of one golden case file and compares its
// exit status, standard output and standard error with the file.
//
// A case file holds one item per line; lines that are empty or begin with "#"
// are comments:
//   arg TEXT       one command-line argument, exactly the text after "arg "
//                  ("arg" alone is an empty argument)
//   status N       the expected exit status
//   out TEXT       one expected line of standard output (none: output is empty)
//   err TEXT       one expected line of standard error (none: it is empty)
//   err-line TEXT  standard error is one line that begins with TEXT, for
//                  messages such as the usage line, whose options may grow
//
// Usage: telm_cli_golden_test EXECUTABLE CASE_FILE

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

extern char** environ;

namespace {

std::string gExecutable;
std::string gCaseFile;

struct GoldenCase {
    std::vector<std::string> args;
    std::optional<int> status;
    std::string out;
    std::string err;
    std::optional<std::string> errLineStart;
};

// Reads a case file; a line it does not understand is reported as a failure.
GoldenCase readCase(const std::string& path) {
    GoldenCase c;
    std::ifstream in(path);
    EXPECT_TRUE(in.is_open()) << "cannot open " << path;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (line.empty() || line.front() == '#') continue;
        const std::size_t blank = line.find(' ');
        const std::string key = line.substr(0, blank);
        const std::string value = blank == std::string::npos ? "" : line.substr(blank + 1);
        if (key == "arg") {
            c.args.push_back(value);
        } else if (key == "status") {
            c.status = std::atoi(value.c_str());
        } else if (key == "out") {
            c.out += value + "\n";
        } else if (key == "err") {
            c.err += value + "\n";
        } else if (key == "err-line") {
            c.errLineStart = value;
        } else {
            ADD_FAILURE() << path << ":" << number << ": unknown item \"" << key << "\"";
        }
    }
    EXPECT_TRUE(c.status.has_value()) << path << " has no status line";
    EXPECT_FALSE(c.errLineStart && !c.err.empty()) << path << " has both err and err-line";
    return c;
}

struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs the executable with the arguments, stdin from /dev/null, and collects
// both output streams until it exits.
Outcome run(const std::string& executable, const std::vector<std::string>& args) {
    Outcome result;
    int outPipe[2];
    int errPipe[2];
    if (pipe(outPipe) != 0 || pipe(errPipe) != 0) {
        ADD_FAILURE() << "pipe failed";
        return result;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, outPipe[1], 1);
    posix_spawn_file_actions_adddup2(&actions, errPipe[1], 2);
    for (int fd : {outPipe[0], outPipe[1], errPipe[0], errPipe[1]}) {
        posix_spawn_file_actions_addclose(&actions, fd);
    }

    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(executable.c_str()));
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    pid_t pid = 0;
    const int spawned =
        posix_spawn(&pid, executable.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(outPipe[1]);
    close(errPipe[1]);
    if (spawned != 0) {
        ADD_FAILURE() << "cannot start " << executable << ": error " << spawned;
        close(outPipe[0]);
        close(errPipe[0]);
        return result;
    }

    pollfd fds[2] = {{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}};
    std::string* sinks[2] = {&result.out, &result.err};
    int open = 2;
    while (open > 0) {
        if (poll(fds, 2, -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || fds[i].revents == 0) continue;
            char buffer[4096];
            const ssize_t got = read(fds[i].fd, buffer, sizeof buffer);
            if (got > 0) {
                sinks[i]->append(buffer, static_cast<std::size_t>(got));
            } else {
                close(fds[i].fd);
                fds[i].fd = -1;
                --open;
            }
        }
    }
    int wstatus = 0;
    while (waitpid(pid, &wstatus, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(wstatus)) {
        result.status = WEXITSTATUS(wstatus);
    } else {
        ADD_FAILURE() << executable << " did not exit normally (status " << wstatus << ")";
    }
    return result;
}

TEST(TelmExpand, MatchesItsGoldenCase) {
    const GoldenCase expected = readCase(gCaseFile);
    ASSERT_FALSE(HasFailure()) << "the case file " << gCaseFile << " is malformed";
    const Outcome actual = run(gExecutable, expected.args);
    EXPECT_EQ(actual.status, expected.status.value_or(-1));
    EXPECT_EQ(actual.out, expected.out);
    if (expected.errLineStart) {
        EXPECT_TRUE(actual.err.starts_with(*expected.errLineStart)) << actual.err;
        EXPECT_TRUE(actual.err.ends_with("\n")) << actual.err;
        EXPECT_EQ(actual.err.find('\n'), actual.err.size() - 1) << "more than one line";
    } else {
        EXPECT_EQ(actual.err, expected.err);
    }
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (argc != 3) {
        std::fputs("usage: telm_cli_golden_test EXECUTABLE CASE_FILE\n", stderr);
        return 2;
    }
    gExecutable = argv[1];
    gCaseFile = argv[2];
    return RUN_ALL_TESTS();
}
