#pragma once
// Multiple angles: sin Kx, cos Kx, tg Kx and ctg Kx for K = 2 to 9, by the
// addition theorem Kx = (K - 1)x + x, with like terms collected and powers
// written, in one of three forms, and the derivation that leads there.
//
// The texts use a small notation of their own, a single argument x:
// "3sin(x)cos(x)^2-sin(x)^3", "sin(2x+x)", "(2sin(x)cos(x))cos(x)", and for
// a fraction "(NUMERATOR)/(DENOMINATOR)" as one expression of a step. The
// formats write them in people's notations; the words of the reasons are
// theirs too.

#include <optional>
#include <string>
#include <vector>

#include "model/shown_formula.h"

namespace telm {

inline constexpr int kMinMultiple = 2;
inline constexpr int kMaxMultiple = 9;

// In sin x and cos x; cos Kx in powers of cos x alone and sin Kx in powers
// of sin x alone for odd K (for even K sin x times powers of cos x), the
// Chebyshev forms; tg Kx (ctg Kx) as a fraction in tg x (ctg x).
enum class MultipleForm { SineCosine, Chebyshev, Tangent };

// One term: coefficient * a^first * b^second, a and b sin x and cos x (or
// for the tangent form tg x or ctg x and nothing).
struct PowerTerm {
    long long coefficient = 0;
    int first = 0;
    int second = 0;

    bool operator==(const PowerTerm&) const = default;
};
using PowerSum = std::vector<PowerTerm>;

enum class MultipleStepKind {
    Statement,         // f(Kx)
    SplittingAngle,    // f((K - 1)x + x)
    AdditionTheorem,   // the theorem of f with A = (K - 1)x, B = x
    Substituting,      // the earlier multiples put in
    MultiplyingOut,    // the brackets opened
    CollectingTerms,   // like terms collected
    Pythagorean,       // sin^2 x = 1 - cos^2 x (or the other way round) put in
    ClearingFraction,  // numerator and denominator multiplied by the inner one
    Definition,        // tg = sin / cos, ctg = cos / sin
};

struct MultipleStep {
    MultipleStepKind kind = MultipleStepKind::Statement;
    std::string expression;  // in the notation above
    // The theorem's function, for AdditionTheorem; the multiple K - 1 for
    // SplittingAngle and Substituting; for Pythagorean whether sin^2 x is
    // replaced (true) or cos^2 x; for CollectingTerms whether the result is
    // a Chebyshev form.
    Function function = Function::Sin;
    int multiple = 0;
    bool flag = false;
};

struct MultipleAngle {
    Function function = Function::Sin;
    int multiple = 2;
    MultipleForm form = MultipleForm::SineCosine;
    PowerSum first;   // the result, or its numerator
    PowerSum second;  // the denominator, for tg and ctg
    std::vector<MultipleStep> steps;

    bool isFraction() const { return function == Function::Tg || function == Function::Ctg; }
};

// Whether the form is one of the function's: every function in sin x and
// cos x, sin and cos in the Chebyshev form, tg and ctg by the tangent.
bool formFits(Function function, MultipleForm form);

// The multiple angle, or nothing for K outside 2 to 9, a hyperbolic
// function or a form the function has not.
std::optional<MultipleAngle> multipleAngle(Function function, int multiple, MultipleForm form);

// A power sum in the notation above, with the names of the form
// ("sin"/"cos", or "tg" or "ctg" alone); a fraction of two as "(…)/(…)".
std::string powerSumText(const PowerSum& sum, Function function, MultipleForm form);

// The value of a power sum at x (radians).
double powerSumValue(const PowerSum& sum, Function function, MultipleForm form, double x);

}  // namespace telm
