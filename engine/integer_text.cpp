#include "engine/integer_text.h"

namespace telm {

namespace {

int digitValue(char c, bool hex) {
    if (c >= '0' && c <= '9') return c - '0';
    if (!hex) return -1;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

}  // namespace

IntegerReading textToInteger(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;

    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }

    bool hex = false;
    if (i < text.size() && (text[i] == '$' || text[i] == 'x' || text[i] == 'X')) {
        hex = true;
        ++i;
    } else if (i + 1 < text.size() && text[i] == '0' &&
               (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        hex = true;
        i += 2;
    }

    // The magnitude is kept unsigned so that neither overflow nor the final
    // negation can be undefined.
    const std::uint32_t decimalLimit = negative ? 2147483648u : 2147483647u;
    std::uint32_t magnitude = 0;
    bool anyDigit = false;
    for (; i < text.size(); ++i) {
        const int d = digitValue(text[i], hex);
        if (d < 0) return {static_cast<std::int32_t>(magnitude), i + 1};
        if (hex) {
            if (magnitude > 0x0FFFFFFFu) return {static_cast<std::int32_t>(magnitude), i + 1};
            magnitude = magnitude * 16u + static_cast<std::uint32_t>(d);
        } else {
            if (magnitude > (decimalLimit - static_cast<std::uint32_t>(d)) / 10u) {
                return {static_cast<std::int32_t>(magnitude), i + 1};
            }
            magnitude = magnitude * 10u + static_cast<std::uint32_t>(d);
        }
        anyDigit = true;
    }
    // A text that ends before its first digit (empty, blanks, a lone sign or
    // prefix) stops one past its end with the value 0.
    if (!anyDigit) return {0, text.size() + 1};
    if (negative) magnitude = 0u - magnitude;
    return {static_cast<std::int32_t>(magnitude), 0};
}

}  // namespace telm
