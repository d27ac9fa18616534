// The derivation of a command: worked derivations written out in full, by
// both routes, and for every relation of 1 to 9 arguments, each function and
// both routes the shape of the steps: the grouping line, A and B of every
// theorem, the conditions, no step that only changes parentheses, the last
// level against the expansion and the last step against what the window
// shows.

#include "engine/derivation.h"

#include <gtest/gtest.h>

#include <algorithm>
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

// One row of a written-out derivation, compared with a telm::DerivationStep by expectSteps. The
// views point into string literals, so a row can be copied or kept without owning its text; a row
// built from a temporary std::string would dangle.
struct ExpectedStep {
    StepKind kind;
    std::string_view numerator;
    std::string_view denominator;  // empty for a plain expression
};

// Compares kind and text step by step, and leaves the reasons to the caller. The sizes are
// asserted first, so the loop can index both vectors; a failed assertion returns from this helper
// only, and the calling test goes on.
void expectSteps(const telm::Derivation& derivation, const std::vector<ExpectedStep>& expected) {
    ASSERT_EQ(derivation.steps.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("step " + std::to_string(i + 1));
        const telm::DerivationStep& step = derivation.steps[i];
        EXPECT_EQ(step.kind, expected[i].kind);
        EXPECT_EQ(step.expression.first, expected[i].numerator);
        // An empty expected denominator means that none may be drawn. The text of second is
        // compared only when it is shown, so for a plain expression its content goes unchecked
        // here.
        EXPECT_EQ(step.expression.denominatorShown(), !expected[i].denominator.empty());
        if (step.expression.denominatorShown()) {
            EXPECT_EQ(step.expression.second, expected[i].denominator);
        }
    }
}

// The last argument is split off first: A is X1+X2 and B is X3, and only the next level takes
// X1+X2 apart. The sign in front of X3 is a minus, so the first level uses the sine theorem for a
// difference, while the second uses the theorems for a sum.
TEST(Derivation, SineOfThreeArgumentsWrittenOut) {
    const auto derivation = telm::deriveCommand(Function::Sin, "3", "X1+X2-X3");
    ASSERT_TRUE(derivation);
    EXPECT_EQ(derivation->count, 3);
    expectSteps(
        *derivation,
        {
            {StepKind::Statement, "sin(X1+X2-X3)", ""},
            {StepKind::Grouping, "sin((X1+X2)-X3)", ""},
            {StepKind::AdditionTheorems, "sin(X1+X2)cos(X3)-cos(X1+X2)sin(X3)", ""},
            {StepKind::AdditionTheorems,
             "(sin(X1)cos(X2)+cos(X1)sin(X2))cos(X3)-(cos(X1)cos(X2)-sin(X1)sin(X2))sin(X3)", ""},
            {StepKind::MultiplyingBrackets,
             "(sin(X1)cos(X2)cos(X3)+cos(X1)sin(X2)cos(X3))-(cos(X1)cos(X2)sin(X3)-sin(X1)sin(X2)"
             "sin(X3))",
             ""},
            {StepKind::OpeningBrackets,
             "sin(X1)cos(X2)cos(X3)+cos(X1)sin(X2)cos(X3)-cos(X1)cos(X2)sin(X3)+sin(X1)sin(X2)"
             "sin(X3)",
             ""},
        });
    // Indexes count from 0: steps[0] is the statement and steps[1] the grouping, so the first
    // theorem is at 2.
    const telm::StepReason& first = derivation->steps[2].reason;
    EXPECT_EQ(first.theorems, (std::vector<telm::Theorem>{{Function::Sin, '-'}}));
    EXPECT_EQ(first.a, "X1+X2");
    EXPECT_EQ(first.b, "X3");
    // After the first level both sin(X1+X2) and cos(X1+X2) stand in the expression, so this level
    // needs two theorems. They share one A and one B.
    const telm::StepReason& second = derivation->steps[3].reason;
    EXPECT_EQ(second.theorems,
              (std::vector<telm::Theorem>{{Function::Sin, '+'}, {Function::Cos, '+'}}));
    EXPECT_EQ(second.a, "X1");
    EXPECT_EQ(second.b, "X2");
    // Multiplying keeps the brackets and so the signs. Opening them turns
    // "-(cos(X1)cos(X2)sin(X3)-sin(X1)sin(X2)sin(X3))" into a minus and then a plus, and only that
    // step has to say that signs change.
    EXPECT_FALSE(derivation->steps[4].reason.signsChange);
    EXPECT_TRUE(derivation->steps[5].reason.signsChange);
}

