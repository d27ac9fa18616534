#include "formats/evaluation.h"

#include <cmath>
#include <cstddef>

#include "formats/factor.h"

namespace telm {

namespace {

long double factorValue(const Factor& factor, const ArgumentAngles& angles) {
    const long double angle = angles[static_cast<std::size_t>(factor.digit - '0')];
    switch (factor.function) {
        case FactorFunction::Sin:
            return std::sin(angle);
        case FactorFunction::Cos:
            return std::cos(angle);
        case FactorFunction::Tn:
            return std::tan(angle);
        case FactorFunction::Ctn:
            return 1.0L / std::tan(angle);
    }
    return 0.0L;
}

bool isSign(char c) {
    return c == '+' || c == '-';
}

// One product starting at pos; pos moves past it. Nothing when no factor or
// "1" stands at pos, or when something else interrupts the product.
std::optional<long double> product(std::string_view text, std::size_t& pos,
                                   const ArgumentAngles& angles) {
    long double value = 1.0L;
    const std::size_t start = pos;
    while (pos < text.size() && !isSign(text[pos])) {
        if (text[pos] == '1') {
            ++pos;
        } else if (const std::optional<Factor> factor = factorAt(text, pos)) {
            value *= factorValue(*factor, angles);
            pos += factor->length;
        } else {
            return std::nullopt;
        }
    }
    if (pos == start) return std::nullopt;
    return value;
}

}  // namespace

std::optional<long double> evaluateSum(std::string_view text, const ArgumentAngles& angles) {
    std::size_t pos = 0;
    long double total = 0.0L;
    long double sign = 1.0L;
    if (pos < text.size() && isSign(text[pos])) {
        sign = text[pos] == '-' ? -1.0L : 1.0L;
        ++pos;
    }
    for (;;) {
        const std::optional<long double> value = product(text, pos, angles);
        if (!value) return std::nullopt;
        total += sign * *value;
        if (pos == text.size()) return total;
        sign = text[pos] == '-' ? -1.0L : 1.0L;
        ++pos;
    }
}

}  // namespace telm
