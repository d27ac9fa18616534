/*
 * Turns a command, given as a function, a count text and a relation text, into the formula texts
 * to show. The relation is checked first, and the count it yields drives everything after. Sums
 * are always built with sin and cos names; the quotient rewriting reads those names, and the
 * hyperbolic names go in last.
 */
#include "engine/pipeline.h"

#include "engine/distribution.h"
#include "engine/expansion.h"
#include "engine/hyperbolic.h"
#include "engine/ordering.h"
#include "engine/quotient.h"
#include "engine/relation.h"

namespace telm {

// The match is exact and case-sensitive: "tg" is found, while "Tg" and "tan" give nothing.
std::optional<Function> parseFunction(std::string_view name) {
    if (name == "sin") return Function::Sin;
    if (name == "cos") return Function::Cos;
    if (name == "tg") return Function::Tg;
    if (name == "ctg") return Function::Ctg;
    if (name == "sh") return Function::Sh;
    if (name == "ch") return Function::Ch;
    if (name == "th") return Function::Th;
    if (name == "cth") return Function::Cth;
    return std::nullopt;
}

// The views point at string literals, so they stay valid for the whole run.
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
        case Function::Sh:
            return "sh";
        case Function::Ch:
            return "ch";
        case Function::Th:
            return "th";
        case Function::Cth:
            return "cth";
    }
    return {};
}

std::string normalisedSum(Function function, std::string_view relation, int count) {
    std::string text = expandAddition(functionName(trigonometricCounterpart(function)), relation);
    uproshenie(text);
    // This pass finds factors by fixed positions and leaves a text of any other length unchanged,
    // so the terms must already be flat here.
    uproshenieS(text, count);
    if (isHyperbolic(function)) turnHyperbolicSigns(text);
    return text;
}

namespace {

// th and cth: the quotient forms of the hyperbolic sums, with their names.
ShownFormula hyperbolicQuotient(Function function, std::string_view relation, int count) {
    const std::string sh = normalisedSum(Function::Sh, relation, count);
    const std::string ch = normalisedSum(Function::Ch, relation, count);
    if (function == Function::Th) {
        // The renaming must stay outermost, because TangentForm looks for "si" and "co", which
        // "sh" and "ch" lack. For X1+X2 the numerator becomes th(x1)+th(x2) and the denominator
        // 1+th(x1)th(x2).
        return {hyperbolicNames(TangentForm(sh)), hyperbolicNames(TangentForm(ch)),
                FormulaLayout::Fraction};
    }
    // The ch sum goes on top here, the reverse of th.
    return {hyperbolicNames(CotangentForm(ch)), hyperbolicNames(CotangentForm(sh)),
            FormulaLayout::Fraction};
}

}  // namespace

std::optional<ShownFormula> runCommand(Function function, std::string_view countText,
                                       std::string_view relation) {
    const std::optional<int> count = checkRelation(countText, relation);
    if (!count) return std::nullopt;
    // Dereferences count, so it may run only after the check above.
    const auto sum = [&](Function f) { return normalisedSum(f, relation, *count); };
    switch (function) {
        case Function::Sin:
        case Function::Cos:
            return ShownFormula{sum(function), {}, FormulaLayout::Plain};
        case Function::Tg:
            return ShownFormula{TangentForm(sum(Function::Sin)), TangentForm(sum(Function::Cos)),
                                FormulaLayout::Fraction};
        case Function::Ctg:
            return ShownFormula{CotangentForm(sum(Function::Cos)),
                                CotangentForm(sum(Function::Sin)), FormulaLayout::Fraction};
        case Function::Sh:
        case Function::Ch:
            return ShownFormula{hyperbolicNames(sum(function)), {}, FormulaLayout::Plain};
        case Function::Th:
        case Function::Cth:
            return hyperbolicQuotient(function, relation, *count);
    }
    // Reached only by a value that matches none of the cases.
    return std::nullopt;
}

}  // namespace telm
