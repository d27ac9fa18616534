#pragma once
// The value of one argument as a person types it, read into an angle: degrees
// ("45", "45°", "45deg", "-30", "22.5", "22,5"), radians with π ("pi/4",
// "π/4", "5pi/12", "-π/6", "2π/3", "pi") or decimal radians with their unit
// ("0.7rad", "0,7 рад"). A number without a unit is degrees, whether or not
// it has a fractional part. The reading knows nothing of functions or
// formulas (value_working.h).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "values/rational.h"

namespace telm {

// How the value was written, which is how the working writes it back.
enum class AngleUnit { Degrees, PiRadians, Radians };

struct Angle {
    AngleUnit unit = AngleUnit::Degrees;
    // The angle in degrees when it is known exactly (degrees and multiples
    // of π); nothing for decimal radians.
    std::optional<Rational> degrees;
    // Decimal radians as typed, for writing them back ("0.7").
    std::string decimalText;
    double radians = 0;

    // The angle as a whole number of 15° steps (π/12), when it is one.
    std::optional<std::int64_t> fifteens() const;
};

// Why a value could not be read.
enum class AngleError {
    Empty,        // nothing but blanks
    Unreadable,   // not a number of degrees or radians
    ZeroDivisor,  // "pi/0"
    TooLarge,     // beyond kLargestDegrees
};

// Angles beyond a billion degrees (and their radian equivalents) are refused:
// their sines are no longer worth computing in floating point, and the exact
// arithmetic stays far from overflow.
inline constexpr std::int64_t kLargestDegrees = 1'000'000'000;

using AngleReading = std::variant<Angle, AngleError>;
AngleReading readAngle(std::string_view text);

// An exact angle of whole degrees, written in degrees.
Angle degreesAngle(std::int64_t degrees);
// An exact angle in the unit given: degrees, or as a multiple of π.
Angle exactAngle(Rational degrees, AngleUnit unit);

// What went wrong, in Russian for the window and the page, naming the value:
// "не удаётся прочитать значение «4x5»: …".
std::string angleErrorRussian(AngleError error, std::string_view text);
// The same in English for the command line.
std::string angleErrorEnglish(AngleError error, std::string_view text);

}  // namespace telm
