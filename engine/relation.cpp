/*
 * Reads the argument count and validates relation texts by fixed positions: argument i starts at
 * 3(i-1), so the length test has to pass before characters are read.
 */
#include "engine/relation.h"

#include "engine/integer_text.h"

namespace telm {

int readCount(std::string_view countText) {
    return textToInteger(countText).value;
}

std::optional<int> checkRelation(std::string_view countText, std::string_view relationText) {
    const int n = readCount(countText);
    // 64-bit so that 3N - 1 cannot overflow for any count the text holds.
    if (3LL * n - 1 != static_cast<long long>(relationText.size())) return std::nullopt;
    // The upper bound keeps each argument number a single digit, which the comparison with '0' + i
    // needs.
    if (n < 1 || n > kMaxArguments) return std::nullopt;
    for (int i = 1; i <= n; ++i) {
        const std::size_t p = 3 * static_cast<std::size_t>(i) - 3;  // 0-based 3i-2
        if (relationText[p] != 'X') return std::nullopt;
        // The last argument has no sign after it; p + 2 would lie past the end there.
        if (i < n && relationText[p + 2] != '+' && relationText[p + 2] != '-') return std::nullopt;
        if (relationText[p + 1] != static_cast<char>('0' + i)) return std::nullopt;
    }
    return n;
}

std::string defaultRelation(int count) {
    if (count < 1) count = 1;
    if (count > kMaxArguments) count = kMaxArguments;
    std::string text = "X1";
    for (int i = 2; i <= count; ++i) {
        text += "+X";
        text += static_cast<char>('0' + i);
    }
    return text;
}

}  // namespace telm
