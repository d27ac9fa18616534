// The line breaker: where it breaks a formula for a width, that every line is
// measured exactly as the typesetter draws it, and the fraction bar.

#include "display/line_breaker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "display/formula.h"

namespace telm {
namespace {

// The positions of the signs that join terms at parenthesis depth 0.
std::vector<std::size_t> termSigns(std::string_view text) {
    std::vector<std::size_t> signs;
    int depth = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '(') ++depth;
        if (text[i] == ')') --depth;
        if ((text[i] == '+' || text[i] == '-') && depth == 0 && i > 0) signs.push_back(i);
    }
    return signs;
}

bool contains(const std::vector<std::size_t>& positions, std::size_t p) {
    for (std::size_t q : positions) {
        if (q == p) return true;
    }
    return false;
}

bool isLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Whether a line may begin at p: before a sign, or between two factors
// (after a ")" that does not close a further group).
bool breakable(std::string_view text, std::size_t p) {
    if (p == 0 || p >= text.size()) return false;
    return text[p] == '+' || text[p] == '-' || (text[p - 1] == ')' && text[p] != ')');
}

// The term (between signs at depth 0) that holds position p.
std::pair<std::size_t, std::size_t> termAround(std::string_view text, std::size_t p) {
    const std::vector<std::size_t> signs = termSigns(text);
    std::size_t begin = 0;
    std::size_t end = text.size();
    for (std::size_t s : signs) {
        if (s <= p) begin = s;
        if (s > p) {
            end = s;
            break;
        }
    }
    return {begin, end};
}

// The lines cover the text in order; each begins at the start, before a
// sign or between factors, never inside a name, between a name and its
// parenthesis or between an "x" and its digit; each is measured as the
// typesetter measures it drawn alone; a line that does not fit has no place
// left where it could have been broken; and a line begins elsewhere than at
// a sign at depth 0 only inside a term too wide for a line of its own.
void checkLines(std::string_view text, const std::vector<BrokenLine>& lines, int width,
                LetterCase letters) {
    ASSERT_FALSE(lines.empty());
    const std::vector<std::size_t> signs = termSigns(text);
    const auto measure = [&](std::size_t begin, std::size_t end) {
        return FormulaLineEnd(text.substr(begin, end - begin), 0, letters);
    };
    std::size_t expectedBegin = 0;
    for (const BrokenLine& line : lines) {
        SCOPED_TRACE("line from " + std::to_string(line.begin));
        EXPECT_EQ(line.begin, expectedBegin);
        if (line.begin > 0) {
            EXPECT_TRUE(breakable(text, line.begin));
            const char before = text[line.begin - 1];
            const char after = text[line.begin];
            EXPECT_FALSE(isLetter(before) && (isLetter(after) || after == '('));
            EXPECT_FALSE((before == 'x' || before == 'X') && isDigit(after));
            if (!contains(signs, line.begin)) {
                const auto [termBegin, termEnd] = termAround(text, line.begin);
                EXPECT_GT(measure(termBegin, termEnd) + kLastCharacterRoom, width)
                    << "a term that fits a line was broken between its factors";
            }
        }
        EXPECT_EQ(line.finalX, measure(line.begin, line.end));
        if (line.finalX + kLastCharacterRoom > width) {
            for (std::size_t p = line.begin + 1; p < line.end; ++p) {
                EXPECT_FALSE(breakable(text, p)) << "an unbroken place at " << p;
            }
        }
        expectedBegin = line.end;
    }
    EXPECT_EQ(expectedBegin, text.size());
}

std::vector<std::size_t> beginnings(const std::vector<BrokenLine>& lines) {
    std::vector<std::size_t> begins;
    for (const BrokenLine& line : lines) begins.push_back(line.begin);
    return begins;
}

constexpr std::string_view kSum = "sin(X1)cos(X2)+cos(X1)sin(X2)";
constexpr std::string_view kThree =
    "sin(X1)cos(X2)cos(X3)+cos(X1)sin(X2)cos(X3)-cos(X1)cos(X2)sin(X3)+sin(X1)sin(X2)sin(X3)";
constexpr std::string_view kNested =
    "(sin(X1)cos(X2)+cos(X1)sin(X2))cos(X3)-(cos(X1)cos(X2)-sin(X1)sin(X2))sin(X3)";
constexpr std::string_view kEnclosed =
    "((sin(X1)cos(X2)+cos(X1)sin(X2))cos(X3)-(cos(X1)cos(X2)-sin(X1)sin(X2))sin(X3))";

