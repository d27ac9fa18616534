#include "formats/factor.h"

#include <array>

namespace telm {

namespace {

struct FactorWord {
    std::string_view opening;  // up to and including the argument letter
    FactorFunction function;
};

constexpr std::array<FactorWord, 4> kWords = {{
    {"sin(X", FactorFunction::Sin},
    {"cos(X", FactorFunction::Cos},
    {"tn(x", FactorFunction::Tn},
    {"ctn(x", FactorFunction::Ctn},
}};

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

std::optional<Factor> factorAt(std::string_view text, std::size_t pos) {
    if (pos >= text.size()) return std::nullopt;
    const std::string_view rest = text.substr(pos);
    for (const FactorWord& word : kWords) {
        const std::size_t length = word.opening.size() + 2;
        if (rest.size() < length || !rest.starts_with(word.opening)) continue;
        const char digit = rest[word.opening.size()];
        if (!isDigit(digit) || rest[length - 1] != ')') continue;
        return Factor{word.function, digit, length};
    }
    return std::nullopt;
}

}  // namespace telm