// With two arguments there is nothing to group, so the definition follows the statement directly.
// The division writes each term over cos(X1)cos(X2); in the first term cos(X2) cancels and
// sin(X1)/cos(X1) is left, which is tn(x1).
TEST(Derivation, TangentOfTwoArgumentsWrittenOut) {
    const auto derivation = telm::deriveCommand(Function::Tg, "2", "X1+X2");
    ASSERT_TRUE(derivation);
    expectSteps(*derivation,
                {
                    {StepKind::Statement, "tg(X1+X2)", ""},
                    {StepKind::Definition, "sin(X1+X2)", "cos(X1+X2)"},
                    {StepKind::AdditionTheorems, "sin(X1)cos(X2)+cos(X1)sin(X2)",
                     "cos(X1)cos(X2)-sin(X1)sin(X2)"},
                    {StepKind::DividingTerms,
                     "(sin(X1)cos(X2))/(cos(X1)cos(X2))+(cos(X1)sin(X2))/(cos(X1)cos(X2))",
                     "(cos(X1)cos(X2))/(cos(X1)cos(X2))-(sin(X1)sin(X2))/(cos(X1)cos(X2))"},
                    {StepKind::Cancelling, "tn(x1)+tn(x2)", "1-tn(x1)tn(x2)"},
                });
    // The definition puts cos(X1+X2) in the denominator, so that whole expression must not be
    // zero. A NonZero condition names its expression as text, and the count beside it is 0.
    const std::vector<telm::Condition> kDefinition = {
        {telm::ConditionKind::NonZero, "cos(X1+X2)", Function::Cos, 0}};
    EXPECT_EQ(derivation->steps[1].reason.conditions, kDefinition);
    const telm::StepReason& division = derivation->steps[3].reason;
    EXPECT_EQ(division.divisor, (telm::Divisor{Function::Cos, 2}));
    // An EachArgument condition works the other way round: its expression is empty, and the
    // function and count say that the cosine of each of the 2 arguments must not be zero. That is
    // what the divisor cos(X1)cos(X2) needs.
    const std::vector<telm::Condition> kDivision = {
        {telm::ConditionKind::EachArgument, "", Function::Cos, 2}};
    EXPECT_EQ(division.conditions, kDivision);
}

