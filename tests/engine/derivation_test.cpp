// The derivation of a command: two worked derivations written out in full,
// and for every relation of 1 to 9 arguments and each function the shape of
// the steps, the level texts against the expansion and the last step against
// what the window shows.

#include "engine/derivation.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/expansion.h"
#include "engine/pipeline.h"
#include "relations.h"

namespace {

using telm::Function;
using telm::StepKind;

struct ExpectedStep {
    StepKind kind;
    std::string_view numerator;
    std::string_view denominator;  // empty for a plain expression
};

void expectSteps(const telm::Derivation& derivation, const std::vector<ExpectedStep>& expected) {
    ASSERT_EQ(derivation.steps.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("step " + std::to_string(i + 1));
        const telm::DerivationStep& step = derivation.steps[i];
        EXPECT_EQ(step.kind, expected[i].kind);
        EXPECT_EQ(step.expression.first, expected[i].numerator);
        EXPECT_EQ(step.expression.denominatorShown(), !expected[i].denominator.empty());
        if (step.expression.denominatorShown()) {
            EXPECT_EQ(step.expression.second, expected[i].denominator);
        }
    }
}

TEST(Derivation, SineOfThreeArgumentsWrittenOut) {
    const auto derivation = telm::deriveCommand(Function::Sin, "3", "X1+X2-X3");
    ASSERT_TRUE(derivation);
    EXPECT_EQ(derivation->count, 3);
    expectSteps(
        *derivation,
        {
            {StepKind::Statement, "sin(X1+X2-X3)", ""},
            {StepKind::AdditionTheorems, "sin(X1+X2)cos(X3)-cos(X1+X2)sin(X3)", ""},
            {StepKind::AdditionTheorems,
             "(sin(X1)cos(X2)+cos(X1)sin(X2))cos(X3)-(cos(X1)cos(X2)-sin(X1)sin(X2))sin(X3)", ""},
            {StepKind::MultiplyingOut,
             "sin(X1)cos(X2)cos(X3)+cos(X1)sin(X2)cos(X3)-cos(X1)cos(X2)sin(X3)+sin(X1)sin(X2)"
             "sin(X3)",
             ""},
        });
    const telm::StepReason& first = derivation->steps[1].reason;
    EXPECT_EQ(first.theorems, (std::vector<telm::Theorem>{{Function::Sin, '-'}}));
    EXPECT_EQ(first.a, "X1+X2");
    EXPECT_EQ(first.b, "X3");
    const telm::StepReason& second = derivation->steps[2].reason;
    EXPECT_EQ(second.theorems,
              (std::vector<telm::Theorem>{{Function::Sin, '+'}, {Function::Cos, '+'}}));
    EXPECT_EQ(second.a, "X1");
    EXPECT_EQ(second.b, "X2");
}

TEST(Derivation, TangentOfTwoArgumentsWrittenOut) {
    const auto derivation = telm::deriveCommand(Function::Tg, "2", "X1+X2");
    ASSERT_TRUE(derivation);
    expectSteps(*derivation,
                {
                    {StepKind::Statement, "tg(X1+X2)", ""},
                    {StepKind::Definition, "sin(X1+X2)", "cos(X1+X2)"},
                    {StepKind::AdditionTheorems, "sin(X1)cos(X2)+cos(X1)sin(X2)",
                     "cos(X1)cos(X2)-sin(X1)sin(X2)"},
                    {StepKind::DividingByProduct, "tn(x1)+tn(x2)", "1-tn(x1)tn(x2)"},
                });
    const std::vector<telm::Condition> kDefinition = {
        {telm::ConditionKind::NonZero, "cos(X1+X2)", Function::Cos, 0}};
    EXPECT_EQ(derivation->steps[1].reason.conditions, kDefinition);
    const telm::StepReason& division = derivation->steps[3].reason;
    EXPECT_EQ(division.divisor, (telm::Divisor{Function::Cos, 2}));
    const std::vector<telm::Condition> kDivision = {
        {telm::ConditionKind::EachArgument, "", Function::Cos, 2}};
    EXPECT_EQ(division.conditions, kDivision);
}

TEST(Derivation, SmallCasesWrittenOut) {
    struct Case {
        const char* shows;
        Function function;
        std::string_view countText;
        std::string_view relation;
        std::vector<ExpectedStep> steps;
    };
    const Case kCases[] = {
        {"one argument: the statement is the result",
         Function::Cos,
         "1",
         "X1",
         {{StepKind::Statement, "cos(X1)", ""}}},
        {"count text \"1\": the numerator alone, as the window shows it",
         Function::Tg,
         "1",
         "X1",
         {{StepKind::Statement, "tg(X1)", ""},
          {StepKind::Definition, "sin(X1)", "cos(X1)"},
          {StepKind::DividingByProduct, "tn(x1)", ""}}},
        {"count text \"01\": the window draws the denominator",
         Function::Ctg,
         "01",
         "X1",
         {{StepKind::Statement, "ctg(X1)", ""},
          {StepKind::Definition, "cos(X1)", "sin(X1)"},
          {StepKind::DividingByProduct, "ctn(x1)", "1"}}},
        {"cosine of a difference: one theorem, and nothing to multiply out",
         Function::Cos,
         "2",
         "X1-X2",
         {{StepKind::Statement, "cos(X1-X2)", ""},
          {StepKind::AdditionTheorems, "cos(X1)cos(X2)+sin(X1)sin(X2)", ""}}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.shows);
        const auto derivation = telm::deriveCommand(c.function, c.countText, c.relation);
        ASSERT_TRUE(derivation);
        expectSteps(*derivation, c.steps);
    }
}

TEST(Derivation, TheoremsOfALevelInTheTablesOrder) {
    const auto derivation = telm::deriveCommand(Function::Ctg, "3", "X1-X2+X3");
    ASSERT_TRUE(derivation);
    const telm::DerivationStep& first = derivation->steps[2];
    ASSERT_EQ(first.kind, StepKind::AdditionTheorems);
    EXPECT_EQ(first.reason.theorems,
              (std::vector<telm::Theorem>{{Function::Sin, '+'}, {Function::Cos, '+'}}));
    EXPECT_EQ(first.reason.a, "X1-X2");
    EXPECT_EQ(derivation->steps[3].reason.theorems,
              (std::vector<telm::Theorem>{{Function::Sin, '-'}, {Function::Cos, '-'}}));
}

TEST(Derivation, TheoremTextsFromTheTemplates) {
    struct Case {
        telm::Theorem theorem;
        std::string_view left;
        std::string_view right;
        std::string_view rightBelow;  // the denominator of a fraction
    };
    const Case kCases[] = {
        {{Function::Sin, '+'}, "sin(A+B)", "sin(A)cos(B)+cos(A)sin(B)", ""},
        {{Function::Sin, '-'}, "sin(A-B)", "sin(A)cos(B)-cos(A)sin(B)", ""},
        {{Function::Cos, '+'}, "cos(A+B)", "cos(A)cos(B)-sin(A)sin(B)", ""},
        {{Function::Cos, '-'}, "cos(A-B)", "cos(A)cos(B)+sin(A)sin(B)", ""},
        {{Function::Tg, '+'}, "tg(A+B)", "tg(A)+tg(B)", "1-tg(A)tg(B)"},
        {{Function::Tg, '-'}, "tg(A-B)", "tg(A)-tg(B)", "1+tg(A)tg(B)"},
        {{Function::Ctg, '+'}, "ctg(A+B)", "ctg(A)ctg(B)-1", "ctg(B)+ctg(A)"},
        {{Function::Ctg, '-'}, "ctg(A-B)", "ctg(A)ctg(B)+1", "ctg(B)-ctg(A)"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.left));
        const telm::TheoremText text = telm::theoremText(c.theorem);
        EXPECT_EQ(text.left, c.left);
        EXPECT_EQ(text.right.first, c.right);
        EXPECT_EQ(text.right.denominatorShown(), !c.rightBelow.empty());
        EXPECT_EQ(text.right.second, c.rightBelow);
    }
}

