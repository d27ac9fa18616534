#pragma once
// The engine's work for one command, end to end, for callers that have no
// window: the command-line companion, the tests, the fuzzers and benchmarks.
// The window runs the same steps itself, between its own state changes.

#include <optional>
#include <string>
#include <string_view>

#include "model/shown_formula.h"

namespace telm {

std::optional<Function> parseFunction(std::string_view name);
// "sin", "cos", "tg" or "ctg"; "sh", "ch", "th" or "cth".
std::string_view functionName(Function function);

// The normalised sum of products of sin or cos of an accepted relation, in
// "sin(Xd)" and "cos(Xd)" factors; for sh and ch the same terms with the
// hyperbolic signs, still written with the trigonometric names. Tg and Ctg
// have no sum of their own: their text is left unexpanded.
std::string normalisedSum(Function function, std::string_view relation, int count);

// Runs the relation check and, when it accepts, the whole engine work: for
// sin and cos the normalised sum, for tg and ctg the numerator and the
// denominator as a fraction (the terminal has room for the denominator even
// where the window's one-argument fraction leaves it out). The hyperbolic
// four give their texts with "sh(Xd)", "ch(Xd)", "th(xd)" and "cth(xd)".
std::optional<ShownFormula> runCommand(Function function, std::string_view countText,
                                       std::string_view relation);

}  // namespace telm