TEST(LineBreaker, BreaksOnATableOfCases) {
    struct Case {
        const char* shows;
        std::string_view text;
        int width;
        LetterCase letters;
        std::vector<std::size_t> begins;
        std::vector<int> finalXs;  // empty: not written out
    };
    const Case kCases[] = {
        // The typesetter ends the two-term sum at 250 and its first term at 121.
        {"the whole sum fits exactly", kSum, 260, LetterCase::UpperXAsLower, {0}, {250}},
        {"one pixel less breaks before the sign",
         kSum,
         259,
         LetterCase::UpperXAsLower,
         {0, 14},
         {121, 131}},
        {"a factor wider than the line is a line of its own",
         kSum,
         50,
         LetterCase::UpperXAsLower,
         {0, 7, 14, 22},
         {59, 64, 74, 59}},
        {"as many terms as fit", kThree, 400, LetterCase::UpperXAsLower, {0, 43}, {}},
        {"a small width breaks before every sign and between all factors",
         kThree,
         1,
         LetterCase::UpperXAsLower,
         {0, 7, 14, 21, 29, 36, 43, 51, 58, 65, 73, 80},
         {}},
        {"only the term wider than the line breaks between its factors",
         kSum,
         140,
         LetterCase::UpperXAsLower,
         {0, 14, 22},
         {121, 74, 59}},
        {"a term that fits stays whole beside one that does not",
         kNested,
         400,
         LetterCase::UpperXAsLower,
         {0, 38},
         {}},
        {"groups first break between the group and its factor",
         kNested,
         330,
         LetterCase::UpperXAsLower,
         {0, 31, 38, 70},
         {}},
        {"a sum in one pair of parentheses breaks at its inner signs",
         kEnclosed,
         400,
         LetterCase::UpperXAsLower,
         {0, 39},
         {}},
        {"a function's argument breaks inside its parentheses, after the name and its (",
         "sin(((X1+X2)-X3)+X4)",
         150,
         LetterCase::UpperXAsLower,
         {0, 16},
         {}},
        {"a leading sign is no break", "-1+tn(x1)", 1, LetterCase::AsWritten, {0, 2}, {22, 64}},
        {"an empty text is one empty line", "", 100, LetterCase::AsWritten, {0}, {kLineStartX}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.shows);
        const std::vector<BrokenLine> lines = BreakFormulaLines(c.text, c.width, c.letters);
        EXPECT_EQ(beginnings(lines), c.begins);
        if (!c.finalXs.empty()) {
            std::vector<int> finalXs;
            for (const BrokenLine& line : lines) finalXs.push_back(line.finalX);
            EXPECT_EQ(finalXs, c.finalXs);
        }
        checkLines(c.text, lines, c.width, c.letters);
    }
}

TEST(LineBreaker, TheLetterCaseChangesTheMeasure) {
    // Drawn as written, "X" makes no subscript and the digit after it is
    // large, so the same text is wider.
    const auto lower = BreakFormulaLines("sin(X1)", 1000, LetterCase::UpperXAsLower);
    const auto written = BreakFormulaLines("sin(X1)", 1000, LetterCase::AsWritten);
    ASSERT_EQ(lower.size(), 1u);
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(lower[0].finalX, 59);
    EXPECT_EQ(written[0].finalX, 61);
}

// A long flat sum like a nine-argument result: every line fits, and lines are
// as full as the terms allow.
TEST(LineBreaker, ALongSumAtManyWidths) {
    std::string text;
    for (int term = 0; term < 256; ++term) {
        if (term > 0) text += term % 3 == 0 ? '-' : '+';
        for (int k = 1; k <= 9; ++k) {
            text += (term >> (k % 8)) & 1 ? "sin(X" : "cos(X";
            text += static_cast<char>('0' + k);
            text += ')';
        }
    }
    for (int width : {1, 200, 433, 640, 1000, 1600, 5000}) {
        SCOPED_TRACE("width " + std::to_string(width));
        const std::vector<BrokenLine> lines =
            BreakFormulaLines(text, width, LetterCase::UpperXAsLower);
        checkLines(text, lines, width, LetterCase::UpperXAsLower);
        const std::vector<std::size_t> signs = termSigns(text);
        for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
            // The next line's first term (or first factor, where its term
            // is broken) would not have fitted on this line.
            const std::size_t next = lines[i + 1].begin;
            std::size_t longer = next + 1;
            while (longer < text.size() &&
                   !(contains(signs, next) ? contains(signs, longer) : breakable(text, longer))) {
                ++longer;
            }
            const int x = FormulaLineEnd(text.substr(lines[i].begin, longer - lines[i].begin), 0,
                                         LetterCase::UpperXAsLower);
            EXPECT_GT(x + kLastCharacterRoom, width);
        }
        if (width == 1) {
            EXPECT_EQ(lines.size(), 256u * 9u);
        }
        if (width == 5000) {
            // Wide enough for whole terms: no term is broken.
            for (const BrokenLine& line : lines) {
                EXPECT_TRUE(line.begin == 0 || contains(signs, line.begin));
            }
        }
    }
}

TEST(LineBreaker, FractionBarFollowsTheWidestLine) {
    struct Case {
        const char* shows;
        std::string_view numerator;
        std::string_view denominator;
        int width;
        std::size_t numeratorLines;
        std::size_t denominatorLines;
        int barEnd;
    };
    const Case kCases[] = {
        // The typesetter's fraction ends its lines at 116 and 126 and its bar at 136.
        {"both fit", "tn(x1)+tn(x2)", "1-tn(x1)tn(x2)", 433, 1, 1, 136},
        {"both broken: the widest piece sets the bar", "tn(x1)+tn(x2)", "1-tn(x1)tn(x2)", 1, 2, 3,
         0},
        {"the numerator alone is wider", "tn(x1)+tn(x2)+tn(x3)-tn(x1)tn(x2)tn(x3)", "1", 1000, 1, 1,
         0},
        {"both empty: the bar of the empty fraction", "", "", 433, 1, 1, 12},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.shows);
        const BrokenFraction fraction = BreakFraction(c.numerator, c.denominator, c.width);
        EXPECT_EQ(fraction.numerator.size(), c.numeratorLines);
        EXPECT_EQ(fraction.denominator.size(), c.denominatorLines);
        checkLines(c.numerator, fraction.numerator, c.width, LetterCase::AsWritten);
        checkLines(c.denominator, fraction.denominator, c.width, LetterCase::AsWritten);
        int widest = kLineStartX;
        for (const BrokenLine& line : fraction.numerator) widest = std::max(widest, line.finalX);
        for (const BrokenLine& line : fraction.denominator) widest = std::max(widest, line.finalX);
        EXPECT_EQ(fraction.barEnd, widest + kLastCharacterRoom);
        if (c.barEnd != 0) {
            EXPECT_EQ(fraction.barEnd, c.barEnd);
        }
    }
}

}  // namespace
}  // namespace telm
