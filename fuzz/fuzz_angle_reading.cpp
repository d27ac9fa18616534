// Any bytes through the reading of a value at an angle. A reading is refused
// or gives an angle whose parts agree: exact degrees within the limit for
// degrees and multiples of π, none for decimal radians, radians that match;
// written back as plain text it reads as the same angle again. A whole
// multiple of 15° has exact sine and cosine with sin² + cos² = 1 exactly,
// matching std::sin and std::cos, and its value through the one-argument
// formula agrees with them too. Error messages name the value.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <numbers>
#include <string>
#include <string_view>
#include <variant>

#include "values/angle.h"
#include "values/exact_table.h"
#include "values/value_working.h"
#include "values/working_formats.h"

namespace {

void require(bool condition) {
    if (!condition) std::abort();
}

// The same angle in the same unit; no angle at all (0 and 0π) is written "0",
// which reads as degrees.
bool sameAngle(const telm::Angle& a, const telm::Angle& b) {
    if (a.degrees != b.degrees) return false;
    if (a.unit != b.unit && !(a.degrees && a.degrees->isZero())) return false;
    if (a.degrees) return true;
    return a.radians == b.radians;
}

void checkExactValues(const telm::Angle& angle, std::int64_t fifteens) {
    const telm::ExactNumber s = telm::exactSin(fifteens);
    const telm::ExactNumber c = telm::exactCos(fifteens);
    const auto s2 = multiply(s, s);
    const auto c2 = multiply(c, c);
    require(s2 && c2);
    const auto one = add(*s2, *c2);
    require(one && *one == telm::ExactNumber(1));
    const double x = static_cast<double>(fifteens % 24) * std::numbers::pi / 12;
    require(std::fabs(s.toDouble() - std::sin(x)) < 1e-14);
    require(std::fabs(c.toDouble() - std::cos(x)) < 1e-14);

    const telm::ValueResult r = telm::workValue(telm::Function::Sin, "1", "X1", {angle});
    const auto* w = std::get_if<telm::ValueWorking>(&r);
    require(w && w->kind == telm::ValueKind::Exact && w->exact == s);
    require(!telm::valueText(*w, telm::ValueNotation::Unicode).empty());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const telm::AngleReading reading = telm::readAngle(text);
    if (const auto* error = std::get_if<telm::AngleError>(&reading)) {
        require(!telm::angleErrorRussian(*error, text).empty());
        require(!telm::angleErrorEnglish(*error, text).empty());
        return 0;
    }
    const telm::Angle& angle = std::get<telm::Angle>(reading);
    require(std::isfinite(angle.radians));
    if (angle.unit == telm::AngleUnit::Radians) {
        require(!angle.degrees);
        require(std::fabs(angle.radians) <= telm::kLargestDegrees * 3.15 / 180);
    } else {
        require(angle.degrees.has_value());
        const double degrees = angle.degrees->toDouble();
        require(std::fabs(degrees) <= telm::kLargestDegrees + 1);
        const double expected = degrees * std::numbers::pi / 180;
        require(std::fabs(angle.radians - expected) <= 1e-12 * (1 + std::fabs(expected)));
    }

    const std::string written = telm::angleText(angle, telm::ValueNotation::Text);
    const telm::AngleReading again = telm::readAngle(written);
    require(std::holds_alternative<telm::Angle>(again));
    require(sameAngle(std::get<telm::Angle>(again), angle));

    if (const auto fifteens = angle.fifteens()) checkExactValues(angle, *fifteens);
    return 0;
}
