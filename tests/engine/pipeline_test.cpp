/*
 * Drives the engine through its command-level calls: parseFunction turns a command name into a
 * Function, and runCommand turns that function, a count text and a relation into a formula, or
 * into no value when the relation is refused. Fixed tables pin the exact texts and the refusals. A
 * last test compares sin and cos with the model for the counts 1 to 9.
 */
#include "engine/pipeline.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "engine/relation.h"
#include "normal_form.h"

namespace {

using telm::Function;

TEST(ParseFunction, KnowsExactlyTheFourCommandNames) {
    struct Case {
        std::string_view name;
        std::optional<Function> function;
    };
    // Names have to match exactly: capitals, a trailing blank and the empty text are refused, and
    // so are tan and cot, because the commands are spelled tg and ctg.
    const Case kCases[] = {
        {"sin", Function::Sin}, {"cos", Function::Cos}, {"tg", Function::Tg},
        {"ctg", Function::Ctg}, {"SIN", std::nullopt},  {"tan", std::nullopt},
        {"", std::nullopt},     {"sin ", std::nullopt}, {"cot", std::nullopt},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE("\"" + std::string(c.name) + "\"");
        EXPECT_EQ(telm::parseFunction(c.name), c.function);
    }
}

struct CommandCase {
    const char* shows;
    Function function;
    // Kept as text because reading the number is part of what is tested: "2a" has to count as 2.
    std::string_view countText;
    std::string_view relation;
    std::string_view first;
    std::string_view second;  // empty for sin and cos
};

// For tg the first text is the sin sum and the second the cos sum, both in tangents; for ctg the
// two sums change places. For ctg of X1-X2, cos(X1)cos(X2)+sin(X1)sin(X2) gives ctn(x1)ctn(x2)+1,
// and sin(X1)cos(X2)-cos(X1)sin(X2) gives ctn(x2)-ctn(x1).
const CommandCase kCommands[] = {
    {"sin of X1", Function::Sin, "1", "X1", "sin(X1)", ""},
    {"cos of X1-X2", Function::Cos, "2", "X1-X2", "cos(X1)cos(X2)+sin(X1)sin(X2)", ""},
    {"sin of X1+X2-X3", Function::Sin, "3", "X1+X2-X3",
     "sin(X1)cos(X2)cos(X3)+cos(X1)sin(X2)cos(X3)-cos(X1)cos(X2)sin(X3)+sin(X1)sin(X2)sin(X3)", ""},
    {"cos of X1+X2+X3+X4", Function::Cos, "4", "X1+X2+X3+X4",
     "cos(X1)cos(X2)cos(X3)cos(X4)-sin(X1)sin(X2)cos(X3)cos(X4)-sin(X1)cos(X2)sin(X3)cos(X4)-cos("
     "X1)sin(X2)sin(X3)cos(X4)-sin(X1)cos(X2)cos(X3)sin(X4)-cos(X1)sin(X2)cos(X3)sin(X4)-cos(X1)"
     "cos(X2)sin(X3)sin(X4)+sin(X1)sin(X2)sin(X3)sin(X4)",
     ""},
    {"tg of X1", Function::Tg, "1", "X1", "tn(x1)", "1"},
    {"tg of X1+X2+X3", Function::Tg, "3", "X1+X2+X3", "tn(x1)+tn(x2)+tn(x3)-tn(x1)tn(x2)tn(x3)",
     "1-tn(x1)tn(x2)-tn(x1)tn(x3)-tn(x2)tn(x3)"},
    {"ctg of X1-X2", Function::Ctg, "2", "X1-X2", "ctn(x1)ctn(x2)+1", "ctn(x2)-ctn(x1)"},
    {"ctg of X1+X2+X3", Function::Ctg, "3", "X1+X2+X3",
     "ctn(x1)ctn(x2)ctn(x3)-ctn(x3)-ctn(x2)-ctn(x1)",
     "ctn(x2)ctn(x3)+ctn(x1)ctn(x3)+ctn(x1)ctn(x2)-1"},
    {"count text with a trailing letter is read as its digits", Function::Tg, "2a", "X1-X2",
     "tn(x1)-tn(x2)", "1+tn(x1)tn(x2)"},
};

TEST(RunCommand, GivesTheStoredTextsOfEachCommand) {
    for (const CommandCase& c : kCommands) {
        SCOPED_TRACE(c.shows);
        const std::optional<telm::ShownFormula> r =
            telm::runCommand(c.function, c.countText, c.relation);
        // Has to be an ASSERT: the lines below read through r, which is undefined when it holds no
        // value.
        ASSERT_TRUE(r.has_value());
        EXPECT_EQ(r->first, c.first);
        EXPECT_EQ(r->second, c.second);
        EXPECT_EQ(r->isFraction(), c.function == Function::Tg || c.function == Function::Ctg);
    }
}

TEST(RunCommand, RejectsWhatTheRelationCheckRejects) {
    struct Case {
        const char* shows;
        std::string_view countText;
        std::string_view relation;
    };
    const Case kCases[] = {
        {"count does not match the relation", "2", "X1+X2+X3"},
        {"empty count text", "", "X1"},
        {"count twelve with nine arguments", "12", "X1+X2+X3+X4+X5+X6+X7+X8+X9"},
        {"argument numbers out of order", "2", "X2+X1"},
    };
    for (const Case& c : kCases) {
        // A refusal depends on the count and the relation alone, so it has to come out the same
        // for the four functions.
        for (const Function f : {Function::Sin, Function::Cos, Function::Tg, Function::Ctg}) {
            SCOPED_TRACE(std::string(c.shows) + ", function " +
                         std::to_string(static_cast<int>(f)));
            EXPECT_FALSE(telm::runCommand(f, c.countText, c.relation).has_value());
        }
    }
}

// The plain commands against the model, for the default relation of every count.
TEST(RunCommand, SinAndCosGiveTheNormalisedSumForEveryCount) {
    for (int n = 1; n <= 9; ++n) {
        const std::string relation = telm::defaultRelation(n);
        SCOPED_TRACE(relation);
        const std::optional<telm::ShownFormula> sin =
            telm::runCommand(Function::Sin, std::to_string(n), relation);
        const std::optional<telm::ShownFormula> cos =
            telm::runCommand(Function::Cos, std::to_string(n), relation);
        ASSERT_TRUE(sin && cos);
        EXPECT_EQ(sin->first, telm::check::modelNormalisedSum(true, relation));
        EXPECT_EQ(cos->first, telm::check::modelNormalisedSum(false, relation));
        // The step called directly, with the count as a number, has to give the same text as the
        // whole command.
        EXPECT_EQ(telm::normalisedSum(telm::Function::Sin, relation, n), sin->first);
    }
}

}  // namespace
