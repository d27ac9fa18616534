#pragma once
// Reading a text as a signed 32-bit integer, the way every number typed into
// Telm is read. The reading never fails: it gives a value and the 1-based
// position where it stopped (0 when the whole text was read). It knows
// nothing of what the number is for; callers decide what the value means.

#include <cstdint>
#include <string_view>

namespace telm {

struct IntegerReading {
    std::int32_t value = 0;
    // 0 when the whole text was read, else the 1-based position where reading
    // stopped (one past the end when the text ended too early).
    std::size_t errorPosition = 0;
};

// Leading blanks are skipped, then one "+" or "-", then "$", "x", "X", "0x"
// or "0X" selects hexadecimal. The first character that is not a digit of the
// base stops the reading, and the value is that of the digits before it,
// without the sign. A decimal number beyond the 32-bit range stops at the
// digit that would overflow. A hexadecimal number holds at most 32 bits: the
// digit that would push a set bit out of them stops the reading, and eight
// digits are taken as a 32-bit pattern, so "$FFFFFFFF" reads as -1.
IntegerReading textToInteger(std::string_view text);

}  // namespace telm
