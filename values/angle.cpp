/*
 * Turns typed text into an angle, or into the reason it cannot be one, and words that reason in
 * Russian or English. readAngle strips blanks and one sign, then sends text that mentions π to
 * readPiForm and the rest to readDecimal. Both consume a string_view from the front, piece by
 * piece, and refuse whatever is left over. Degrees and multiples of π end as an exact Rational
 * checked by withinRange; decimal radians have no exact degrees and are checked against the limit
 * on their own path.
 */
#include "values/angle.h"

#include <cmath>
#include <numbers>
#include <string>

#include "values/decimal_text.h"

namespace telm {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr std::string_view kUnicodeMinus = "\xE2\x88\x92";
constexpr std::string_view kDegreeSign = "\xC2\xB0";
constexpr std::string_view kPiLetter = "\xCF\x80";
constexpr std::string_view kRadianWord = "\xD1\x80\xD0\xB0\xD0\xB4";  // "рад"
// At most this many digits before and after the point; more are refused as
// too large (before) or unreadable (after), which keeps every reading exact.
constexpr std::size_t kMaxWholeDigits = 12;
constexpr std::size_t kMaxFractionDigits = 9;

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

// Takes prefix off text when text starts with it.
bool take(std::string_view& text, std::string_view prefix) {
    // On a mismatch text is left untouched, so alternatives can be chained with || and an optional
    // sign or "*" taken by ignoring the result.
    if (!text.starts_with(prefix)) return false;
    text.remove_prefix(prefix.size());
    return true;
}

std::string_view digitsAt(std::string_view& text) {
    std::size_t n = 0;
    while (n < text.size() && isDigit(text[n])) ++n;
    const std::string_view digits = text.substr(0, n);
    text.remove_prefix(n);
    return digits;
}

// Has no overflow check: callers must first hold the length to kMaxWholeDigits or
// kMaxFractionDigits. No digits give 0, which suits ".5" and "5.".
std::int64_t digitsValue(std::string_view digits) {
    std::int64_t value = 0;
    for (const char c : digits) value = value * 10 + (c - '0');
    return value;
}

bool takePi(std::string_view& text) {
    return take(text, kPiLetter) || take(text, "pi") || take(text, "Pi") || take(text, "PI");
}

AngleReading withinRange(Rational degrees, AngleUnit unit) {
    const std::int64_t whole = degrees.numerator() / degrees.denominator();
    if (whole > kLargestDegrees || whole < -kLargestDegrees) return AngleError::TooLarge;
    return exactAngle(degrees, unit);
}

// "5pi/12" and its kin, the sign already taken.
AngleReading readPiForm(std::string_view text, bool negative) {
    // "5pi/12" gives coefficient 5 and divisor 12, so 5 · 180 / 12 = 75 degrees; in "pi/4" the
    // missing coefficient counts as 1, giving 45.
    const std::string_view coefficient = digitsAt(text);
    if (coefficient.size() > kMaxWholeDigits) return AngleError::TooLarge;
    take(text, "*");
    if (!takePi(text)) return AngleError::Unreadable;
    std::int64_t divisor = 1;
    if (take(text, "/")) {
        const std::string_view digits = digitsAt(text);
        if (digits.empty()) return AngleError::Unreadable;
        if (digits.size() > kMaxWholeDigits) return AngleError::TooLarge;
        divisor = digitsValue(digits);
        // Caught before Rational::make, whose failure is reported below as TooLarge.
        if (divisor == 0) return AngleError::ZeroDivisor;
    }
    // Blanks inside the form end up here or at the empty divisor: "pi /4" and "pi/ 4" are both
    // unreadable.
    if (!text.empty()) return AngleError::Unreadable;
    const std::int64_t k = coefficient.empty() ? 1 : digitsValue(coefficient);
    // With at most twelve digits k stays below 10^12, so k · 180 fits in 64 bits easily.
    const auto degrees = Rational::make((negative ? -k : k) * 180, divisor);
    if (!degrees) return AngleError::TooLarge;
    return withinRange(*degrees, AngleUnit::PiRadians);
}

enum class Suffix { None, Degrees, Radians };

AngleReading readDecimal(std::string_view text, bool negative) {
    const std::string_view number = text;
    const std::string_view whole = digitsAt(text);
    std::string_view fraction;
    // A decimal comma as pupils write it ("22,5") is a point.
    const bool point = take(text, ".") || take(text, ",");
    if (point) fraction = digitsAt(text);
    // Measured before the blanks and the unit are taken off, so that the radian branch can cut the
    // bare number out again: 3 bytes for "0,7 рад".
    const std::size_t numberLength = number.size() - text.size();
    // A lone point, a bare unit or a blank after the sign ("- 45") stops here, while "5." and ".5"
    // go on.
    if (whole.empty() && fraction.empty()) return AngleError::Unreadable;
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    Suffix suffix = Suffix::None;
    if (take(text, kDegreeSign) || take(text, "deg")) {
        suffix = Suffix::Degrees;
    } else if (take(text, "rad") || take(text, kRadianWord)) {
        suffix = Suffix::Radians;
    }
    // Comes before the length check, so a long number with junk after it is called unreadable, not
    // too large.
    if (!text.empty()) return AngleError::Unreadable;
    if (whole.size() > kMaxWholeDigits) return AngleError::TooLarge;

    // A number without a unit is degrees, whole or not: radians are said
    // with "rad" ("рад") or with π.
    if (suffix == Suffix::Radians) {
        // The digits and the point alone, read to the nearest double as
        // strtod reads them.
        std::string digits(number.substr(0, numberLength));
        // readDecimalDigits accepts a point only.
        for (char& c : digits) {
            if (c == ',') c = '.';
        }
        const std::optional<double> read = readDecimalDigits(digits);
        if (!read || !std::isfinite(*read)) return AngleError::Unreadable;
        const double value = *read;
        // The sign is already off, so one comparison covers both directions. The limit is about
        // 17453292.5 radians.
        if (value > static_cast<double>(kLargestDegrees) / 180 * std::numbers::pi)
            return AngleError::TooLarge;
        Angle angle;
        angle.unit = AngleUnit::Radians;
        // Written back with a point and an ASCII minus however it was typed: "−0,7 рад" is kept as
        // "-0.7". The degrees stay unset, so fifteens() gives nothing for such an angle.
        angle.decimalText = (negative ? "-" : "") + std::string(digits);
        angle.radians = negative ? -value : value;
        return angle;
    }
    if (fraction.size() > kMaxFractionDigits) {
        // Trailing zeros say nothing; any other tenth of a nanodegree is refused.
        while (fraction.size() > kMaxFractionDigits && fraction.back() == '0') {
            fraction.remove_suffix(1);
        }
        if (fraction.size() > kMaxFractionDigits) return AngleError::Unreadable;
    }
    // The fraction is folded into a whole numerator over a power of ten: "22,5" has scale 10, then
    // 22 · 10 + 5 = 225, and 225/10 is exactly 22.5 degrees.
    std::int64_t scale = 1;
    for (std::size_t i = 0; i < fraction.size(); ++i) scale *= 10;
    // Twelve whole digits times a scale of 10^9 can reach 10^21, beyond 64 bits, hence the checked
    // arithmetic.
    const auto wholePart = checkedMultiply(digitsValue(whole), scale);
    if (!wholePart) return AngleError::TooLarge;
    const auto numerator = checkedAdd(*wholePart, digitsValue(fraction));
    if (!numerator) return AngleError::TooLarge;
    const auto degrees = Rational::make(negative ? -*numerator : *numerator, scale);
    if (!degrees) return AngleError::TooLarge;
    return withinRange(*degrees, AngleUnit::Degrees);
}

}  // namespace

