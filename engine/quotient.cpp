#include "engine/quotient.h"

#include <cstring>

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

// One pass over the text, written into a buffer cut to size at the end. The
// output is at most two characters longer than the input: a kept factor's
// four characters become at most four (only a pair at the very end, "si" or
// "co", gives its whole word for two), a run of dropped cells of at least
// seven positions at most one "1", any other character one.
std::string convert(std::string_view text, const QuotientPlan& plan) {
    const std::size_t length = text.size();
    const char* in = text.data();
    std::string out(length + 2, '\0');
    char* o = out.data();
    std::size_t i = 0;  // 0-based
    while (i < length) {
        const char c = in[i];
        const char next = i + 1 < length ? in[i + 1] : '\0';
        if (c == plan.kept && next == plan.keptSecond) {
            // Copies of a constant length, which the compiler writes inline.
            if (plan.word.size() == 3) {
                std::memcpy(o, plan.word.data(), 3);
            } else {
                std::memcpy(o, plan.word.data(), 4);
            }
            o += plan.word.size();
            i += 4;
            // The usual rest of the factor, "Xd)", holds nothing that starts a
            // factor or a run: written here at once.
            if (i + 3 <= length && in[i] == 'X' && in[i + 1] >= '0' && in[i + 1] <= '9' &&
                in[i + 2] == ')') {
                o[0] = 'x';
                o[1] = in[i + 1];
                o[2] = ')';
                o += 3;
                i += 3;
            }
        } else if (c == plan.dropped && next == plan.droppedSecond) {
            // The run's end e (1-based in the reading of the cells): step 7
            // while within the text and on the dropped letter.
            std::size_t e = i + 1;
            while (e < length) {
                e += 7;
                if (e > length || in[e - 1] != plan.dropped) break;
            }
            const bool keptAfter = e <= length && in[e - 1] == plan.kept;
            const bool keptBefore = i >= 7 && in[i - 7] == plan.kept;
            if (!keptAfter && !keptBefore) *o++ = '1';
            i = e - 1;
        } else {
            *o++ = c == 'X' ? 'x' : c;
            ++i;
        }
    }
    out.resize(static_cast<std::size_t>(o - out.data()));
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
