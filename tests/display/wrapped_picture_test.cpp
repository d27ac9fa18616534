// The wrapped whole picture on a recording canvas: every line within the
// width, continued lines starting with their sign, every character drawn
// once in order, the rows one pitch apart, the fraction's bar under the
// numerator's last line and as long as the widest line; and a width that
// holds the whole formula gives exactly the whole picture.

#include "display/wrapped_picture.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "display/formula_picture.h"
#include "recording_canvas.h"

namespace {

using telm::FormulaLayout;
using telm::ShownFormula;

// A sum of n terms of the "sin" results' shape: "sin(X1)cos(X2)" and the
// like, signs alternating.
std::string sumOfProducts(int terms, int factors) {
    std::string text;
    for (int t = 0; t < terms; ++t) {
        if (t > 0) text += t % 2 ? "+" : "-";
        for (int f = 1; f <= factors; ++f) {
            text += (t >> (f - 1)) & 1 ? "sin(X" : "cos(X";
            text += static_cast<char>('0' + f);
            text += ")";
        }
    }
    return text;
}

std::string tangentSum(int terms) {
    std::string text;
    for (int t = 0; t < terms; ++t) {
        if (t > 0) text += "+";
        text +=
            "tn(x" + std::to_string(t % 9 + 1) + ")tn(x" + std::to_string((t + 3) % 9 + 1) + ")";
    }
    return text;
}

std::string shown(std::string text, FormulaLayout layout) {
    if (layout == FormulaLayout::Plain) {
        for (char& c : text) c = c == 'X' ? 'x' : c;
    }
    return text;
}

struct Case {
    const char* name;
    ShownFormula formula;
    int width;
};

const Case kCases[] = {
    {"nine-argument sum at 1600", {sumOfProducts(256, 9), "", FormulaLayout::Plain}, 1600},
    {"three-argument sum at 300", {sumOfProducts(4, 3), "", FormulaLayout::Plain}, 300},
    {"fraction at 500", {tangentSum(20), "1-" + tangentSum(9), FormulaLayout::Fraction}, 500},
    {"fraction at 200", {tangentSum(3), tangentSum(12), FormulaLayout::Fraction}, 200},
    {"numerator alone at 400", {tangentSum(10), "", FormulaLayout::NumeratorOnly}, 400},
};

// The rows a layout draws its first line on and its first large row below.
int firstRow(const ShownFormula& f) {
    return f.layout == FormulaLayout::Plain ? 20 : 26;
}

TEST(WrappedPicture, LinesFitTheWidthAndHoldEveryCharacterInOrder) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const telm::PictureSize size = telm::wrappedPictureSize(c.formula, c.width);
        EXPECT_LE(size.width, c.width);
        RecordingCanvas canvas(size.width, size.height);
        telm::DrawWrappedFormula(canvas, c.formula, c.width);
        EXPECT_EQ(canvas.clears, 1);

        std::string drawn;
        int lines = 0;
        int barSteps = 0;
        int lastMainRow = -1;
        for (const DrawnChar& ch : canvas.chars) {
            drawn += ch.c;
            // The glyph's room after its x stays inside the picture.
            EXPECT_LE(ch.x + 24, size.width) << ch.c << " at " << ch.x;
            EXPECT_LT(ch.y + ch.fontHeight, size.height);
            if (ch.fontHeight != 20) continue;
            if (ch.y != lastMainRow) {
                // A new line at the line's first x: the first on the first
                // row, each next one a pitch lower, except the denominator's
                // first, 24 below the numerator's last as in one line.
                ++lines;
                EXPECT_EQ(ch.x, 12);
                if (lastMainRow < 0) {
                    EXPECT_EQ(ch.y, firstRow(c.formula));
                } else if (ch.y - lastMainRow == 24) {
                    ++barSteps;
                } else {
                    EXPECT_EQ(ch.y - lastMainRow, telm::kWrappedLinePitch);
                }
                lastMainRow = ch.y;
            }
        }
        const std::string whole = shown(c.formula.first, c.formula.layout) +
                                  (c.formula.denominatorShown() ? c.formula.second : "");
        EXPECT_EQ(drawn, whole);
        EXPECT_GT(lines, c.formula.denominatorShown() ? 2 : 1);
        EXPECT_EQ(barSteps, c.formula.denominatorShown() ? 1 : 0);
        EXPECT_EQ(size.height,
                  (c.formula.layout == FormulaLayout::Plain      ? 48
                   : c.formula.layout == FormulaLayout::Fraction ? 76
                                                                 : 52) +
                      (lines - (c.formula.denominatorShown() ? 2 : 1)) * telm::kWrappedLinePitch);
    }
}

TEST(WrappedPicture, ContinuedLinesStartWithTheirSign) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const telm::PictureSize size = telm::wrappedPictureSize(c.formula, c.width);
        RecordingCanvas canvas(size.width, size.height);
        telm::DrawWrappedFormula(canvas, c.formula, c.width);
        const int barRow = canvas.lines.empty() ? -1 : canvas.lines[0].fromY;
        int lastRow = -1;
        for (const DrawnChar& ch : canvas.chars) {
            if (ch.fontHeight != 20 || ch.y == lastRow) continue;
            const bool firstOfPart = lastRow < 0 || ch.y == barRow;
            if (!firstOfPart) {
                EXPECT_TRUE(ch.c == '+' || ch.c == '-') << ch.c << " on " << ch.y;
            }
            lastRow = ch.y;
        }
    }
}