// The second formula puts a fraction in place of tg(X1+X2), which leaves a fraction inside both
// halves. Multiplying both halves by 1-tn(x1)tn(x2) clears it. The numerator's last bracket
// follows a plus and opens unchanged, but the denominator's "-(tn(x1)tn(x3)+tn(x2)tn(x3))" becomes
// two minus terms, hence separate steps for multiplying and opening.
TEST(Derivation, TangentRouteOfThreeArgumentsWrittenOut) {
    const auto derivation =
        telm::deriveCommand(Function::Tg, "3", "X1+X2+X3", telm::Route::Tangent);
    ASSERT_TRUE(derivation);
    EXPECT_EQ(derivation->route, telm::Route::Tangent);
    expectSteps(*derivation,
                {
                    {StepKind::Statement, "tg(X1+X2+X3)", ""},
                    {StepKind::Grouping, "tg((X1+X2)+X3)", ""},
                    {StepKind::TangentFormula, "tg(X1+X2)+tn(x3)", "1-tg(X1+X2)tn(x3)"},
                    {StepKind::TangentFormula, "(tn(x1)+tn(x2))/(1-tn(x1)tn(x2))+tn(x3)",
                     "1-(tn(x1)+tn(x2))/(1-tn(x1)tn(x2))tn(x3)"},
                    {StepKind::ClearingFraction, "tn(x1)+tn(x2)+(1-tn(x1)tn(x2))tn(x3)",
                     "1-tn(x1)tn(x2)-(tn(x1)+tn(x2))tn(x3)"},
                    {StepKind::MultiplyingBrackets, "tn(x1)+tn(x2)+(tn(x3)-tn(x1)tn(x2)tn(x3))",
                     "1-tn(x1)tn(x2)-(tn(x1)tn(x3)+tn(x2)tn(x3))"},
                    {StepKind::OpeningBrackets, "tn(x1)+tn(x2)+tn(x3)-tn(x1)tn(x2)tn(x3)",
                     "1-tn(x1)tn(x2)-tn(x1)tn(x3)-tn(x2)tn(x3)"},
                });
    const telm::StepReason& outer = derivation->steps[2].reason;
    EXPECT_EQ(outer.theorems, (std::vector<telm::Theorem>{{Function::Tg, '+'}}));
    EXPECT_EQ(outer.a, "X1+X2");
    EXPECT_EQ(outer.b, "X3");
    // The three conditions come in the order A, B, whole argument. The vectors are compared
    // element by element, so a change of that order fails the test as well.
    const std::vector<telm::Condition> kOuter = {
        {telm::ConditionKind::NonZero, "cos(X1+X2)", Function::Cos, 0},
        {telm::ConditionKind::NonZero, "cos(X3)", Function::Cos, 0},
        {telm::ConditionKind::NonZero, "cos(X1+X2+X3)", Function::Cos, 0}};
    EXPECT_EQ(outer.conditions, kOuter);
    const telm::StepReason& clearing = derivation->steps[4].reason;
    EXPECT_EQ(clearing.multiplier, "1-tn(x1)tn(x2)");
    // The expression that both halves are multiplied by must not be zero, so the condition repeats
    // the multiplier's text.
    const std::vector<telm::Condition> kClearing = {
        {telm::ConditionKind::NonZero, "1-tn(x1)tn(x2)", Function::Cos, 0}};
    EXPECT_EQ(clearing.conditions, kClearing);
}

// With four arguments the derivation ends at the division by the product, with no cancelling step
// after it. One worked term stands for the rest: four cosines over four sines give four ctn
// factors. For ctg the divisor is made of sines, because the sine is in the denominator of its
// definition.
TEST(Derivation, FromFourArgumentsTheDivisionShowsItsFirstTerm) {
    const auto derivation = telm::deriveCommand(Function::Ctg, "4", "X1+X2+X3+X4");
    ASSERT_TRUE(derivation);
    const telm::DerivationStep& last = derivation->steps.back();
    ASSERT_EQ(last.kind, StepKind::DividingByProduct);
    EXPECT_EQ(last.reason.divisor, (telm::Divisor{Function::Sin, 4}));
    ASSERT_TRUE(last.reason.example);
    EXPECT_EQ(*last.reason.example,
              (telm::WorkedTerm{"cos(X1)cos(X2)cos(X3)cos(X4)", "sin(X1)sin(X2)sin(X3)sin(X4)",
                                "ctn(x1)ctn(x2)ctn(x3)ctn(x4)"}));
}

// The route at the end of Case defaults to SineCosine, so only the rows that ask for the tangent
// route name it. The last row asks for that route with sin and still expects the addition theorem.
// The rows "1" and "01" have the same relation shape but differ in whether the denominator 1 is
// shown.
TEST(Derivation, SmallCasesWrittenOut) {
    struct Case {
        const char* shows;
        Function function;
        std::string_view countText;
        std::string_view relation;
        std::vector<ExpectedStep> steps;
        telm::Route route = telm::Route::SineCosine;
    };
    const Case kCases[] = {
        {"one argument: the statement is the result",
         Function::Cos,
         "1",
         "X1",
         {{StepKind::Statement, "cos(X1)", ""}}},
        {"one argument of tg: the result at once, its numerator alone for the count text \"1\"",
         Function::Tg,
         "1",
         "X1",
         {{StepKind::Statement, "tg(X1)", ""}, {StepKind::ResultNotation, "tn(x1)", ""}}},
        {"count text \"01\": the window draws the denominator",
         Function::Ctg,
         "01",
         "X1",
         {{StepKind::Statement, "ctg(X1)", ""}, {StepKind::ResultNotation, "ctn(x1)", "1"}}},
        {"cosine of a difference: one theorem, and nothing to multiply out",
         Function::Cos,
         "2",
         "X1-X2",
         {{StepKind::Statement, "cos(X1-X2)", ""},
          {StepKind::AdditionTheorems, "cos(X1)cos(X2)+sin(X1)sin(X2)", ""}}},
        {"tangent of two arguments by the formula: one step",
         Function::Tg,
         "2",
         "X1-X2",
         {{StepKind::Statement, "tg(X1-X2)", ""},
          {StepKind::TangentFormula, "tn(x1)-tn(x2)", "1+tn(x1)tn(x2)"}},
         telm::Route::Tangent},
        {"sin has one route",
         Function::Sin,
         "2",
         "X1+X2",
         {{StepKind::Statement, "sin(X1+X2)", ""},
          {StepKind::AdditionTheorems, "sin(X1)cos(X2)+cos(X1)sin(X2)", ""}},
         telm::Route::Tangent},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.shows);
        const auto derivation = telm::deriveCommand(c.function, c.countText, c.relation, c.route);
        ASSERT_TRUE(derivation);
        expectSteps(*derivation, c.steps);
    }
}

