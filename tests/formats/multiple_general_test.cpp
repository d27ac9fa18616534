// Multiple angles and the general formula: the textbook forms worked by
// hand, every K and form checked step by step at random angles, and the
// general formula multiplied out against the program's result for every
// relation of 1 to 9 arguments and every function of both families.

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <random>
#include <string>

#include "engine/general_formula.h"
#include "engine/multiple_angle.h"
#include "engine/pipeline.h"
#include "formats/general_formats.h"
#include "formats/multiple_formats.h"
#include "relations.h"

namespace telm {
namespace {

struct Textbook {
    Function function;
    int k;
    MultipleForm form;
    const char* unicode;  // the numerator and the denominator on two lines
};

// Every line ends with a line break, so a sum has one and a fraction two. A row can be checked at
// an easy angle: the one for cos 4x gives 8/16 - 8/4 + 1 = -1/2 at 60 degrees, which is cos 240°.
// tg 2x stands here in two forms, since the form decides the text.
constexpr Textbook kTextbook[] = {
    {Function::Sin, 2, MultipleForm::SineCosine, "2 sin x cos x\n"},
    {Function::Cos, 2, MultipleForm::SineCosine, "cos² x − sin² x\n"},
    {Function::Cos, 2, MultipleForm::Chebyshev, "2 cos² x − 1\n"},
    {Function::Sin, 3, MultipleForm::SineCosine, "3 sin x cos² x − sin³ x\n"},
    {Function::Sin, 3, MultipleForm::Chebyshev, "3 sin x − 4 sin³ x\n"},
    {Function::Cos, 3, MultipleForm::Chebyshev, "4 cos³ x − 3 cos x\n"},
    {Function::Sin, 4, MultipleForm::Chebyshev, "8 sin x cos³ x − 4 sin x cos x\n"},
    {Function::Cos, 4, MultipleForm::Chebyshev, "8 cos⁴ x − 8 cos² x + 1\n"},
    {Function::Sin, 5, MultipleForm::Chebyshev, "5 sin x − 20 sin³ x + 16 sin⁵ x\n"},
    {Function::Cos, 5, MultipleForm::Chebyshev, "16 cos⁵ x − 20 cos³ x + 5 cos x\n"},
    {Function::Tg, 2, MultipleForm::Tangent, "2 tg x\n1 − tg² x\n"},
    {Function::Tg, 3, MultipleForm::Tangent, "3 tg x − tg³ x\n1 − 3 tg² x\n"},
    {Function::Ctg, 2, MultipleForm::Tangent, "ctg² x − 1\n2 ctg x\n"},
    {Function::Ctg, 3, MultipleForm::Tangent, "ctg³ x − 3 ctg x\n3 ctg² x − 1\n"},
    {Function::Tg, 2, MultipleForm::SineCosine, "2 sin x cos x\ncos² x − sin² x\n"},
};

TEST(MultipleAngle, TextbookForms) {
    for (const Textbook& t : kTextbook) {
        const std::optional<MultipleAngle> angle = multipleAngle(t.function, t.k, t.form);
        ASSERT_TRUE(angle.has_value());
        EXPECT_EQ(multipleResultText(*angle, Notation::Unicode), t.unicode)
            << functionName(t.function) << " " << t.k << "x";
    }
    const std::optional<MultipleAngle> sin3 =
        multipleAngle(Function::Sin, 3, MultipleForm::Chebyshev);
    // The table holds this same function, K and form, so a refusal would already have ended the
    // test at the ASSERT in the loop. The two notations differ in where the power goes: behind the
    // argument in plain text, before it in LaTeX.
    EXPECT_EQ(multipleResultText(*sin3, Notation::Text), "3sin(x)-4sin(x)^3\n");
    EXPECT_EQ(multipleResultText(*sin3, Notation::Latex), "3\\sin x-4\\sin^{3} x\n");
}

TEST(MultipleAngle, RefusesWhatItHasNot) {
    // Each line breaks one condition: K too small, K too large, the Chebyshev form for tg, the
    // tangent form for cos, and a hyperbolic function with a K and form that sin accepts.
    EXPECT_FALSE(multipleAngle(Function::Sin, 1, MultipleForm::SineCosine));
    EXPECT_FALSE(multipleAngle(Function::Sin, 10, MultipleForm::SineCosine));
    EXPECT_FALSE(multipleAngle(Function::Tg, 3, MultipleForm::Chebyshev));
    EXPECT_FALSE(multipleAngle(Function::Cos, 3, MultipleForm::Tangent));
    EXPECT_FALSE(multipleAngle(Function::Sh, 3, MultipleForm::SineCosine));
}

// The value to compare with, from the standard library. Whatever is not sin, cos or tg is taken as
// ctg, so a hyperbolic function must not be passed.
double direct(Function f, double kx) {
    switch (f) {
        case Function::Sin:
            return std::sin(kx);
        case Function::Cos:
            return std::cos(kx);
        case Function::Tg:
            return std::tan(kx);
        default:
            break;
    }
    return 1 / std::tan(kx);
}

// Every K, function and form: each step's text has the value of f(Kx), the
// last step is the result, the Chebyshev forms hold the one function they
// promise, and the steps name the theorem and collect like terms.
TEST(MultipleAngle, EveryStepHasTheValueAndTheLastIsTheResult) {
    std::mt19937 rng(34);
    std::uniform_real_distribution<double> angle(-3.1, 3.1);
    for (const Function f : {Function::Sin, Function::Cos, Function::Tg, Function::Ctg}) {
        for (const MultipleForm form :
             {MultipleForm::SineCosine, MultipleForm::Chebyshev, MultipleForm::Tangent}) {
            // Leaves out the pairs that have no such form; the ASSERT below would report them as
            // failures.
            if (!formFits(f, form)) continue;
            for (int k = kMinMultiple; k <= kMaxMultiple; ++k) {
                SCOPED_TRACE(std::string(functionName(f)) + " " + std::to_string(k) + "x");
                const std::optional<MultipleAngle> m = multipleAngle(f, k, form);
                ASSERT_TRUE(m.has_value());
                const std::string top = powerSumText(m->first, f, form);
                // Both parts of a fraction stand in parentheses, as in the steps, because the last
                // step is compared with this as a string.
                const std::string result =
                    m->isFraction() ? "(" + top + ")/(" + powerSumText(m->second, f, form) + ")"
                                    : top;
                EXPECT_EQ(m->steps.back().expression, result);
                // A fraction in sines and cosines ends when the finished sums are put into the
                // quotient; the other results end by collecting like terms.
                EXPECT_EQ(m->steps.back().kind, m->isFraction() && form != MultipleForm::Tangent
                                                    ? MultipleStepKind::Substituting
                                                    : MultipleStepKind::CollectingTerms);
                for (int sample = 0; sample < 4; ++sample) {
                    double x = angle(rng);
                    // Draws again while x or Kx is close to a zero of sin or cos, where ctg or tg
                    // has a pole. With both at least 0.05 in size a tangent stays below 20, so
                    // rounding is not blown up beyond the tolerance.
                    while (std::abs(std::sin(k * x)) < 0.05 || std::abs(std::cos(k * x)) < 0.05 ||
                           std::abs(std::sin(x)) < 0.05 || std::abs(std::cos(x)) < 0.05) {
                        x = angle(rng);
                    }
                    const double expected = direct(f, k * x);
                    for (const MultipleStep& step : m->steps) {
                        const std::optional<double> value = multipleTextValue(step.expression, x);
                        ASSERT_TRUE(value.has_value()) << step.expression;
                        EXPECT_NEAR(*value, expected, 1e-9 * std::max(1.0, std::abs(expected)))
                            << step.expression;
                    }
                }
                if (form == MultipleForm::Chebyshev) {
                    // Only an odd multiple of sin is a polynomial in sin x alone, so its text must
                    // not contain cos. An even one keeps a single factor sin x, as in 8 sin x cos³
                    // x − 4 sin x cos x; there, and for cos, it is a power of sin that must be
                    // absent.
                    const bool sineOnly = f == Function::Sin && k % 2 == 1;
                    EXPECT_EQ(result.find(sineOnly ? "cos" : "sin(x)^"), std::string::npos)
                        << result;
                }
            }
        }
    }
}

TEST(MultipleAngle, StepsReadAsTheTextbookDoes) {
    const std::optional<MultipleAngle> m = multipleAngle(Function::Sin, 3, MultipleForm::Chebyshev);
    // The Chebyshev form is reached through the sine and cosine form: terms are collected to 3 sin
    // x cos² x − sin³ x, then cos² x is replaced, and a second collection turns −3 and −1 into −4.
    // The statement alone has no reason in brackets.
    EXPECT_EQ(multipleStepsText(*m, Notation::Unicode),
              "sin 3x\n"
              "= sin(2x + x)  [3x = 2x + x]\n"
              "= sin 2x cos x + cos 2x sin x  [формула синуса суммы: sin(A + B) = sin A cos B + "
              "cos A sin B, где A = 2x, B = x]\n"
              "= (2 sin x cos x) cos x + (cos² x − sin² x) sin x  [подстановка выведенных ранее "
              "выражений для sin 2x и cos 2x]\n"
              "= 2 sin x cos² x + sin x cos² x − sin³ x  [раскрытие скобок]\n"
              "= 3 sin x cos² x − sin³ x  [приведение подобных слагаемых]\n"
              "= 3 sin x (1 − sin² x) − sin³ x  [cos² x = 1 − sin² x]\n"
              "= 3 sin x − 3 sin³ x − sin³ x  [раскрытие скобок]\n"
              "= 3 sin x − 4 sin³ x  [приведение подобных слагаемых; при нечётном кратном sin 3x "
              "как многочлен от sin x (форма Чебышёва)]\n");
}

constexpr Function kAll[] = {Function::Sin, Function::Cos, Function::Tg, Function::Ctg,
                             Function::Sh,  Function::Ch,  Function::Th, Function::Cth};

TEST(GeneralFormula, EqualsTheResultForEveryRelation) {
    for (int n = 1; n <= 9; ++n) {
        // There are 2^(n-1) masks for n arguments, 511 over all n, and each is tried with eight
        // functions, which makes 4088 formulas.
        for (unsigned signs = 0; signs < (1u << (n - 1)); ++signs) {
            const std::string relation = relationOf(n, signs);
            for (const Function f : kAll) {
                ShownFormula result = *runCommand(f, std::to_string(n), relation);
                const ShownFormula general = generalExpansion(f, relation, n);
                // The layout is made equal first, so that the comparison turns on the terms and
                // not on how the formulas are set.
                result.layout = general.layout;
                EXPECT_TRUE(sameTerms(general, result)) << functionName(f) << " " << relation;
                // Regrouping keeps every term.
                EXPECT_TRUE(sameTerms(symmetricOrder(f, result), result));
            }
        }
    }
}

// A result with one sign turned, or one term left out, is not the formula.
TEST(GeneralFormula, ADifferentResultIsNotTheFormula) {
    const ShownFormula general = generalExpansion(Function::Tg, "X1+X2-X3", 3);
    ShownFormula wrong = general;
    // The numerator is tg x₁ + tg x₂ − tg x₃ + tg x₁ tg x₂ tg x₃, so there is a minus to turn.
    wrong.first[wrong.first.find('-')] = '+';
    EXPECT_FALSE(sameTerms(general, wrong));
    // Starts again from the intact formula, so that only one change is tested at a time; the
    // denominator then loses everything from its last plus on.
    wrong = general;
    wrong.second = wrong.second.substr(0, wrong.second.rfind('+'));
    EXPECT_FALSE(sameTerms(general, wrong));
    EXPECT_TRUE(generalFormulaText(Function::Tg, "X1+X2-X3", "3", Notation::Unicode).agrees);
}

TEST(GeneralFormula, SymmetricOrderGroupsByTheSums) {
    struct Case {
        Function f;
        const char* relation;
        const char* first;
        const char* second;
    };
    // Terms are grouped by their number of factors, rising for tg and th and falling for ctg.
    // Within a group the arguments rise, as in x1x2, x1x3, x2x3.
    constexpr Case kCases[] = {
        {Function::Tg, "X1+X2+X3+X4",
         "tn(x1)+tn(x2)+tn(x3)+tn(x4)-tn(x1)tn(x2)tn(x3)-tn(x1)tn(x2)tn(x4)-tn(x1)tn(x3)tn(x4)-tn("
         "x2)tn(x3)tn(x4)",
         "1-tn(x1)tn(x2)-tn(x1)tn(x3)-tn(x1)tn(x4)-tn(x2)tn(x3)-tn(x2)tn(x4)-tn(x3)tn(x4)+tn(x1)tn("
         "x2)tn(x3)tn(x4)"},
        {Function::Ctg, "X1+X2+X3", "ctn(x1)ctn(x2)ctn(x3)-ctn(x1)-ctn(x2)-ctn(x3)",
         "ctn(x1)ctn(x2)+ctn(x1)ctn(x3)+ctn(x2)ctn(x3)-1"},
        {Function::Th, "X1-X2", "th(x1)-th(x2)", "1-th(x1)th(x2)"},
    };
    for (const Case& c : kCases) {
        // The number of arguments comes from the length: each takes two characters and, except for
        // the last, a sign. X1+X2+X3 has 8, and (8 + 1) / 3 = 3. This needs single-digit numbers.
        const ShownFormula ordered = symmetricOrder(
            c.f,
            *runCommand(c.f, std::to_string((std::string(c.relation).size() + 1) / 3), c.relation));
        EXPECT_EQ(ordered.first, c.first) << c.relation;
        EXPECT_EQ(ordered.second, c.second) << c.relation;
    }
}

TEST(GeneralFormula, TextNamesTheSumsAndTheNegatedArguments) {
    const GeneralText text = generalFormulaText(Function::Tg, "X1+X2-X3", "3", Notation::Unicode);
    EXPECT_TRUE(text.agrees);
    EXPECT_NE(text.text.find("tg(x₁ + x₂ − x₃) = (e₁ − e₃) / (1 − e₂)\n"), std::string::npos);
    // The minus of X3 moves into t₃, so the formula above keeps the shape it has for a plain sum.
    EXPECT_NE(text.text.find("t₃ = −tg x₃"), std::string::npos);
    EXPECT_NE(text.text.find("e₂ = t₁t₂ + t₁t₃ + t₂t₃\n"), std::string::npos);
    // e₁ has three terms and e₃ one, which makes 4 above; the 1 and the three pairs of e₂ make 4
    // below.
    EXPECT_NE(text.text.find("в числителе 4, в знаменателе 4"), std::string::npos);
    const GeneralText nine =
        generalFormulaText(Function::Sin, "X1+X2+X3+X4+X5+X6+X7+X8+X9", "9", Notation::Unicode);
    EXPECT_TRUE(nine.agrees);
    EXPECT_NE(nine.text.find("σ₁ − σ₃ + σ₅ − σ₇ + σ₉"), std::string::npos);
    // The ways to choose 1, 3, 5, 7 or 9 arguments out of nine: 9 + 84 + 126 + 36 + 1 = 256.
    EXPECT_NE(nine.text.find("Слагаемых: 256"), std::string::npos);
    const GeneralText ch = generalFormulaText(Function::Ch, "X1+X2", "2", Notation::Unicode);
    // For ch the sums are added, where cos would take σ₂ with a minus.
    EXPECT_NE(ch.text.find("ch(x₁ + x₂) = σ₀ + σ₂\n"), std::string::npos);
}

}  // namespace
}  // namespace telm
