#include "formats/factor.h"

namespace telm {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The factor whose opening word, up to and including the argument letter,
// is the one given and starts at p, with n characters left in the text.
// The words are written out character by character so that the compiler
// compares them inline: a formula has thousands of factors.
template <std::size_t N>
std::optional<Factor> factorWith(const char* p, std::size_t n, const char (&opening)[N],
                                 FactorFunction function) {
    constexpr std::size_t words = N - 1;
    constexpr std::size_t length = words + 2;
    if (n < length) return std::nullopt;
    for (std::size_t k = 0; k < words; ++k) {
        if (p[k] != opening[k]) return std::nullopt;
    }
    if (!isDigit(p[words]) || p[length - 1] != ')') return std::nullopt;
    return Factor{function, p[words], length};
}

}  // namespace

std::optional<Factor> factorAt(std::string_view text, std::size_t pos) {
    if (pos >= text.size()) return std::nullopt;
    const char* p = text.data() + pos;
    const std::size_t n = text.size() - pos;
    // The words differ in their first two characters, but for "ctn(" and
    // "cth(", which differ in their third.
    const char second = n >= 2 ? p[1] : '\0';
    switch (p[0]) {
        case 's':
            if (second == 'h') return factorWith(p, n, "sh(X", FactorFunction::Sh);
            return factorWith(p, n, "sin(X", FactorFunction::Sin);
        case 'c':
            if (second == 'h') return factorWith(p, n, "ch(X", FactorFunction::Ch);
            if (second == 't' && n >= 3 && p[2] == 'h') {
                return factorWith(p, n, "cth(x", FactorFunction::Cth);
            }
            if (second == 't') return factorWith(p, n, "ctn(x", FactorFunction::Ctn);
            return factorWith(p, n, "cos(X", FactorFunction::Cos);
        case 't':
            if (second == 'h') return factorWith(p, n, "th(x", FactorFunction::Th);
            return factorWith(p, n, "tn(x", FactorFunction::Tn);
        default:
            return std::nullopt;
    }
}

}  // namespace telm
