#pragma once
// The line breaker: lays a long expression text out by the typesetter's
// advance rule (advance_rule.h) into lines no wider than a given width,
// between the terms of a sum first. It gives offset ranges into the
// text and their widths; drawing them is the caller's, each line as its own
// text with the typesetter's line operation. Standard library only.

#include <cstddef>
#include <string_view>
#include <vector>

#include "display/advance_rule.h"

namespace telm {

// Room after a line's last character: the fraction bar ends this far past
// the last character of the longer line, and a line counts as fitting when
// its last character plus this room fits.
inline constexpr int kLastCharacterRoom = 10;

// One line: the characters from begin up to (not including) end of the
// text, and finalX, the x of its last character when the line is drawn on
// its own from kLineStartX, as DrawFormulaLine returns it (kLineStartX for
// an empty line).
struct BrokenLine {
    std::size_t begin = 0;
    std::size_t end = 0;
    int finalX = kLineStartX;

    bool operator==(const BrokenLine&) const = default;
};

// Breaks text into lines with finalX + kLastCharacterRoom <= maxWidth. This
// is the one line rule of the window, the wrapped picture, the worksheet and
// the page. Lines break before a "+" or "-" at parenthesis depth 0, so that
// a continued line begins with its sign, and each line takes as many terms
// as fit. Only a stretch too wide for a line of its own that has no such
// sign is broken further: between its factors (after a closing parenthesis
// at depth 0), and a factor still too wide at the signs and then the factor
// boundaries one parenthesis deeper, and so on. A break never falls inside
// a name, between a name and its parenthesis or between an "x" and its
// digit; a stretch with no place left to break is one wider line. An empty
// text gives one empty line. letters is as in drawing: UpperXAsLower for
// the plain layout, AsWritten for fractions.
std::vector<BrokenLine> BreakFormulaLines(std::string_view text, int maxWidth, LetterCase letters);

// A fraction whose numerator and denominator are broken separately, with
// AsWritten letters as the fraction layout draws them; barEnd is the x the
// bar runs to, the widest line's finalX plus kLastCharacterRoom, as the
// fraction layout draws its bar.
struct BrokenFraction {
    std::vector<BrokenLine> numerator;
    std::vector<BrokenLine> denominator;
    int barEnd = kLineStartX + kLastCharacterRoom;
};

BrokenFraction BreakFraction(std::string_view numerator, std::string_view denominator,
                             int maxWidth);

}  // namespace telm
