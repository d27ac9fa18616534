// The formula typesetter: positions, rows and font heights of every character
// by the advance rule, checked on a recording canvas, without Qt. The real
// pixels are checked with the window's bitmap (tests/gui/typesetter_test.cpp).

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "display/formula.h"
#include "recording_canvas.h"

namespace {

using telm::DrawFormulaLine;
using telm::DrawPlainFormula;
using telm::DrawQuotientFormula;

// Builds the expected characters from a string and parallel x and row lists;
// a row of 30, 36 or 60 means the small font.
std::vector<DrawnChar> expected(std::string_view chars, std::vector<int> xs,
                                std::vector<int> rows) {
    // The three lists run in parallel and are indexed without a check, so xs and rows need at
    // least as many entries as chars has characters.
    std::vector<DrawnChar> out;
    for (std::size_t i = 0; i < chars.size(); ++i) {
        // These are the subscript rows of the plain, numerator and denominator layouts. A layout
        // drawn on another row would need its subscript row added here, or its small characters
        // would be expected at height 20.
        const bool small = rows[i] == 30 || rows[i] == 36 || rows[i] == 60;
        out.push_back({chars[i], xs[i], rows[i], small ? 8 : 20});
    }
    return out;
}

// Copies n characters starting at from. The range must lie within v, since nothing here clamps it;
// a test that may have drawn fewer characters should assert the count first.
std::vector<DrawnChar> slice(const std::vector<DrawnChar>& v, std::size_t from, std::size_t n) {
    return {v.begin() + static_cast<std::ptrdiff_t>(from),
            v.begin() + static_cast<std::ptrdiff_t>(from + n)};
}

// The x list shows the uneven steps: 10 after "s", 5 after "i", 7 after "(", 8 from "x" to its
// digit, and 7 from the digit to ")". Only the digit drops to row 30.
TEST(Typesetter, PlainFormulaOfOneFactor) {
    RecordingCanvas canvas;
    DrawPlainFormula(canvas, "sin(X1)", 0);
    EXPECT_EQ(canvas.clears, 1);
    EXPECT_EQ(canvas.chars,
              expected("sin(x1)", {12, 22, 27, 37, 44, 52, 59}, {20, 20, 20, 20, 20, 30, 20}));
    // The same text drawn as a single line returns 59, the x at which the final ")" starts, not
    // the x after it.
    RecordingCanvas line;
    EXPECT_EQ(
        DrawFormulaLine(line, "sin(X1)", 0, telm::kPlainRows, telm::LetterCase::UpperXAsLower), 59);
}

// An offset skips characters and lays the rest out afresh from x = 12; it does not shift the
// positions of the unscrolled drawing.
TEST(Typesetter, PlainFormulaOfTwoTermsFromTheStartAndScrolled) {
    const std::string text = "sin(X1)cos(X2)+cos(X1)sin(X2)";
    RecordingCanvas canvas;
    DrawPlainFormula(canvas, text, 0);
    ASSERT_EQ(canvas.chars.size(), text.size());
    // Seven characters in, just after the first factor, whose ")" stands at 59: the next "c" takes
    // a full step of 10 to 69.
    EXPECT_EQ(slice(canvas.chars, 7, 9),
              expected("cos(x2)+c", {69, 79, 89, 99, 106, 114, 121, 131, 141},
                       {20, 20, 20, 20, 20, 30, 20, 20, 20}));
    EXPECT_EQ(canvas.chars.back(), (DrawnChar{')', 250, 20, 20}));

    // At offset 5 the digit 1 comes first and is therefore large.
    RecordingCanvas scrolled;
    DrawPlainFormula(scrolled, text, 5);
    // The "X" before the digit is scrolled away, so the "1" stands at 12 on the main row. The
    // later "2" still follows a visible "x" and is small on row 30.
    EXPECT_EQ(slice(scrolled.chars, 0, 10),
              expected("1)cos(x2)+", {12, 19, 29, 39, 49, 59, 66, 74, 81, 91},
                       {20, 20, 20, 20, 20, 20, 20, 30, 20, 20}));
}

// Both parts start at x = 12 and are measured independently. The bar ends 10 past the last
// character of the wider part: the numerator ends at 116, the denominator at 126, so the bar runs
// to 136.
TEST(Typesetter, FractionWithBar) {
    RecordingCanvas canvas;
    DrawQuotientFormula(canvas, "tn(x1)+tn(x2)", "1-tn(x1)tn(x2)", 0, true);
    // One clear for the two lines: clearing again before the denominator would wipe out the
    // numerator.
    EXPECT_EQ(canvas.clears, 1);
    const auto numerator =
        expected("tn(x1)+tn(x2)", {12, 22, 32, 39, 47, 54, 64, 74, 84, 94, 101, 109, 116},
                 {26, 26, 26, 26, 36, 26, 26, 26, 26, 26, 26, 36, 26});
    const auto denominator =
        expected("1-tn(x1)tn(x2)", {12, 22, 32, 42, 52, 59, 67, 74, 84, 94, 104, 111, 119, 126},
                 {50, 50, 50, 50, 50, 50, 60, 50, 50, 50, 50, 50, 60, 50});
    ASSERT_EQ(canvas.chars.size(), numerator.size() + denominator.size());
    EXPECT_EQ(slice(canvas.chars, 0, numerator.size()), numerator);
    EXPECT_EQ(slice(canvas.chars, numerator.size(), denominator.size()), denominator);
    EXPECT_EQ(canvas.lines, (std::vector<DrawnLine>{{8, 50, 136, 50}}));
}

// With the last argument false the "1" is not drawn although it is passed, and the numerator keeps
// row 26 instead of moving to the plain row.
TEST(Typesetter, FractionWithoutDenominatorHasNoBar) {
    RecordingCanvas canvas;
    DrawQuotientFormula(canvas, "tn(x1)", "1", 0, false);
    EXPECT_EQ(canvas.chars, expected("tn(x1)", {12, 22, 32, 39, 47, 54}, {26, 26, 26, 26, 36, 26}));
    EXPECT_TRUE(canvas.lines.empty());
}

// A line without visible characters ends at 2, so the bar ends at 2 + 10 = 12. The offset 6 equals
// the length of "tn(x1)", which is the first offset that leaves nothing of it to draw.
TEST(Typesetter, EmptyLinesLeaveOnlyTheShortestBar) {
    struct Case {
        const char* name;
        std::string numerator, denominator;
        int offset;
    };
    const Case cases[] = {
        {"both texts empty", "", "", 0},
        {"offset at both ends", "tn(x1)", "1", 6},
        {"offset past both ends", "tn(x1)", "1", 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingCanvas canvas;
        DrawQuotientFormula(canvas, c.numerator, c.denominator, c.offset, true);
        EXPECT_TRUE(canvas.chars.empty());
        EXPECT_EQ(canvas.lines, (std::vector<DrawnLine>{{8, 50, 12, 50}}));
    }
}

// The basic step is 10 from a start of 2, which puts an ordinary first character at 12. A ")"
// moves 3 closer to what precedes it, even at the line start: 2 + 10 - 3 = 9. In "()" the two
// parentheses share one such correction, giving 12 + 7 = 19 and not 16.
TEST(Typesetter, AdvanceRuleEdgeCases) {
    struct Case {
        const char* name;
        std::string text;
        int offset;
        telm::LetterCase letters;
        std::vector<DrawnChar> chars;
    };
    const Case cases[] = {
        {"a character after x is small",
         "x7",
         0,
         telm::LetterCase::AsWritten,
         {{'x', 12, 20, 20}, {'7', 20, 30, 8}}},
        {"the first visible character is never small",
         "x7",
         1,
         telm::LetterCase::AsWritten,
         {{'7', 12, 20, 20}}},
        {"plain layout shows X as x and makes the digit small",
         "X7",
         0,
         telm::LetterCase::UpperXAsLower,
         {{'x', 12, 20, 20}, {'7', 20, 30, 8}}},
        {"fraction layout keeps X and the digit large",
         "X7",
         0,
         telm::LetterCase::AsWritten,
         {{'X', 12, 20, 20}, {'7', 22, 20, 20}}},
        {"after i the advance is 5 shorter",
         "ia",
         0,
         telm::LetterCase::AsWritten,
         {{'i', 12, 20, 20}, {'a', 17, 20, 20}}},
        {"( before ) takes the correction once",
         "()",
         0,
         telm::LetterCase::AsWritten,
         {{'(', 12, 20, 20}, {')', 19, 20, 20}}},
        {"a closing parenthesis first still hugs its left side",
         ")",
         0,
         telm::LetterCase::AsWritten,
         {{')', 9, 20, 20}}},
        {"i then ( then x: both corrections in turn",
         "i(x",
         0,
         telm::LetterCase::AsWritten,
         {{'i', 12, 20, 20}, {'(', 17, 20, 20}, {'x', 24, 20, 20}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingCanvas canvas;
        const int end = DrawFormulaLine(canvas, c.text, c.offset, telm::kPlainRows, c.letters);
        EXPECT_EQ(canvas.chars, c.chars);
        // The value returned is the x of the last character, 17 for "ia", so a caller that needs
        // the line's right edge must add room for that character.
        EXPECT_EQ(end, c.chars.empty() ? 2 : c.chars.back().x);
        // Measuring without a canvas has to agree with drawing, because the line breaker's tests
        // take FormulaLineEnd as the measure of each line.
        EXPECT_EQ(telm::FormulaLineEnd(c.text, c.offset, c.letters), end);
    }
}

TEST(Typesetter, SkipsCharactersBeyondTheRightEdgeButCountsThem) {
    std::string text;
    // Neither "a" nor "b" triggers a correction, so every step is exactly 10 and the end is easy
    // to compute: 200 characters end at 2002, though far fewer are drawn.
    for (int i = 0; i < 100; ++i) text += "ab";
    RecordingCanvas canvas;
    const int end = DrawFormulaLine(canvas, text, 0, telm::kPlainRows, telm::LetterCase::AsWritten);
    EXPECT_EQ(end, 2 + 10 * 200);
    ASSERT_FALSE(canvas.chars.empty());
    EXPECT_LT(canvas.chars.back().x, canvas.Width());
    EXPECT_EQ(canvas.chars.size(), 43u);  // x = 12, 22, ..., 432
}

// A line drawn from an x origin: every character as without it, moved right
// by the origin, and only those whose cells can reach the canvas; the x
// returned is the line's own.
TEST(Typesetter, DrawsALineFromAnXOrigin) {
    const std::string text = "sin(X1)cos(X2)";
    RecordingCanvas plain;
    // This line ends at 121, well inside the canvas, so the plain drawing holds every character
    // and can serve as the full list to shift and filter below.
    const int plainEnd =
        DrawFormulaLine(plain, text, 0, telm::kPlainRows, telm::LetterCase::UpperXAsLower);
    struct Case {
        const char* name;
        int left;
    };
    const Case cases[] = {
        {"to the right", 37},
        {"to the left, partly off the canvas", -60},
        {"to the left, wholly off the canvas", -400},
        {"to the right, partly beyond the right edge", 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingCanvas canvas;
        // FormulaRowsAt(20) gives the same rows as kPlainRows, so only x may differ from the plain
        // drawing.
        const int end = DrawFormulaLine(canvas, text, 0, telm::FormulaRowsAt(20),
                                        telm::LetterCase::UpperXAsLower, c.left);
        // The origin is not part of the result: even at -400, where nothing is drawn, the line
        // still reports 121.
        EXPECT_EQ(end, plainEnd);
        std::vector<DrawnChar> want;
        for (DrawnChar drawn : plain.chars) {
            drawn.x += c.left;
            // The widest cell is 32 pixels: one ending left of the canvas, or
            // starting at or beyond its right edge, is left out.
            if (drawn.x + 32 >= 0 && drawn.x < canvas.Width()) want.push_back(drawn);
        }
        EXPECT_EQ(canvas.chars, want);
    }
}

TEST(Typesetter, EachLayoutsSubscriptRowIsTenBelowItsMainRow) {
    // Turning the rows into a pair lets one comparison check both and print both on failure.
    const auto rows = [](telm::FormulaRows r) { return std::make_pair(r.main, r.subscript); };
    EXPECT_EQ(rows(telm::kPlainRows), std::make_pair(20, 30));
    EXPECT_EQ(rows(telm::kNumeratorRows), std::make_pair(26, 36));
    EXPECT_EQ(rows(telm::kDenominatorRows), std::make_pair(50, 60));
    EXPECT_EQ(rows(telm::FormulaRowsAt(94)), std::make_pair(94, 104));
}

TEST(Typesetter, LeavesTheCallersTextAlone) {
    // A separate copy to compare with, since the plain layout shows "X" as "x" and converting the
    // caller's string in place would still draw correctly.
    const std::string original = "sin(X1)cos(X2)";
    std::string text = original;
    RecordingCanvas canvas;
    DrawPlainFormula(canvas, text, 0);
    EXPECT_EQ(text, original);
}

}  // namespace
