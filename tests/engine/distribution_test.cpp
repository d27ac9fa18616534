/*
 * Checks the in-place rewriting that multiplies bracketed groups by the factor behind them and
 * drops the enclosing pair. A table pairs input texts with expected outputs, and one test runs
 * through it, handing a fresh string to telm::uproshenie and comparing what is left in it. The
 * comparison is of text, not of mathematical value, so the order of terms and factors is part of
 * what is expected.
 */
#include "engine/distribution.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

struct DistributionCase {
    const char* shows;
    std::string_view input;
    std::string_view output;
};

// A minus before a group flips the signs inside: -(cos(X1)cos(X2)-sin(X1)sin(X2))sin(X3) becomes
// -cos(X1)cos(X2)sin(X3)+sin(X1)sin(X2)sin(X3). Factor order is fixed as well: a row expecting
// cos(X4)cos(X3) fails on cos(X3)cos(X4), although the products are equal.
const DistributionCase kDistributions[] = {
    {"sin of one argument has no group", "sin(X1)", "sin(X1)"},
    {"cos of one argument has no group", "cos(X1)", "cos(X1)"},
    {"sin of X1+X2 loses only its enclosing pair", "(sin(X1)cos(X2)+cos(X1)sin(X2))",
     "sin(X1)cos(X2)+cos(X1)sin(X2)"},
    {"sin of X1-X2 loses only its enclosing pair", "(sin(X1)cos(X2)-cos(X1)sin(X2))",
     "sin(X1)cos(X2)-cos(X1)sin(X2)"},
    {"cos of X1+X2 loses only its enclosing pair", "(cos(X1)cos(X2)-sin(X1)sin(X2))",
     "cos(X1)cos(X2)-sin(X1)sin(X2)"},
    {"cos of X1-X2 loses only its enclosing pair", "(cos(X1)cos(X2)+sin(X1)sin(X2))",
     "cos(X1)cos(X2)+sin(X1)sin(X2)"},
    {"sin of X1+X2-X3 inverts the group after a minus",
     "((sin(X1)cos(X2)+cos(X1)sin(X2))cos(X3)-(cos(X1)cos(X2)-sin(X1)sin(X2))sin(X3))",
     "sin(X1)cos(X2)cos(X3)+cos(X1)sin(X2)cos(X3)-cos(X1)cos(X2)sin(X3)+sin(X1)sin(X2)sin(X3)"},
    {"cos of X1+X2+X3+X4 leaves half the terms with their last two factors reversed",
     "(((cos(X1)cos(X2)-sin(X1)sin(X2))cos(X3)-(sin(X1)cos(X2)+cos(X1)sin(X2))sin(X3))cos(X4)-(("
     "sin(X1)cos(X2)+cos(X1)sin(X2))cos(X3)+(cos(X1)cos(X2)-sin(X1)sin(X2))sin(X3))sin(X4))",
     "cos(X1)cos(X2)cos(X4)cos(X3)-sin(X1)sin(X2)cos(X3)cos(X4)-sin(X1)cos(X2)cos(X4)sin(X3)-cos("
     "X1)sin(X2)sin(X3)cos(X4)-sin(X1)cos(X2)sin(X4)cos(X3)-cos(X1)sin(X2)cos(X3)sin(X4)-cos(X1)"
     "cos(X2)sin(X4)sin(X3)+sin(X1)sin(X2)sin(X3)sin(X4)"},
    {"a group after a minus inverts only the signs on its own level",
     "sin(X1)-((sin(X1)cos(X2)+cos(X1)sin(X2))cos(X3)+(cos(X1)cos(X2)-sin(X1)sin(X2))sin(X3))sin("
     "X4)",
     "sin(X1)-sin(X1)cos(X2)sin(X4)cos(X3)-cos(X1)sin(X2)cos(X3)sin(X4)-cos(X1)cos(X2)sin(X4)sin("
     "X3)+sin(X1)sin(X2)sin(X3)sin(X4)"},
    {"a group after a minus at the start of the text takes the minus", "-(sin(X1)-cos(X1))sin(X2)",
     "-sin(X1)sin(X2)+cos(X1)sin(X2)"},
    {"a group after a plus keeps its signs", "cos(X3)+(sin(X1)-cos(X1))sin(X2)",
     "cos(X3)+sin(X1)sin(X2)-cos(X1)sin(X2)"},
    // Texts the expansion never produces are rewritten up to the first group
    // that cannot be and left as they then stand.
    {"empty text", "", ""},
    {"group without its partner", "(sin(X1)+cos(X2)", "(sin(X1)+cos(X2)"},
    {"group followed by a sign instead of a factor", "(sin(X1)+cos(X2))+sin(X3)",
     "(sin(X1)+cos(X2))+sin(X3)"},
    {"group followed by a cut-off factor", "(sin(X1)+cos(X2))sin(X3", "(sin(X1)+cos(X2))sin(X3"},
    {"second group stops after the first is distributed",
     "(sin(X1)+cos(X1))cos(X2)-(sin(X1))tan(X2)", "sin(X1)cos(X2)+cos(X1)cos(X2)-(sin(X1))tan(X2)"},
    {"parenthesis at the very end is a group of its own", "sin(X1)(", "sin(X1)("},
    {"enclosing pair of any content is removed", "(a+b)", "a+b"},
};

TEST(Uproshenie, MultipliesOutEveryGroup) {
    for (const DistributionCase& c : kDistributions) {
        // The description labels a failure, since all rows share the one EXPECT below.
        SCOPED_TRACE(c.shows);
        // The function rewrites its argument, so it gets an owned copy; the table holds read-only
        // views of literals.
        std::string text(c.input);
        telm::uproshenie(text);
        EXPECT_EQ(text, c.output);
    }
}

}  // namespace
