#include "cli/file_output.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace telm::cli {

namespace {

std::string systemError() {
    return std::strerror(errno);
}

// The file a path names, through any symbolic links; the path itself when it
// does not exist yet.
bool resolveTarget(const std::string& path, std::string& target, std::string& error) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        if (errno != ENOENT) {
            error = systemError();
            return false;
        }
        // A dangling link would otherwise be replaced by the file itself.
        struct stat link {};
        if (::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
            error = "a symbolic link to a file that does not exist";
            return false;
        }
        target = path;
        return true;
    }
    if (!S_ISREG(info.st_mode)) {
        error = S_ISDIR(info.st_mode) ? "a folder" : "not a regular file; refusing to replace it";
        return false;
    }
    char resolved[PATH_MAX];
    if (!::realpath(path.c_str(), resolved)) {
        error = systemError();
        return false;
    }
    target = resolved;
    return true;
}

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// The mode a new file gets: what the existing target has, or 0666 less the
// process's umask.
mode_t modeFor(const std::string& target) {
    struct stat info {};
    if (::stat(target.c_str(), &info) == 0) return info.st_mode & 07777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

}  // namespace

bool writeFileWhole(const std::string& path, std::string_view bytes, std::string& error) {
    std::string target;
    if (!resolveTarget(path, target, error)) return false;

    std::string temporary = target + ".XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        error = systemError();
        return false;
    }
    const bool written = writeAll(fd, bytes) && ::fchmod(fd, modeFor(target)) == 0 &&
                         ::fsync(fd) == 0;
    const int writeErrno = errno;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        errno = written ? errno : writeErrno;
        error = systemError();
        ::unlink(temporary.c_str());
        return false;
    }
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        error = systemError();
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

}  // namespace telm::cli
