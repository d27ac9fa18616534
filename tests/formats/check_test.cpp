// The numeric check that telm-expand --check runs: real results of every
// function and count pass it with room to spare, and a result with one small
// fault in its text fails it.

#include "formats/check.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/relation.h"

namespace telm {
namespace {

constexpr Function kFunctions[] = {Function::Sin, Function::Cos, Function::Tg, Function::Ctg};

std::string nameOf(Function function) {
    return std::string(functionName(function));
}

// "X1" and then, for each further argument, the sign chosen by signOf.
std::string relationOf(int count, const std::function<char(int)>& signOf) {
    // Builds the relation with one digit per argument, which limits count to 9. With a minus for
    // even numbers and a plus for odd ones, count 3 gives "X1-X2+X3". For count 1 signOf is not
    // called.
    std::string relation = "X1";
    for (int i = 2; i <= count; ++i) {
        relation += signOf(i);
        relation += 'X';
        relation += static_cast<char>('0' + i);
    }
    return relation;
}

// A few relations of each count: all plus, all minus, alternating, and one
// drawn from a seeded generator.
std::vector<std::string> relationsOf(int count) {
    // Seeding with the count makes the random relation the same on every run, so a failure can be
    // repeated. For count 1 there are no signs to choose and the four relations are all "X1".
    std::mt19937 generator(static_cast<unsigned>(count));
    return {
        relationOf(count, [](int) { return '+'; }),
        relationOf(count, [](int) { return '-'; }),
        relationOf(count, [](int i) { return i % 2 == 0 ? '-' : '+'; }),
        relationOf(count, [&](int) { return generator() % 2 == 0 ? '+' : '-'; }),
    };
}

// Runs the real command, with the count taken from the relation so that the two cannot disagree. A
// rejected relation is reported as a failure and yields an empty formula, which lets the caller
// finish its loop.
ShownFormula resultOf(Function function, const std::string& relation) {
    const std::optional<ShownFormula> result =
        runCommand(function, std::to_string(argumentCount(relation)), relation);
    EXPECT_TRUE(result.has_value()) << relation;
    return result.value_or(ShownFormula{});
}

TEST(CheckResult, RealResultsPass) {
    for (const Function function : kFunctions) {
        for (int count = 1; count <= 9; ++count) {
            for (const std::string& relation : relationsOf(count)) {
                SCOPED_TRACE(nameOf(function) + " " + relation);
                const ShownFormula result = resultOf(function, relation);
                for (const std::uint64_t seed : {std::uint64_t{1}, std::uint64_t{0xDEADBEEF}}) {
                    const CheckReport report = checkResult(function, relation, result, seed);
                    EXPECT_EQ(report.seed, seed);
                    // Called without a sample count, the check has to compare at 32 sets of
                    // angles. A smaller number would mean that it gave up early.
                    EXPECT_EQ(report.samples, 32);
                    // Correct results stay within 1e-12 and the corrupted ones below must exceed
                    // 1e-6. The gap of six decimal orders keeps rounding from being taken for a
                    // wrong formula.
                    EXPECT_LE(report.largestRelativeDifference, 1e-12);
                }
            }
        }
    }
}

// One small fault, the kind a copying mistake makes. Each gives the changed
// result, or nothing when the result has no place for this fault.
using Corruption = std::function<std::optional<ShownFormula>(ShownFormula)>;

// Works on text, the caller's copy of one part of the formula, and hands result back unchanged.
// The caller then stores text in the part it came from, so one helper serves both numerator and
// denominator. A text without a sign gives nothing.
std::optional<ShownFormula> flipFirstSign(std::string& text, ShownFormula result) {
    const std::size_t at = text.find_first_of("+-");
    if (at == std::string::npos) return std::nullopt;
    text[at] = text[at] == '+' ? '-' : '+';
    return result;
}

const struct {
    const char* name;
    Corruption corrupt;
} kCorruptions[] = {
    {"a flipped sign in the first text",
     [](ShownFormula r) -> std::optional<ShownFormula> {
         std::string text = r.first;
         auto changed = flipFirstSign(text, r);
         if (changed) changed->first = text;
         return changed;
     }},
    {"a flipped sign in the denominator",
     [](ShownFormula r) -> std::optional<ShownFormula> {
         // A plain formula has no denominator to change. A fraction whose denominator is the bare
         // "1" is also passed over, since flipFirstSign finds no sign in it.
         if (!r.isFraction()) return std::nullopt;
         std::string text = r.second;
         auto changed = flipFirstSign(text, r);
         if (changed) changed->second = text;
         return changed;
     }},
    {"sine and cosine swapped in one factor",
     [](ShownFormula r) -> std::optional<ShownFormula> {
         // The last factor of the text, so that the fault sits far from the
         // start; for quotients a tangent becomes a cotangent or back.
         const std::size_t sin = r.first.rfind("sin(X");
         const std::size_t cos = r.first.rfind("cos(X");
         // "ctn(x" contains "tn(x", so a search for the tangent also hits every cotangent. That is
         // why the branches below ask for the cotangent first.
         const std::size_t ctn = r.first.rfind("ctn(x");
         const std::size_t tn = r.first.rfind("tn(x");
         if (sin != std::string::npos || cos != std::string::npos) {
             // Chooses whichever name stands later. A missing name gives npos, the largest
             // possible value, and would win a bare comparison, so it is ruled out first. In
             // "sin(X1)cos(X2)" the positions are 0 and 7, so the cosine is replaced and
             // "sin(X1)sin(X2)" results.
             const bool lastIsSin =
                 cos == std::string::npos || (sin != std::string::npos && sin > cos);
             r.first.replace(lastIsSin ? sin : cos, 3, lastIsSin ? "cos" : "sin");
         } else if (ctn != std::string::npos) {
             // Taking away or adding the single letter c turns "ctn(x2)" into "tn(x2)" and back,
             // with the argument untouched.
             r.first.erase(ctn, 1);
         } else if (tn != std::string::npos) {
             r.first.insert(tn, "c");
         } else {
             return std::nullopt;
         }
         return r;
     }},
    {"the last term dropped",
     [](ShownFormula r) -> std::optional<ShownFormula> {
         // Cuts from the last sign to the end: "sin(X1)cos(X2)+cos(X1)sin(X2)" becomes
         // "sin(X1)cos(X2)". A single term has no sign and is passed over.
         const std::size_t at = r.first.find_last_of("+-");
         if (at == std::string::npos) return std::nullopt;
         r.first.erase(at);
         return r;
     }},
    {"a wrong argument digit",
     [](ShownFormula r) -> std::optional<ShownFormula> {
         const std::size_t at = r.first.find_first_of("123456789");
         // The bracket after the digit tells an argument's number from a constant 1. If the digit
         // is the last character, reading one further is still allowed, as a string yields a null
         // character at its size.
         if (at == std::string::npos || r.first[at + 1] != ')') return std::nullopt;
         // Wraps from 9 to 1 so that the text keeps a single digit from 1 to 9. "sin(X1)" becomes
         // "sin(X2)", even for the relation "X1", which has no second argument.
         r.first[at] = r.first[at] == '9' ? '1' : static_cast<char>(r.first[at] + 1);
         return r;
     }},
};

TEST(CheckResult, CorruptedResultsFail) {
    const char* relations[] = {"X1", "X1-X2", "X1+X2-X3", "X1-X2+X3+X4-X5",
                               "X1+X2-X3+X4-X5+X6-X7+X8+X9"};
    for (const Function function : kFunctions) {
        for (const char* relation : relations) {
            const ShownFormula real = resultOf(function, relation);
            for (const auto& c : kCorruptions) {
                const std::optional<ShownFormula> corrupted = c.corrupt(real);
                // Not every result has a place for every fault: the sine of "X1" is "sin(X1)",
                // with no sign to flip and no term to drop.
                if (!corrupted) continue;
                SCOPED_TRACE(nameOf(function) + " " + relation + ", " + c.name + ": " +
                             corrupted->first + " / " + corrupted->second);
                // Guards the test itself. A corruption that left the formula as it was would
                // otherwise look like an error in the check.
                ASSERT_TRUE(corrupted->first != real.first || corrupted->second != real.second);
                const CheckReport report = checkResult(function, relation, *corrupted, 7);
                // An infinite difference passes too, so a corrupted text may either give wrong
                // values or be impossible to compare.
                EXPECT_GT(report.largestRelativeDifference, 1e-6);
            }
        }
    }
}

// The results are correct for their own function, so nothing in the text gives them away. Just the
// comparison with the other function's values can fail, and the last pair also sets a fraction
// against a plain function.
TEST(CheckResult, AResultOfAnotherFunctionFails) {
    const struct {
        Function made;
        Function checkedAs;
    } cases[] = {
        {Function::Sin, Function::Cos}, {Function::Cos, Function::Sin},
        {Function::Tg, Function::Ctg},  {Function::Ctg, Function::Tg},
        {Function::Tg, Function::Sin},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(nameOf(c.made) + " checked as " + nameOf(c.checkedAs));
        const ShownFormula result = resultOf(c.made, "X1+X2-X3");
        EXPECT_GT(checkResult(c.checkedAs, "X1+X2-X3", result, 3).largestRelativeDifference, 1e-6);
    }
}

// A text that cannot be read, a denominator that is always zero and a
// combined argument that always sits at a pole give no finite difference.
TEST(CheckResult, WhatCannotBeComparedFails) {
    // The first two results cannot be parsed: one has a stray character at its end, the other an
    // empty denominator. The third divides by 1-1 at any angles. In the fourth the formula is
    // harmless, but X1-X1 is 0, where the cotangent has no value.
    const struct {
        const char* name;
        Function function;
        const char* relation;
        ShownFormula result;
    } cases[] = {
        {"an unreadable text", Function::Sin, "X1", {"sin(X1)?", "", FormulaLayout::Plain}},
        {"an unreadable denominator", Function::Tg, "X1", {"tn(x1)", "", FormulaLayout::Fraction}},
        {"a denominator that is always zero",
         Function::Tg,
         "X1",
         {"tn(x1)", "1-1", FormulaLayout::Fraction}},
        {"a combined argument at a pole",
         Function::Ctg,
         "X1-X1",
         {"1", "1", FormulaLayout::Fraction}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CheckReport report = checkResult(c.function, c.relation, c.result, 11);
        // Infinity marks a comparison that could not be made, so a caller that tests against a
        // tolerance rejects it without a special case. The sample count stays below 32 because not
        // all samples were completed.
        EXPECT_TRUE(std::isinf(report.largestRelativeDifference));
        EXPECT_LT(report.samples, 32);
    }
}

TEST(CheckResult, TheSeedDecidesTheAnglesAndTheCountOfSamplesIsKept) {
    const ShownFormula result = resultOf(Function::Tg, "X1+X2-X3+X4");
    // A wrong result, so that the difference depends on where it is measured.
    ShownFormula wrong = result;
    wrong.first += "+1";
    const CheckReport a = checkResult(Function::Tg, "X1+X2-X3+X4", wrong, 42, 8);
    const CheckReport b = checkResult(Function::Tg, "X1+X2-X3+X4", wrong, 42, 8);
    const CheckReport c = checkResult(Function::Tg, "X1+X2-X3+X4", wrong, 43, 8);
    EXPECT_EQ(a.largestRelativeDifference, b.largestRelativeDifference);
    // Another seed has to move the angles, and the added 1 makes the difference depend on them.
    // For a correct result both differences would be mere rounding and could not show this.
    EXPECT_NE(a.largestRelativeDifference, c.largestRelativeDifference);
    EXPECT_EQ(a.samples, 8);
    EXPECT_EQ(checkResult(Function::Tg, "X1+X2-X3+X4", result, 5, 1).samples, 1);
    // A request for zero samples still makes one, so a check cannot pass without having compared
    // anything.
    EXPECT_EQ(checkResult(Function::Tg, "X1+X2-X3+X4", result, 5, 0).samples, 1);
}

}  // namespace
}  // namespace telm
