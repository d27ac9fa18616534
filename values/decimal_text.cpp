/*
 * Converts between doubles and decimal digits with whole-number arithmetic, so that each result is
 * rounded just once. Both directions have the same shape: write the value as a ratio of two
 * Naturals, estimate an exponent, and divide. The exponent then moves by one until the quotient
 * lies in its wanted range, ten decimal digits for text and 53 bits for a double. Only after that
 * does the remainder, compared with half the denominator, decide the rounding.
 */
#include "values/decimal_text.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

namespace telm {

namespace {

// The bits of a double and back (the page's C++ library has no bit_cast).
std::uint64_t bitsOf(double value) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

double doubleOf(std::uint64_t bits) {
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// A natural number as 32-bit limbs, the lowest first, with the few
// operations the two conversions need.
class Natural {
  public:
    // Zero is the empty vector and the top limb is kept nonzero; compare, bitLength and isZero
    // rest on this.
    explicit Natural(std::uint64_t value = 0) {
        while (value != 0) {
            limbs_.push_back(static_cast<std::uint32_t>(value));
            value >>= 32;
        }
    }

    void multiplyAdd(std::uint32_t factor, std::uint32_t addend) {
        // The largest product plus carry, (2^32-1)^2 + 2^32-1, still fits 64 bits. On an empty
        // number the loop does nothing and a nonzero addend becomes the first limb. A factor of 0
        // would leave zero limbs at the top, so callers pass at least 1.
        std::uint64_t carry = addend;
        for (std::uint32_t& limb : limbs_) {
            const std::uint64_t product = std::uint64_t{limb} * factor + carry;
            limb = static_cast<std::uint32_t>(product);
            carry = product >> 32;
        }
        if (carry != 0) limbs_.push_back(static_cast<std::uint32_t>(carry));
    }

    void multiplyByPowerOfTen(int exponent) {
        // 10^9 is the largest power of ten that fits a 32-bit factor; an exponent of 20 takes two
        // such steps and one by 100.
        for (; exponent >= 9; exponent -= 9) multiplyAdd(1000000000, 0);
        std::uint32_t rest = 1;
        for (; exponent > 0; --exponent) rest *= 10;
        multiplyAdd(rest, 0);
    }

    void shiftLeft(int bits) {
        // Zero has to stay empty, since the zero limbs inserted below would make it look like a
        // nonzero number.
        if (limbs_.empty() || bits == 0) return;
        const std::size_t whole = static_cast<std::size_t>(bits / 32);
        const int part = bits % 32;
        // With part 0 the shift by 32 - part would be a shift by the full limb width, which is
        // undefined.
        if (part != 0) {
            std::uint32_t carry = 0;
            for (std::uint32_t& limb : limbs_) {
                const std::uint32_t next = limb >> (32 - part);
                limb = (limb << part) | carry;
                carry = next;
            }
            if (carry != 0) limbs_.push_back(carry);
        }
        limbs_.insert(limbs_.begin(), whole, 0);
    }

    int bitLength() const {
        if (limbs_.empty()) return 0;
        return static_cast<int>(32 * (limbs_.size() - 1)) + std::bit_width(limbs_.back());
    }

    bool isZero() const { return limbs_.empty(); }

    friend int compare(const Natural& a, const Natural& b) {
        if (a.limbs_.size() != b.limbs_.size()) return a.limbs_.size() < b.limbs_.size() ? -1 : 1;
        for (std::size_t i = a.limbs_.size(); i-- > 0;) {
            if (a.limbs_[i] != b.limbs_[i]) return a.limbs_[i] < b.limbs_[i] ? -1 : 1;
        }
        return 0;
    }

    // this -= other, for other <= this.
    void subtract(const Natural& other) {
        std::int64_t borrow = 0;
        for (std::size_t i = 0; i < limbs_.size(); ++i) {
            std::int64_t difference = std::int64_t{limbs_[i]} - borrow -
                                      (i < other.limbs_.size() ? std::int64_t{other.limbs_[i]} : 0);
            borrow = difference < 0 ? 1 : 0;
            // After a borrow, adding 2^32 brings the difference back into the range of a limb.
            limbs_[i] = static_cast<std::uint32_t>(difference + (borrow << 32));
        }
        while (!limbs_.empty() && limbs_.back() == 0) limbs_.pop_back();
    }

  private:
    std::vector<std::uint32_t> limbs_;
};

// The quotient of numerator by denominator, known to be below 2^bits, and
// how the remainder compares with half the denominator (-1, 0, 1).
struct Division {
    std::uint64_t quotient = 0;
    int half = 0;
};

// Long division in base two from the highest bit down, with numerator as the running remainder.
// For 7 by 2 in three bits, 8 is too large, 4 leaves 3 and 2 leaves 1, so the quotient is 3; the
// doubled remainder 2 equals the denominator, so half is 0.
Division divide(Natural numerator, const Natural& denominator, int bits) {
    Division result;
    for (int bit = bits - 1; bit >= 0; --bit) {
        Natural shifted = denominator;
        shifted.shiftLeft(bit);
        if (compare(shifted, numerator) <= 0) {
            numerator.subtract(shifted);
            result.quotient |= std::uint64_t{1} << bit;
        }
    }
    numerator.shiftLeft(1);
    result.half = compare(numerator, denominator);
    return result;
}

std::uint64_t roundedHalfEven(const Division& division) {
    // A tie goes to the even neighbour: quotient 3 with half 0 becomes 4, quotient 2 with half 0
    // stays 2.
    const bool up = division.half > 0 || (division.half == 0 && (division.quotient & 1) != 0);
    return division.quotient + (up ? 1 : 0);
}

constexpr int kSignificant = 10;
constexpr std::uint64_t kTenToSignificant = 10000000000;

}  // namespace

std::string significantText(double value) {
    if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
    // The sign bit is asked instead of value < 0 so that negative zero gives "-0".
    std::string text = std::signbit(value) ? "-" : "";
    if (std::isinf(value)) return text + "inf";
    if (value == 0) return text + "0";

    // |value| = mantissa * 2^binary exactly.
    const std::uint64_t bits = bitsOf(value) & ~(std::uint64_t{1} << 63);
    const int field = static_cast<int>(bits >> 52);
    std::uint64_t mantissa = bits & ((std::uint64_t{1} << 52) - 1);
    // A zero exponent field means no implied leading bit and the fixed exponent -1074. Otherwise
    // bit 52 is implied: 1.0 has field 1023, which gives 2^52 * 2^-52.
    int binary = -1074;
    if (field != 0) {
        mantissa |= std::uint64_t{1} << 52;
        binary = field - 1075;
    }
    const Natural exactMantissa(mantissa);
    const int highestBit = binary + std::bit_width(mantissa) - 1;
    // floor(log10(2^highestBit)), within one of the decimal exponent.
    int decimal = static_cast<int>(std::floor(highestBit * 0.30102999566398120));

    // The ten digits of |value| / 10^(decimal - 9), moving decimal until the
    // quotient has exactly ten digits before rounding.
    Division division;
    for (;;) {
        const int scale = decimal - (kSignificant - 1);
        Natural numerator = exactMantissa;
        Natural denominator(1);
        if (binary > 0)
            numerator.shiftLeft(binary);
        else
            denominator.shiftLeft(-binary);
        if (scale > 0)
            denominator.multiplyByPowerOfTen(scale);
        else
            numerator.multiplyByPowerOfTen(-scale);
        // Forty bits are enough even for an eleven-digit quotient, as 2^40 is about 1.1 * 10^12.
        division = divide(numerator, denominator, 40);
        if (division.quotient >= kTenToSignificant) {
            ++decimal;
        } else if (division.quotient < kTenToSignificant / 10) {
            --decimal;
        } else {
            break;
        }
    }
    std::uint64_t digitsValue = roundedHalfEven(division);
    // Rounding can carry into an eleventh digit: 9.99999999996 rounds up from 9999999999 to 10^10,
    // which becomes 10^9 with decimal 1 and is written "10".
    if (digitsValue == kTenToSignificant) {
        digitsValue /= 10;
        ++decimal;
    }
    std::string digits = std::to_string(digitsValue);
    digits.erase(digits.find_last_not_of('0') + 1);

    // For 12345678901 decimal is 10 and the digits are "123456789" once the last zero is gone, so
    // the text is "1.23456789e+10".
    if (decimal < -4 || decimal >= kSignificant) {
        text += digits.substr(0, 1);
        if (digits.size() > 1) text += "." + digits.substr(1);
        text += decimal < 0 ? "e-" : "e+";
        const int magnitude = decimal < 0 ? -decimal : decimal;
        if (magnitude < 10) text += "0";
        return text + std::to_string(magnitude);
    }
    if (decimal < 0) {
        // With decimal -4 and digits "12" three zeros go in between, giving "0.00012".
        return text + "0." + std::string(static_cast<std::size_t>(-decimal - 1), '0') + digits;
    }
    const std::size_t whole = static_cast<std::size_t>(decimal) + 1;
    // Zeros stripped from the whole part come back here: 1200 has digits "12" and four whole
    // places.
    if (digits.size() <= whole) return text + digits + std::string(whole - digits.size(), '0');
    return text + digits.substr(0, whole) + "." + digits.substr(whole);
}

std::optional<double> readDecimalDigits(std::string_view text) {
    const std::size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    const std::string_view fraction =
        point == std::string_view::npos ? std::string_view{} : text.substr(point + 1);
    const auto isDigits = [](std::string_view part) {
        return std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    // Rejects the empty text and a lone point; a second point ends up in fraction and fails the
    // digit test.
    if ((whole.empty() && fraction.empty()) || !isDigits(whole) || !isDigits(fraction)) {
        return std::nullopt;
    }

    // value = digits * 10^-fractionDigits, digits without leading zeros.
    std::string digits = std::string(whole) + std::string(fraction);
    long long tenth = static_cast<long long>(fraction.size());
    // For all zeros the search gives npos, and the minimum then erases the whole string.
    digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size()));
    if (digits.empty()) return 0.0;
    // No double's rounding depends on more than 768 significant digits, so
    // the rest stands as one more nonzero digit if any of it is nonzero.
    constexpr std::size_t kKept = 800;
    if (digits.size() > kKept) {
        const bool rest = digits.find_first_not_of('0', kKept) != std::string::npos;
        // Dropping digits divides by powers of ten, so tenth falls with them; the extra '1' is one
        // more digit and raises it again.
        tenth -= static_cast<long long>(digits.size() - kKept);
        digits.resize(kKept);
        if (rest) {
            digits += '1';
            ++tenth;
        }
    }
    const long long magnitude = static_cast<long long>(digits.size()) - tenth;
    // The value lies from 10^(magnitude-1) up to 10^magnitude, so these cases are far beyond
    // either end of the double range. Leaving early also bounds tenth, which makes the casts to
    // int below fit.
    if (magnitude < -330) return 0.0;
    if (magnitude > 310) return std::numeric_limits<double>::infinity();

