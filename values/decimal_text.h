#pragma once
// Decimal text of doubles without the C library's printf and strtod, whose
// long double arithmetic is a large part of the page's module: a double
// written with ten significant digits as "%.10g" writes it, and decimal
// digits read to the nearest double as strtod reads them, both exact.

#include <optional>
#include <string>
#include <string_view>

namespace telm {

// The text printf's "%.10g" gives for value: the nearest ten significant
// digits (a tie to the even one), trailing zeros dropped, an exponent from
// 1e-05 down and from 1e+10 up; "inf", "-inf", "nan" as the C library.
std::string significantText(double value);

// The double nearest to digits of the form D+, D+.D*, or .D+ (no sign, no
// exponent), a tie to the even one, as strtod rounds; nullopt for any other
// text. Values beyond the largest double come back as infinity.
std::optional<double> readDecimalDigits(std::string_view digits);

}  // namespace telm
