// The banner and the portrait as the program holds them: the stored text is
// well formed, each pixel comes from the planes its row's plan names, the
// banner's planes 2 and 3 visit the rows from both ends toward the middle, and
// painting again changes nothing.

#include "promo/pictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "memory_canvas.h"
#include "promo/picture_data.h"

namespace telm {
namespace {

// Checks the stored banner and portrait against what paintBanner and paintPortrait put on a
// MemoryCanvas. The expected colours are worked out a second way: bannerValue and portraitValue
// take a number straight from the plane tables, and bannerColour combines three of them by the
// parity of the row. The order of the banner's rows is tested apart from the colours, because the
// finished pixels do not reveal it. Planes, columns and rows count from 1 in the helpers, while
// canvas coordinates count from 0.
constexpr TColor kWhite = rgbColor(255, 255, 255);

// Column c and row r counted from 1, read with the standard library rather
// than the painter's own reading.
int stored(std::string_view rowText, int column) {
    // Column 3, for example, starts at offset 4. stoi throws if the text there does not begin with
    // a number, so damaged data fails the test instead of reading as 0.
    return std::stoi(std::string(rowText.substr(2 * static_cast<std::size_t>(column - 1), 2)),
                     nullptr, 16);
}

int bannerValue(int plane, int column, int row) {
    return stored(
        kBannerPlanes[static_cast<std::size_t>(plane - 1)][static_cast<std::size_t>(row - 1)],
        column);
}

int portraitValue(int plane, int column, int row) {
    return stored(
        kPortraitPlanes[static_cast<std::size_t>(plane - 1)][static_cast<std::size_t>(row - 1)],
        column);
}

// The colour that the banner's plan gives stored column c and row r: blue
// from plane 1; red from plane 2 in odd rows and from plane 3 in even rows;
// green the other way round.
TColor bannerColour(int column, int row) {
    // The row counts from 1, so the top line of the canvas, y = 0, is an odd row.
    const bool odd = row % 2 == 1;
    return rgbColor(bannerValue(odd ? 2 : 3, column, row), bannerValue(odd ? 3 : 2, column, row),
                    bannerValue(1, column, row));
}

// Stricter than the painter, which takes small letters as well: the stored text is held to one
// form.
bool isUpperHex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
}

// A template because the banner and the portrait have different numbers of planes and rows. The
// width is in pixels, so a row must hold twice as many characters.
template <typename Planes>
void expectWellFormed(const Planes& planes, int width) {
    for (std::size_t p = 0; p < planes.size(); ++p) {
        for (std::size_t r = 0; r < planes[p].size(); ++r) {
            SCOPED_TRACE("plane " + std::to_string(p + 1) + " row " + std::to_string(r + 1));
            const std::string_view row = planes[p][r];
            EXPECT_EQ(row.size(), 2u * static_cast<std::size_t>(width));
            EXPECT_TRUE(std::all_of(row.begin(), row.end(), isUpperHex));
        }
    }
}

TEST(PictureData, RowsHoldTwoUpperCaseDigitsPerPixel) {
    expectWellFormed(kBannerPlanes, kBannerWidth);
    expectWellFormed(kPortraitPlanes, kPortraitWidth);
}

TEST(Banner, RowOrderPairsRowsFromBothEndsOddPairsFirst) {
    std::vector<std::pair<int, int>> expected;
    // The two rows of a pair add up to 90, one more than the 89 rows. Odd rows give 22 pairs, row
    // 45 is its own partner and stands alone, and even rows give 22 more: 45 groups in all.
    for (int r = 1; r <= 43; r += 2) expected.emplace_back(r, 90 - r);
    expected.emplace_back(45, 0);
    for (int r = 2; r <= 44; r += 2) expected.emplace_back(r, 90 - r);

    std::vector<std::pair<int, int>> actual;
    for (const RowGroup& g : bannerRowOrder()) actual.emplace_back(g.upper, g.lower);
    EXPECT_EQ(actual, expected);
    // Keeps the fixed indexes below, up to 23, within the vector if the order comes out too short.
    ASSERT_GE(actual.size(), 24u);
    EXPECT_EQ(actual.front(), std::make_pair(1, 89));
    EXPECT_EQ(actual[21], std::make_pair(43, 47));
    EXPECT_EQ(actual[22], std::make_pair(45, 0));
    EXPECT_EQ(actual[23], std::make_pair(2, 88));
    EXPECT_EQ(actual.back(), std::make_pair(44, 46));
}

TEST(Banner, LaterPlanesVisitEveryPixelOnceInPairs) {
    std::vector<std::pair<int, int>> visits;
    visitPixels(bannerRowOrder(), kBannerWidth, [&](int c, int r) { visits.emplace_back(c, r); });
    ASSERT_EQ(visits.size(), static_cast<std::size_t>(kBannerWidth * kBannerHeight));
    const std::vector<std::pair<int, int>> start(visits.begin(), visits.begin() + 4);
    EXPECT_EQ(start, (std::vector<std::pair<int, int>>{{1, 1}, {1, 89}, {2, 1}, {2, 89}}));
    // A pair of rows takes 2 * 105 = 210 visits, so index 209 is the end of rows 1 and 89, and
    // index 210 begins rows 3 and 87.
    EXPECT_EQ(visits[2 * kBannerWidth - 1], std::make_pair(105, 89));
    EXPECT_EQ(visits[2 * kBannerWidth], std::make_pair(1, 3));
    EXPECT_EQ(visits[22 * 2 * kBannerWidth], std::make_pair(1, 45));
    // The 22 odd pairs take 4620 visits, but row 45 has no partner and adds only 105, so the even
    // pairs begin at 4725.
    EXPECT_EQ(visits[22 * 2 * kBannerWidth + kBannerWidth], std::make_pair(1, 2));
    EXPECT_EQ(visits.back(), std::make_pair(105, 46));
    // Sorting brings equal visits together, as adjacent_find needs. With the count already checked
    // as 105 * 89, no repeat means that none was left out in favour of another.
    std::sort(visits.begin(), visits.end());
    EXPECT_EQ(std::adjacent_find(visits.begin(), visits.end()), visits.end());
}

TEST(Banner, NamedPixelsComeFromThePlanesTheirRowsPlanGives) {
    MemoryCanvas canvas(105, 97);
    paintBanner(canvas);
    struct Case {
        const char* name;
        int x;
        int y;
        TColor expected;
    };
    // Canvas (104, 88) is column 105 of row 89: one is added to each coordinate. The cases take
    // both parities, two opposite corners and the unpaired middle row.
    const Case kCases[] = {
        {"(0,0), odd row 1", 0, 0,
         rgbColor(bannerValue(2, 1, 1), bannerValue(3, 1, 1), bannerValue(1, 1, 1))},
        {"(0,1), even row 2", 0, 1,
         rgbColor(bannerValue(3, 1, 2), bannerValue(2, 1, 2), bannerValue(1, 1, 2))},
        {"(104,88), odd row 89", 104, 88,
         rgbColor(bannerValue(2, 105, 89), bannerValue(3, 105, 89), bannerValue(1, 105, 89))},
        {"(52,44), middle row 45", 52, 44,
         rgbColor(bannerValue(2, 53, 45), bannerValue(3, 53, 45), bannerValue(1, 53, 45))},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(canvas.Pixels(c.x, c.y), c.expected);
    }
}

TEST(Banner, EveryPixelFollowsThePlanAndTheRowsBelowStayWhite) {
    MemoryCanvas canvas(105, 97);
    paintBanner(canvas);
    // Mismatches are counted and checked once, so a wrong plan gives one failure and not up to
    // 10,185 of them.
    int mismatches = 0;
    for (int y = 0; y < 97; ++y) {
        for (int x = 0; x < 105; ++x) {
            const TColor expected = y < kBannerHeight ? bannerColour(x + 1, y + 1) : kWhite;
            if (canvas.Pixels(x, y) != expected) ++mismatches;
        }
    }
    EXPECT_EQ(mismatches, 0);
    EXPECT_EQ(canvas.Pixels(0, 89), kWhite);
    EXPECT_EQ(canvas.Pixels(104, 96), kWhite);
}

TEST(Banner, IsNotOneFlatColour) {
    // Guards against data that paints a blank: the emblem needs several tones.
    MemoryCanvas canvas(105, 97);
    paintBanner(canvas);
    std::vector<TColor> colours;
    for (int y = 0; y < kBannerHeight; ++y)
        for (int x = 0; x < kBannerWidth; ++x) colours.push_back(canvas.Pixels(x, y));
    // unique removes only neighbouring repeats, so the colours have to be sorted first.
    std::sort(colours.begin(), colours.end());
    colours.erase(std::unique(colours.begin(), colours.end()), colours.end());
    EXPECT_GT(colours.size(), 20u);
}

TEST(Banner, CallersTableHoldsPlaneThreeAfterwards) {
    MemoryCanvas canvas(105, 97);
    RowTable rows;
    paintBanner(canvas, rows);
    ASSERT_EQ(rows.size(), kBannerHeight);
    for (int r = 1; r <= kBannerHeight; ++r) {
        // Index 2 is plane 3, the last one painted; its rows are what the caller's table is left
        // with.
        EXPECT_EQ(rows.row(r), kBannerPlanes[2][static_cast<std::size_t>(r - 1)]);
    }
}

TEST(Portrait, BlueAndGreenFromTheirPlanesAndNoRedAnywhere) {
    MemoryCanvas canvas(51, 75);
    paintPortrait(canvas);
    int mismatches = 0;
    int red = 0;
    for (int y = 0; y < 75; ++y) {
        for (int x = 0; x < 51; ++x) {
            const TColor c = canvas.Pixels(x, y);
            // The comparison below would catch red too; counting it apart tells a stray red from a
            // wrong blue or green.
            if (redOf(c) != 0) ++red;
            if (c != rgbColor(0, portraitValue(2, x + 1, y + 1), portraitValue(1, x + 1, y + 1)))
                ++mismatches;
        }
    }
    EXPECT_EQ(red, 0);
    EXPECT_EQ(mismatches, 0);
    EXPECT_EQ(canvas.Pixels(50, 74),
              rgbColor(0, portraitValue(2, 51, 75), portraitValue(1, 51, 75)));
}

TEST(Pictures, PaintingTwiceLeavesEachUnchanged) {
    struct Case {
        const char* name;
        int width;
        int height;
        void (*paint)(TCanvas&);
    };
    // The banner goes through a lambda because paintBanner can also be called with a row table; a
    // lambda without captures still converts to the plain function pointer.
    const Case kCases[] = {
        {"banner", 105, 97, [](TCanvas& c) { paintBanner(c); }},
        {"portrait", 51, 75, paintPortrait},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        MemoryCanvas canvas(c.width, c.height);
        c.paint(canvas);
        // Must be a copy: pixels() returns a reference to the live buffer, which would compare
        // equal to itself after the second painting.
        const std::vector<TColor> once = canvas.pixels();
        c.paint(canvas);
        EXPECT_EQ(canvas.pixels(), once);
    }
}

}  // namespace
}  // namespace telm
