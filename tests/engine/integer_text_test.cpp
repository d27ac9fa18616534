/*
 * Checks how text is read as a 32-bit integer, in decimal or in hex after a "$", "x" or "0x"
 * prefix, and where the reading stops. A table fixes the edge cases of blanks, signs, prefixes and
 * overflow, and two randomised tests print integers and read them back. The last table covers
 * readCount, which gives the same value but no stop position.
 */
#include "engine/integer_text.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/relation.h"

namespace {

// One text with both halves of its reading; they are checked together because a stopped reading
// still delivers a value.
struct ReadingCase {
    const char* shows;
    std::string_view text;
    std::int32_t value;
    // Counted from 1, with 0 meaning the whole text was read. A text that ends before any digit
    // stops one past its end, so "" gives 1 and "0x" gives 3.
    std::size_t errorPosition;
};

// The minus sign is applied only after a complete reading, hence "-5a" gives 5 and not -5. Decimal
// overflow stops before the digit that would not fit: "2147483648" keeps 214748364 and stops at
// 10. Hex is limited by bits instead, so eight significant digits fill the pattern and "$FFFFFFFF"
// is -1, while a ninth stops the reading.
constexpr ReadingCase kReadings[] = {
    {"empty text gives 0 with a stop one past its end", "", 0, 1},
    {"a single zero reads whole", "0", 0, 0},
    {"leading zero is a plain digit", "01", 1, 0},
    {"one leading blank is skipped", " 3", 3, 0},
    {"several leading blanks are skipped", "   42", 42, 0},
    {"blanks only stop past the end with 0", "  ", 0, 3},
    {"plus sign is accepted", "+7", 7, 0},
    {"minus sign negates a fully read text", "-3", -3, 0},
    {"blanks then a sign", "  -15", -15, 0},
    {"trailing blank stops the reading", "7 ", 7, 2},
    {"letter after digits stops with their value", "5a", 5, 2},
    {"early stop drops the minus sign", "-5a", 5, 3},
    {"stop in the middle keeps the digits before it", "12a4", 12, 3},
    {"decimal reads two digits", "12", 12, 0},
    {"letters alone read as 0 stopping at the first", "abc", 0, 1},
    {"hex digits need a prefix", "A", 0, 1},
    {"lone plus stops past the end", "+", 0, 2},
    {"lone minus stops past the end", "-", 0, 2},
    {"blank after the sign stops there", "- 5", 0, 2},
    {"second sign stops the reading", "--5", 0, 2},
    {"dollar prefix reads hex", "$5", 5, 0},
    {"dollar prefix with a capital digit", "$A", 10, 0},
    {"0x prefix reads hex", "0x9", 9, 0},
    {"0X prefix reads hex", "0XA", 10, 0},
    {"x prefix reads hex", "x1F", 31, 0},
    {"X prefix reads hex", "X1f", 31, 0},
    {"lower-case hex digits", "$ff", 255, 0},
    {"mixed-case hex digits", "$aBcDeF", 0xABCDEF, 0},
    {"plus sign before a hex prefix", "+$A", 10, 0},
    {"minus sign negates a fully read hex text", "-$10", -16, 0},
    {"minus sign before an x prefix", "-x10", -16, 0},
    {"lone dollar stops past the end", "$", 0, 2},
    {"lone 0x stops past the end", "0x", 0, 3},
    {"hex digit then a non-digit reads the digit", "$7G", 7, 3},
    {"non-digit right after the prefix reads 0", "$G7", 0, 2},
    {"decimal digits stop at a hex letter", "9F", 9, 2},
    {"largest decimal reads whole", "2147483647", INT_MAX, 0},
    {"decimal overflow stops at its last digit", "2147483648", 214748364, 10},
    {"smallest decimal reads whole", "-2147483648", INT_MIN, 0},
    {"negative decimal overflow stops at its last digit", "-2147483649", 214748364, 11},
    {"eleven nines stop at the tenth digit", "99999999999", 999999999, 10},
    {"leading zeros do not count towards overflow", "00000000002147483647", INT_MAX, 0},
    {"eight hex digits of ones read as -1", "$FFFFFFFF", -1, 0},
    {"largest positive hex", "$7FFFFFFF", INT_MAX, 0},
    {"hex sign bit pattern", "$80000000", INT_MIN, 0},
    {"ninth hex digit stops with the 32-bit pattern", "$FFFFFFFFF", -1, 10},
    {"tenth hex digit stops at the ninth", "$FFFFFFFFFF", -1, 10},
    {"ninth hex digit that pushes out a set bit", "$100000000", 0x10000000, 10},
    {"leading hex zeros hold no bits", "$000000000001", 1, 0},
    {"nine hex digits with a leading zero read whole", "0x0FFFFFFFF", -1, 0},
};

TEST(TextToInteger, ReadsValueAndStopPosition) {
    for (const ReadingCase& c : kReadings) {
        // The text is quoted in the trace so that leading and trailing blanks show up in a failure
        // message.
        SCOPED_TRACE(std::string(c.shows) + ": \"" + std::string(c.text) + "\"");
        const telm::IntegerReading r = telm::textToInteger(c.text);
        EXPECT_EQ(r.value, c.value);
        EXPECT_EQ(r.errorPosition, c.errorPosition);
    }
}

// The fixed seed makes a failure repeat on the next run with the same library. The listed values
// come first because 2000 random draws would hardly ever hit the limits of the range or single
// digits.
TEST(TextToInteger, DecimalTextOfAnyIntegerReadsBack) {
    std::mt19937 rng(1729);
    std::uniform_int_distribution<std::int32_t> any(INT_MIN, INT_MAX);
    std::vector<std::int32_t> values = {0,   1,       -1,      9,           10,
                                        -10, INT_MAX, INT_MIN, INT_MAX - 1, INT_MIN + 1};
    for (int i = 0; i < 2000; ++i) values.push_back(any(rng));
    for (const std::int32_t v : values) {
        const std::string text = std::to_string(v);
        SCOPED_TRACE(text);
        const telm::IntegerReading r = telm::textToInteger(text);
        EXPECT_EQ(r.value, v);
        EXPECT_EQ(r.errorPosition, 0u);
    }
}

// Covers the upper half of the patterns too, which come back as negative values.
TEST(TextToInteger, HexTextOfAny32BitPatternReadsBack) {
    std::mt19937 rng(4242);
    std::uniform_int_distribution<std::uint32_t> any;
    for (int i = 0; i < 2000; ++i) {
        // The first two rounds force the extremes, no bits set and all bits set; the rest are
        // random.
        const std::uint32_t pattern = i == 0 ? 0u : i == 1 ? 0xFFFFFFFFu : any(rng);
        // The longest text is "0x" with eight digits, 11 characters with the terminating null, so
        // 16 are enough.
        char text[16];
        // Odd rounds write "$" with capital digits and even rounds "0x" with small ones, so both
        // prefixes and both letter cases are exercised; the all-ones pattern is read as
        // "$FFFFFFFF".
        std::snprintf(text, sizeof text, i % 2 ? "$%X" : "0x%x", pattern);
        SCOPED_TRACE(text);
        const telm::IntegerReading r = telm::textToInteger(text);
        // Compared as unsigned because value is signed: 0xFFFFFFFF is read as -1, and the cast
        // restores the pattern.
        EXPECT_EQ(static_cast<std::uint32_t>(r.value), pattern);
        EXPECT_EQ(r.errorPosition, 0u);
    }
}

struct CountCase {
    const char* shows;
    std::string_view text;
    int count;
};

// The count is the reading's value whatever its stop position.
constexpr CountCase kCounts[] = {
    {"empty text counts 0", "", 0}, {"zero", "0", 0},
    {"leading zero", "01", 1},      {"leading blank", " 3", 3},
    {"plus sign", "+7", 7},         {"trailing blank", "7 ", 7},
    {"trailing letter", "5a", 5},   {"minus sign lost at an early stop", "-5a", 5},
    {"negative count", "-3", -3},   {"dollar hex", "$5", 5},
    {"0x hex", "0x9", 9},           {"hex ten", "$A", 10},
    {"two digits", "12", 12},       {"letters only", "abc", 0},
};

// No range is applied at this point: 0, -3, 10 and 12 come back as they were read, so a caller
// that needs a count within limits has to check it itself.
TEST(ReadCount, FollowsTheIntegerReadingIgnoringItsStop) {
    for (const CountCase& c : kCounts) {
        SCOPED_TRACE(std::string(c.shows) + ": \"" + std::string(c.text) + "\"");
        EXPECT_EQ(telm::readCount(c.text), c.count);
    }
}

}  // namespace
