#pragma once
// The numeric value of a result text at given angles: what check.h compares
// with the mathematics. It reads only the flat texts the engine gives as
// results, never the nested texts of its intermediate steps.

#include <array>
#include <optional>
#include <string_view>

namespace telm {

// The angle of each argument in radians, indexed by its digit.
using ArgumentAngles = std::array<double, 10>;

// Reads a sum of signed products, such as "sin(X1)cos(X2)-cos(X1)sin(X2)" or
// "1-tn(x1)tn(x2)": an optional sign before the first product, one sign
// between products, and each product one or more factors (factor.h) or "1"
// written side by side. Gives nothing for any other text, the empty one
// included. The arithmetic is in long double, so that where long double is
// wider than double the rounding of the evaluation stays far below the
// differences that a wrong text makes, even near a pole.
std::optional<long double> evaluateSum(std::string_view text, const ArgumentAngles& angles);

}  // namespace telm
