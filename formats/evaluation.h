#pragma once
// The numeric value of a result text at given angles: what check.h compares
// with the mathematics. evaluateSum reads the flat texts the engine gives as
// results; evaluateExpression also the nested texts of a derivation's steps.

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

// Reads what evaluateSum reads and, as a product's parts besides factors and
// "1", parenthesised sums ("(sin(X1)cos(X2)+cos(X1)sin(X2))cos(X3)") and
// functions of a signed sum of arguments, grouped or not: "sin(X1+X2-X3)",
// "cos((X1+X2)-X3)", "tg(X1+X2)", "ctg(X1)", each argument "X" and one
// digit; and fractions inside a line, "(tn(x1)+tn(x2))/(1-tn(x1)tn(x2))".
// Gives nothing for any other text. The arithmetic is in long double, as in evaluateSum.
std::optional<long double> evaluateExpression(std::string_view text, const ArgumentAngles& angles);

}  // namespace telm
