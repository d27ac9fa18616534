// The decimal text of doubles: the ten significant digits written as the C
// library's "%.10g" writes them and decimal digits read as its strtod reads
// them, compared case by case and over many random values.

#include "values/decimal_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>

namespace telm {
namespace {

std::string printed(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.10g", value);
    return text;
}

// The exact decimal digits of 2^-n after the point: 5^n, padded to n digits.
std::string exactPowerOfHalf(int n) {
    std::string digits = "1";
    for (int i = 0; i < n; ++i) {
        int carry = 0;
        for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
            const int d = (*it - '0') * 5 + carry;
            *it = static_cast<char>('0' + d % 10);
            carry = d / 10;
        }
        if (carry != 0) digits.insert(digits.begin(), static_cast<char>('0' + carry));
    }
    return "0." + std::string(static_cast<std::size_t>(n) - digits.size(), '0') + digits;
}

TEST(SignificantText, WritesAsPrintfDoes) {
    struct Case {
        double value;
        const char* text;
    };
    const Case cases[] = {
        {0.0, "0"},
        {-0.0, "-0"},
        {1.0, "1"},
        {0.5, "0.5"},
        {-2.5, "-2.5"},
        {0.7853981634, "0.7853981634"},
        {3.14159265358979, "3.141592654"},
        {1234567890.0, "1234567890"},
        {12345678901.0, "1.23456789e+10"},
        {9999999999.5, "1e+10"},
        {0.0001, "0.0001"},
        {0.00001, "1e-05"},
        {0.000123456789012, "0.000123456789"},
        {1e100, "1e+100"},
        {5e-324, "4.940656458e-324"},
        {std::numeric_limits<double>::max(), "1.797693135e+308"},
        {std::numeric_limits<double>::infinity(), "inf"},
        {-std::numeric_limits<double>::infinity(), "-inf"},
        {std::numeric_limits<double>::quiet_NaN(), "nan"},
        // Exact ties at the eleventh digit go to the even tenth digit.
        {1234567890.5, "1234567890"},
        {1234567891.5, "1234567892"},
        {-1234567891.5, "-1234567892"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(significantText(c.value), c.text);
        EXPECT_EQ(printed(c.value), c.text);
    }
}

TEST(SignificantText, AgreesWithPrintfOverRandomDoubles) {
    std::mt19937_64 random(21);
    int mismatches = 0;
    for (int i = 0; i < 100000 && mismatches < 5; ++i) {
        // Any bit pattern, and values near the decimal range a working shows.
        const double any = std::bit_cast<double>(random());
        const double near =
            std::ldexp(static_cast<double>(random() >> 11), -60 + static_cast<int>(random() % 100));
        for (const double value : {any, near, -near}) {
            if (significantText(value) != printed(value)) {
                ADD_FAILURE() << printed(value) << " written as " << significantText(value);
                ++mismatches;
            }
        }
    }
}

TEST(ReadDecimalDigits, ReadsAsStrtodDoes) {
    const std::string cases[] = {
        "0",
        "000",
        "0.",
        ".5",
        "5.",
        "1",
        "0.1",
        "0.7853981634",
        "3.14159265358979323846",
        "123456789012.000000001",
        "9007199254740993",  // a tie, to the even 2^53
        "9007199254740995",
        "9007199254740993.0000000000000000000001",
        "0." + std::string(400, '0') + "1",  // below every double: zero
        exactPowerOfHalf(1075),              // half the least subnormal: a tie, to zero
        exactPowerOfHalf(1075) + "1",        // just above it: the least subnormal
        exactPowerOfHalf(1074),
        exactPowerOfHalf(1022),
        "1." + std::string(2000, '0') + "1",  // a long tail that changes nothing
        "0." + std::string(900, '3'),
        std::string(309, '9'),  // beyond the largest double
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text.substr(0, 60));
        const std::optional<double> read = readDecimalDigits(text);
        ASSERT_TRUE(read.has_value());
        const double expected = std::strtod(text.c_str(), nullptr);
        EXPECT_EQ(std::bit_cast<std::uint64_t>(*read), std::bit_cast<std::uint64_t>(expected));
    }
    EXPECT_EQ(readDecimalDigits(exactPowerOfHalf(1075)), 0.0);
    EXPECT_EQ(readDecimalDigits(exactPowerOfHalf(1075) + "1"),
              std::numeric_limits<double>::denorm_min());
    EXPECT_EQ(readDecimalDigits(std::string(309, '9')), std::numeric_limits<double>::infinity());
}

TEST(ReadDecimalDigits, RefusesWhatIsNotDigitsAndOnePoint) {
    for (const char* text :
         {"", ".", "1.2.3", "-1", "+1", "1e5", " 1", "1 ", "0x1", "1,5", "inf"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(readDecimalDigits(text).has_value());
    }
}

TEST(ReadDecimalDigits, AgreesWithStrtodOverRandomDigits) {
    std::mt19937_64 random(22);
    int mismatches = 0;
    for (int i = 0; i < 50000 && mismatches < 5; ++i) {
        std::string text;
        const int whole = static_cast<int>(random() % 14);
        const int fraction = static_cast<int>(random() % 30);
        for (int k = 0; k < whole; ++k) text += static_cast<char>('0' + random() % 10);
        text += '.';
        for (int k = 0; k < fraction; ++k) text += static_cast<char>('0' + random() % 10);
        if (text == ".") continue;
        const double expected = std::strtod(text.c_str(), nullptr);
        const std::optional<double> read = readDecimalDigits(text);
        if (!read ||
            std::bit_cast<std::uint64_t>(*read) != std::bit_cast<std::uint64_t>(expected)) {
            ADD_FAILURE() << text;
            ++mismatches;
        }
    }
}

}  // namespace
}  // namespace telm
