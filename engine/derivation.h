#pragma once
// The derivation of a command as data: the steps from the function of the
// relation to what the window shows, each an expression text (or a fraction
// of two) with the reason that leads to it. Every text is made by the
// engine's own rewrites; how the steps are written out for people belongs to
// the formats layer.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/pipeline.h"

namespace telm {

enum class StepKind {
    Statement,         // the function of the relation, as the command names it
    Definition,        // tg = sin/cos, ctg = cos/sin
    AdditionTheorems,  // one level of the addition theorems
    MultiplyingOut,    // uproshenie
    OrderingFactors,   // uproshenieS
    Dividing,          // TangentForm or CotangentForm
};

// An expression of one step: a plain formula text in numerator, or a
// fraction of numerator over denominator.
struct StepExpression {
    std::string numerator;
    std::string denominator;  // fractions only
    bool fraction = false;

    bool operator==(const StepExpression&) const = default;
};

// One addition theorem as the expansion's table writes it, in the engine's
// notation: left "sin(A-B)", right "sin(A)cos(B)-cos(A)sin(B)".
struct AdditionTheorem {
    std::string left;
    std::string right;

    bool operator==(const AdditionTheorem&) const = default;
};

struct DerivationStep {
    StepKind kind = StepKind::Statement;
    StepExpression expression;
    // In Russian, as the rest of the program speaks; empty for the statement.
    std::string reason;
    // The theorems an AdditionTheorems step uses, in the table's order
    // (sin +, sin -, cos +, cos -); empty for every other step.
    std::vector<AdditionTheorem> theorems;
};

struct Derivation {
    Function function = Function::Sin;
    int count = 0;  // the accepted count of arguments
    std::vector<DerivationStep> steps;
};

// The derivation of function for the relation, with the count text read as
// the relation check reads it. Nothing for a rejected relation. Its last
// step is what the window shows for the same command: the normalised sum, or
// the numerator and the denominator of the fraction (for a count text of
// exactly "1" the numerator alone, as a plain expression).
std::optional<Derivation> deriveCommand(Function function, std::string_view countText,
                                        std::string_view relation);

}  // namespace telm
