// The SVG files telm-expand writes with --svg, rendered by rsvg-convert
// (librsvg, a renderer of its own), against the PNG files of the same
// command: the same size, and ink in the same logical 4 × 4 cells, with a
// cell's width of tolerance for the two renderers' smoothing. Also the
// wrapped pictures: --width gives the same layout in both formats.

#include <gtest/gtest.h>
#include <unistd.h>

#include <QGuiApplication>
#include <QImage>
#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "run_program.h"

namespace {

namespace fs = std::filesystem;
using Cells = std::set<std::pair<int, int>>;

constexpr int kCell = 4;

Cells inkedCells(const QImage& image, int threshold) {
    Cells cells;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < threshold) cells.insert({x / kCell, y / kCell});
        }
    }
    return cells;
}

// Cells of one set with no cell of the other at or next to them.
int strayCells(const Cells& from, const Cells& other) {
    int stray = 0;
    for (const auto& [cx, cy] : from) {
        bool near = false;
        for (int dy = -1; dy <= 1 && !near; ++dy) {
            for (int dx = -1; dx <= 1 && !near; ++dx) near = other.count({cx + dx, cy + dy}) > 0;
        }
        if (!near && stray < 5) ADD_FAILURE() << "stray cell " << cx * kCell << "," << cy * kCell;
        stray += !near;
    }
    return stray;
}

struct Case {
    const char* name;
    std::vector<std::string> args;  // after the file options
};

const Case kCases[] = {
    {"sin of three arguments", {"sin", "X1+X2-X3"}},
    {"tg of three arguments", {"tg", "X1+X2+X3"}},
    {"ctg scrolled", {"--offset", "9", "ctg", "X1-X2+X3"}},
    {"tg of one argument, numerator only", {"tg", "X1"}},
    {"sin of five arguments wrapped", {"--width", "700", "sin", "X1+X2+X3+X4+X5"}},
    {"tg of six arguments wrapped", {"--width", "900", "tg", "X1+X2+X3+X4+X5+X6"}},
};

class SvgRender : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "telm-svg-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }

    QImage write(const char* option, const fs::path& file, const std::vector<std::string>& rest) {
        std::vector<std::string> args{option, file.string()};
        args.insert(args.end(), rest.begin(), rest.end());
        const ProgramOutcome outcome = runProgram(TELM_EXPAND_PATH, args);
        EXPECT_EQ(outcome.status, 0) << outcome.err;
        if (std::string(option) == "--png") return QImage(QString::fromStdString(file.string()));
        const fs::path rendered = dir_ / "rendered.png";
        const ProgramOutcome render =
            runProgram(RSVG_CONVERT_PATH, {file.string(), "-o", rendered.string()});
        EXPECT_EQ(render.status, 0) << render.err;
        return QImage(QString::fromStdString(rendered.string()));
    }

    fs::path dir_;
};

TEST_F(SvgRender, RenderedSvgHasTheInkOfThePng) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const QImage png = write("--png", dir_ / "f.png", c.args);
        const QImage svg = write("--svg", dir_ / "f.svg", c.args);
        ASSERT_FALSE(png.isNull());
        ASSERT_FALSE(svg.isNull());
        EXPECT_EQ(svg.size(), png.size());

        const Cells pngInk = inkedCells(png, 128);
        const Cells svgInk = inkedCells(svg, 128);
        EXPECT_GT(pngInk.size(), 20u);
        // Every dark cell of one picture is dark, or next to a dark cell, in
        // the other; and most are dark in both.
        EXPECT_EQ(strayCells(pngInk, svgInk), 0);
        EXPECT_EQ(strayCells(svgInk, pngInk), 0);
        int shared = 0;
        for (const auto& cell : pngInk) shared += svgInk.count(cell);
        EXPECT_GT(shared * 10, static_cast<int>(pngInk.size()) * 7)
            << shared << " of " << pngInk.size() << " and " << svgInk.size();
    }
}

TEST_F(SvgRender, SvgIsWrittenWholeOrNotAtAll) {
    const fs::path missing = dir_ / "no-such-folder" / "f.svg";
    const ProgramOutcome outcome =
        runProgram(TELM_EXPAND_PATH, {"--svg", missing.string(), "sin", "X1+X2"});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_TRUE(outcome.out.empty());
    EXPECT_FALSE(fs::exists(missing));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 0);
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