// The definition of ctg puts the cosine in the numerator, so cosine comes first in the text, yet
// the list of theorems has sine first. The signs follow the splitting from the right: the plus
// before X3 belongs to steps[3], the minus before X2 to steps[4].
TEST(Derivation, TheoremsOfALevelInTheTablesOrder) {
    const auto derivation = telm::deriveCommand(Function::Ctg, "3", "X1-X2+X3");
    ASSERT_TRUE(derivation);
    const telm::DerivationStep& first = derivation->steps[3];
    ASSERT_EQ(first.kind, StepKind::AdditionTheorems);
    EXPECT_EQ(first.reason.theorems,
              (std::vector<telm::Theorem>{{Function::Sin, '+'}, {Function::Cos, '+'}}));
    EXPECT_EQ(first.reason.a, "X1-X2");
    EXPECT_EQ(derivation->steps[4].reason.theorems,
              (std::vector<telm::Theorem>{{Function::Sin, '-'}, {Function::Cos, '-'}}));
}

// The sign in the theorem is not simply copied to the right side: for the cosine it is reversed,
// and for tg the denominator has the opposite sign. For ctg of a difference the denominator also
// swaps its terms, to ctg(B)-ctg(A).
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
        {{Function::Ctg, '+'}, "ctg(A+B)", "ctg(A)ctg(B)-1", "ctg(A)+ctg(B)"},
        {{Function::Ctg, '-'}, "ctg(A-B)", "ctg(A)ctg(B)+1", "ctg(B)-ctg(A)"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.left));
        const telm::TheoremText text = telm::theoremText(c.theorem);
        EXPECT_EQ(text.left, c.left);
        EXPECT_EQ(text.right.first, c.right);
        EXPECT_EQ(text.right.denominatorShown(), !c.rightBelow.empty());
        // Unlike expectSteps, this compares second without a condition, so for sin and cos it must
        // be empty and not merely hidden.
        EXPECT_EQ(text.right.second, c.rightBelow);
    }
}

// The rows cover a count that differs from the number of arguments, a sign other than plus or
// minus, an empty count, the count 12 with nine arguments, and arguments out of order. The result
// must be empty for each of the four functions.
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

// The largest count of arguments of any sine or cosine in text; a factor
// has one.
int widestFunctionOfSum(std::string_view text) {
    int widest = 0;
    for (std::size_t open = text.find('('); open != std::string_view::npos;
         open = text.find('(', open + 1)) {
        // No three-letter name fits before a parenthesis this near the start, and open - 3 would
        // wrap round, since the index is unsigned.
        if (open < 3) continue;
        const std::string_view name = text.substr(open - 3, 3);
        // A parenthesis that only groups is passed over here: in "sin((X1+X2)-X3)" the inner one
        // has "in(" before it. The arguments inside it are still counted for the outer sine, which
        // gives 3.
        if (name != "sin" && name != "cos") continue;
        int depth = 0;
        int arguments = 0;
        for (std::size_t i = open; i < text.size(); ++i) {
            depth += text[i] == '(' ? 1 : text[i] == ')' ? -1 : 0;
            if (text[i] == 'X') ++arguments;
            // The depth starts at 1 on the opening parenthesis itself, so it first returns to 0 at
            // the matching closing one, and later factors are not counted.
            if (depth == 0) break;
        }
        widest = std::max(widest, arguments);
    }
    return widest;
}

