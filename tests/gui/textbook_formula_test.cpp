// The textbook style of a formula on the window's bitmap, in the serif face:
// names in one run at the face's advances (no gap inside "tg"), italic
// arguments with lowered smaller subscripts, true minus signs with their
// spaces, and a fraction inside a line as a real fraction.

#include "display/textbook_formula.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "toolkit/bitmap_canvas.h"

namespace {

using telm::DrawTextbookBox;
using telm::SetTextbookFormula;
using telm::TextbookBox;
using telm::TextbookRun;

constexpr int kCell = 20;

// The columns of a row band that hold ink.
std::vector<bool> inkColumns(const TCanvas& canvas, int top, int bottom) {
    std::vector<bool> ink(static_cast<std::size_t>(canvas.Width()), false);
    for (int x = 0; x < canvas.Width(); ++x) {
        for (int y = top; y < bottom; ++y) {
            if (canvas.Pixels(x, y) != clWhite) ink[static_cast<std::size_t>(x)] = true;
        }
    }
    return ink;
}

// "tg" drawn as the style draws it: the "g" begins where the "t" ends by the
// face's own advance, not a cell's width later; the cell font left a gap of
// about a letter between them.
TEST(TextbookFormula, NoGapInsideTheNameTg) {
    TBitmapCanvas canvas(200, 60);
    const TextbookBox box = SetTextbookFormula("tn(x1)", kCell, canvas);
    ASSERT_FALSE(box.runs.empty());
    EXPECT_EQ(box.runs.front().text, "tg");
    DrawTextbookBox(canvas, box, 10, 40);
    canvas.Font.Name = std::string(telm::kTextbookFace);
    canvas.Font.Height = kCell;
    const int advanceOfT = canvas.TextWidth("t");
    const int top = 40 - canvas.TextAscent();
    const std::vector<bool> ink = inkColumns(canvas, top, 40);
    // The first ink is the t; the next ink after a blank column the g.
    std::size_t t = 0;
    while (t < ink.size() && !ink[t]) ++t;
    ASSERT_LT(t, ink.size());
    std::size_t blank = t;
    while (blank < ink.size() && ink[blank]) ++blank;
    std::size_t g = blank;
    while (g < ink.size() && !ink[g]) ++g;
    ASSERT_LT(g, ink.size()) << "no g drawn";
    EXPECT_LE(static_cast<int>(g - t), advanceOfT + 1) << "gap between t and g";
    EXPECT_LE(static_cast<int>(g - blank), 2);
}

struct RunFacts {
    std::string text;
    bool italic;
    bool small;
    bool lowered;
};

// What each text is set as: its runs in reading order.
TEST(TextbookFormula, RunsOfTheStyle) {
    const struct {
        std::string_view text;
        std::vector<RunFacts> runs;
    } cases[] = {
        {"sin(X1)",
         {{"sin", false, false, false}, {"x", true, false, false}, {"1", false, true, true}}},
        {"tn(x1)-tn(x2)",
         {{"tg", false, false, false},
          {"x", true, false, false},
          {"1", false, true, true},
          {"\xE2\x88\x92", false, false, false},
          {"tg", false, false, false},
          {"x", true, false, false},
          {"2", false, true, true}}},
        {"ctn(x3)",
         {{"ctg", false, false, false}, {"x", true, false, false}, {"3", false, true, true}}},
        {"cos(X1+X2)",
         {{"cos(", false, false, false},
          {"x", true, false, false},
          {"1", false, true, true},
          {"+", false, false, false},
          {"x", true, false, false},
          {"2", false, true, true},
          {")", false, false, false}}},
        {"-1",
         {{"\xE2\x88\x92"
           "1",
           false, false, false}}},
    };
    TBitmapCanvas canvas(10, 10);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text));
        const TextbookBox box = SetTextbookFormula(c.text, kCell, canvas);
        ASSERT_EQ(box.runs.size(), c.runs.size());
        for (std::size_t i = 0; i < c.runs.size(); ++i) {
            SCOPED_TRACE(i);
            const TextbookRun& run = box.runs[i];
            EXPECT_EQ(run.text, c.runs[i].text);
            EXPECT_EQ(run.italic, c.runs[i].italic);
            EXPECT_EQ(run.cellHeight < kCell, c.runs[i].small);
            EXPECT_EQ(run.baseline > 0, c.runs[i].lowered);
            if (c.runs[i].small) {
                EXPECT_EQ(run.cellHeight, 14);
            }
            if (i > 0) {
                EXPECT_GE(run.x, box.runs[i - 1].x + box.runs[i - 1].width) << "overlap";
            }
        }
    }
}

// TeX's spaces: a thin one between a name and its argument, none inside a
// name or before a parenthesis, medium ones around a joining sign and none
// after a leading one.
TEST(TextbookFormula, SpacesBetweenClasses) {
    TBitmapCanvas canvas(10, 10);
    canvas.Font.Name = std::string(telm::kTextbookFace);
    canvas.Font.Height = kCell;
    const int em = canvas.TextWidth("\xE2\x80\x94");
    const auto gap = [](const TextbookBox& box, std::size_t i) {
        return box.runs[i].x - (box.runs[i - 1].x + box.runs[i - 1].width);
    };
    const TextbookBox sum = SetTextbookFormula("tn(x1)-tn(x2)", kCell, canvas);
    EXPECT_NEAR(gap(sum, 1), 3 * em / 18.0, 1.0);  // tg x
    EXPECT_EQ(gap(sum, 2), 0);                     // x₁
    EXPECT_NEAR(gap(sum, 3), 4 * em / 18.0, 1.0);  // before −
    EXPECT_NEAR(gap(sum, 4), 4 * em / 18.0, 1.0);  // after −
    const TextbookBox product = SetTextbookFormula("sin(X1)cos(X2)", kCell, canvas);
    EXPECT_NEAR(gap(product, 3), 3 * em / 18.0, 1.0);  // x₁ cos
    const TextbookBox leading = SetTextbookFormula("-tn(x1)", kCell, canvas);
    ASSERT_FALSE(leading.runs.empty());
    EXPECT_EQ(leading.runs[0].text, "\xE2\x88\x92tg");  // one run, no space after the sign
}

// A fraction inside a line is a fraction: its bar spans the wider of its
// lines, the numerator above and the denominator below, a size smaller.
TEST(TextbookFormula, NestedFractionIsARealFraction) {
    TBitmapCanvas canvas(10, 10);
    const TextbookBox box =
        SetTextbookFormula("1-(tn(x1)+tn(x2))/(1-tn(x1)tn(x2))tn(x3)", kCell, canvas);
    ASSERT_EQ(box.bars.size(), 1u);
    const telm::TextbookBar& bar = box.bars.front();
    EXPECT_LT(bar.y, 0) << "the bar stands on the axis, above the baseline";
    int topRight = 0;
    int bottomRight = 0;
    int left = bar.right;
    for (const TextbookRun& run : box.runs) {
        if (run.x < bar.left || run.x >= bar.right) continue;
        EXPECT_LT(run.cellHeight, kCell) << run.text;
        left = std::min(left, run.x);
        (run.baseline < bar.y ? topRight : bottomRight) =
            std::max(run.baseline < bar.y ? topRight : bottomRight, run.x + run.width);
    }
    EXPECT_GT(topRight, 0);
    EXPECT_GT(bottomRight, 0);
    EXPECT_LE(std::max(topRight, bottomRight), bar.right);
    EXPECT_GE(std::max(topRight, bottomRight), bar.right - 3);
    EXPECT_GT(box.ascent, kCell) << "the numerator stands above the line";
}

}  // namespace
