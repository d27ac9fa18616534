// The hex picture painter on small pictures made for each case: how a number
// is read, which channel each plane feeds, the order of visiting, and what
// the row table holds afterwards.

#include "promo/hex_picture.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "memory_canvas.h"

namespace telm {
namespace {

// Paints tiny hand-made pictures on a MemoryCanvas and compares the pixels with values worked out
// by hand. The tests go from the bottom up: first the reading of one two-digit number and of a
// whole row, then paintHexPicture, which lays down the blue plane and adds the further planes in
// the channels their plan names, then the row table it leaves behind and the order in which
// visitPixels walks the row groups. Columns and rows of the stored text count from 1, canvas
// pixels from 0.
constexpr TColor kWhite = rgbColor(255, 255, 255);

// Paints a one-row picture whose further planes feed red and then green.
void paintOneRow(TCanvas& canvas, std::string_view blue, std::string_view red,
                 std::string_view green, int width) {
    const std::array<std::string_view, 1> bluePlane = {blue};
    const std::array<std::string_view, 1> redPlane = {red};
    const std::array<std::string_view, 1> greenPlane = {green};
    // The two channels of a plane are for odd rows and for even rows, in that order. With a single
    // row only the first matters, so both are the same here.
    const std::array<HexPlane, 2> further = {
        HexPlane{redPlane, {Channel::Red, Channel::Red}},
        HexPlane{greenPlane, {Channel::Green, Channel::Green}},
    };
    const std::vector<RowGroup> order = rowsTopToBottom(1);
    RowTable rows;
    paintHexPicture(canvas, {width, 1, bluePlane, further, order, order}, rows);
}

// Takes the full canvas width, so pixels to the right of a narrower picture are compared too.
std::vector<TColor> rowOf(const TCanvas& canvas, int y) {
    std::vector<TColor> row;
    for (int x = 0; x < canvas.Width(); ++x) row.push_back(canvas.Pixels(x, y));
    return row;
}

TEST(HexNumber, ReadsTwoDigitsOfAColumnAsTheConversionDoes) {
    struct Case {
        std::string_view text;
        int column;
        int expected;
    };
    // Column c is the characters at offsets 2c-2 and 2c-1. Reading stops at the first character
    // that is not a hex digit, so "7G" is 7 but "G7" is 0; blanks, signs and an "x" count as such
    // characters. Column 0 and columns past the end give 0.
    const Case kCases[] = {
        {"8F9493", 1, 143}, {"8F9493", 2, 148}, {"8F9493", 3, 147}, {"00FF", 1, 0},
        {"00FF", 2, 255},   {"ff", 1, 255},     {"a0", 1, 160},     {"0b", 1, 11},
        {"7G", 1, 7},       {"G7", 1, 0},       {"7 ", 1, 7},       {" 7", 1, 0},
        {"-1", 1, 0},       {"x5", 1, 0},       {"8F9", 2, 9},      {"8F9", 3, 0},
        {"", 1, 0},         {"8F", 0, 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.text) + " column " + std::to_string(c.column));
        EXPECT_EQ(hexNumberAt(c.text, c.column), c.expected);
    }
}

// A whole row read in one pass gives each column what the conversion gives:
// every pair of bytes, and rows that end inside or before a column.
TEST(HexNumber, AWholeRowReadsEachColumnAsTheConversionDoes) {
    // Each row holds one high byte paired with all 256 low bytes, so the loop covers all 65,536
    // pairs, most of them not hex digits at all.
    for (int high = 0; high < 256; ++high) {
        std::string row;
        for (int low = 0; low < 256; ++low) {
            row += static_cast<char>(high);
            row += static_cast<char>(low);
        }
        // One entry more than the row has columns, to cover reading past its end. The -1 is no
        // possible result, so an entry left unwritten is noticed.
        std::vector<int> numbers(257, -1);
        hexNumbersOf(row, numbers);
        for (int column = 1; column <= 257; ++column) {
            // An assertion and not an expectation, so that a broken reader stops at the first
            // wrong pair instead of reporting thousands.
            ASSERT_EQ(numbers[static_cast<std::size_t>(column - 1)], hexNumberAt(row, column))
                << "byte " << high << " column " << column;
        }
    }
    // With three columns asked for, "8" ends inside the first, "8F9" inside the second, and "8F94"
    // exactly after the second.
    for (const std::string_view row : {"", "8", "8F9", "8F94"}) {
        SCOPED_TRACE(std::string(row));
        std::vector<int> numbers(3, -1);
        hexNumbersOf(row, numbers);
        for (int column = 1; column <= 3; ++column) {
            EXPECT_EQ(numbers[static_cast<std::size_t>(column - 1)], hexNumberAt(row, column));
        }
    }
}

TEST(HexPicture, OneRowGetsEachPlaneInItsChannel) {
    MemoryCanvas canvas(4, 2);
    paintOneRow(canvas, "8F9493", "102030", "0A0B0C", 3);
    // Column 2, for example, takes blue 94, red 20 and green 0B. The fourth pixel lies outside the
    // picture's width of 3 and keeps the canvas white.
    EXPECT_EQ(rowOf(canvas, 0),
              (std::vector<TColor>{rgbColor(0x10, 0x0A, 0x8F), rgbColor(0x20, 0x0B, 0x94),
                                   rgbColor(0x30, 0x0C, 0x93), kWhite}));
    EXPECT_EQ(rowOf(canvas, 1), std::vector<TColor>(4, kWhite));
}

TEST(HexPicture, ZerosPaintBlackAndLeaveTheRestOfTheCanvasWhite) {
    const std::array<std::string_view, 2> zeros = {"000000", "000000"};
    const std::array<HexPlane, 2> further = {
        HexPlane{zeros, {Channel::Red, Channel::Green}},
        HexPlane{zeros, {Channel::Green, Channel::Red}},
    };
    const std::vector<RowGroup> order = rowsTopToBottom(2);
    MemoryCanvas canvas(4, 3);
    RowTable rows;
    paintHexPicture(canvas, {3, 2, zeros, further, order, order}, rows);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 4; ++x) {
            SCOPED_TRACE("pixel " + std::to_string(x) + "," + std::to_string(y));
            // A stored zero must still be painted: the canvas starts white, so a painter that
            // skipped zeros would leave white inside the 3 by 2 picture.
            EXPECT_EQ(canvas.Pixels(x, y), x < 3 && y < 2 ? rgbColor(0, 0, 0) : kWhite);
        }
    }
}

