#pragma once
// The line breaker: lays a long expression text out by the typesetter's
// advance rule (advance_rule.h) into lines no wider than a given width,
// breaking only between the terms of a sum. It gives offset ranges into the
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

// Breaks text into lines with finalX + kLastCharacterRoom <= maxWidth. A
// break goes only before a "+" or "-" at parenthesis depth 0 (never inside
// a factor or a group), so that a continued line begins with its sign. A
// stretch without such a sign cannot be broken and is given as one line
// even when it is wider. Each line takes as many terms as fit. An empty
// text gives one empty line. letters is as in drawing: UpperXAsLower for the
// plain layout, AsWritten for fractions.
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
