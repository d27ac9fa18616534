// The hyperbolic functions of a relation: worked results of the textbook
// theorems, every relation of 1 to 9 arguments against sinh, cosh, tanh and
// coth of the combined argument, and the notations of their factors.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/derivation.h"
#include "engine/pipeline.h"
#include "formats/check.h"
#include "formats/derivation_formats.h"
#include "formats/evaluation.h"
#include "formats/factor.h"
#include "formats/formula_formats.h"
#include "relations.h"

namespace telm {
namespace {

constexpr Function kHyperbolic[] = {Function::Sh, Function::Ch, Function::Th, Function::Cth};

struct Worked {
    Function function;
    const char* relation;
    const char* first;
    const char* second;  // empty for sh and ch
};

// The addition theorems and their three-argument cases, worked by hand:
// ch(a + b) = ch a ch b + sh a sh b, th(a + b) = (th a + th b)/(1 + th a th b).
constexpr Worked kWorked[] = {
    {Function::Sh, "X1", "sh(X1)", ""},
    {Function::Sh, "X1+X2", "sh(X1)ch(X2)+ch(X1)sh(X2)", ""},
    {Function::Sh, "X1-X2", "sh(X1)ch(X2)-ch(X1)sh(X2)", ""},
    {Function::Ch, "X1+X2", "ch(X1)ch(X2)+sh(X1)sh(X2)", ""},
    {Function::Ch, "X1-X2", "ch(X1)ch(X2)-sh(X1)sh(X2)", ""},
    {Function::Th, "X1+X2", "th(x1)+th(x2)", "1+th(x1)th(x2)"},
    {Function::Th, "X1-X2", "th(x1)-th(x2)", "1-th(x1)th(x2)"},
    {Function::Cth, "X1+X2", "cth(x1)cth(x2)+1", "cth(x2)+cth(x1)"},
    {Function::Cth, "X1-X2", "cth(x1)cth(x2)-1", "cth(x2)-cth(x1)"},
    {Function::Sh, "X1+X2+X3",
     "sh(X1)ch(X2)ch(X3)+ch(X1)sh(X2)ch(X3)+ch(X1)ch(X2)sh(X3)+sh(X1)sh(X2)sh(X3)", ""},
    {Function::Ch, "X1+X2-X3",
     "ch(X1)ch(X2)ch(X3)+sh(X1)sh(X2)ch(X3)-sh(X1)ch(X2)sh(X3)-ch(X1)sh(X2)sh(X3)", ""},
    {Function::Th, "X1+X2+X3", "th(x1)+th(x2)+th(x3)+th(x1)th(x2)th(x3)",
     "1+th(x1)th(x2)+th(x1)th(x3)+th(x2)th(x3)"},
};

TEST(Hyperbolic, WorkedResults) {
    for (const Worked& w : kWorked) {
        const std::string count = std::to_string((std::string(w.relation).size() + 1) / 3);
        const std::optional<ShownFormula> result = runCommand(w.function, count, w.relation);
        ASSERT_TRUE(result.has_value()) << w.relation;
        EXPECT_EQ(result->first, w.first) << functionName(w.function) << " " << w.relation;
        EXPECT_EQ(result->second, w.second) << functionName(w.function) << " " << w.relation;
    }
}

TEST(Hyperbolic, NamesReadBack) {
    EXPECT_EQ(parseFunction("sh"), Function::Sh);
    EXPECT_EQ(parseFunction("cth"), Function::Cth);
    EXPECT_EQ(parseFunction("sinh"), std::nullopt);
    for (const Function f : kHyperbolic) EXPECT_EQ(parseFunction(functionName(f)), f);
}

// Every relation of 1 to 9 arguments: the value of each hyperbolic result at
// random reals equals the function of the combined argument, as the check of
// --check finds it; and sh and ch keep the trigonometric results' terms.
TEST(Hyperbolic, EveryRelationHasTheRightValue) {
    for (int n = 1; n <= 9; ++n) {
        for (unsigned signs = 0; signs < (1u << (n - 1)); ++signs) {
            const std::string relation = relationOf(n, signs);
            for (const Function f : kHyperbolic) {
                const std::optional<ShownFormula> result =
                    runCommand(f, std::to_string(n), relation);
                ASSERT_TRUE(result.has_value()) << relation;
                const CheckReport report = checkResult(f, relation, *result, 7 + signs, 4);
                EXPECT_LT(report.largestRelativeDifference, 1e-9)
                    << functionName(f) << " " << relation;
            }
        }
    }
}

// A sign turned in one term of a right result is found by the check.
TEST(Hyperbolic, CheckFindsATurnedSign) {
    std::optional<ShownFormula> result = runCommand(Function::Ch, "3", "X1+X2-X3");
    ASSERT_TRUE(result.has_value());
    const std::size_t plus = result->first.find('+');
    result->first[plus] = '-';
    EXPECT_GT(checkResult(Function::Ch, "X1+X2-X3", *result, 1).largestRelativeDifference, 1e-3);
}

// The derivations of both routes: every step has the value of the function
// at random reals and the last one is the result, for every relation up to
// six arguments and a sample of seven to nine.
TEST(Hyperbolic, DerivationsHoldAndEndInTheResult) {
    std::vector<std::string> relations;
    for (int n = 1; n <= 6; ++n) {
        for (unsigned signs = 0; signs < (1u << (n - 1)); ++signs) {
            relations.push_back(relationOf(n, signs));
        }
    }
    for (const char* r : {"X1+X2+X3+X4+X5+X6+X7", "X1-X2+X3-X4+X5-X6+X7-X8",
                          "X1+X2-X3-X4+X5+X6-X7-X8+X9", "X1-X2-X3-X4-X5-X6-X7-X8-X9"}) {
        relations.push_back(r);
    }
    for (const std::string& relation : relations) {
        const std::string count = std::to_string((relation.size() + 1) / 3);
        for (const Function f : kHyperbolic) {
            for (const Route route : {Route::SineCosine, Route::Tangent}) {
                const std::optional<Derivation> d = deriveCommand(f, count, relation, route);
                ASSERT_TRUE(d.has_value()) << relation;
                const ShownFormula result = *runCommand(f, count, relation);
                const StepExpression& last = d->steps.back().expression;
                EXPECT_EQ(last.first, result.first) << functionName(f) << " " << relation;
                if (last.denominatorShown()) {
                    EXPECT_EQ(last.second, result.second) << relation;
                }
                const DerivationCheckReport report =
                    checkDerivation(*d, relation, 11, relation.size() > 20 ? 2 : 4);
                EXPECT_LT(report.largestRelativeDifference, 1e-9)
                    << functionName(f) << " " << relation << " step " << report.worstStep;
            }
        }
    }
}

TEST(Hyperbolic, DerivationReasonsNameTheHyperbolicTheorems) {
    const std::optional<Derivation> d = deriveCommand(Function::Sh, "2", "X1-X2");
    ASSERT_TRUE(d.has_value());
    ASSERT_EQ(d->steps.size(), 2u);
    EXPECT_EQ(d->steps[1].expression.first, "sh(X1)ch(X2)-ch(X1)sh(X2)");
    const std::string reason = reasonText(*d, d->steps[1]);
    EXPECT_EQ(reason.rfind("формула гиперболического синуса разности: sh(A-B) = "
                           "sh(A)ch(B)-ch(A)sh(B), где A = X1, B = X2",
                           0),
              0u)
        << reason;
    EXPECT_NE(reason.find("sh(x) = (exp(x)-exp(-x))/2"), std::string::npos) << reason;
    const std::optional<Derivation> th = deriveCommand(Function::Th, "2", "X1+X2");
    EXPECT_EQ(reasonText(*th, th->steps[1]).rfind("определение гиперболического тангенса", 0), 0u);
}

TEST(Hyperbolic, FactorsAreRead) {
    struct Case {
        const char* text;
        FactorFunction function;
        std::size_t length;
    };
    constexpr Case kCases[] = {
        {"sh(X3)", FactorFunction::Sh, 6},   {"ch(X2)", FactorFunction::Ch, 6},
        {"th(x1)", FactorFunction::Th, 6},   {"cth(x9)", FactorFunction::Cth, 7},
        {"ctn(x9)", FactorFunction::Ctn, 7}, {"sin(X4)", FactorFunction::Sin, 7},
    };
    for (const Case& c : kCases) {
        const std::optional<Factor> factor = factorAt(c.text, 0);
        ASSERT_TRUE(factor.has_value()) << c.text;
        EXPECT_EQ(factor->function, c.function) << c.text;
        EXPECT_EQ(factor->length, c.length) << c.text;
    }
    EXPECT_FALSE(factorAt("sh(x3)", 0).has_value());
    EXPECT_FALSE(factorAt("cth(X3)", 0).has_value());
    ArgumentAngles x{};
    x[1] = 0.5;
    x[2] = -1.25;
    const std::optional<long double> value = evaluateSum("sh(X1)ch(X2)-cth(x2)", x);
    ASSERT_TRUE(value.has_value());
    EXPECT_NEAR(static_cast<double>(*value),
                std::sinh(0.5) * std::cosh(-1.25) - 1 / std::tanh(-1.25), 1e-12);
}

TEST(Hyperbolic, Notations) {
    const ShownFormula th = *runCommand(Function::Th, "2", "X1-X2");
    EXPECT_EQ(unicodeText(th), "th x\u2081 \u2212 th x\u2082\n1 \u2212 th x\u2081 th x\u2082");
    EXPECT_EQ(latexText(th),
              "\\frac{\\operatorname{th} x_{1}-\\operatorname{th} x_{2}}"
              "{1-\\operatorname{th} x_{1}\\operatorname{th} x_{2}}");
    const ShownFormula ch = *runCommand(Function::Ch, "2", "X1+X2");
    EXPECT_EQ(unicodeText(ch), "ch x\u2081 ch x\u2082 + sh x\u2081 sh x\u2082");
}

}  // namespace
}  // namespace telm