TEST(HexPicture, LowerCaseDigitsPaintTheSameAsCapitals) {
    MemoryCanvas capitals(6, 1);
    MemoryCanvas lower(6, 1);
    paintOneRow(capitals, "ABCDEF0123FF", "FEDCBA98AAFF", "0A1B2C3D4EFF", 6);
    paintOneRow(lower, "abcdef0123ff", "fedcba98aaff", "0a1b2c3d4eff", 6);
    EXPECT_EQ(rowOf(lower, 0), rowOf(capitals, 0));
    EXPECT_EQ(capitals.Pixels(5, 0), rgbColor(255, 255, 255));
    // The fixed values make sure the two canvases do not agree merely by being wrong in the same
    // way.
    EXPECT_EQ(capitals.Pixels(0, 0), rgbColor(0xFE, 0x0A, 0xAB));
}

TEST(HexPicture, ANonHexCharacterEndsTheNumber) {
    MemoryCanvas canvas(2, 1);
    paintOneRow(canvas, "7GG7", "G77G", "7GG7", 2);
    // Column 1 reads "7G" in blue and green, giving 7, and "G7" in red, giving 0; column 2 is the
    // reverse.
    EXPECT_EQ(canvas.Pixels(0, 0), rgbColor(0, 7, 7));
    EXPECT_EQ(canvas.Pixels(1, 0), rgbColor(7, 0, 0));
}

TEST(HexPicture, AShortRowReadsOnlyTheDigitsItHas) {
    MemoryCanvas canvas(4, 1);
    paintOneRow(canvas, "8F9", "", "0102030405", 3);
    // Blue runs out halfway through column 2, which reads 9, and column 3 reads 0. The empty red
    // row gives 0 throughout, and the green digits beyond column 3 are ignored.
    EXPECT_EQ(rowOf(canvas, 0), (std::vector<TColor>{rgbColor(0, 1, 0x8F), rgbColor(0, 2, 9),
                                                     rgbColor(0, 3, 0), kWhite}));
}