// These two functions go through a definition as a quotient and a final division on the sine and
// cosine route; sin and cos skip both.
bool isQuotient(Function function) {
    return function == Function::Tg || function == Function::Ctg;
}

// The text without its parentheses.
std::string withoutParentheses(std::string_view text) {
    std::string out;
    for (const char c : text) {
        if (c != '(' && c != ')') out += c;
    }
    return out;
}

// The function of the first k arguments grouped left to right.
std::string grouped(const std::string& relation, int k) {
    // An argument takes two characters and a sign one, so argument i with its sign starts at 3 * i
    // - 4. For "X1+X2-X3" and k = 3 the pieces are "X1", "+X2" from 2 and "-X3" from 5, and the
    // result is "(X1+X2)-X3". The parentheses go round what is already built, so the last argument
    // always stays outside; k = 1 gives just "X1".
    std::string out = relation.substr(0, 2);
    for (int i = 2; i <= k; ++i) {
        if (i > 2) out = "(" + out + ")";
        out += relation.substr(static_cast<std::size_t>(3 * i - 4), 3);
    }
    return out;
}

// The steps of the route through sine and cosine, kind by kind.
void checkSineCosineKinds(const std::vector<telm::DerivationStep>& steps, Function function, int n,
                          const std::string& relation) {
    // i is the next step to check, and every block below moves it on by the steps it has accounted
    // for. It starts after the statement and, from three arguments, the grouping, which
    // checkDerivation looks at itself. n must be at least 2 here.
    std::size_t i = n >= 3 ? 2 : 1;
    if (isQuotient(function)) {
        ASSERT_EQ(steps[i].kind, StepKind::Definition);
        ASSERT_EQ(steps[i].reason.conditions.size(), 1u);
        EXPECT_EQ(steps[i].reason.conditions[0].kind, telm::ConditionKind::NonZero);
        EXPECT_EQ(steps[i].reason.conditions[0].expression,
                  (function == Function::Tg ? "cos(" : "sin(") + relation + ")");
        ++i;
    }
    // Level k leaves functions of n - k arguments, A the first of them
    // grouped and B the next.
    for (int level = 1; level < n; ++level, ++i) {
        const telm::DerivationStep& step = steps[i];
        SCOPED_TRACE("level " + std::to_string(level));
        ASSERT_EQ(step.kind, StepKind::AdditionTheorems);
        // For n = 3, level 1 must leave functions of two arguments, with "X1+X2" as A and the
        // characters from 6, "X3", as B. Level 2 leaves single arguments, with "X1" as A and "X2"
        // from 3 as B.
        EXPECT_EQ(widestFunctionOfSum(step.expression.first), n - level);
        EXPECT_FALSE(step.reason.theorems.empty());
        // All functions of a level split at the same sign, so at most the sine and the cosine
        // theorem for that sign can occur.
        EXPECT_LE(step.reason.theorems.size(), 2u);
        EXPECT_EQ(step.reason.a, grouped(relation, n - level));
        EXPECT_EQ(step.reason.b, relation.substr(static_cast<std::size_t>(3 * (n - level)), 2));
    }
    // The last level is the expansion itself, without its outer parentheses.
    const telm::StepExpression& expanded = steps[i - 1].expression;
    // The function of the numerator: cosine for cos and for ctg, sine for sin and tg. The
    // denominator of a quotient is the other of the two.
    const std::string top = function == Function::Ctg || function == Function::Cos ? "cos" : "sin";
    // A single factor such as "sin(X1)" has 7 characters and no outer parentheses to take off.
    // From a longer text the first and last characters are removed.
    const auto inner = [](const std::string& text) {
        return text.size() > 7 ? text.substr(1, text.size() - 2) : text;
    };
    EXPECT_EQ(expanded.first, inner(telm::expandAddition(top, relation)));
    if (isQuotient(function)) {
        EXPECT_EQ(expanded.second,
                  inner(telm::expandAddition(top == "sin" ? "cos" : "sin", relation)));
    }
    // Multiplying out, level by level from the innermost brackets: one step
    // or, with a minus before a bracket, the brackets multiplied and then
    // opened with a reason that says the signs change.
    for (int k = 3; k <= n; ++k) {
        ASSERT_LT(i, steps.size());
        if (steps[i].kind == StepKind::MultiplyingBrackets) {
            ++i;
            ASSERT_LT(i, steps.size());
            ASSERT_EQ(steps[i].kind, StepKind::OpeningBrackets);
            EXPECT_TRUE(steps[i].reason.signsChange);
        } else {
            ASSERT_EQ(steps[i].kind, StepKind::MultiplyingOut);
        }
        ++i;
    }
    if (isQuotient(function)) {
        const Function divisor = function == Function::Tg ? Function::Cos : Function::Sin;
        ASSERT_LT(i, steps.size());
        const telm::DerivationStep& division = steps[i];
        // Up to three arguments the terms are written as fractions and then cancelled, which takes
        // two steps. From four on a single step with a worked example closes the derivation.
        ASSERT_EQ(division.kind, n >= 4 ? StepKind::DividingByProduct : StepKind::DividingTerms);
        EXPECT_EQ(division.reason.divisor, (telm::Divisor{divisor, n}));
        EXPECT_EQ(
            division.reason.conditions,
            (std::vector<telm::Condition>{{telm::ConditionKind::EachArgument, "", divisor, n}}));
        EXPECT_EQ(division.reason.example.has_value(), n >= 4);
        if (n < 4) {
            ++i;
            ASSERT_LT(i, steps.size());
            EXPECT_EQ(steps[i].kind, StepKind::Cancelling);
        }
        ++i;
    }
    // Every step must have been accounted for, so an extra one at the end fails too. For tg of two
    // arguments i goes from 1 over definition, theorem, division and cancelling to 5, the size of
    // the written-out derivation.
    EXPECT_EQ(i, steps.size());
}

