#pragma once
// Writes a file whole or not at all: the bytes go to a temporary file beside
// the target, every write is checked, and only a complete file replaces the
// target, in one rename. An existing target that is not a regular file (a
// device, a FIFO, a socket, a folder) is refused rather than replaced; a
// symbolic link is followed, so the file it names is replaced and the link
// stays.

#include <string>
#include <string_view>

namespace telm::cli {

// Returns false with the reason in error (without the file's name) when the
// file cannot be written; the target is then as it was and no temporary file
// is left.
bool writeFileWhole(const std::string& path, std::string_view bytes, std::string& error);

}  // namespace telm::cli