    Natural numeratorBase;
    for (std::size_t i = 0; i < digits.size(); i += 9) {
        const std::size_t end = std::min(digits.size(), i + 9);
        std::uint32_t chunk = 0;
        std::uint32_t factor = 1;
        for (std::size_t k = i; k < end; ++k) {
            chunk = chunk * 10 + static_cast<std::uint32_t>(digits[k] - '0');
            factor *= 10;
        }
        // The last chunk may be shorter, so the factor follows its length: "1234567890" is
        // 123456789, then times 10 plus 0.
        numeratorBase.multiplyAdd(factor, chunk);
    }
    Natural denominatorBase(1);
    if (tenth > 0)
        denominatorBase.multiplyByPowerOfTen(static_cast<int>(tenth));
    else
        numeratorBase.multiplyByPowerOfTen(static_cast<int>(-tenth));

    // The 53-bit quotient of value / 2^binary, binary no lower than the
    // subnormals' quantum 2^-1074.
    int binary = numeratorBase.bitLength() - denominatorBase.bitLength() - 53;
    Division division;
    for (;;) {
        binary = std::max(binary, -1074);
        Natural numerator = numeratorBase;
        Natural denominator = denominatorBase;
        if (binary < 0)
            numerator.shiftLeft(-binary);
        else
            denominator.shiftLeft(binary);
        division = divide(numerator, denominator, 55);
        if (division.quotient >= (std::uint64_t{1} << 53)) {
            // At the floor of -1074 a quotient below 2^52 is accepted as a subnormal; without that
            // test the loop would not end.
            ++binary;
        } else if (division.quotient < (std::uint64_t{1} << 52) && binary > -1074) {
            --binary;
        } else {
            break;
        }
    }
    // A quotient of 2^52 up to 2^53 at 2^binary is the double whose bits are
    // (binary + 1074) << 52 plus the quotient; a rounding up to 2^53 carries
    // into the exponent, and a subnormal's quotient is its bits.
    const std::uint64_t bits =
        (static_cast<std::uint64_t>(binary + 1074) << 52) + roundedHalfEven(division);
    if (bits >= bitsOf(std::numeric_limits<double>::infinity())) {
        return std::numeric_limits<double>::infinity();
    }
    return doubleOf(bits);
}

}  // namespace telm
