#include "cli/picture_program.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "cli/quoting.h"
#include "cli/run.h"

namespace telm::cli {

namespace {

constexpr const char* kProgramName = "telm-expand-png";

// Set by a hand-over for the program it starts: a second hand-over under it
// means the picture writer named is telm-expand again, or a program that
// runs telm-expand, which would start itself for ever.
constexpr const char* kHandOverMarker = "TELM_EXPAND_HANDED_OVER";

// This program's own folder, when the system says where it is.
std::filesystem::path ownFolder() {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : self.parent_path();
}

}  // namespace

std::vector<std::string> pictureProgramCandidates() {
    if (const char* chosen = std::getenv("TELM_EXPAND_PNG"); chosen && *chosen) return {chosen};
    std::vector<std::string> candidates;
    if (const std::filesystem::path own = ownFolder(); !own.empty()) {
        candidates.push_back(
            (own / TELM_BIN_TO_LIBEXEC / kProgramName).lexically_normal().string());
        // The build tree keeps both programs in one folder.
        candidates.push_back((own / kProgramName).string());
    }
    candidates.push_back(std::string(TELM_INSTALLED_LIBEXEC) + "/" + kProgramName);
    candidates.push_back(TELM_BUILT_PICTURE_PROGRAM);
    return candidates;
}

int handOverToPictureProgram(char** argv) {
    if (std::getenv(kHandOverMarker)) {
        const char* chosen = std::getenv("TELM_EXPAND_PNG");
        std::fprintf(stderr,
                     "telm-expand: the picture writer %s hands the run back instead of drawing "
                     "it; TELM_EXPAND_PNG must name %s, not telm-expand\n",
                     chosen && *chosen ? quoted(chosen).c_str() : "found", kProgramName);
        return kExitRejected;
    }
    ::setenv(kHandOverMarker, "1", 1);
    const std::vector<std::string> candidates = pictureProgramCandidates();
    std::string firstFailure;
    for (const std::string& candidate : candidates) {
        ::execv(candidate.c_str(), argv);
        // A missing file is looked for further; any other failure is the
        // reason to report if nothing else runs.
        if (errno != ENOENT && firstFailure.empty()) {
            firstFailure = "cannot run the picture writer " + telm::cli::quoted(candidate) + ": " +
                           std::strerror(errno);
        }
    }
    if (firstFailure.empty()) {
        firstFailure = "picture output needs the picture writer ";
        firstFailure += kProgramName;
        firstFailure +=
            ", which is not installed (looked for " + telm::cli::quoted(candidates.front());
        for (std::size_t i = 1; i < candidates.size(); ++i)
            firstFailure += ", " + telm::cli::quoted(candidates[i]);
        firstFailure += "; TELM_EXPAND_PNG names another place)";
    }
    std::fprintf(stderr, "telm-expand: %s\n", firstFailure.c_str());
    return kExitRejected;
}

}  // namespace telm::cli
