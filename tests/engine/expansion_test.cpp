/*
 * Pins down, character for character, how sin and cos of a sum are rewritten as text by the
 * addition theorems. Two tables drive it: one feeds the four single-step templates a head and a
 * last argument, the other feeds expandAddition a whole relation and includes inputs it hands back
 * unexpanded. A last test drops the exact text and compares only lengths, which makes nine
 * arguments practical to cover.
 */
#include "engine/expansion.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

using Template = std::string (*)(std::string_view, std::string_view);

// One call of a template: head is the argument text before the final sign, last the argument after
// it. The sign itself is not passed, since each template stands for one function and one sign.
struct TemplateCase {
    const char* shows;
    Template apply;
    std::string_view head;
    std::string_view last;
    // Starts inside the first call's parentheses: for sinusplus the caller's "sin(" must already
    // stand before "X1)cos(X2)+cos(X1)sin(X2)".
    std::string_view result;
};

const TemplateCase kTemplates[] = {
    {"sinusplus of X1 and X2", telm::sinusplus, "X1", "X2", "X1)cos(X2)+cos(X1)sin(X2)"},
    {"sinusminus of X1 and X2", telm::sinusminus, "X1", "X2", "X1)cos(X2)-cos(X1)sin(X2)"},
    {"cosinusplus of X1 and X2", telm::cosinusplus, "X1", "X2", "X1)cos(X2)-sin(X1)sin(X2)"},
    {"cosinusminus of X1 and X2", telm::cosinusminus, "X1", "X2", "X1)cos(X2)+sin(X1)sin(X2)"},
    {"sinusminus keeps a head of several arguments whole", telm::sinusminus, "X1+X2", "X3",
     "X1+X2)cos(X3)-cos(X1+X2)sin(X3)"},
    {"cosinusplus keeps a head of several arguments whole", telm::cosinusplus, "X1-X2+X3", "X4",
     "X1-X2+X3)cos(X4)-sin(X1-X2+X3)sin(X4)"},
};

TEST(AdditionTemplates, WriteTheTheoremWithoutTheLeadingFunctionName) {
    for (const TemplateCase& c : kTemplates) {
        SCOPED_TRACE(c.shows);
        EXPECT_EQ(c.apply(c.head, c.last), c.result);
    }
}

struct ExpansionCase {
    const char* shows;
    std::string_view function;
    std::string_view relation;
    std::string_view result;
};

// The last sign of a relation is split off first, so it ends up outermost. In sin of X1+X2-X3 the
// outer sign stays "-", and the inner cos(X1+X2) turns its "+" into "-", because cosine flips the
// sign and sine keeps it.
const ExpansionCase kExpansions[] = {
    {"sin of one argument stays as written", "sin", "X1", "sin(X1)"},
    {"cos of one argument stays as written", "cos", "X1", "cos(X1)"},
    {"sin of X1+X2", "sin", "X1+X2", "(sin(X1)cos(X2)+cos(X1)sin(X2))"},
    {"sin of X1-X2", "sin", "X1-X2", "(sin(X1)cos(X2)-cos(X1)sin(X2))"},
    {"cos of X1+X2", "cos", "X1+X2", "(cos(X1)cos(X2)-sin(X1)sin(X2))"},
    {"cos of X1-X2", "cos", "X1-X2", "(cos(X1)cos(X2)+sin(X1)sin(X2))"},
    {"sin of X1+X2-X3", "sin", "X1+X2-X3",
     "((sin(X1)cos(X2)+cos(X1)sin(X2))cos(X3)-(cos(X1)cos(X2)-sin(X1)sin(X2))sin(X3))"},
    {"cos of X1-X2+X3", "cos", "X1-X2+X3",
     "((cos(X1)cos(X2)+sin(X1)sin(X2))cos(X3)-(sin(X1)cos(X2)-cos(X1)sin(X2))sin(X3))"},
    {"cos of X1-X2-X3", "cos", "X1-X2-X3",
     "((cos(X1)cos(X2)+sin(X1)sin(X2))cos(X3)+(sin(X1)cos(X2)-cos(X1)sin(X2))sin(X3))"},
    {"sin of X1-X2+X3-X4", "sin", "X1-X2+X3-X4",
     "(((sin(X1)cos(X2)-cos(X1)sin(X2))cos(X3)+(cos(X1)cos(X2)+sin(X1)sin(X2))sin(X3))cos(X4)-(("
     "cos(X1)cos(X2)+sin(X1)sin(X2))cos(X3)-(sin(X1)cos(X2)-cos(X1)sin(X2))sin(X3))sin(X4))"},
    {"cos of X1+X2-X3-X4", "cos", "X1+X2-X3-X4",
     "(((cos(X1)cos(X2)-sin(X1)sin(X2))cos(X3)+(sin(X1)cos(X2)+cos(X1)sin(X2))sin(X3))cos(X4)+(("
     "sin(X1)cos(X2)+cos(X1)sin(X2))cos(X3)-(cos(X1)cos(X2)-sin(X1)sin(X2))sin(X3))sin(X4))"},
    // Texts the commands never expand come back as function(relation).
    {"a rejected relation is left unexpanded", "sin", "X1+X3", "sin(X1+X3)"},
    {"a relation with a leading sign is left unexpanded", "cos", "-X1+X2", "cos(-X1+X2)"},
    {"an unknown function name is left unexpanded", "tan", "X1+X2", "tan(X1+X2)"},
    {"an empty relation is left unexpanded", "sin", "", "sin()"},
};

TEST(ExpandAddition, RewritesEveryFunctionOfASumByTheAdditionTheorems) {
    for (const ExpansionCase& c : kExpansions) {
        SCOPED_TRACE(c.shows);
        EXPECT_EQ(telm::expandAddition(c.function, c.relation), c.result);
    }
}

TEST(ExpandAddition, LengthDependsOnlyOnTheArgumentCount) {
    struct Case {
        const char* shows;
        std::string_view relation;
        // Each further argument doubles the text and adds 17 characters, starting from 7 for
        // "sin(X1)": 7, 31, 79, 175, 367 for five arguments, and 6127 for nine.
        std::size_t length;
    };
    const Case kCases[] = {
        {"nine arguments all plus", "X1+X2+X3+X4+X5+X6+X7+X8+X9", 6127},
        {"nine arguments all minus", "X1-X2-X3-X4-X5-X6-X7-X8-X9", 6127},
        {"nine arguments alternating", "X1+X2-X3+X4-X5+X6-X7+X8-X9", 6127},
        {"five arguments", "X1-X2-X3+X4+X5", 367},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.shows);
        // Sine and cosine share one expected length because their names are equally long and a
        // flipped sign is still one character.
        EXPECT_EQ(telm::expandAddition("sin", c.relation).size(), c.length);
        EXPECT_EQ(telm::expandAddition("cos", c.relation).size(), c.length);
    }
}

}  // namespace
