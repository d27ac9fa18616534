#pragma once
// Writes a file whole or not at all: the bytes go to an unnamed file in the
// target's folder (or, where the file system has no unnamed files, to a
// temporary with a short name that an interrupt, a termination or a hang-up
// removes), every write is checked, and only a complete file replaces the
// target, in one rename, with the old file's mode, owner and group. An
// existing target that is not a regular file (a device, a FIFO, a socket, a
// folder) or that the user could not open for writing is refused rather than
// replaced; a symbolic link is followed, so the file it names is replaced and
// the link stays. A name that stands for an open descriptor ("-",
// /dev/stdout, /dev/stderr, /dev/fd/N, /proc/self/fd/N) is not a file to
// replace: the bytes are written into that descriptor as it is.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace telm::cli {

// The descriptor a target name stands for, when it is one of the names
// above; "-" is standard output.
std::optional<int> descriptorTarget(std::string_view name);

// Seams for the tests of the writer itself.
struct FileWriteHooks {
    // Use the named temporary, as where the file system has no unnamed files.
    bool namedTemporary = false;
    // Called once the file is written and synced, just before it replaces
    // the target.
    std::function<void()> beforeCommit;
};

// Returns false with the reason in error (without the file's name) when the
// file cannot be written; the target is then as it was and no temporary file
// is left.
bool writeFileWhole(const std::string& path, std::string_view bytes, std::string& error,
                    const FileWriteHooks& hooks = {});

// Writes all the bytes into an open descriptor, as the shell's redirection
// opened it. Returns false with the reason in error.
bool writeToDescriptor(int fd, std::string_view bytes, std::string& error);

}  // namespace telm::cli
