/*
 * Reads the relation from left to right, one argument and its joining sign per turn of the loop,
 * and returns a sentence for the first fault it meets. The count text is looked at only after the
 * whole relation has read cleanly. Positions in the messages are bytes counted from 1.
 */
#include "cli/relation_message.h"

#include "engine/relation.h"

namespace telm::cli {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The character at i as it was typed: one UTF-8 sequence, not one byte.
std::string characterAt(std::string_view text, std::size_t i) {
    std::size_t end = i + 1;
    while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
    return std::string(text.substr(i, end - i));
}

std::string arguments(int n) {
    return std::to_string(n) + (n == 1 ? " argument" : " arguments");
}

}  // namespace

std::string relationFault(std::string_view countText, std::string_view relation) {
    const std::string r(relation);
    if (relation.empty()) return "the relation is empty; it starts with X1";
    int k = 1;
    std::size_t at = 0;
    for (;;) {
        const char c = relation[at];
        if (c == 'x' && at + 1 < relation.size() && isDigit(relation[at + 1])) {
            return r + ": arguments are written X1, X2, …";
        }
        // A second sign in a row ends up here too: "X1++X2" reports '+' at 4.
        if (c != 'X') {
            if (at == 0 && (c == '+' || c == '-'))
                return r + ": a relation starts with X1, not a sign";
            return r + ": '" + characterAt(relation, at) + "' at " + std::to_string(at + 1) +
                   " is not an argument X1 to X9";
        }
        std::size_t digits = at + 1;
        while (digits < relation.size() && isDigit(relation[digits])) ++digits;
        if (digits == at + 1) return r + ": X at " + std::to_string(at + 1) + " has no number";
        const std::string_view number = relation.substr(at + 1, digits - at - 1);
        // Tested before the leading zero below, so X0 and X00 get this message and X01 the next
        // one.
        if (number.find_first_not_of('0') == std::string_view::npos) {
            return r + ": arguments are numbered from X1";
        }
        if (number[0] == '0') return r + ": arguments are written X1, X2, …";
        // With leading zeros gone, two digits mean ten or more; judging by length avoids a
        // conversion that a long number could overflow.
        if (number.size() > 1)
            return r + ": at most " + std::to_string(kMaxArguments) + " arguments";
        if (number[0] - '0' != k) return r + ": arguments go in order X1, X2, …";
        at = digits;
        if (at == relation.size()) break;
        if (relation[at] != '+' && relation[at] != '-') {
            return r + ": arguments are joined by + or -, not '" + characterAt(relation, at) +
                   "' at " + std::to_string(at + 1);
        }
        // Stepping over the sign here keeps the read at the top of the loop in bounds: "X1+" stops
        // with at equal to 3, its size.
        if (++at == relation.size()) return r + ": an argument is missing after the last sign";
        ++k;
    }
    const int count = readCount(countText);
    if (count != k)
        return "the count says " + std::to_string(count) + " but the relation has " + arguments(k);
    return {};
}

}  // namespace telm::cli
