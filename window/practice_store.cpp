/*
 * Loads a practice record once, in the constructor, and from then on only writes it. The
 * constructor sorts what it finds at the path into cases and leaves behind a usable record, a
 * message and the saving flag, which save obeys. The flag starts false and is raised only where
 * writing to the path will not destroy something unread; a failed write lowers it again for the
 * rest of the store's life.
 */
#include "window/practice_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <variant>

#include "cli/file_output.h"

namespace {

// A record is a few kilobytes; anything far larger is no record of ours.
constexpr off_t kLargestRecord = 1 << 20;

std::string quoted(const std::string& path) {
    return "«" + path + "»";
}

std::string notSaved(const std::string& path, const std::string& why) {
    return "Тренировка не сохраняется: " + quoted(path) + " " + why + ".";
}

// The whole file, or nothing with errno set.
std::optional<std::string> readWhole(const std::string& path) {
    // O_NOFOLLOW makes the open fail if the path has become a link since the constructor's lstat,
    // and O_NONBLOCK keeps it from hanging if a pipe now stands there.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return std::nullopt;
    std::string text;
    char buffer[8192];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        // A signal can interrupt a read before any data arrives; that is no error, so the read is
        // repeated.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            // close() may overwrite errno, which the caller turns into the message, so it is put
            // back afterwards.
            const int error = errno;
            ::close(fd);
            errno = error;
            return std::nullopt;
        }
        if (n == 0) break;
        text.append(buffer, static_cast<std::size_t>(n));
        // Bounds the memory used if the file grows while being read. A text of exactly 1048576
        // bytes passes; the first read that goes beyond it ends the loop, so at most one buffer
        // more is held.
        if (static_cast<off_t>(text.size()) > kLargestRecord) break;
    }
    ::close(fd);
    return text;
}

// The folders above path, made as needed, private to the user.
bool makeParents(const std::string& path, std::string& error) {
    // The search starts at 1 to skip the root slash, and the last part is never made. For
    // /home/a/state/r it tries /home, /home/a and /home/a/state; EEXIST counts as success.
    for (std::size_t slash = path.find('/', 1); slash != std::string::npos;
         slash = path.find('/', slash + 1)) {
        const std::string folder = path.substr(0, slash);
        if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
            error = std::strerror(errno);
            return false;
        }
    }
    return true;
}

}  // namespace

PracticeStore::PracticeStore(std::optional<std::string> path, std::int64_t today,
                             std::uint64_t seed)
    : path_(std::move(path)) {
    // Set before the checks, so that every early return below leaves a record to practise with.
    loaded_.record = telm::tasks::freshRecord(seed, today);
    if (!path_) {
        loaded_.message = "Тренировка не сохраняется: не задана домашняя папка (HOME).";
        return;
    }
    const std::string& p = *path_;
    struct stat st {};
    // lstat looks at the link itself, where stat would report its target and the link test below
    // could not succeed.
    if (::lstat(p.c_str(), &st) != 0) {
        if (errno == ENOENT) {
            loaded_.saving = true;  // the first sitting: written after its first task
        } else {
            loaded_.message = notSaved(p, std::string("не открывается: ") + std::strerror(errno));
        }
        return;
    }
    if (S_ISLNK(st.st_mode)) {
        loaded_.message = notSaved(p, "— символическая ссылка");
        return;
    }
    if (S_ISDIR(st.st_mode)) {
        loaded_.message = notSaved(p, "— папка");
        return;
    }
    if (!S_ISREG(st.st_mode)) {
        loaded_.message = notSaved(p, "— не обычный файл");
        return;
    }
    const std::optional<std::string> text =
        st.st_size > kLargestRecord ? std::optional<std::string>(std::string()) : readWhole(p);
    if (!text) {
        loaded_.message = notSaved(p, std::string("не читается: ") + std::strerror(errno));
        return;
    }
    const auto read = telm::tasks::readRecord(*text);
    if (const auto* record = std::get_if<telm::tasks::PracticeRecord>(&read)) {
        loaded_.record = *record;
        // A record that can be read but not written is still used for this sitting; only saving is
        // off.
        loaded_.saving = ::access(p.c_str(), W_OK) == 0;
        if (!loaded_.saving) loaded_.message = notSaved(p, "недоступен для записи");
        return;
    }
    // Kept aside under a name of its own, never overwritten.
    const bool newer =
        std::get<telm::tasks::RecordProblem>(read) == telm::tasks::RecordProblem::Newer;
    for (int attempt = 1; attempt <= 99; ++attempt) {
        const std::string aside = telm::tasks::keptAsideName(p, today, attempt);
        struct stat taken {};
        // rename would silently replace an existing file, so a name already taken, even by a
        // dangling link, is passed over and the next attempt's name is tried.
        if (::lstat(aside.c_str(), &taken) == 0) continue;
        if (::rename(p.c_str(), aside.c_str()) != 0) break;
        // The old file has moved away, so the path is free and save can create a new one there.
        loaded_.saving = true;
        loaded_.message = "Запись тренировки " + quoted(p) +
                          (newer ? " сделана более новой версией Telm" : " повреждена") +
                          " и сохранена как " + quoted(aside) + "; начата новая.";
        return;
    }
    // Saving stays off here, so the unreadable file is left where it is.
    loaded_.message = notSaved(
        p, std::string("не читается и не откладывается: ") + std::strerror(errno ? errno : EEXIST));
}

// The folders are made first because at a first sitting they may not exist. After a failure, later
// calls return false at the first test without touching the disk.
bool PracticeStore::save(const telm::tasks::PracticeRecord& record) {
    if (!loaded_.saving || !path_) return false;
    std::string error;
    if (!makeParents(*path_, error) ||
        !telm::cli::writeFileWhole(*path_, telm::tasks::recordJson(record), error)) {
        loaded_.saving = false;
        loaded_.message = notSaved(*path_, "не записывается: " + error);
        return false;
    }
    return true;
}

std::optional<std::string> PracticeStore::defaultPath() {
    return telm::tasks::recordPath(std::getenv("XDG_STATE_HOME"), std::getenv("HOME"));
}

std::int64_t PracticeStore::today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    // tm_year counts from 1900 and tm_mon from 0, so 124 and 2 become 2024 and 3.
    return telm::tasks::dayNumber(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}
