#pragma once
// Exact numbers, angles and the working of a value (value_working.h) written
// for people, in three notations: plain text for scripts ("(sqrt(6)+sqrt(2))/4",
// "sin(45deg)"), Unicode for a terminal or a window ("(√6 + √2)/4",
// "sin 45°") and LaTeX ("\frac{\sqrt{6}+\sqrt{2}}{4}", "\sin 45^{\circ}").
// A number is written as a textbook writes it: one fraction over a whole
// denominator, the rational part first, then √6, √3, √2, a minus in front of
// a numerator whose terms are all negative.

#include <string>
#include <vector>

#include "values/angle.h"
#include "values/exact_number.h"
#include "values/value_working.h"

namespace telm {

enum class ValueNotation { Text, Unicode, Latex };

std::string numberText(const ExactNumber& number, ValueNotation notation);
std::string angleText(const Angle& angle, ValueNotation notation);
// The name of an argument: "x1", "x₁" or "x_{1}" for index 0.
std::string argumentText(int index, ValueNotation notation);
// A decimal value to 10 significant digits.
std::string decimalText(double value, ValueNotation notation);

// The value alone: the exact number, "≈ 0.6442176872", or "не определён".
std::string valueText(const ValueWorking& working, ValueNotation notation);
// For an undefined value, what it is and why: "tg 90° не определён: cos 90° = 0".
std::string undefinedText(const ValueWorking& working, ValueNotation notation);

// The value with what it is the value of: "sin 75° = (√6 + √2)/4",
// "sin 1.2 ≈ 0.932039086", or for an undefined one undefinedText.
std::string valueLine(const ValueWorking& working, ValueNotation notation);

// One line of the working: the expression, how it continues the line above
// ("=", "≈" or nothing for the first and for an undefined end) and the reason.
struct WrittenStep {
    std::string lead;
    std::string expression;
    std::string reason;
};
std::vector<WrittenStep> writtenSteps(const ValueWorking& working, ValueNotation notation);

// The working as lines, each ending with a line break: the lead, the
// expression and, after two blanks, the reason in square brackets; for LaTeX
// one align* environment, a row a step, the reason as \text{} after \quad.
std::string workingText(const ValueWorking& working, ValueNotation notation);

}  // namespace telm