TEST(Derivation, RejectedRelationGivesNothing) {
    struct Case {
        std::string_view countText;
        std::string_view relation;
    };
    const Case kCases[] = {
        {"3", "X1+X2"}, {"2", "X1*X2"}, {"", "X1"}, {"12", "X1+X2+X3+X4+X5+X6+X7+X8+X9"},
        {"2", "X2+X1"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.countText) + " " + std::string(c.relation));
        for (Function f : {Function::Sin, Function::Cos, Function::Tg, Function::Ctg}) {
            EXPECT_FALSE(telm::deriveCommand(f, c.countText, c.relation));
        }
    }
}

std::vector<StepKind> expectedKinds(Function function, int n) {
    const bool quotient = function == Function::Tg || function == Function::Ctg;
    std::vector<StepKind> kinds = {StepKind::Statement};
    if (quotient) kinds.push_back(StepKind::Definition);
    for (int level = 1; level < n; ++level) kinds.push_back(StepKind::AdditionTheorems);
    // Two arguments have nothing to multiply out; the distribution leaves
    // factors out of order from four on.
    if (n >= 3) kinds.push_back(StepKind::MultiplyingOut);
    if (n >= 4) kinds.push_back(StepKind::OrderingFactors);
    if (quotient) kinds.push_back(StepKind::DividingByProduct);
    return kinds;
}

