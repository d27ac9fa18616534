#include "cli/file_output.h"

#include <fcntl.h>
#include <linux/magic.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstring>
#include <random>
#include <utility>
#include <vector>

namespace telm::cli {

namespace {

std::string systemError(int code) {
    return std::strerror(code);
}

std::string systemError() {
    return systemError(errno);
}

// A descriptor this writer opened, closed when it goes.
class Descriptor {
  public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    Descriptor(Descriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    Descriptor& operator=(Descriptor&& other) noexcept {
        if (this != &other) {
            reset();
            fd_ = std::exchange(other.fd_, -1);
        }
        return *this;
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() { reset(); }

    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    int release() { return std::exchange(fd_, -1); }
    void reset() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }

  private:
    int fd_;
};

Descriptor openFolder(int at, const char* name) {
    return Descriptor(::openat(at, name, O_PATH | O_DIRECTORY | O_CLOEXEC));
}

// The file to create or replace: its folder, held open, and its name there.
// Every step works on one name in an open folder, so no path of any length
// is ever handed to the system whole.
struct Target {
    Descriptor folder;
    std::string name;
    bool exists = false;
    struct stat info {};
};

// The names of a path, in order; a path that ends in '/' ends in ".".
std::vector<std::string> namesOf(std::string_view path) {
    std::vector<std::string> names;
    std::size_t begin = 0;
    while (begin <= path.size()) {
        const std::size_t end = std::min(path.find('/', begin), path.size());
        if (end > begin) names.emplace_back(path.substr(begin, end - begin));
        begin = end + 1;
    }
    if (!path.empty() && path.back() == '/') names.emplace_back(".");
    return names;
}

bool readLink(int folder, const std::string& name, std::string& text) {
    std::vector<char> buffer(256);
    for (;;) {
        const ssize_t length = ::readlinkat(folder, name.c_str(), buffer.data(), buffer.size());
        if (length < 0) return false;
        if (static_cast<std::size_t>(length) < buffer.size()) {
            text.assign(buffer.data(), static_cast<std::size_t>(length));
            return true;
        }
        buffer.resize(buffer.size() * 2);
    }
}

// Links in /proc are not paths: those of a process's descriptors lead to
// whatever it has open (a pipe, a terminal, a deleted file), and replacing
// "the file" behind one would take it from under the process that holds it.
// Only /proc/self and /proc/thread-self, in /proc itself, are followed.
bool followable(int folder, const std::string& name, std::string& error) {
    struct statfs system {};
    if (::fstatfs(folder, &system) != 0 || system.f_type != PROC_SUPER_MAGIC) return true;
    // The root folder of the proc file system is its inode 1.
    struct stat here {};
    constexpr ino_t kProcRootInode = 1;
    if (::fstat(folder, &here) == 0 && here.st_ino == kProcRootInode &&
        (name == "self" || name == "thread-self")) {
        return true;
    }
    error = "a link in /proc to what a process holds open; refusing to replace the file behind it";
    return false;
}

constexpr int kMaxLinks = 40;

// Finds the file a path names, following symbolic links one name at a time.
bool findTarget(const std::string& path, Target& target, std::string& error) {
    if (path.empty()) {
        error = systemError(ENOENT);
        return false;
    }
    Descriptor folder = openFolder(AT_FDCWD, path.front() == '/' ? "/" : ".");
    if (!folder.valid()) {
        error = systemError();
        return false;
    }
    // The names still to walk, the next one last.
    std::vector<std::string> pending;
    const auto push = [&pending](std::string_view more) {
        const std::vector<std::string> names = namesOf(more);
        pending.insert(pending.end(), names.rbegin(), names.rend());
    };
    push(path);
    int links = 0;
    bool lastFromLink = false;
    while (!pending.empty()) {
        const std::string name = std::move(pending.back());
        pending.pop_back();
        const bool last = pending.empty();
        if (name == "." || name == "..") {
            if (last) break;
            if (name == "..") folder = openFolder(folder.get(), "..");
            if (!folder.valid()) {
                error = systemError();
                return false;
            }
            continue;
        }
        struct stat info {};
        if (::fstatat(folder.get(), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno != ENOENT || !last) {
                error = systemError();
                return false;
            }
            // A dangling link would otherwise be replaced by the file itself.
            if (lastFromLink) {
                error = "a symbolic link to a file that does not exist";
                return false;
            }
            target = {std::move(folder), name, false, {}};
            return true;
        }
        if (S_ISLNK(info.st_mode)) {
            if (++links > kMaxLinks) {
                error = systemError(ELOOP);
                return false;
            }
            if (!followable(folder.get(), name, error)) return false;
            std::string link;
            if (!readLink(folder.get(), name, link)) {
                error = systemError();
                return false;
            }
            if (link.empty()) {
                error = systemError(ENOENT);
                return false;
            }
            if (link.front() == '/') folder = openFolder(AT_FDCWD, "/");
            if (last) lastFromLink = true;
            push(link);
            continue;
        }
        if (!last) {
            if (!S_ISDIR(info.st_mode)) {
                error = systemError(ENOTDIR);
                return false;
            }
            folder = openFolder(folder.get(), name.c_str());
            if (!folder.valid()) {
                error = systemError();
                return false;
            }
            continue;
        }
        if (S_ISDIR(info.st_mode)) break;
        if (!S_ISREG(info.st_mode)) {
            error = "not a regular file; refusing to replace it";
            return false;
        }
        target = {std::move(folder), name, true, info};
        return true;
    }
    error = "a folder";
    return false;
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
mode_t modeFor(const Target& target) {
    if (target.exists) return target.info.st_mode & 07777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// Fills the new file and makes it what the old one was: the bytes, the
// owner and group where this process may give them (as root, or a group it
// is in), then the mode (after the owner, which would clear set-id bits),
// and the data on the disk.
bool fill(int fd, const Target& target, std::string_view bytes, std::string& error) {
    if (!writeAll(fd, bytes)) {
        error = systemError();
        return false;
    }
    if (target.exists && ::fchown(fd, target.info.st_uid, target.info.st_gid) != 0) {
        // Another user's file keeps at least its group where it can; where
        // it cannot, the file is written with the writer's group.
        [[maybe_unused]] const int kept = ::fchown(fd, static_cast<uid_t>(-1), target.info.st_gid);
    }
    if (::fchmod(fd, modeFor(target)) != 0 || ::fsync(fd) != 0) {
        error = systemError();
        return false;
    }
    return true;
}

std::string temporaryName() {
    static std::mt19937_64 random{std::random_device{}()};
    static constexpr char kLetters[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::string name = "telm-XXXXXX.tmp";
    for (std::size_t i = 5; i < 11; ++i) name[i] = kLetters[random() % (sizeof kLetters - 1)];
    return name;
}

// The signals that end a run which may still remove what it made.
constexpr std::array<int, 3> kEndingSignals = {SIGINT, SIGTERM, SIGHUP};

// Blocks the ending signals while it lives, so that the steps between
// creating a name and handing it over are not cut in two.
class EndingSignalsHeld {
  public:
    EndingSignalsHeld() {
        sigset_t set;
        sigemptyset(&set);
        for (int signal : kEndingSignals) sigaddset(&set, signal);
        pthread_sigmask(SIG_BLOCK, &set, &old_);
    }
    EndingSignalsHeld(const EndingSignalsHeld&) = delete;
    EndingSignalsHeld& operator=(const EndingSignalsHeld&) = delete;
    ~EndingSignalsHeld() { pthread_sigmask(SIG_SETMASK, &old_, nullptr); }

  private:
    sigset_t old_;
};

// The named temporary that an ending signal removes, as plain data that the
// signal handler may read.
volatile sig_atomic_t gTemporaryArmed = 0;
int gTemporaryFolder = -1;
char gTemporaryName[32];

extern "C" void removeTemporaryAndEnd(int signal) {
    if (gTemporaryArmed) ::unlinkat(gTemporaryFolder, gTemporaryName, 0);
    gTemporaryArmed = 0;
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

// While it lives, an interrupt, a termination or a hang-up removes the named
// temporary it is armed with before the signal ends the program as it
// would have. A signal the program was started to ignore stays ignored.
class TemporaryRemovedOnSignal {
  public:
    TemporaryRemovedOnSignal() {
        for (std::size_t i = 0; i < kEndingSignals.size(); ++i) {
            struct sigaction current {};
            sigaction(kEndingSignals[i], nullptr, &current);
            if (current.sa_handler == SIG_IGN) continue;
            struct sigaction handler {};
            handler.sa_handler = removeTemporaryAndEnd;
            sigemptyset(&handler.sa_mask);
            for (int signal : kEndingSignals) sigaddset(&handler.sa_mask, signal);
            if (sigaction(kEndingSignals[i], &handler, &old_[i]) == 0) installed_[i] = true;
        }
    }
    TemporaryRemovedOnSignal(const TemporaryRemovedOnSignal&) = delete;
    TemporaryRemovedOnSignal& operator=(const TemporaryRemovedOnSignal&) = delete;
    ~TemporaryRemovedOnSignal() {
        disarm();
        for (std::size_t i = 0; i < kEndingSignals.size(); ++i) {
            if (installed_[i]) sigaction(kEndingSignals[i], &old_[i], nullptr);
        }
    }

    // Called with the ending signals held.
    void arm(int folder, const std::string& name) {
        gTemporaryFolder = folder;
        std::memcpy(gTemporaryName, name.c_str(), name.size() + 1);
        gTemporaryArmed = 1;
    }
    void disarm() { gTemporaryArmed = 0; }

  private:
    std::array<struct sigaction, kEndingSignals.size()> old_{};
    std::array<bool, kEndingSignals.size()> installed_{};
};

constexpr int kNameAttempts = 100;

std::string creationError() {
    const int code = errno;
    if (code == EACCES) return systemError(code) + " (the folder cannot be written)";
    return systemError(code);
}

// The way where the file system has no unnamed files: a temporary with a
// short name beside the target, removed on failure and on an ending signal,
// renamed over the target when complete.
bool writeThroughNamedTemporary(const Target& target, std::string_view bytes, std::string& error,
                                const FileWriteHooks& hooks) {
    TemporaryRemovedOnSignal guard;
    std::string temporary;
    Descriptor file;
    for (int attempt = 0; attempt < kNameAttempts && !file.valid(); ++attempt) {
        temporary = temporaryName();
        const EndingSignalsHeld held;
        file = Descriptor(::openat(target.folder.get(), temporary.c_str(),
                                   O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
        if (file.valid()) {
            guard.arm(target.folder.get(), temporary);
        } else if (errno != EEXIST) {
            error = creationError();
            return false;
        }
    }
    if (!file.valid()) {
        error = systemError(EEXIST);
        return false;
    }
    const auto removeTemporary = [&] {
        const EndingSignalsHeld held;
        ::unlinkat(target.folder.get(), temporary.c_str(), 0);
        guard.disarm();
    };
    const bool filled = fill(file.get(), target, bytes, error);
    const int closeResult = ::close(file.release());
    const int closeErrno = errno;
    if (!filled || closeResult != 0) {
        if (filled) error = systemError(closeErrno);
        removeTemporary();
        return false;
    }
    if (hooks.beforeCommit) hooks.beforeCommit();
    const EndingSignalsHeld held;
    if (::renameat(target.folder.get(), temporary.c_str(), target.folder.get(),
                   target.name.c_str()) != 0) {
        error = systemError();
        ::unlinkat(target.folder.get(), temporary.c_str(), 0);
        guard.disarm();
        return false;
    }
    guard.disarm();
    return true;
}

enum class Unnamed { Written, Failed, NotAvailable };

// Gives the unnamed file its name: the target's when there is no target yet,
// else a short temporary name renamed over the target at once, with the
// ending signals held in between.
Unnamed linkIntoPlace(int fd, const Target& target, std::string& error) {
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    const auto link = [&](const std::string& name) {
        if (::linkat(AT_FDCWD, self.c_str(), target.folder.get(), name.c_str(),
                     AT_SYMLINK_FOLLOW) == 0) {
            return true;
        }
        // Without /proc, root can still link a descriptor by itself.
        if (errno != ENOENT) return false;
        return ::linkat(fd, "", target.folder.get(), name.c_str(), AT_EMPTY_PATH) == 0;
    };
    const auto unavailable = [] { return errno == ENOENT || errno == EPERM || errno == EXDEV; };
    const EndingSignalsHeld held;
    if (!target.exists) {
        if (link(target.name)) return Unnamed::Written;
        if (errno != EEXIST) {
            if (unavailable()) return Unnamed::NotAvailable;
            error = systemError();
            return Unnamed::Failed;
        }
    }
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const std::string temporary = temporaryName();
        if (!link(temporary)) {
            if (errno == EEXIST) continue;
            if (unavailable()) return Unnamed::NotAvailable;
            error = systemError();
            return Unnamed::Failed;
        }
        if (::renameat(target.folder.get(), temporary.c_str(), target.folder.get(),
                       target.name.c_str()) != 0) {
            error = systemError();
            ::unlinkat(target.folder.get(), temporary.c_str(), 0);
            return Unnamed::Failed;
        }
        return Unnamed::Written;
    }
    error = systemError(EEXIST);
    return Unnamed::Failed;
}

// The usual way: an unnamed file in the target's folder, which nothing, not
// even SIGKILL, can leave behind, linked into place only when complete.
Unnamed writeThroughUnnamedFile(const Target& target, std::string_view bytes, std::string& error,
                                const FileWriteHooks& hooks) {
    Descriptor file(::openat(target.folder.get(), ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600));
    if (!file.valid()) {
        if (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL) {
            return Unnamed::NotAvailable;
        }
        error = creationError();
        return Unnamed::Failed;
    }
    if (!fill(file.get(), target, bytes, error)) return Unnamed::Failed;
    if (hooks.beforeCommit) hooks.beforeCommit();
    const Unnamed linked = linkIntoPlace(file.get(), target, error);
    if (linked != Unnamed::Written) return linked;
    // The data is synced and in place; closing changes nothing on the disk.
    ::close(file.release());
    return Unnamed::Written;
}

std::optional<int> descriptorNumber(std::string_view digits) {
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos) {
        return std::nullopt;
    }
    int number = 0;
    const auto [end, failure] =
        std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (failure != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return number;
}

}  // namespace

std::optional<int> descriptorTarget(std::string_view name) {
    if (name == "-" || name == "/dev/stdout") return STDOUT_FILENO;
    if (name == "/dev/stderr") return STDERR_FILENO;
    for (std::string_view folder : {"/dev/fd/", "/proc/self/fd/"}) {
        if (name.starts_with(folder)) return descriptorNumber(name.substr(folder.size()));
    }
    return std::nullopt;
}

bool writeFileWhole(const std::string& path, std::string_view bytes, std::string& error,
                    const FileWriteHooks& hooks) {
    Target target;
    if (!findTarget(path, target, error)) return false;
    // As the shell's '>' and cp refuse a file the user may not write, so
    // does this, though replacing it needs only the folder's permission.
    if (target.exists &&
        ::faccessat(target.folder.get(), target.name.c_str(), W_OK, AT_EACCESS) != 0) {
        error = systemError();
        return false;
    }
    if (!hooks.namedTemporary) {
        const Unnamed written = writeThroughUnnamedFile(target, bytes, error, hooks);
        if (written != Unnamed::NotAvailable) return written == Unnamed::Written;
    }
    return writeThroughNamedTemporary(target, bytes, error, hooks);
}

bool writeToDescriptor(int fd, std::string_view bytes, std::string& error) {
    if (writeAll(fd, bytes)) return true;
    error = systemError();
    return false;
}

}  // namespace telm::cli