TEST(WrappedPicture, BarLiesUnderTheNumeratorAndSpansTheWidestLine) {
    for (const Case& c : kCases) {
        if (!c.formula.isFraction()) continue;
        SCOPED_TRACE(c.name);
        const telm::PictureSize size = telm::wrappedPictureSize(c.formula, c.width);
        RecordingCanvas canvas(size.width, size.height);
        telm::DrawWrappedFormula(canvas, c.formula, c.width);
        if (!c.formula.denominatorShown()) {
            EXPECT_TRUE(canvas.lines.empty());
            continue;
        }
        ASSERT_EQ(canvas.lines.size(), 1u);
        const DrawnLine bar = canvas.lines[0];
        int lastNumeratorRow = 0;
        int firstDenominatorRow = 1 << 30;
        int widest = 0;
        for (const DrawnChar& ch : canvas.chars) {
            widest = std::max(widest, ch.x);
            if (ch.fontHeight != 20) continue;
            if (ch.y < bar.fromY) lastNumeratorRow = std::max(lastNumeratorRow, ch.y);
            if (ch.y >= bar.fromY) firstDenominatorRow = std::min(firstDenominatorRow, ch.y);
        }
        EXPECT_EQ(bar.fromX, 8);
        EXPECT_EQ(bar.fromY, bar.toY);
        EXPECT_EQ(bar.fromY, lastNumeratorRow + 24);  // 26 and 50 in one line
        EXPECT_EQ(firstDenominatorRow, bar.fromY);
        EXPECT_EQ(bar.toX, widest + 10);
        EXPECT_EQ(size.width, widest + 24);
    }
}

// Where the term that starts at begin (at its sign) ends: at the next "+" or
// "-" outside parentheses, or at the end of the text.
std::size_t termEnd(std::string_view text, std::size_t begin) {
    int depth = 0;
    for (std::size_t i = begin + 1; i < text.size(); ++i) {
        if (text[i] == '(') ++depth;
        if (text[i] == ')') --depth;
        if (depth == 0 && (text[i] == '+' || text[i] == '-')) return i;
    }
    return text.size();
}

// A line is broken only where the next term would not fit: the line with
// that term, drawn whole on one line, is wider than the width. Every width
// of a range, so that a term that fits to the pixel is met.
TEST(WrappedPicture, BreaksNoEarlierThanTheWidthAllows) {
    const ShownFormula kFormulas[] = {
        {sumOfProducts(16, 5), "", FormulaLayout::Plain},
        {tangentSum(12), "1-" + tangentSum(7), FormulaLayout::Fraction},
        {tangentSum(10), "", FormulaLayout::NumeratorOnly},
    };
    for (const ShownFormula& f : kFormulas) {
        SCOPED_TRACE(f.first);
        int breaksLookedAt = 0;
        for (int width = 200; width <= 900; ++width) {
            const telm::PictureSize size = telm::wrappedPictureSize(f, width);
            RecordingCanvas canvas(size.width, size.height);
            telm::DrawWrappedFormula(canvas, f, width);
            // Each character drawn is the text's next one, so a line's first
            // character gives its offset in the text.
            std::vector<std::size_t> starts;
            int lastMainRow = -1;
            for (std::size_t i = 0; i < canvas.chars.size(); ++i) {
                const DrawnChar& ch = canvas.chars[i];
                if (ch.fontHeight == 20 && ch.y != lastMainRow) starts.push_back(i);
                if (ch.fontHeight == 20) lastMainRow = ch.y;
            }
            for (std::size_t k = 0; k + 1 < starts.size(); ++k) {
                const std::size_t begin = starts[k];
                const std::size_t next = starts[k + 1];
                // The bar is no break between terms.
                if (next == f.first.size()) continue;
                const bool inNumerator = begin < f.first.size();
                const std::string_view text = inNumerator ? f.first : f.second;
                const std::size_t base = inNumerator ? 0 : f.first.size();
                const std::string withNextTerm(
                    text.substr(begin - base, termEnd(text, next - base) - (begin - base)));
                const ShownFormula oneLine{withNextTerm, "",
                                           f.layout == FormulaLayout::Plain
                                               ? FormulaLayout::Plain
                                               : FormulaLayout::NumeratorOnly};
                EXPECT_GT(telm::wholePictureSize(oneLine).width, width)
                    << "at width " << width << " the line " << withNextTerm.substr(0, next - begin)
                    << " was broken before a term that fits";
                ++breaksLookedAt;
            }
        }
        EXPECT_GT(breaksLookedAt, 700);
    }
}

TEST(WrappedPicture, AWidthThatHoldsTheFormulaGivesTheWholePicture) {
    const ShownFormula kWhole[] = {
        {"sin(X1)cos(X2)+cos(X1)sin(X2)", "", FormulaLayout::Plain},
        {"tn(x1)+tn(x2)", "1-tn(x1)tn(x2)", FormulaLayout::Fraction},
        {"tn(x1)", "", FormulaLayout::NumeratorOnly},
        {"", "", FormulaLayout::Fraction},
        {"", "", FormulaLayout::Plain},
    };
    for (const ShownFormula& f : kWhole) {
        SCOPED_TRACE(f.first);
        const telm::PictureSize whole = telm::wholePictureSize(f);
        const telm::PictureSize wrapped = telm::wrappedPictureSize(f, 20000);
        EXPECT_EQ(wrapped.width, whole.width);
        EXPECT_EQ(wrapped.height, whole.height);
        RecordingCanvas a(whole.width, whole.height);
        RecordingCanvas b(whole.width, whole.height);
        telm::DrawWholeFormula(a, f);
        telm::DrawWrappedFormula(b, f, 20000);
        EXPECT_EQ(a.chars, b.chars);
        EXPECT_EQ(a.lines, b.lines);
    }
}

}  // namespace
