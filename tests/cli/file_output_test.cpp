// The file writer itself, both ways it writes: into an unnamed file (the
// usual way) and through a named temporary (where a file system has no
// unnamed files). Each way creates and replaces a file whole with its mode
// kept, and a run that an interrupt, a termination or a hang-up ends at the
// last moment before the commit leaves the old file as it was and nothing
// beside it; a write into a descriptor goes there as it is.

#include "cli/file_output.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using telm::cli::FileWriteHooks;
using telm::cli::writeFileWhole;

namespace {

class FileOutput : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() /
                  ("telm-file-output-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        fs::create_directory(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    std::string path(const std::string& name) const { return (folder_ / name).string(); }

    std::vector<std::string> listing() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder_)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    static std::string read(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    static void write(const std::string& file, const std::string& text) {
        std::ofstream(file, std::ios::binary) << text;
    }

    fs::path folder_;
};

struct Way {
    const char* name;
    bool namedTemporary;
};
constexpr Way kWays[] = {{"unnamed file", false}, {"named temporary", true}};

TEST_F(FileOutput, CreatesAndReplacesAFileWholeKeepingItsMode) {
    for (const Way& way : kWays) {
        SCOPED_TRACE(way.name);
        const std::string target =
            path(std::string(way.namedTemporary ? "named" : "unnamed") + ".png");
        std::string error;
        FileWriteHooks hooks;
        hooks.namedTemporary = way.namedTemporary;
        ASSERT_TRUE(writeFileWhole(target, "first", error, hooks)) << error;
        EXPECT_EQ(read(target), "first");
        ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
        ASSERT_TRUE(writeFileWhole(target, std::string(100000, 'x'), error, hooks)) << error;
        EXPECT_EQ(read(target), std::string(100000, 'x'));
        struct stat info {};
        ASSERT_EQ(::stat(target.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, 0640u);
    }
    EXPECT_EQ(listing(), (std::vector<std::string>{"named.png", "unnamed.png"}));
}

// Special mode bits of a replaced file stay: set-user-id, set-group-id and
// sticky, each alone and together, both ways the writer writes.
TEST_F(FileOutput, AReplacedFileKeepsItsSpecialModeBits) {
    for (const Way& way : kWays) {
        SCOPED_TRACE(way.name);
        for (const mode_t mode : {04755, 02750, 01644, 07700, 0600}) {
            SCOPED_TRACE(mode);
            const std::string target = path("special.png");
            write(target, "old");
            ASSERT_EQ(::chmod(target.c_str(), mode), 0);
            std::string error;
            FileWriteHooks hooks;
            hooks.namedTemporary = way.namedTemporary;
            ASSERT_TRUE(writeFileWhole(target, "new", error, hooks)) << error;
            struct stat info {};
            ASSERT_EQ(::stat(target.c_str(), &info), 0);
            EXPECT_EQ(info.st_mode & 07777, mode);
            EXPECT_EQ(read(target), "new");
        }
    }
    EXPECT_EQ(listing(), (std::vector<std::string>{"special.png"}));
}

// Names the writer refuses, and the reason it gives: a target ending in "/"
// (a folder by its name), a folder, a FIFO, a dangling link, and links up to
// the limit of 40 followed while the 41st is refused.
TEST_F(FileOutput, RefusesWhatIsNotAFileAndFollowsLinksUpToTheLimit) {
    fs::create_directory(folder_ / "sub");
    ASSERT_EQ(::mkfifo(path("fifo").c_str(), 0644), 0);
    fs::create_symlink(folder_ / "nowhere", folder_ / "dangling");
    write(path("file"), "old");
    // link0 -> file, link1 -> link0, ...: linkN is N + 1 links from the file.
    fs::create_symlink(folder_ / "file", folder_ / "link0");
    for (int i = 1; i <= 40; ++i) {
        fs::create_symlink(folder_ / ("link" + std::to_string(i - 1)),
                           folder_ / ("link" + std::to_string(i)));
    }
    const struct Case {
        std::string target;
        const char* reason;  // empty: written
    } cases[] = {
        {path("sub/"), "a folder"},
        {path("sub"), "a folder"},
        {path("file/"), "Not a directory"},
        {path("new/"), "No such file or directory"},
        {path("fifo"), "not a regular file; refusing to replace it"},
        {path("dangling"), "a symbolic link to a file that does not exist"},
        {path("link39"), ""},
        {path("link40"), "Too many levels of symbolic links"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        std::string error;
        const bool written = writeFileWhole(c.target, "new", error);
        EXPECT_EQ(written, *c.reason == '\0') << error;
        EXPECT_EQ(error, c.reason);
    }
    EXPECT_EQ(read(path("file")), "new");
    EXPECT_TRUE(fs::is_symlink(folder_ / "link39"));
    EXPECT_TRUE(fs::is_fifo(folder_ / "fifo"));
}

// The signal arrives when the new file is complete and synced, just before
// it would take the target's name: the run ends by that signal, the old file
// is intact and no temporary is left.
TEST_F(FileOutput, ASignalBeforeTheCommitLeavesTheOldFileAndNothingElse) {
    for (const Way& way : kWays) {
        for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
            SCOPED_TRACE(std::string(way.name) + ", signal " + std::to_string(signal));
            const std::string target = path("T.svg");
            write(target, "old");
            EXPECT_EXIT(
                {
                    FileWriteHooks hooks;
                    hooks.namedTemporary = way.namedTemporary;
                    hooks.beforeCommit = [signal] { ::raise(signal); };
                    std::string error;
                    writeFileWhole(target, "new picture", error, hooks);
                    std::exit(0);
                },
                ::testing::KilledBySignal(signal), "");
            EXPECT_EQ(read(target), "old");
            EXPECT_EQ(listing(), (std::vector<std::string>{"T.svg"}));
        }
    }
}

TEST_F(FileOutput, NamesOfDescriptorsAreNotFilesToReplace) {
    struct Case {
        const char* name;
        std::optional<int> descriptor;
    };
    const Case cases[] = {
        {"-", 1},
        {"/dev/stdout", 1},
        {"/dev/stderr", 2},
        {"/dev/fd/0", 0},
        {"/dev/fd/17", 17},
        {"/proc/self/fd/3", 3},
        {"/dev/fd/", std::nullopt},
        {"/dev/fd/1x", std::nullopt},
        {"/dev/fd/99999999999999999999", std::nullopt},
        {"/proc/self/fd/-1", std::nullopt},
        {"./-", std::nullopt},
        {"/dev/stdin", std::nullopt},
        {"picture.png", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(telm::cli::descriptorTarget(c.name), c.descriptor);
    }
}

TEST_F(FileOutput, AWriteIntoADescriptorGoesThereAsItIs) {
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    std::string error;
    EXPECT_TRUE(telm::cli::writeToDescriptor(ends[1], "picture bytes", error)) << error;
    ::close(ends[1]);
    char buffer[64] = {};
    EXPECT_EQ(::read(ends[0], buffer, sizeof buffer), 13);
    EXPECT_EQ(std::string(buffer), "picture bytes");
    ::close(ends[0]);
    // A descriptor that is not open fails with the reason.
    EXPECT_FALSE(telm::cli::writeToDescriptor(ends[1], "x", error));
    EXPECT_EQ(error, std::strerror(EBADF));
}

}  // namespace
