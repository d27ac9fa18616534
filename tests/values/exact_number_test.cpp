// The exact numbers: arithmetic in the field with √2 and √3, the textbook
// writing of a number, and the refusal of results beyond 64 bits.

#include "values/exact_number.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>

#include "values/exact_table.h"
#include "values/working_formats.h"

namespace telm {
namespace {

// Checks exact arithmetic from the bottom up: rationals, then numbers with rational parts on 1,
// √2, √3 and √6, then their writing, then the table of functions at steps of 15°. The operations
// return an optional that is empty for a zero divisor or a result that does not fit, so a test
// dereferences a result only where it must exist. number() builds values from four integer
// coefficients over one denominator and dereferences at once, so its arguments have to be
// representable.
ExactNumber number(std::int64_t one, std::int64_t root2, std::int64_t root3, std::int64_t root6,
                   std::int64_t denominator) {
    return *fromIntegerForm({{one, root2, root3, root6}, denominator});
}

TEST(Rational, StaysInLowestTermsWithAPositiveDenominator) {
    EXPECT_EQ(*Rational::make(6, -4), *Rational::make(-3, 2));
    // The sign moves to the numerator: 6/−4 becomes −3/2, with denominator 2. With one form for
    // each value, equality can compare the parts.
    EXPECT_EQ(Rational::make(6, -4)->denominator(), 2);
    EXPECT_EQ(*add(*Rational::make(1, 6), *Rational::make(1, 3)), *Rational::make(1, 2));
    EXPECT_EQ(*multiply(*Rational::make(2, 3), *Rational::make(9, 4)), *Rational::make(3, 2));
    EXPECT_FALSE(Rational::make(1, 0));
    EXPECT_FALSE(divide(Rational(1), Rational(0)));
}

TEST(Rational, RefusesWhatDoesNotFit) {
    const std::int64_t big = std::numeric_limits<std::int64_t>::max();
    EXPECT_FALSE(add(Rational(big), Rational(1)));
    // big is 2^63 − 1, so big / 2 + 1 is 2^62, and twice that is 2^63, one more than the type
    // holds.
    EXPECT_FALSE(multiply(Rational(big / 2 + 1), Rational(2)));
    // The smallest 64-bit integer is refused even over 1: its negation, 2^63, has no 64-bit form.
    EXPECT_FALSE(Rational::make(std::numeric_limits<std::int64_t>::min(), 1));
    // Denominators that share no factor multiply out beyond 64 bits.
    EXPECT_FALSE(add(*Rational::make(1, 4294967311), *Rational::make(1, 4294967291)));
    // Cross-reduction keeps what does fit.
    EXPECT_EQ(*multiply(*Rational::make(big, 3), *Rational::make(3, big)), Rational(1));
}

TEST(ExactNumber, MultipliesTheRootsByTheirRules) {
    const ExactNumber root2 = ExactNumber::term(Surd::Root2, Rational(1));
    const ExactNumber root3 = ExactNumber::term(Surd::Root3, Rational(1));
    const ExactNumber root6 = ExactNumber::term(Surd::Root6, Rational(1));
    EXPECT_EQ(*multiply(root2, root2), ExactNumber(2));
    EXPECT_EQ(*multiply(root2, root3), root6);
    // √3 · √6 = √18 = 3√2: the square factor 9 leaves the root as the coefficient 3.
    EXPECT_EQ(*multiply(root3, root6), ExactNumber::term(Surd::Root2, Rational(3)));
    EXPECT_EQ(*multiply(root6, root6), ExactNumber(6));
    // (√6 + √2)(√6 − √2) = 4.
    EXPECT_EQ(*multiply(number(0, 1, 0, 1, 1), number(0, -1, 0, 1, 1)), ExactNumber(4));
}

TEST(ExactNumber, DividesByAnyNumberButZero) {
    struct Case {
        const char* name;
        ExactNumber divisor;
    };
    // The divisors range from one root to all four parts. For 1 + √2 + √3 one conjugate is not
    // enough: times 1 + √2 − √3 it gives (1 + √2)² − 3 = 2√2, which still holds a root.
    const Case cases[] = {
        {"3 + √3", number(3, 0, 1, 0, 1)},
        {"√6 − √2", number(0, -1, 0, 1, 1)},
        {"1 + √2 + √3", number(1, 1, 1, 0, 1)},
        {"2 − √2 + 3√3 − √6, over 7", number(2, -1, 3, -1, 7)},
    };
    const ExactNumber dividend = number(5, 1, -2, 3, 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto quotient = divide(dividend, c.divisor);
        ASSERT_TRUE(quotient);
        EXPECT_EQ(*multiply(*quotient, c.divisor), dividend);
        EXPECT_NEAR(static_cast<double>(quotient->toDouble()),
                    static_cast<double>(dividend.toDouble() / c.divisor.toDouble()), 1e-12);
    }
    EXPECT_FALSE(divide(dividend, ExactNumber(0)));
}

TEST(ExactNumber, RefusesAProductBeyond64Bits) {
    ExactNumber x = number(3, 1, 0, 0, 1);  // 3 + √2
    bool refused = false;
    // Each round squares x: 3 + √2, 11 + 6√2, 193 + 132√2. The coefficients roughly double in
    // length each time, so 64 bits run out within a few rounds; the bound of 100 only keeps the
    // loop finite if no refusal comes.
    for (int i = 0; i < 100 && !refused; ++i) {
        const auto next = multiply(x, x);
        refused = !next;
        if (next) {
            // Still exact while it fits: its value is the square of the last.
            EXPECT_NEAR(static_cast<double>(next->toDouble() / (x.toDouble() * x.toDouble())), 1.0,
                        1e-9);
            x = *next;
        }
    }
    EXPECT_TRUE(refused);
}

TEST(NumberText, WritesOneFractionAsATextbookDoes) {
    struct Case {
        ExactNumber value;
        const char* unicode;
        const char* text;
        const char* latex;
    };
    // With unlike signs the positive term leads, as in √2 − √6. When both are negative over a
    // denominator the minus goes before the fraction, but without a denominator it stays on the
    // terms: −2 − √3. The last row shows reduction: (4 + 2√3)/2 is written 2 + √3.
    const Case cases[] = {
        {number(0, 1, 0, 1, 4), "(√6 + √2)/4", "(sqrt(6)+sqrt(2))/4",
         "\\frac{\\sqrt{6}+\\sqrt{2}}{4}"},
        {number(0, -1, 0, -1, 4), "−(√6 + √2)/4", "-(sqrt(6)+sqrt(2))/4",
         "-\\frac{\\sqrt{6}+\\sqrt{2}}{4}"},
        {number(0, 1, 0, -1, 4), "(√2 − √6)/4", "(sqrt(2)-sqrt(6))/4",
         "\\frac{\\sqrt{2}-\\sqrt{6}}{4}"},
        {number(2, 0, -1, 0, 1), "2 − √3", "2-sqrt(3)", "2-\\sqrt{3}"},
        {number(-2, 0, -1, 0, 1), "−2 − √3", "-2-sqrt(3)", "-2-\\sqrt{3}"},
        {number(0, 0, 2, 0, 3), "2√3/3", "2*sqrt(3)/3", "\\frac{2\\sqrt{3}}{3}"},
        {number(0, -1, 0, 0, 2), "−√2/2", "-sqrt(2)/2", "-\\frac{\\sqrt{2}}{2}"},
        {number(-1, 0, 0, 0, 2), "−1/2", "-1/2", "-\\frac{1}{2}"},
        {number(0, 0, 0, 0, 1), "0", "0", "0"},
        {number(4, 0, 2, 0, 2), "2 + √3", "2+sqrt(3)", "2+\\sqrt{3}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unicode);
        EXPECT_EQ(numberText(c.value, ValueNotation::Unicode), c.unicode);
        EXPECT_EQ(numberText(c.value, ValueNotation::Text), c.text);
        EXPECT_EQ(numberText(c.value, ValueNotation::Latex), c.latex);
    }
}

TEST(ExactTable, AgreesWithTheLibraryRoundTheCircle) {
    // From −720° to 720°, so the table is also asked for negative steps and for more than one
    // turn.
    for (std::int64_t k = -48; k <= 48; ++k) {
        SCOPED_TRACE(k * 15);
        const double x = static_cast<double>(k) * std::numbers::pi / 12;
        EXPECT_NEAR(static_cast<double>(exactSin(k).toDouble()), std::sin(static_cast<double>(x)),
                    1e-12);
        EXPECT_NEAR(static_cast<double>(exactCos(k).toDouble()), std::cos(static_cast<double>(x)),
                    1e-12);
        const auto tan = exactTan(k);
        // The tangent is missing where the cosine is zero. % keeps the sign of k, so both
        // remainders are needed: k = 18 (270°) gives 6, k = −6 gives −6.
        EXPECT_EQ(tan.has_value(), k % 12 != 6 && k % 12 != -6);
        const auto cot = exactCot(k);
        EXPECT_EQ(cot.has_value(), k % 12 != 0);
    }
    EXPECT_EQ(numberText(*exactTan(1), ValueNotation::Unicode), "2 − √3");
    EXPECT_EQ(numberText(*exactTan(2), ValueNotation::Unicode), "√3/3");
}

}  // namespace
}  // namespace telm