// The steps of the tangent route: at each level the formula with its
// conditions and, from the second, the fraction cleared and multiplied out;
// then at most a change of both signs and an ordering of the terms.
void checkTangentKinds(const std::vector<telm::DerivationStep>& steps, Function function, int n,
                       const std::string& relation) {
    std::size_t i = n >= 3 ? 2 : 1;
    // k is the argument being split off, from the last one down to the second. For k = 3 its sign
    // is at 5 and its name at 6, and A is the first two arguments grouped.
    for (int k = n; k >= 2; --k) {
        SCOPED_TRACE("argument " + std::to_string(k));
        ASSERT_LT(i, steps.size());
        const telm::DerivationStep& formula = steps[i++];
        ASSERT_EQ(formula.kind, StepKind::TangentFormula);
        EXPECT_EQ(formula.reason.theorems,
                  (std::vector<telm::Theorem>{
                      {function, relation[static_cast<std::size_t>(3 * k - 4)]}}));
        EXPECT_EQ(formula.reason.a, grouped(relation, k - 1));
        EXPECT_EQ(formula.reason.b, relation.substr(static_cast<std::size_t>(3 * k - 3), 2));
        EXPECT_EQ(formula.reason.conditions.size(), 3u);
        // The first formula gives one plain fraction. From the next level on, the formula puts a
        // fraction inside that fraction, and only then is there something to clear.
        if (k == n) continue;
        ASSERT_LT(i, steps.size());
        const telm::DerivationStep& clearing = steps[i++];
        ASSERT_EQ(clearing.kind, StepKind::ClearingFraction);
        EXPECT_FALSE(clearing.reason.multiplier.empty());
        // The multiplier differs from level to level, so its text is taken from the step itself;
        // what is checked is that the same text is required to be nonzero, as the only condition.
        EXPECT_EQ(clearing.reason.conditions,
                  (std::vector<telm::Condition>{{telm::ConditionKind::NonZero,
                                                 clearing.reason.multiplier, Function::Cos, 0}}));
        ASSERT_LT(i, steps.size());
        if (steps[i].kind == StepKind::MultiplyingBrackets) {
            ++i;
            ASSERT_LT(i, steps.size());
            EXPECT_EQ(steps[i].kind, StepKind::OpeningBrackets);
        } else {
            EXPECT_EQ(steps[i].kind, StepKind::MultiplyingOut);
        }
        ++i;
    }
    // Both closing steps are optional, but they may come only in this order and once each;
    // anything else leaves i short of the end.
    if (i < steps.size() && steps[i].kind == StepKind::ChangingSigns) ++i;
    if (i < steps.size() && steps[i].kind == StepKind::OrderingTerms) ++i;
    EXPECT_EQ(i, steps.size());
}

