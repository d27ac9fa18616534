/*
 * Feeds sums of products of sin(Xn) and cos(Xn) to telm::uproshenieS and compares the text it
 * edits in place with the expected one. One table covers ordered, unordered and damaged terms and
 * counts that do not fit the text; a separate test takes a five-argument sum from the model. The
 * table is built at start-up from the string constants and withFirstTerm, so those constants have
 * to stay defined above it.
 */
#include "engine/ordering.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "normal_form.h"

namespace {

struct OrderingCase {
    const char* shows;
    int count;
    // Owned strings, because several rows are built from temporaries of withFirstTerm and substr,
    // and a view of them would dangle.
    std::string input;
    std::string output;
};

// The eight terms of cos of X1+X2+X3+X4 as the distribution leaves them.
const std::string kCos4Distributed =
    "cos(X1)cos(X2)cos(X4)cos(X3)-sin(X1)sin(X2)cos(X3)cos(X4)-sin(X1)cos(X2)cos(X4)sin(X3)-cos(X1)"
    "sin(X2)sin(X3)cos(X4)-sin(X1)cos(X2)sin(X4)cos(X3)-cos(X1)sin(X2)cos(X3)sin(X4)-cos(X1)cos(X2)"
    "sin(X4)sin(X3)+sin(X1)sin(X2)sin(X3)sin(X4)";
const std::string kCos4Ordered =
    "cos(X1)cos(X2)cos(X3)cos(X4)-sin(X1)sin(X2)cos(X3)cos(X4)-sin(X1)cos(X2)sin(X3)cos(X4)-cos(X1)"
    "sin(X2)sin(X3)cos(X4)-sin(X1)cos(X2)cos(X3)sin(X4)-cos(X1)sin(X2)cos(X3)sin(X4)-cos(X1)cos(X2)"
    "sin(X3)sin(X4)+sin(X1)sin(X2)sin(X3)sin(X4)";

const std::string kSin3 =
    "sin(X1)cos(X2)cos(X3)+cos(X1)sin(X2)cos(X3)-cos(X1)cos(X2)sin(X3)+sin(X1)sin(X2)sin(X3)";

// kCos4Ordered with its first term replaced.
std::string withFirstTerm(std::string_view term) {
    // The total length stays the same whatever the term's length. A term must therefore have
    // exactly 28 characters, four factors of seven: with 27 a stray parenthesis would remain, with
    // 29 the following sign would be overwritten.
    return std::string(term) + kCos4Ordered.substr(term.size());
}

// A text fits count four only with 8 terms of 28 characters and 7 signs, 8 * 29 - 1 = 231 in all.
// In the X2,X3,X4,X1 row, place 1 swaps with place 2, giving X3,X2,X4,X1, then place 3 swaps with
// place 4, giving X3,X2,X1,X4; place 1 is not visited again.
const OrderingCase kOrderings[] = {
    {"cos of X1+X2+X3+X4 gets every term in order", 4, kCos4Distributed, kCos4Ordered},
    {"one argument is left unchanged", 1, "sin(X1)", "sin(X1)"},
    {"two arguments arrive in order", 2, "cos(X1)cos(X2)+sin(X1)sin(X2)",
     "cos(X1)cos(X2)+sin(X1)sin(X2)"},
    {"three arguments arrive in order", 3, kSin3, kSin3},
    {"one pass is not a general sort: X2,X3,X4,X1 becomes X3,X2,X1,X4", 4,
     withFirstTerm("cos(X2)sin(X3)cos(X4)sin(X1)"), withFirstTerm("sin(X3)cos(X2)sin(X1)cos(X4)")},
    {"a reversed term is put in order", 4, withFirstTerm("sin(X4)cos(X3)sin(X2)cos(X1)"),
     withFirstTerm("cos(X1)sin(X2)cos(X3)sin(X4)")},
    {"a digit zero stays put while the rest is ordered", 4,
     withFirstTerm("cos(X1)cos(X0)cos(X4)cos(X3)"), withFirstTerm("cos(X1)cos(X0)cos(X3)cos(X4)")},
    {"a digit above the count stays put", 4, withFirstTerm("cos(X9)cos(X2)cos(X3)cos(X4)"),
     withFirstTerm("cos(X9)cos(X2)cos(X3)cos(X4)")},
    {"a letter in place of a digit stays put", 4, withFirstTerm("cos(X1)cos(Xa)cos(X4)cos(X3)"),
     withFirstTerm("cos(X1)cos(Xa)cos(X3)cos(X4)")},
    {"a factor with a bad digit moves only when another factor is exchanged with it", 4,
     withFirstTerm("cos(X1)cos(X2)cos(Xa)cos(X3)"), withFirstTerm("cos(X1)cos(X2)cos(X3)cos(Xa)")},
    {"text one character too long is left unchanged", 4, kCos4Distributed + "+",
     kCos4Distributed + "+"},
    {"text one character too short is left unchanged", 4,
     kCos4Distributed.substr(0, kCos4Distributed.size() - 1),
     kCos4Distributed.substr(0, kCos4Distributed.size() - 1)},
    {"a count that does not match the text leaves it unchanged", 3, kCos4Distributed,
     kCos4Distributed},
    {"count zero leaves the text unchanged", 0, kCos4Distributed, kCos4Distributed},
    {"negative count leaves the text unchanged", -5, kCos4Distributed, kCos4Distributed},
    {"count ten leaves the text unchanged", 10, kCos4Distributed, kCos4Distributed},
    {"empty text is left unchanged", 4, "", ""},
};

TEST(UproshenieS, PutsTheFactorsOfEveryTermInArgumentOrder) {
    for (const OrderingCase& c : kOrderings) {
        SCOPED_TRACE(c.shows);
        std::string text = c.input;
        telm::uproshenieS(text, c.count);
        EXPECT_EQ(text, c.output);
    }
}

// Five arguments: the first two terms of sin of X1+...+X5 as the distribution
// leaves them, and all sixteen terms in order afterwards.
TEST(UproshenieS, OrdersTheTermsOfFiveArguments) {
    const std::string relation = "X1+X2+X3+X4+X5";
    std::string text = telm::check::modelDistributedSum(true, relation);
    // Both terms have to start out of order, or the checks after the call would prove little. Each
    // takes 5 * 7 = 35 characters, so the sign sits at offset 35 and the second term begins at 36.
    ASSERT_EQ(text.substr(0, 35), "sin(X1)cos(X2)cos(X5)cos(X4)cos(X3)");
    ASSERT_EQ(text.substr(36, 35), "cos(X1)sin(X2)cos(X3)cos(X5)cos(X4)");
    telm::uproshenieS(text, 5);
    EXPECT_EQ(text.substr(0, 35), "sin(X1)cos(X2)cos(X3)cos(X4)cos(X5)");
    EXPECT_EQ(text.substr(36, 35), "cos(X1)sin(X2)cos(X3)cos(X4)cos(X5)");
    EXPECT_EQ(text, telm::check::modelNormalisedSum(true, relation));
}

}  // namespace
