#pragma once
// The multiple angles (engine/multiple_angle.h) written out: their texts in
// people's notations, the reasons of their steps in words, the derivation
// line by line, and the value of every step's text at an angle for the
// check.

#include <optional>
#include <string>
#include <string_view>

#include "engine/multiple_angle.h"
#include "formats/notation.h"

namespace telm {

// A text of the multiple angles' notation in Unicode ("3 sin x cos² x −
// sin³ x") or LaTeX ("3\\sin x\\cos^{2} x-\\sin^{3} x"); Text gives it back.
// A fraction at the top is "(…) / (…)" in Unicode; nothing for a text that
// does not read.
std::optional<std::string> multipleTextIn(std::string_view text, Notation notation);

// The value of such a text at the angle x in radians; nothing for a text
// that does not read.
std::optional<double> multipleTextValue(std::string_view text, double x);

// The left side, "sin(3x)", "sin 3x" or "\\sin 3x".
std::string multipleStatement(const MultipleAngle& angle, Notation notation);

// The result as the command prints it, each line ended: the formula, or the
// numerator and the denominator on lines of their own (LaTeX: one \\frac).
std::string multipleResultText(const MultipleAngle& angle, Notation notation);

// The derivation, one line a step, each after the first "= …  [reason]".
std::string multipleStepsText(const MultipleAngle& angle, Notation notation);

// The reason of one step in words, formulas in the notation.
std::string multipleReasonText(const MultipleAngle& angle, const MultipleStep& step,
                               Notation notation);

}  // namespace telm