TEST(HexPicture, PlanFollowsRowParity) {
    const std::array<std::string_view, 3> blue = {"01", "02", "03"};
    const std::array<std::string_view, 3> second = {"11", "12", "13"};
    const std::array<std::string_view, 3> third = {"21", "22", "23"};
    const std::array<HexPlane, 2> further = {
        HexPlane{second, {Channel::Red, Channel::Green}},
        HexPlane{third, {Channel::Green, Channel::Red}},
    };
    const std::vector<RowGroup> order = rowsTopToBottom(3);
    MemoryCanvas canvas(1, 3);
    RowTable rows;
    paintHexPicture(canvas, {1, 3, blue, further, order, order}, rows);
    EXPECT_EQ(canvas.Pixels(0, 0), rgbColor(0x11, 0x21, 0x01));
    // In the even row the planes change places: the second plane's 12 goes to green and the
    // third's 22 to red.
    EXPECT_EQ(canvas.Pixels(0, 1), rgbColor(0x22, 0x12, 0x02));
    EXPECT_EQ(canvas.Pixels(0, 2), rgbColor(0x13, 0x23, 0x03));
}

TEST(HexPicture, BluePlaneReplacesWhatThePixelHeld) {
    const std::array<std::string_view, 1> blue = {"405060"};
    const std::vector<RowGroup> order = rowsTopToBottom(1);
    MemoryCanvas canvas(3, 1);
    // Pixels start with something in every channel, so blue added to the old colour would show up
    // as a leftover 9 or 8.
    for (int x = 0; x < 3; ++x) canvas.Pixels(x, 0) = rgbColor(9, 8, 7);
    RowTable rows;
    paintHexPicture(canvas, {3, 1, blue, {}, order, order}, rows);
    // Blue is the third byte of a TColor, so 40 hex becomes 400000 hex with red and green at 0.
    EXPECT_EQ(rowOf(canvas, 0),
              (std::vector<TColor>{0x40u * 65536u, 0x50u * 65536u, 0x60u * 65536u}));
}

TEST(HexPicture, RowTableHoldsTheLastPlaneAfterPainting) {
    const std::array<std::string_view, 2> blue = {"01", "02"};
    const std::array<std::string_view, 2> last = {"A1", "A2"};
    const std::array<HexPlane, 1> further = {HexPlane{last, {Channel::Green, Channel::Green}}};
    const std::vector<RowGroup> order = rowsTopToBottom(2);
    MemoryCanvas canvas(1, 2);
    RowTable rows;
    paintHexPicture(canvas, {1, 2, blue, further, order, order}, rows);
    // The table counts rows from 1; the rows just outside, 0 and 3, read as empty text.
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows.row(1), "A1");
    EXPECT_EQ(rows.row(2), "A2");
    EXPECT_EQ(rows.row(0), "");
    EXPECT_EQ(rows.row(3), "");
}

TEST(HexPicture, PixelsAreVisitedGroupByGroupColumnByColumnUpperRowFirst) {
    // A lower row of 0 means the group has one row only, so {2, 0} gives one visit for each column
    // where {1, 3} gives two.
    const std::array<RowGroup, 2> order = {RowGroup{1, 3}, RowGroup{2, 0}};
    std::vector<std::pair<int, int>> visits;
    visitPixels(order, 2, [&](int c, int r) { visits.emplace_back(c, r); });
    EXPECT_EQ(visits,
              (std::vector<std::pair<int, int>>{{1, 1}, {1, 3}, {2, 1}, {2, 3}, {1, 2}, {2, 2}}));
}

TEST(HexPicture, TopToBottomIsEachRowAloneInTurn) {
    const std::vector<RowGroup> order = rowsTopToBottom(3);
    ASSERT_EQ(order.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(order[static_cast<std::size_t>(i)].upper, i + 1);
        EXPECT_EQ(order[static_cast<std::size_t>(i)].lower, 0);
    }
}

}  // namespace
}  // namespace telm
