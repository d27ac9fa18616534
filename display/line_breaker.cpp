#include "display/line_breaker.h"

#include <algorithm>

namespace telm {

namespace {

// The advance of each character after the one before it, summed from the
// start, so that the finalX of any stretch drawn on its own is a difference
// of two sums: a character's advance depends only on its neighbour before.
class LineMeasure {
  public:
    LineMeasure(std::string_view text, LetterCase letters) : text_(text), letters_(letters) {
        sums_.resize(text.size() + 1, 0);
        for (std::size_t i = 1; i < text.size(); ++i) {
            const char previous = shownCharacter(text[i - 1], letters);
            const char current = shownCharacter(text[i], letters);
            sums_[i + 1] = sums_[i] + advanceCharacter(0, previous, current).x;
        }
    }

    // finalX of the characters from begin to end drawn as a line of their own.
    int finalX(std::size_t begin, std::size_t end) const {
        if (begin >= end) return kLineStartX;
        const char first = shownCharacter(text_[begin], letters_);
        const int firstX = advanceCharacter(kLineStartX, 0, first).x;
        return firstX + (sums_[end] - sums_[begin + 1]);
    }

  private:
    std::string_view text_;
    LetterCase letters_;
    std::vector<int> sums_;  // sums_[i + 1]: advances of characters 1 to i
};

// The positions where a line may break: each "+" or "-" at depth 0 that has
// something before it.
std::vector<std::size_t> breakPoints(std::string_view text) {
    std::vector<std::size_t> points;
    int depth = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '(') ++depth;
        if (c == ')') --depth;
        if ((c == '+' || c == '-') && depth == 0 && i > 0) points.push_back(i);
    }
    return points;
}

}  // namespace

std::vector<BrokenLine> BreakFormulaLines(std::string_view text, int maxWidth, LetterCase letters) {
    const LineMeasure measure(text, letters);
    const auto fits = [&](std::size_t begin, std::size_t end) {
        return measure.finalX(begin, end) + kLastCharacterRoom <= maxWidth;
    };
    const std::vector<std::size_t> points = breakPoints(text);
    std::vector<BrokenLine> lines;
    std::size_t begin = 0;
    auto next = points.begin();
    do {
        std::size_t end = text.size();
        if (!fits(begin, end)) {
            // The furthest break that still fits, or the nearest one when
            // not even the first term fits; lines grow with every character.
            while (next != points.end() && *next <= begin) ++next;
            auto last = next;
            while (last != points.end() && fits(begin, *last)) ++last;
            if (last != next) {
                end = *(last - 1);
            } else if (next != points.end()) {
                end = *next;
            }
        }
        lines.push_back({begin, end, measure.finalX(begin, end)});
        begin = end;
    } while (begin < text.size());
    return lines;
}

BrokenFraction BreakFraction(std::string_view numerator, std::string_view denominator,
                             int maxWidth) {
    BrokenFraction fraction{BreakFormulaLines(numerator, maxWidth, LetterCase::AsWritten),
                            BreakFormulaLines(denominator, maxWidth, LetterCase::AsWritten), 0};
    int widest = kLineStartX;
    for (const auto* part : {&fraction.numerator, &fraction.denominator}) {
        for (const BrokenLine& line : *part) widest = std::max(widest, line.finalX);
    }
    fraction.barEnd = widest + kLastCharacterRoom;
    return fraction;
}

}  // namespace telm
