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

// Where a line may break, and how much a break there is preferred: before
// a "+" or "-" (the sign opens the next line) or between two factors, after
// a ")" that a name, a number or a "(" follows; at a lower parenthesis depth
// first, and at a sign before a factor boundary of the same depth. Never
// inside a name, between a name and its "(", or between an "x" and its
// digit, since none of those is one of these places.
class BreakPoints {
  public:
    explicit BreakPoints(std::string_view text) {
        int depth = 0;
        for (std::size_t i = 0; i < text.size(); ++i) {
            const char c = text[i];
            if (i > 0) {
                if (c == '+' || c == '-') {
                    points_.push_back({i, rank(depth, 0)});
                } else if (text[i - 1] == ')' && c != ')') {
                    points_.push_back({i, rank(depth, 1)});
                }
            }
            if (c == '(') ++depth;
            if (c == ')') --depth;
        }
    }

    // The places strictly inside begin..end where a stretch too wide for a
    // line breaks: those of the most preferred kind present there.
    std::vector<std::size_t> inside(std::size_t begin, std::size_t end) const {
        const auto first = std::upper_bound(points_.begin(), points_.end(), begin,
                                            [](std::size_t p, const Point& q) { return p < q.at; });
        long long best = 0;
        bool any = false;
        for (auto it = first; it != points_.end() && it->at < end; ++it) {
            if (!any || it->rank < best) best = it->rank;
            any = true;
        }
        std::vector<std::size_t> chosen;
        for (auto it = first; any && it != points_.end() && it->at < end; ++it) {
            if (it->rank == best) chosen.push_back(it->at);
        }
        return chosen;
    }

  private:
    struct Point {
        std::size_t at;
        long long rank;
    };
    static long long rank(int depth, int kind) { return 2LL * depth + kind; }

    std::vector<Point> points_;
};

}  // namespace

std::vector<BrokenLine> BreakFormulaLines(std::string_view text, int maxWidth, LetterCase letters) {
    const LineMeasure measure(text, letters);
    const auto fits = [&](std::size_t begin, std::size_t end) {
        return measure.finalX(begin, end) + kLastCharacterRoom <= maxWidth;
    };
    const BreakPoints points(text);
    std::vector<BrokenLine> lines;
    // The stretches still to place, the next one last. A stretch goes on the
    // line as a whole when it fits there; otherwise it opens a new line; a
    // stretch too wide even for a line of its own is split at its most
    // preferred places and its pieces are placed in turn.
    std::vector<std::pair<std::size_t, std::size_t>> pending{{0, text.size()}};
    std::size_t lineBegin = 0;
    std::size_t lineEnd = 0;
    const auto endLine = [&] {
        lines.push_back({lineBegin, lineEnd, measure.finalX(lineBegin, lineEnd)});
        lineBegin = lineEnd;
    };
    while (!pending.empty()) {
        const auto [begin, end] = pending.back();
        if (fits(lineBegin, end)) {
            pending.pop_back();
            lineEnd = end;
            continue;
        }
        if (lineBegin < begin) {
            endLine();
            continue;
        }
        pending.pop_back();
        const std::vector<std::size_t> splits = points.inside(begin, end);
        if (splits.empty()) {
            lineEnd = end;
            endLine();
            continue;
        }
        pending.emplace_back(splits.back(), end);
        for (std::size_t k = splits.size() - 1; k > 0; --k) {
            pending.emplace_back(splits[k - 1], splits[k]);
        }
        pending.emplace_back(begin, splits.front());
    }
    if (lines.empty() || lineBegin < text.size()) endLine();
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
