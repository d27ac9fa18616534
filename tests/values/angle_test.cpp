// The reading of a value: degrees, radians with π, decimal radians, and the
// messages for what cannot be read.

#include "values/angle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "values/working_formats.h"

namespace telm {
namespace {

// A reading holds either an Angle or an AngleError. For degrees and multiples of π the angle keeps
// an exact fraction of degrees: 5pi/12 is 5 · 180 / 12 = 75, and π/7 stays 180/7 rather than a
// rounded decimal. The unit is kept beside it, so that the angle can be written back the way it
// was given.
TEST(ReadAngle, ReadsDegreesAndMultiplesOfPiExactly) {
    struct Case {
        const char* text;
        AngleUnit unit;
        std::int64_t degreesNumerator;
        std::int64_t degreesDenominator;
        const char* written;  // in Unicode
    };
    const Case cases[] = {
        {"45", AngleUnit::Degrees, 45, 1, "45°"},
        {"45°", AngleUnit::Degrees, 45, 1, "45°"},
        {"45deg", AngleUnit::Degrees, 45, 1, "45°"},
        {" 45 deg ", AngleUnit::Degrees, 45, 1, "45°"},
        {"-30", AngleUnit::Degrees, -30, 1, "−30°"},
        {"\xE2\x88\x92"
         "30",
         AngleUnit::Degrees, -30, 1, "−30°"},
        {"+390", AngleUnit::Degrees, 390, 1, "390°"},
        {"105.0", AngleUnit::Degrees, 105, 1, "105°"},
        {"22.5°", AngleUnit::Degrees, 45, 2, "22.5°"},
        {"0.25deg", AngleUnit::Degrees, 1, 4, "0.25°"},
        {"pi/4", AngleUnit::PiRadians, 45, 1, "π/4"},
        {"π/4", AngleUnit::PiRadians, 45, 1, "π/4"},
        {"5pi/12", AngleUnit::PiRadians, 75, 1, "5π/12"},
        {"-π/6", AngleUnit::PiRadians, -30, 1, "−π/6"},
        {"2π/3", AngleUnit::PiRadians, 120, 1, "2π/3"},
        {"pi", AngleUnit::PiRadians, 180, 1, "π"},
        {"2*pi", AngleUnit::PiRadians, 360, 1, "2π"},
        {"π/7", AngleUnit::PiRadians, 180, 7, "π/7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const AngleReading r = readAngle(c.text);
        ASSERT_TRUE(std::holds_alternative<Angle>(r));
        const Angle& a = std::get<Angle>(r);
        EXPECT_EQ(a.unit, c.unit);
        // The fraction is optional, so its presence is asserted before it is dereferenced below.
        ASSERT_TRUE(a.degrees);
        EXPECT_EQ(*a.degrees, *Rational::make(c.degreesNumerator, c.degreesDenominator));
        EXPECT_NEAR(static_cast<double>(a.radians),
                    static_cast<double>(c.degreesNumerator) /
                        static_cast<double>(c.degreesDenominator) * std::numbers::pi / 180,
                    1e-12);
        // The text follows the unit that was read: pi/4 comes back as π/4 and not as 45°. Degrees
        // are written from their value, so 105.0 loses its zero.
        EXPECT_EQ(angleText(a, ValueNotation::Unicode), c.written);
    }
}

// A fraction might suggest radians, but the unit alone decides: 0.7 is 7/10 of a degree. Point and
// comma both separate the decimals, and a missing whole part is written back as 0.
TEST(ReadAngle, ANumberWithoutAUnitIsDegreesWhetherOrNotItHasAFraction) {
    struct Case {
        const char* text;
        std::int64_t numerator;
        std::int64_t denominator;
        const char* written;
    };
    const Case cases[] = {
        {"22.5", 45, 2, "22.5°"},   {"22,5", 45, 2, "22.5°"}, {"0.7", 7, 10, "0.7°"},
        {"-1.25", -5, 4, "−1.25°"}, {"30.5", 61, 2, "30.5°"}, {".5", 1, 2, "0.5°"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const AngleReading r = readAngle(c.text);
        ASSERT_TRUE(std::holds_alternative<Angle>(r));
        const Angle& a = std::get<Angle>(r);
        EXPECT_EQ(a.unit, AngleUnit::Degrees);
        ASSERT_TRUE(a.degrees);
        EXPECT_EQ(*a.degrees, *Rational::make(c.numerator, c.denominator));
        EXPECT_EQ(angleText(a, ValueNotation::Unicode), c.written);
    }
}

// The unit may be Latin or Cyrillic, with or without a space before it, and the decimals may
// follow a point or a comma.
TEST(ReadAngle, RadiansAreSaidWithRadOrRad) {
    struct Case {
        const char* text;
        double radians;
    };
    const Case cases[] = {{"0.7rad", 0.7}, {"-1.25 rad", -1.25}, {"2rad", 2.0},
                          {".5rad", 0.5},  {"0,7 рад", 0.7},     {"0.7рад", 0.7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const AngleReading r = readAngle(c.text);
        ASSERT_TRUE(std::holds_alternative<Angle>(r));
        const Angle& a = std::get<Angle>(r);
        EXPECT_EQ(a.unit, AngleUnit::Radians);
        // A nonzero decimal number of radians is an irrational number of degrees, because π is
        // irrational. There is no exact fraction to keep, and so no count of 15° steps either.
        EXPECT_FALSE(a.degrees);
        EXPECT_FALSE(a.fifteens());
        EXPECT_DOUBLE_EQ(static_cast<double>(a.radians), c.radians);
    }
}

TEST(ReadAngle, RadiansAreWrittenBackSoThatTheyReadAsRadians) {
    // "0.7" alone would read as 0.7 degrees: radians keep their unit.
    struct Case {
        const char* text;
        const char* plain;
        const char* unicode;
        const char* latex;
    };
    // Radians keep the digits they were typed with: 5.00 rad is written with both zeros, whereas
    // degrees drop theirs. The Unicode and LaTeX forms put a space before the unit and the plain
    // form does not.
    const Case cases[] = {
        {"0.7rad", "0.7rad", "0.7 rad", "0.7\\,\\mathrm{rad}"},
        {"-1.25rad", "-1.25rad", "−1.25 rad", "-1.25\\,\\mathrm{rad}"},
        {"2rad", "2rad", "2 rad", "2\\,\\mathrm{rad}"},
        {"5.00 rad", "5.00rad", "5.00 rad", "5.00\\,\\mathrm{rad}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const Angle a = std::get<Angle>(readAngle(c.text));
        EXPECT_EQ(angleText(a, ValueNotation::Text), c.plain);
        EXPECT_EQ(angleText(a, ValueNotation::Unicode), c.unicode);
        EXPECT_EQ(angleText(a, ValueNotation::Latex), c.latex);
        // The plain form is the one fed back to the reader. Both the unit and the number must
        // survive, and the number is compared for equality, without a tolerance.
        const AngleReading again = readAngle(angleText(a, ValueNotation::Text));
        ASSERT_TRUE(std::holds_alternative<Angle>(again));
        EXPECT_EQ(std::get<Angle>(again).unit, AngleUnit::Radians);
        EXPECT_EQ(std::get<Angle>(again).radians, a.radians);
    }
}

// The count is signed and is not reduced by full turns: 390/15 = 26, although 390° and 30° share
// their sines. An angle between the steps has no count, such as 7.5°, which is half a step.
TEST(ReadAngle, FindsTheWholeStepsOf15Degrees) {
    EXPECT_EQ(std::get<Angle>(readAngle("75")).fifteens(), 5);
    EXPECT_EQ(std::get<Angle>(readAngle("-5pi/12")).fifteens(), -5);
    EXPECT_EQ(std::get<Angle>(readAngle("390")).fifteens(), 26);
    EXPECT_FALSE(std::get<Angle>(readAngle("20")).fifteens());
    EXPECT_FALSE(std::get<Angle>(readAngle("7.5°")).fifteens());
    EXPECT_FALSE(std::get<Angle>(readAngle("pi/7")).fifteens());
}

TEST(ReadAngle, RefusesWhatItCannotReadAndSaysWhy) {
    struct Case {
        const char* text;
        AngleError error;
    };
    // The errors separate malformed text from well-formed text with an unusable value. A divisor
    // of π has to be a whole number, so pi/4.5 is unreadable, while pi/0 is readable but divides
    // by zero. Radians are limited by the degrees they amount to: 20000000.5 rad is about 1.146 ·
    // 10⁹ degrees, above the limit of 10⁹.
    const Case cases[] = {
        {"", AngleError::Empty},
        {"   ", AngleError::Empty},
        {"4x5", AngleError::Unreadable},
        {"45°°", AngleError::Unreadable},
        {"--45", AngleError::Unreadable},
        {"pi/", AngleError::Unreadable},
        {"pi/4.5", AngleError::Unreadable},
        {"pi4", AngleError::Unreadable},
        {"45 30", AngleError::Unreadable},
        {".", AngleError::Unreadable},
        {"1e5", AngleError::Unreadable},
        {"pi/0", AngleError::ZeroDivisor},
        {"1000000001", AngleError::TooLarge},
        {"99999999999999999999", AngleError::TooLarge},
        {"99999999999999pi", AngleError::TooLarge},
        {"20000000.5rad", AngleError::TooLarge},
        {"1000000001.5", AngleError::TooLarge},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const AngleReading r = readAngle(c.text);
        ASSERT_TRUE(std::holds_alternative<AngleError>(r));
        EXPECT_EQ(std::get<AngleError>(r), c.error);
    }
    // The leading space of the input does not appear in the quoted value.
    EXPECT_EQ(
        angleErrorEnglish(AngleError::Unreadable, " 4x5"),
        "cannot read the value '4x5' (degrees such as 45, 22.5 or 45deg, radians such as pi/4 or "
        "0.7rad)");
    EXPECT_NE(angleErrorRussian(AngleError::Unreadable, "4x5").find("«4x5»"), std::string::npos);
}

// Each limit of the reading just inside and just outside: the digits of a
// divisor of π (12), the largest decimal radians (10⁹° = 17453292.519…),
// the digits after the point of degrees (9, trailing zeros aside), and
// leading zeros, which count for nothing.
TEST(ReadAngle, LimitsJustInsideAndJustOutside) {
    const struct Case {
        const char* text;
        bool read;
        // Compared only where read is false; rows that are read leave it empty.
        AngleError error;
    } cases[] = {
        {"pi/100000000000", true, {}},
        {"pi/1000000000000", false, AngleError::TooLarge},
        {"17453292.5 rad", true, {}},
        {"17453292.6 rad", false, AngleError::TooLarge},
        {"-17453292.5 rad", true, {}},
        {"45.123456789°", true, {}},
        {"45.1234567890°", true, {}},
        {"45.1234567891°", false, AngleError::Unreadable},
        {"000000000045", true, {}},
        {"1000000000", true, {}},
        {"1000000001", false, AngleError::TooLarge},
        {"0000000001000000000", false, AngleError::TooLarge},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const AngleReading r = readAngle(c.text);
        EXPECT_EQ(std::holds_alternative<Angle>(r), c.read);
        // The line above has already recorded a mismatch. The guard keeps std::get from throwing
        // when an angle was read against expectation, so the remaining cases still run.
        if (!c.read && std::holds_alternative<AngleError>(r)) {
            EXPECT_EQ(std::get<AngleError>(r), c.error);
        }
    }
    // Being accepted is not enough: the ten leading zeros must also leave the value at 45.
    const AngleReading zeros = readAngle("000000000045");
    ASSERT_TRUE(std::holds_alternative<Angle>(zeros));
    EXPECT_EQ(*std::get<Angle>(zeros).degrees, *Rational::make(45, 1));
}

}  // namespace
}  // namespace telm
