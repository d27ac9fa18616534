#include "cli/picture_program.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "cli/run.h"

namespace telm::cli {

namespace {

constexpr const char* kProgramName = "telm-expand-png";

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
    const std::vector<std::string> candidates = pictureProgramCandidates();
    std::string firstFailure;
    for (const std::string& candidate : candidates) {
        ::execv(candidate.c_str(), argv);
        // A missing file is looked for further; any other failure is the
        // reason to report if nothing else runs.
        if (errno != ENOENT && firstFailure.empty()) {
            firstFailure = "cannot run the picture writer " + candidate + ": " + std::strerror(errno);
        }
    }
    if (firstFailure.empty()) {
        firstFailure = "picture output needs the picture writer ";
        firstFailure += kProgramName;
        firstFailure += ", which is not installed (looked for " + candidates.front();
        for (std::size_t i = 1; i < candidates.size(); ++i) firstFailure += ", " + candidates[i];
        firstFailure += "; TELM_EXPAND_PNG names another place)";
    }
    std::fprintf(stderr, "telm-expand: %s\n", firstFailure.c_str());
    return kExitRejected;
}

}  // namespace telm::cli
