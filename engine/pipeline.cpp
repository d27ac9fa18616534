/*
 * Carries a command from its inputs to finished formula text. Nothing is computed until the
 * relation check accepts; the sum is then built by text rewriting alone. A tangent or cotangent
 * runs that chain twice, once per row of the fraction, and converts each row afterwards.
 */
#include "engine/pipeline.h"

#include "engine/distribution.h"
#include "engine/expansion.h"
#include "engine/ordering.h"
#include "engine/quotient.h"
#include "engine/relation.h"

namespace telm {

std::optional<Function> parseFunction(std::string_view name) {
    if (name == "sin") return Function::Sin;
    if (name == "cos") return Function::Cos;
    if (name == "tg") return Function::Tg;
    if (name == "ctg") return Function::Ctg;
    return std::nullopt;
}

std::string_view functionName(Function function) {
    switch (function) {
        case Function::Sin:
            return "sin";
        case Function::Cos:
            return "cos";
        case Function::Tg:
            return "tg";
        case Function::Ctg:
            return "ctg";
    }
    return {};
}

// The order matters: uproshenieS relies on terms without group parentheses, 7 characters a factor.
// The sine of X1+X2 arrives there as sin(X1)cos(X2)+cos(X1)sin(X2), 29 characters, the length it
// requires for count 2.
std::string normalisedSum(Function function, std::string_view relation, int count) {
    std::string text = expandAddition(functionName(function), relation);
    uproshenie(text);
    uproshenieS(text, count);
    return text;
}

std::optional<ShownFormula> runCommand(Function function, std::string_view countText,
                                       std::string_view relation) {
    const std::optional<int> count = checkRelation(countText, relation);
    if (!count) return std::nullopt;
    const auto sum = [&](Function f) { return normalisedSum(f, relation, *count); };
    switch (function) {
        case Function::Sin:
        case Function::Cos:
            return ShownFormula{sum(function), {}, FormulaLayout::Plain};
        // For X1+X2 the rows come out as tn(x1)+tn(x2) over 1-tn(x1)tn(x2).
        case Function::Tg:
            return ShownFormula{TangentForm(sum(Function::Sin)), TangentForm(sum(Function::Cos)),
                                FormulaLayout::Fraction};
        case Function::Ctg:
            return ShownFormula{CotangentForm(sum(Function::Cos)),
                                CotangentForm(sum(Function::Sin)), FormulaLayout::Fraction};
    }
    return std::nullopt;
}

}  // namespace telm
