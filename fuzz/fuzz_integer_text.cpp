// Any bytes through the integer reading. The stop position is 0 or lies in
// 1..size+1; the value is that of the digits before the stop, without the
// sign; and a text of blanks, a sign, a prefix and digits reads whole exactly
// when its number fits, with the value a plain reading of it gives.

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "engine/integer_text.h"

namespace {

// An independent reading: blanks, an optional sign, an optional prefix, then
// the digits of the base up to the first other character.
struct PlainReading {
    bool negative = false;
    bool hex = false;
    std::size_t digits = 0;
    bool allDigits = false;       // nothing but digits after the prefix
    std::uint64_t magnitude = 0;  // capped just above 2^33
    bool huge = false;            // the digits' value is beyond the cap
};

PlainReading readPlainly(std::string_view text) {
    PlainReading r;
    std::size_t i = text.find_first_not_of(' ');
    if (i == std::string_view::npos) i = text.size();
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) r.negative = text[i++] == '-';
    if (i < text.size() && (text[i] == '$' || text[i] == 'x' || text[i] == 'X')) {
        r.hex = true;
        ++i;
    } else if (text.substr(i).starts_with("0x") || text.substr(i).starts_with("0X")) {
        r.hex = true;
        i += 2;
    }
    const std::uint64_t base = r.hex ? 16 : 10;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        int d = -1;
        if (c >= '0' && c <= '9') d = c - '0';
        if (r.hex && c >= 'a' && c <= 'f') d = c - 'a' + 10;
        if (r.hex && c >= 'A' && c <= 'F') d = c - 'A' + 10;
        if (d < 0) break;
        ++r.digits;
        if (!r.huge) {
            r.magnitude = r.magnitude * base + static_cast<std::uint64_t>(d);
            if (r.magnitude > (std::uint64_t{1} << 33)) r.huge = true;
        }
    }
    r.allDigits = i == text.size() && r.digits > 0;
    return r;
}

std::uint32_t signedPattern(std::uint64_t magnitude, bool negative) {
    const std::uint32_t low = static_cast<std::uint32_t>(magnitude);
    return negative ? 0u - low : low;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const telm::IntegerReading r = telm::textToInteger(text);
    if (r.errorPosition > size + 1) std::abort();

    const PlainReading plain = readPlainly(text);
    if (plain.allDigits) {
        // Decimal fits when it is within the signed range, hex within 32 bits.
        const std::uint64_t limit = plain.hex        ? 0xFFFFFFFFull
                                    : plain.negative ? 2147483648ull
                                                     : 2147483647ull;
        const bool fits = !plain.huge && plain.magnitude <= limit;
        if (fits != (r.errorPosition == 0)) std::abort();
        if (fits &&
            static_cast<std::uint32_t>(r.value) != signedPattern(plain.magnitude, plain.negative)) {
            std::abort();
        }
    } else if (r.errorPosition == 0) {
        // Only blanks, a sign, a prefix and digits read whole.
        std::abort();
    }

    // A stopped reading has the value of the text before the stop, unsigned.
    if (r.errorPosition != 0) {
        const std::string_view before = text.substr(0, r.errorPosition - 1);
        const telm::IntegerReading head = telm::textToInteger(before);
        const PlainReading headPlain = readPlainly(before);
        const std::uint32_t expected =
            head.errorPosition == 0
                ? signedPattern(static_cast<std::uint32_t>(head.value), headPlain.negative)
                : 0u;
        if (static_cast<std::uint32_t>(r.value) != expected) std::abort();
    }
    return 0;
}
