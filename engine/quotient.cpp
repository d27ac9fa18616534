#include "engine/quotient.h"

namespace telm {

namespace {

struct QuotientPlan {
    char kept;
    char keptSecond;
    std::string_view word;
    char dropped;
    char droppedSecond;
};

constexpr QuotientPlan kTangent{'s', 'i', "tn(", 'c', 'o'};
constexpr QuotientPlan kCotangent{'c', 'o', "ctn(", 's', 'i'};

std::string convert(std::string_view text, const QuotientPlan& plan) {
    const std::size_t length = text.size();
    // 1-based reading; a position past either end holds no character.
    auto at = [&](std::size_t pos) { return pos >= 1 && pos <= length ? text[pos - 1] : '\0'; };

    std::string out;
    out.reserve(length);
    std::size_t i = 1;
    while (i <= length) {
        const char c = at(i);
        if (c == plan.kept && at(i + 1) == plan.keptSecond) {
            out.append(plan.word);
            i += 4;
        } else if (c == plan.dropped && at(i + 1) == plan.droppedSecond) {
            std::size_t e = i;
            while (e < length) {
                e += 7;
                if (at(e) != plan.dropped) break;
            }
            const bool keptAfter = e <= length && at(e) == plan.kept;
            const bool keptBefore = i >= 8 && at(i - 7) == plan.kept;
            if (!keptAfter && !keptBefore) out.push_back('1');
            i = e;
        } else {
            out.push_back(c == 'X' ? 'x' : c);
            ++i;
        }
    }
    return out;
}

}  // namespace

std::string TangentForm(std::string_view text) {
    return convert(text, kTangent);
}
std::string CotangentForm(std::string_view text) {
    return convert(text, kCotangent);
}

}  // namespace telm
