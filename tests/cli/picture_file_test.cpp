// The picture files telm-expand writes with --png: the window's 433 x 209
// picture by default, the whole formula at its own width with --whole, and
// no file at all when the write fails. The sizes are read from the PNG
// header itself, so the test needs no image library.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "run_program.h"

namespace {

namespace fs = std::filesystem;

constexpr int kWindowWidth = 433;
constexpr int kWindowHeight = 209;
constexpr const char* kNineArguments = "X1+X2-X3+X4-X5+X6+X7-X8+X9";

struct PngSize {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

std::uint32_t bigEndian(const unsigned char* bytes) {
    return std::uint32_t{bytes[0]} << 24 | std::uint32_t{bytes[1]} << 16 |
           std::uint32_t{bytes[2]} << 8 | std::uint32_t{bytes[3]};
}

// The width and height of the PNG's header chunk, which the format puts
// first: an 8-byte signature, the chunk's length and type "IHDR", then the
// width at bytes 16..19 and the height at 20..23.
std::optional<PngSize> pngSize(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    unsigned char header[24] = {};
    if (!in.read(reinterpret_cast<char*>(header), sizeof header)) return std::nullopt;
    const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (!std::equal(signature, signature + 8, header)) return std::nullopt;
    if (std::string(reinterpret_cast<char*>(header + 12), 4) != "IHDR") return std::nullopt;
    return PngSize{bigEndian(header + 16), bigEndian(header + 20)};
}

class PictureFile : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "telm-picture-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }

    fs::path dir_;
};

// The text that telm-expand prints for the same command without a picture.
std::string textOf(const std::vector<std::string>& args) {
    return runProgram(TELM_EXPAND_PATH, args).out;
}

enum class Expect {
    Window,              // exactly the window's picture
    WiderThanTheWindow,  // the whole formula, more than the window could show
    NarrowerThanTheWindow,
};

TEST_F(PictureFile, SizesOfTheWindowPictureAndTheWholeFormula) {
    const struct Case {
        const char* name;
        std::vector<std::string> args;
        bool whole;
        Expect expect;
    } cases[] = {
        {"sin of nine arguments", {"sin", kNineArguments}, true, Expect::WiderThanTheWindow},
        {"tg of nine arguments", {"tg", kNineArguments}, true, Expect::WiderThanTheWindow},
        {"ctg of five arguments", {"ctg", "X1-X2+X3-X4+X5"}, true, Expect::WiderThanTheWindow},
        {"sin of one argument", {"sin", "X1"}, true, Expect::NarrowerThanTheWindow},
        {"tg of two arguments", {"tg", "X1+X2"}, true, Expect::NarrowerThanTheWindow},
        {"sin of nine arguments in the window", {"sin", kNineArguments}, false, Expect::Window},
        {"tg of nine arguments in the window", {"tg", kNineArguments}, false, Expect::Window},
        {"sin of one argument in the window", {"sin", "X1"}, false, Expect::Window},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = dir_ / "formula.png";
        std::vector<std::string> args = {"--png", file.string()};
        if (c.whole) args.push_back("--whole");
        args.insert(args.end(), c.args.begin(), c.args.end());

        const ProgramOutcome outcome = runProgram(TELM_EXPAND_PATH, args);
        ASSERT_EQ(outcome.status, 0) << outcome.err;
        // The picture changes nothing of what is printed.
        EXPECT_EQ(outcome.out, textOf(c.args));
        const std::optional<PngSize> size = pngSize(file);
        ASSERT_TRUE(size.has_value()) << "not a PNG";

        // The longest line printed, in characters: every character of it
        // takes at least one pixel of the whole picture's width.
        std::size_t longest = 0;
        for (std::size_t begin = 0; begin < outcome.out.size();) {
            const std::size_t end = outcome.out.find('\n', begin);
            longest = std::max(longest, end - begin);
            begin = end + 1;
        }
        switch (c.expect) {
            case Expect::Window:
                EXPECT_EQ(size->width, static_cast<std::uint32_t>(kWindowWidth));
                EXPECT_EQ(size->height, static_cast<std::uint32_t>(kWindowHeight));
                break;
            case Expect::WiderThanTheWindow:
                EXPECT_GT(size->width, static_cast<std::uint32_t>(kWindowWidth));
                EXPECT_GT(size->width, longest);
                EXPECT_LT(size->height, static_cast<std::uint32_t>(kWindowHeight));
                break;
            case Expect::NarrowerThanTheWindow:
                EXPECT_LT(size->width, static_cast<std::uint32_t>(kWindowWidth));
                EXPECT_GT(size->width, longest);
                break;
        }
        fs::remove(file);
    }
}

// As in the window, a count text of exactly "1" shows a fraction's numerator
// alone, which needs less height; "01" reads as the same count but shows
// the denominator too.
TEST_F(PictureFile, TheWholeFractionShowsItsDenominatorAsTheWindowDoes) {
    const fs::path withDenominator = dir_ / "fraction.png";
    const fs::path numeratorOnly = dir_ / "numerator.png";
    ASSERT_EQ(runProgram(TELM_EXPAND_PATH, {"--count", "01", "--png", withDenominator.string(),
                                            "--whole", "tg", "X1"})
                  .status,
              0);
    ASSERT_EQ(runProgram(TELM_EXPAND_PATH, {"--png", numeratorOnly.string(), "--whole", "tg", "X1"})
                  .status,
              0);
    const std::optional<PngSize> fraction = pngSize(withDenominator);
    const std::optional<PngSize> numerator = pngSize(numeratorOnly);
    ASSERT_TRUE(fraction && numerator);
    EXPECT_GT(fraction->height, numerator->height);
}

TEST_F(PictureFile, AFailedWriteLeavesNoFileAndPrintsNothing) {
    const fs::path file = dir_ / "missing" / "formula.png";
    const ProgramOutcome outcome =
        runProgram(TELM_EXPAND_PATH, {"--png", file.string(), "--whole", "tg", kNineArguments});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.out, "");
    EXPECT_TRUE(outcome.err.starts_with("telm-expand: cannot write ")) << outcome.err;
    EXPECT_FALSE(fs::exists(file));
    EXPECT_TRUE(fs::is_empty(dir_));
}

}  // namespace