void checkDerivation(Function function, int n, const std::string& relation, telm::Route route) {
    const std::string countText = std::to_string(n);
    const auto derivation = telm::deriveCommand(function, countText, relation, route);
    ASSERT_TRUE(derivation);
    const std::vector<telm::DerivationStep>& steps = derivation->steps;

    EXPECT_EQ(steps.front().kind, StepKind::Statement);
    // The statement repeats the relation as it was given, without grouping, and carries an empty
    // reason, since nothing has been derived yet.
    EXPECT_EQ(steps.front().expression.first,
              std::string(functionName(function)) + "(" + relation + ")");
    EXPECT_FALSE(steps.front().expression.isFraction());
    EXPECT_EQ(steps.front().reason, telm::StepReason{});
    if (n >= 3) {
        ASSERT_GE(steps.size(), 2u);
        EXPECT_EQ(steps[1].kind, StepKind::Grouping);
        EXPECT_EQ(steps[1].expression.first,
                  std::string(functionName(function)) + "(" + grouped(relation, n) + ")");
    }
    // No step changes only parentheses.
    for (std::size_t i = 1; i < steps.size(); ++i) {
        const telm::StepExpression& before = steps[i - 1].expression;
        const telm::StepExpression& after = steps[i].expression;
        // Grouping is the one step meant to change parentheses alone, from "sin(X1+X2-X3)" to
        // "sin((X1+X2)-X3)". Elsewhere the texts without parentheses, or the layout, must differ,
        // so brackets that open without a change of sign cannot have a step of their own.
        if (steps[i].kind == StepKind::Grouping) continue;
        EXPECT_TRUE(withoutParentheses(before.first) != withoutParentheses(after.first) ||
                    withoutParentheses(before.second) != withoutParentheses(after.second) ||
                    before.layout != after.layout)
            << "step " << i;
    }
    // One argument has no theorem to apply and is finished here, which keeps n at 2 or more for
    // the two helpers below.
    if (n == 1) {
        ASSERT_EQ(steps.size(), isQuotient(function) ? 2u : 1u);
        if (isQuotient(function)) {
            EXPECT_EQ(steps[1].kind, StepKind::ResultNotation);
            EXPECT_EQ(steps[1].reason.conditions.size(), 1u);
        }
    } else if (derivation->route == telm::Route::Tangent) {
        checkTangentKinds(steps, function, n, relation);
    } else {
        checkSineCosineKinds(steps, function, n, relation);
    }

    // The command is run separately with the same count text, so the last step is held against the
    // result itself and not against a text built in this test.
    const auto shown = telm::runCommand(function, countText, relation);
    ASSERT_TRUE(shown);
    const telm::StepExpression& last = steps.back().expression;
    EXPECT_EQ(last.first, shown->first);
    EXPECT_EQ(last.isFraction(), shown->isFraction());
    EXPECT_EQ(last.second, shown->second);
}

TEST(Derivation, EveryRelationOfOneToNineArguments) {
    for (int n = 1; n <= 9; ++n) {
        // There are n - 1 signs between n arguments, so 2^(n-1) relations: 1 for one argument, 256
        // for nine, 511 together. With four functions and two routes that makes 4088 derivations.
        for (unsigned signs = 0; signs < (1u << (n - 1)); ++signs) {
            const std::string relation = relationOf(n, signs);
            for (Function f : {Function::Sin, Function::Cos, Function::Tg, Function::Ctg}) {
                for (telm::Route route : {telm::Route::SineCosine, telm::Route::Tangent}) {
                    SCOPED_TRACE(std::string(functionName(f)) + " " + relation +
                                 (route == telm::Route::Tangent ? " tangent" : " sincos"));
                    checkDerivation(f, n, relation, route);
                    // A failed ASSERT returns only from the helper it stands in, so without this
                    // check the loops would run on and repeat the failure for many more relations.
                    // Failed EXPECTs do not stop the run.
                    if (HasFatalFailure()) return;
                }
            }
        }
    }
}

}  // namespace