// The largest count of arguments of any sine or cosine in text.
int widestFunctionOfSum(std::string_view text) {
    int widest = 0;
    for (std::size_t open = text.find('('); open != std::string_view::npos;
         open = text.find('(', open + 1)) {
        if (open < 3) continue;
        const std::string_view name = text.substr(open - 3, 3);
        if (name != "sin" && name != "cos") continue;
        const std::size_t close = text.find(')', open);
        int arguments = 1;
        for (std::size_t i = open; i < close; ++i) {
            if (text[i] == '+' || text[i] == '-') ++arguments;
        }
        widest = std::max(widest, arguments);
    }
    return widest;
}


void checkDerivation(Function function, int n, const std::string& relation) {
    const std::string countText = std::to_string(n);
    const auto derivation = telm::deriveCommand(function, countText, relation);
    ASSERT_TRUE(derivation);
    const std::vector<telm::DerivationStep>& steps = derivation->steps;

    std::vector<StepKind> kinds;
    for (const auto& step : steps) kinds.push_back(step.kind);
    ASSERT_EQ(kinds, expectedKinds(function, n));

    EXPECT_EQ(steps.front().expression.first,
              std::string(functionName(function)) + "(" + relation + ")");
    EXPECT_FALSE(steps.front().expression.isFraction());
    EXPECT_EQ(steps.front().reason, telm::StepReason{});

    // Level k leaves functions of n - k arguments, and the last level is the
    // expansion itself.
    const std::size_t firstLevel = kinds.size() > 1 && kinds[1] == StepKind::Definition ? 2 : 1;
    for (int level = 1; level < n; ++level) {
        const telm::DerivationStep& step = steps[firstLevel + static_cast<std::size_t>(level) - 1];
        EXPECT_EQ(widestFunctionOfSum(step.expression.first), n - level) << "level " << level;
        EXPECT_FALSE(step.reason.theorems.empty());
        EXPECT_LE(step.reason.theorems.size(), 4u);
        EXPECT_FALSE(step.reason.a.empty());
        EXPECT_EQ(step.reason.b.size(), 2u);
    }
    const telm::StepExpression& expanded =
        steps[firstLevel + static_cast<std::size_t>(n) - 2].expression;
    if (n >= 2) {
        const bool quotient = function == Function::Tg || function == Function::Ctg;
        const std::string top =
            function == Function::Ctg || function == Function::Cos ? "cos" : "sin";
        const std::string bottom = top == "sin" ? "cos" : "sin";
        // The expansion's text, without the parentheses around all of it.
        const auto inner = [](const std::string& text) {
            return text.size() > 7 ? text.substr(1, text.size() - 2) : text;
        };
        EXPECT_EQ(expanded.first, inner(telm::expandAddition(top, relation)));
        if (quotient) {
            EXPECT_EQ(expanded.second, inner(telm::expandAddition(bottom, relation)));
        }
    }

    const auto shown = telm::runCommand(function, countText, relation);
    ASSERT_TRUE(shown);
    const telm::StepExpression& last = steps.back().expression;
    EXPECT_EQ(last.first, shown->first);
    EXPECT_EQ(last.isFraction(), shown->isFraction());
    EXPECT_EQ(last.second, shown->second);
}

TEST(Derivation, EveryRelationOfOneToNineArguments) {
    for (int n = 1; n <= 9; ++n) {
        for (unsigned signs = 0; signs < (1u << (n - 1)); ++signs) {
            const std::string relation = relationOf(n, signs);
            for (Function f : {Function::Sin, Function::Cos, Function::Tg, Function::Ctg}) {
                SCOPED_TRACE(std::string(functionName(f)) + " " + relation);
                checkDerivation(f, n, relation);
                if (HasFatalFailure()) return;
            }
        }
    }
}

}  // namespace