std::optional<std::int64_t> Angle::fifteens() const {
    // The remainder test works for negative angles too: 45 gives 3 and -30 gives -2, while 22.5 is
    // not whole and 50 is no multiple, so both give nothing.
    if (!degrees || !degrees->isInteger() || degrees->numerator() % 15 != 0) return std::nullopt;
    return degrees->numerator() / 15;
}

Angle exactAngle(Rational degrees, AngleUnit unit) {
    Angle angle;
    angle.unit = unit;
    angle.degrees = degrees;
    angle.radians = degrees.toDouble() * kPi / 180;
    return angle;
}

Angle degreesAngle(std::int64_t degrees) {
    return exactAngle(Rational(degrees), AngleUnit::Degrees);
}

AngleReading readAngle(std::string_view text) {
    text = trimmed(text);
    if (text.empty()) return AngleError::Empty;
    bool negative = false;
    // Only one sign is taken; a second one, as in "--45", stays in the text and makes it
    // unreadable.
    if (take(text, "-") || take(text, kUnicodeMinus)) {
        negative = true;
    } else {
        take(text, "+");
    }
    // π anywhere in the text decides the form, so "1.5pi" goes to readPiForm, which stops at the
    // point and calls it unreadable.
    if (text.find(kPiLetter) != std::string_view::npos ||
        text.find("pi") != std::string_view::npos || text.find("Pi") != std::string_view::npos ||
        text.find("PI") != std::string_view::npos) {
        return readPiForm(text, negative);
    }
    return readDecimal(text, negative);
}

std::string angleErrorRussian(AngleError error, std::string_view text) {
    const std::string named = "\xC2\xAB" + std::string(trimmed(text)) + "\xC2\xBB";
    switch (error) {
        case AngleError::Empty:
            return "значение не задано";
        case AngleError::Unreadable:
            return "не удаётся прочитать значение " + named +
                   ": ожидаются градусы (45, 22,5, 45°) или радианы (pi/4, 0.7rad, 0,7 рад)";
        case AngleError::ZeroDivisor:
            return "значение " + named + ": деление на нуль";
        case AngleError::TooLarge:
            return "значение " + named + " слишком велико (не больше 1000000000°)";
    }
    // Reached only by a value outside the enumerators, since each case returns.
    return {};
}

std::string angleErrorEnglish(AngleError error, std::string_view text) {
    const std::string named = "'" + std::string(trimmed(text)) + "'";
    switch (error) {
        case AngleError::Empty:
            return "empty value";
        case AngleError::Unreadable:
            return "cannot read the value " + named +
                   " (degrees such as 45, 22.5 or 45deg, radians such as pi/4 or 0.7rad)";
        case AngleError::ZeroDivisor:
            return "the value " + named + " divides by zero";
        case AngleError::TooLarge:
            return "the value " + named + " is too large (at most 1000000000 degrees)";
    }
    return {};
}

}  // namespace telm
