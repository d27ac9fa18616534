#pragma once
// The derivation of a command as data: the steps from the function of the
// relation to what the window shows, each an expression (a formula text, or
// a fraction of two, in the type the window shows) with the reason that
// leads to it, the reason being a kind with its data (the theorems, A and B,
// the divisor, the conditions). The engine makes it, the formats write it
// out in words and notations, the window and the display draw it; none of
// them owns it, so it lives here with the formula on show.
//
// The expression texts use the engine's notation with these additions,
// which only derivations write:
// - a function of a grouped sum, "sin(((X1+X2)-X3)+X4)", and a tangent or
//   cotangent of a sum, "tg(X1+X2)", "ctg(X1-X2)";
// - a fraction inside a line, "(NUMERATOR)/(DENOMINATOR)": a "/" between
//   two parenthesised sums makes one part of a product, as in
//   "1-(tn(x1)+tn(x2))/(1-tn(x1)tn(x2))tn(x3)"; its two parentheses belong
//   to the fraction and are not drawn where a bar is drawn.
// Factors are "sin(Xd)", "cos(Xd)", "tn(xd)" and "ctn(xd)", and "1" stands
// for a wholly cancelled term, as in the window's texts. The theorems of a
// reason use the letters A and B as arguments: "sin(A)cos(B)", "tg(A)"; a
// product of five or more factors in a reason is shortened to its first
// two, "…" (UTF-8) and its last: "cos(X1)cos(X2)…cos(X9)".

#include <optional>
#include <string>
#include <vector>

#include "model/shown_formula.h"

namespace telm {

// The two ways to tg and ctg: through sine and cosine (the default, and the
// only one for sin and cos), or by the tangent (cotangent) addition formula.
enum class Route { SineCosine, Tangent };

enum class StepKind {
    Statement,            // the function of the relation, as the command names it
    Grouping,             // the grouping left to right that the theorems follow
    Definition,           // tg = sin/cos, ctg = cos/sin
    AdditionTheorems,     // one level of the sine and cosine addition theorems
    MultiplyingOut,       // brackets multiplied out and opened; no minus before any
    MultiplyingBrackets,  // each bracket multiplied by its factor and kept as a bracket
    OpeningBrackets,      // the brackets opened; a minus before one changes its signs
    OrderingFactors,      // the factors of each term put in argument order
    DividingTerms,        // each term of numerator and denominator over the divisor
    Cancelling,           // each such quotient reduced to tangents (cotangents)
    DividingByProduct,    // the two steps above in one; the first term worked out
    TangentFormula,       // one level of the tangent (cotangent) addition formula
    ClearingFraction,     // numerator and denominator multiplied by the inner denominator
    OrderingTerms,        // the terms put in the order the window shows them
    ChangingSigns,        // numerator and denominator both multiplied by -1
    ResultNotation,       // the function of one argument as the window writes it
};

// The expression of one step: one type with what the window shows, so that
// the last step is, byte for byte, the formula on show.
using StepExpression = ShownFormula;

// One addition theorem: the function and the sign between A and B.
struct Theorem {
    Function function = Function::Sin;
    char sign = '+';

    bool operator==(const Theorem&) const = default;
};

// Where a step holds: an expression that must not be zero, or, for
// EachArgument, the function (cos or sin) of every argument x1 … xcount.
enum class ConditionKind { NonZero, EachArgument };
struct Condition {
    ConditionKind kind = ConditionKind::NonZero;
    std::string expression;             // NonZero: "cos(X1+X2)", "1-tn(x1)tn(x2)"
    Function function = Function::Cos;  // EachArgument
    int count = 0;                      // EachArgument

    bool operator==(const Condition&) const = default;
};

// The product cos x1 … cos xcount (or of sines) that a division divides by.
struct Divisor {
    Function function = Function::Cos;
    int count = 0;

    bool operator==(const Divisor&) const = default;
};

// The first term of a division worked out: term over divisor is quotient
// ("sin(X1)cos(X2)cos(X3)cos(X4)" over "cos(X1)cos(X2)cos(X3)cos(X4)" gives
// "tn(x1)").
struct WorkedTerm {
    std::string term;
    std::string divisor;
    std::string quotient;

    bool operator==(const WorkedTerm&) const = default;
};

// What a step's reason says, as data; which of the fields a kind uses:
// AdditionTheorems and TangentFormula the theorems (in the order sin +,
// sin -, cos +, cos -, or the one tangent or cotangent theorem) with A and
// B; DividingTerms and DividingByProduct the divisor, DividingByProduct the
// worked term too; ClearingFraction the multiplier; OpeningBrackets whether
// a minus before a bracket changes signs. Any kind may carry conditions.
struct StepReason {
    std::vector<Theorem> theorems;
    std::string a;  // A of the level, "X1+X2" or "(X1+X2)-X3"
    std::string b;  // B of the level, "X3"
    Divisor divisor;
    std::optional<WorkedTerm> example;
    std::string multiplier;  // "1-tn(x1)tn(x2)"
    bool signsChange = false;
    // The first reason of a hyperbolic derivation: the definitions of sh
    // and ch by the exponential, from which the hyperbolic theorems follow.
    bool fromExponentials = false;
    std::vector<Condition> conditions;

    bool operator==(const StepReason&) const = default;
};

struct DerivationStep {
    StepKind kind = StepKind::Statement;
    StepExpression expression;
    StepReason reason;  // empty for the statement
};

struct Derivation {
    Function function = Function::Sin;
    Route route = Route::SineCosine;
    int count = 0;  // the accepted count of arguments
    std::vector<DerivationStep> steps;
};

// A reason or its conditions as the formats write them from the data above,
// one piece after another in reading order: words (with their blanks), a
// formula in the notation above (a plain text or a fraction), one of a few
// symbols, or a place where a long reason may go on in a new line. The
// window and the display draw these pieces; the words are never re-read.
// Exponentials: the definitions sh x = (e^x - e^-x)/2 and ch x = (e^x +
// e^-x)/2, in each notation as it writes an exponent.
enum class PieceKind { Words, Formula, Equals, NotZero, Ellipsis, Break, Exponentials };
struct ReasonPiece {
    PieceKind kind = PieceKind::Words;
    std::string words;       // Words
    StepExpression formula;  // Formula

    bool operator==(const ReasonPiece&) const = default;
};

}  // namespace telm
