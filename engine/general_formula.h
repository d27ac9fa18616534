#pragma once
// The general formula of a function of X1 ± … ± XN: sin of the sum is the
// signed sum over the odd-sized sets of arguments of their sines times the
// other cosines, cos the same over the even-sized sets, and
// tg(x1 + … + xn) = (e1 - e3 + e5 - …) / (1 - e2 + e4 - …) with ek the
// elementary symmetric sums of the tangents (of the cotangents for ctg); a
// subtracted argument xi counts as -xi, which turns the sign of its sine,
// tangent and cotangent. The hyperbolic functions have the same formulas
// with every sign +. Here the formula is multiplied out into the engine's
// texts, set by set, so that it can be held against the engine's results,
// and the results' terms can be put in the formula's order.

#include <string_view>
#include <vector>

#include "model/shown_formula.h"

namespace telm {

// The order of a result's terms: the window's, or grouped by the sets'
// sizes as the general formula groups them (for tg e1, e3, …; for ctg en,
// en-2, …; for sin and cos by the number of sines), within a group the sets
// in ascending order of their arguments.
enum class TermOrder { Window, Symmetric };

// The general formula multiplied out for an accepted relation of count
// arguments: the engine's texts ("sin(X1)cos(X2)", "tn(x1)", "cth(x2)"),
// the terms set by set.
ShownFormula generalExpansion(Function function, std::string_view relation, int count);

// Whether two texts (or fractions) hold the same signed terms, in any order;
// fractions also with both their numerator and denominator negated.
bool sameTerms(const ShownFormula& a, const ShownFormula& b);

// The result with its terms grouped as the general formula groups them.
ShownFormula symmetricOrder(Function function, const ShownFormula& result);

// The size of each set the general formula sums over in the numerator (or
// the one line) and the denominator, in its order, with the sign that the
// formula gives the set's sum: for tg {1 +, 3 -, 5 +, …} over {0 +, 2 -, …}.
struct SignedSize {
    int size = 0;
    bool minus = false;
};
std::vector<SignedSize> generalSizes(Function function, int count, bool denominator);

// The arguments a relation subtracts (2 to N), in order.
std::vector<int> subtractedArguments(std::string_view relation, int count);

}  // namespace telm
