// The written forms of a derivation and its numeric check: the two worked
// derivations against their golden files, the notation of single
// expressions, agreement with the formats of the shown formula, and every
// step of every relation of 1 to 9 arguments against the mathematics.

#include "formats/derivation_formats.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/derivation.h"
#include "engine/pipeline.h"
#include "formats/check.h"
#include "formats/evaluation.h"
#include "formats/formula_formats.h"
#include "relations.h"

namespace telm {
namespace {

// Bound on the relative difference of a derivation's steps, not an absolute one. The tests with a
// deliberately wrong step demand more than 1e-3, six orders above it, so rounding and a real
// mistake stay well apart.
constexpr double kTolerance = 1e-9;

// Reads in binary mode so that line endings reach the comparison unchanged. A file that cannot be
// opened gives an empty text and no error, so a caller has to test for emptiness itself.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The division's reason names the divisor from the first argument to the
// last: in full up to four arguments, from five the first two, "…" and the
// last; in the step's data and in every format.
TEST(DerivationFormats, TheDivisorRunsFromTheFirstArgumentToTheLast) {
    // Strings rather than characters, since each subscript takes several bytes in UTF-8. The one
    // for argument k stands at k-1.
    const std::string kSubscripts[] = {"₁", "₂", "₃", "₄", "₅", "₆", "₇", "₈", "₉"};
    for (const Function function : {Function::Tg, Function::Ctg}) {
        // tg is sine over cosine and is divided by a product of cosines; ctg is cosine over sine
        // and is divided by a product of sines.
        const Function factor = function == Function::Tg ? Function::Cos : Function::Sin;
        const std::string name = function == Function::Tg ? "cos" : "sin";
        for (int count = 2; count <= 9; ++count) {
            std::string relation = "X1";
            // Even arguments get a plus and odd ones a minus, so count 4 gives X1+X2-X3+X4 and
            // both signs occur from three arguments on.
            for (int k = 2; k <= count; ++k) relation += (k % 2 ? "-X" : "+X") + std::to_string(k);
            SCOPED_TRACE(name + " " + relation);
            const auto derivation = deriveCommand(function, std::to_string(count), relation);
            ASSERT_TRUE(derivation);
            // Points into the steps of the derivation, which must therefore stay alive and
            // unchanged below. The loop does not stop at the first hit, so that a second division
            // is noticed, whichever of the two kinds it has.
            const DerivationStep* dividing = nullptr;
            for (const DerivationStep& step : derivation->steps) {
                if (step.kind == StepKind::DividingTerms ||
                    step.kind == StepKind::DividingByProduct) {
                    EXPECT_EQ(dividing, nullptr) << "a second division";
                    dividing = &step;
                }
            }
            ASSERT_NE(dividing, nullptr);
            // The extra parentheses are needed: the preprocessor does not treat braces as
            // grouping, so the comma inside them would split the macro's arguments.
            EXPECT_EQ(dividing->reason.divisor, (Divisor{factor, count}));
            std::string unicode;
            std::string text;
            std::string latex;
            for (int k = 1; k <= count; ++k) {
                // From five arguments on, the middle ones are left out. For count 6 the loop
                // writes k = 1, 2 and 6 and skips 3, 4 and 5; for count 4 the condition is never
                // true and all four are written.
                if (count > 4 && k > 2 && k < count) continue;
                const bool afterEllipsis = count > 4 && k == count;
                // The ellipsis takes the place of the space between factors. For tg and count 6
                // the three texts become cos x₁ cos x₂…cos x₆, then cos(X1)cos(X2)…cos(X6), and in
                // LaTeX the same product with \ldots and a space before the last cosine.
                unicode += afterEllipsis ? "…" : k > 1 ? " " : "";
                unicode += name + " x" + kSubscripts[k - 1];
                text +=
                    std::string(afterEllipsis ? "…" : "") + name + "(X" + std::to_string(k) + ")";
                latex += std::string(afterEllipsis ? "\\ldots " : "") + "\\" + name + " x_{" +
                         std::to_string(k) + "}";
            }
            // The word before the product pins where it starts, so a divisor that begins with a
            // later argument does not match. How many arguments it covers is pinned by the
            // comparison of the divisor above.
            EXPECT_NE(reasonUnicode(*derivation, *dividing).find("на " + unicode),
                      std::string::npos)
                << reasonUnicode(*derivation, *dividing);
            EXPECT_NE(reasonText(*derivation, *dividing).find("на " + text), std::string::npos)
                << reasonText(*derivation, *dividing);
            // LaTeX is searched in the whole derivation, not in the reason alone; the opening
            // dollar sign ties the product to the start of a formula inside the Russian text.
            EXPECT_NE(derivationLatex(*derivation).find("на $" + latex), std::string::npos);
        }
    }
}

TEST(DerivationFormats, WorkedDerivationsMatchTheirGoldenFiles) {
    // The route has a default so that a row may leave it out; rows that name the tangent route are
    // compared with golden files of their own.
    struct Case {
        Function function;
        std::string_view name;
        std::string_view countText;
        std::string_view relation;
        Route route = Route::SineCosine;
    };
    const Case kCases[] = {
        {Function::Sin, "sin", "3", "X1+X2-X3"},
        {Function::Cos, "cos", "2", "X1-X2"},
        {Function::Tg, "tg", "2", "X1+X2"},
        {Function::Tg, "tg", "2", "X1+X2", Route::Tangent},
        {Function::Tg, "tg", "3", "X1+X2+X3"},
        {Function::Tg, "tg", "3", "X1+X2+X3", Route::Tangent},
        {Function::Ctg, "ctg", "3", "X1-X2+X3"},
    };
    for (const Case& c : kCases) {
        // The name is built from function, relation and route: tg of X1+X2 by the tangent route
        // reads steps-tg-X1+X2.tangent.text.txt and its unicode and latex siblings. A new row
        // needs all three files under this pattern.
        const std::string base = std::string(TELM_CLI_GOLDEN_DIR) + "/steps-" +
                                 std::string(c.name) + "-" + std::string(c.relation) +
                                 (c.route == Route::Tangent ? ".tangent" : "");
        SCOPED_TRACE(base);
        const auto derivation = deriveCommand(c.function, c.countText, c.relation, c.route);
        ASSERT_TRUE(derivation);
        const std::string text = readFile(base + ".text.txt");
        // A missing golden file reads as an empty text, so this stops the test here with a clear
        // cause before the long comparisons.
        ASSERT_FALSE(text.empty());
        EXPECT_EQ(derivationText(*derivation), text);
        EXPECT_EQ(derivationUnicode(*derivation), readFile(base + ".unicode.txt"));
        EXPECT_EQ(derivationLatex(*derivation), readFile(base + ".latex.txt"));
    }
}

TEST(DerivationFormats, TextLinesOfTheSineOfThreeArguments) {
    const auto derivation = deriveCommand(Function::Sin, "3", "X1+X2-X3");
    ASSERT_TRUE(derivation);
    // The six lines are steps 0 to 5, and the test of wrong steps further down addresses them by
    // these indices. In the last one the minus before the bracket turns -sin(X1)sin(X2)sin(X3)
    // into a plus term. Two spaces part an expression from its bracketed reason.
    EXPECT_EQ(
        derivationText(*derivation),
        "sin(X1+X2-X3)\n"
        "= sin((X1+X2)-X3)  [сочетательный закон: группировка слева направо]\n"
        "= sin(X1+X2)cos(X3)-cos(X1+X2)sin(X3)  "
        "[формула синуса разности: sin(A-B) = sin(A)cos(B)-cos(A)sin(B), где A = X1+X2, B = X3]\n"
        "= (sin(X1)cos(X2)+cos(X1)sin(X2))cos(X3)-(cos(X1)cos(X2)-sin(X1)sin(X2))sin(X3)  "
        "[формулы синуса и косинуса суммы: sin(A+B) = sin(A)cos(B)+cos(A)sin(B); "
        "cos(A+B) = cos(A)cos(B)-sin(A)sin(B), где A = X1, B = X2]\n"
        "= (sin(X1)cos(X2)cos(X3)+cos(X1)sin(X2)cos(X3))"
        "-(cos(X1)cos(X2)sin(X3)-sin(X1)sin(X2)sin(X3))  "
        "[распределительный закон: умножение каждой скобки на её множитель]\n"
        "= sin(X1)cos(X2)cos(X3)+cos(X1)sin(X2)cos(X3)-cos(X1)cos(X2)sin(X3)"
        "+sin(X1)sin(X2)sin(X3)  [раскрытие скобок: минус перед скобкой меняет знаки "
        "слагаемых]\n");
}

// Declared ahead because the next test uses it before its definition further down.
std::vector<std::string> linesOf(const std::string& text);

TEST(DerivationFormats, ConditionsFollowTheReasonInsideItsBrackets) {
    const auto derivation = deriveCommand(Function::Tg, "2", "X1+X2");
    ASSERT_TRUE(derivation);
    const std::vector<std::string> lines = linesOf(derivationText(*derivation));
    // Guards the index below: a derivation that came out too short must end the test rather than
    // read past the vector.
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[1], "= (sin(X1+X2))/(cos(X1+X2))  [определение тангенса; при cos(X1+X2) ≠ 0]");
    const std::vector<std::string> unicode = linesOf(derivationUnicode(*derivation));
    ASSERT_GE(unicode.size(), 4u);
    // Just the tail is compared, since the point is that the conditions come last, after the
    // reason and before the closing bracket. The full wording of reasons is covered by the next
    // test.
    EXPECT_TRUE(unicode[3].ends_with("; при cos x₁ ≠ 0, cos x₂ ≠ 0]")) << unicode[3];
}

// Each reason names the rule it uses, the formula by its function and by
// sum or difference; the one-argument quotient is not restated as itself.
TEST(DerivationFormats, ReasonsNameTheRuleTheyUse) {
    const struct {
        Function function;
        std::string_view relation;
        Route route;
        std::string_view line;  // a line of the Unicode derivation, whole
    } cases[] = {
        {Function::Sin, "X1+X2-X3", Route::SineCosine,
         "= sin((x₁ + x₂) − x₃)  [сочетательный закон: группировка слева направо]"},
        {Function::Cos, "X1-X2", Route::SineCosine,
         "= cos x₁ cos x₂ + sin x₁ sin x₂  [формула косинуса разности: cos(A − B) = cos A cos B + "
         "sin A sin B, где A = x₁, B = x₂]"},
        {Function::Tg, "X1+X2", Route::SineCosine,
         "= (tg x₁ + tg x₂) / (1 − tg x₁ tg x₂)  [сокращение дробей; определение тангенса: sin x / "
         "cos x = tg x]"},
        {Function::Tg, "X1+X2", Route::SineCosine,
         "= sin(x₁ + x₂) / cos(x₁ + x₂)  [определение тангенса; при cos(x₁ + x₂) ≠ 0]"},
        {Function::Tg, "X1-X2", Route::Tangent,
         "= (tg x₁ − tg x₂) / (1 + tg x₁ tg x₂)  [формула тангенса разности: tg(A − B) = (tg A − "
         "tg B) / (1 + tg A tg B), где A = x₁, B = x₂; при cos x₁ ≠ 0, cos x₂ ≠ 0, cos(x₁ − x₂) ≠ "
         "0]"},
        {Function::Ctg, "X1+X2", Route::Tangent,
         "= (ctg x₁ ctg x₂ − 1) / (ctg x₁ + ctg x₂)  [формула котангенса суммы: ctg(A + B) = (ctg "
         "A ctg B − 1) / (ctg A + ctg B), где A = x₁, B = x₂; при sin x₁ ≠ 0, sin x₂ ≠ 0, sin(x₁ "
         "+ x₂) ≠ 0]"},
        {Function::Ctg, "X1", Route::SineCosine, "ctg x₁  [при sin x₁ ≠ 0]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.line));
        // A relation of n one-digit arguments has 3n - 1 characters, two for X1 and three for each
        // further one, so the count is (size + 1) / 3. X1 gives 3 / 3 = 1 and X1+X2-X3 gives 9 / 3
        // = 3. The single character holds for counts up to 9.
        const std::string count(1, static_cast<char>('0' + (c.relation.size() + 1) / 3));
        const auto derivation = deriveCommand(c.function, count, c.relation, c.route);
        ASSERT_TRUE(derivation);
        const std::string unicode = derivationUnicode(*derivation);
        // The added line break makes the match run to the end of the line, so a reason followed by
        // an extra condition or other text fails.
        EXPECT_NE(unicode.find(std::string(c.line) + "\n"), std::string::npos) << unicode;
    }
    // The one-argument quotient: the statement and its condition, one line.
    const auto one = deriveCommand(Function::Tg, "1", "X1");
    ASSERT_TRUE(one);
    EXPECT_EQ(derivationUnicode(*one), "tg x₁  [при cos x₁ ≠ 0]\n");
    // A row that continues the derivation would begin with this alignment mark and equals sign, so
    // its absence shows that the statement stands alone.
    EXPECT_EQ(derivationLatex(*one).find("&= "), std::string::npos) << derivationLatex(*one);
}

// LaTeX sets fractions with \\frac, a fraction too wide for the column as
// \\frac{P}{Q} with P and Q written out, never a rule for a bar; a fragment
// names the functions \\operatorname (\\mathop beyond KaTeX's limit) and
// sets reasons as small \\text rows; a document names them \\tg and sets
// reasons as \\intertext.
TEST(DerivationFormats, LatexFractionsAndReasons) {
    // Each case lists fragments that must occur and fragments that must not. Both lists are
    // needed, because a form with the right pieces could still mix in the notation meant for the
    // other kind of output.
    const struct {
        Function function;
        std::string_view relation;
        Route route;
        bool document;
        std::vector<std::string_view> present;
        std::vector<std::string_view> absent;
    } cases[] = {
        {Function::Tg,
         "X1+X2",
         Route::Tangent,
         false,
         {"\\frac{\\operatorname{tg} x_{1}+\\operatorname{tg} x_{2}}{1-",
          "\\text{\\small формула тангенса"},
         {"\\rule", "\\intertext", "\\tg "}},
        {Function::Tg,
         "X1+X2",
         Route::Tangent,
         true,
         {"\\frac{\\tg x_{1}+\\tg x_{2}}{1-\\tg x_{1}\\tg x_{2}}",
          "\\intertext{\\small формула тангенса суммы: $\\tg(A+B)=",
          "\\providecommand{\\tg}{\\operatorname{tg}}"},
         {"\\rule", "\\operatorname{tg} x", "\\kern11pt"}},
        {Function::Tg,
         "X1+X2-X3+X4",
         Route::SineCosine,
         false,
         {"P &= ", "Q &= ", "&= \\frac{P}{Q},\\quad\\text{где}"},
         {"\\rule"}},
        {Function::Tg,
         "X1+X2+X3+X4+X5+X6+X7",
         Route::SineCosine,
         false,
         {"\\mathop{\\mathrm{tg}}"},
         {"\\operatorname", "\\rule"}},
        {Function::Ctg,
         "X1-X2+X3-X4+X5",
         Route::Tangent,
         true,
         {"\\ctg x_{5}", "\\frac{P}{Q}"},
         {"\\operatorname{ctg} x", "\\rule", "\\mathop"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.relation) + (c.document ? " document" : " fragment"));
        const std::string count(1, static_cast<char>('0' + (c.relation.size() + 1) / 3));
        const auto derivation = deriveCommand(c.function, count, c.relation, c.route);
        ASSERT_TRUE(derivation);
        const std::string latex =
            c.document ? derivationDocument(*derivation, true) : derivationLatex(*derivation);
        for (const std::string_view text : c.present) {
            EXPECT_NE(latex.find(text), std::string::npos) << text;
        }
        // For documents the forbidden pattern is \operatorname{tg} followed by x, not the bare
        // name: the preamble's \providecommand contains \operatorname{tg} itself and must not
        // count as a use in a formula.
        for (const std::string_view text : c.absent) {
            EXPECT_EQ(latex.find(text), std::string::npos) << text;
        }
    }
}

// The domain gathered once: what the identity needs, in argument order and
// then the relation; the stronger conditions of a route's steps named apart.
TEST(DerivationFormats, DomainIsGatheredOnce) {
    // One line is expected when the identity's own conditions are enough, and a second when steps
    // on the way need more. For tg of X1+X2+X3 by the tangent route, tg(x₁ + x₂) appears on the
    // way, so cos(x₁ + x₂) ≠ 0 is demanded although the result does not need it.
    const struct {
        Function function;
        std::string_view relation;
        Route route;
        std::vector<std::string> lines;
    } cases[] = {
        {Function::Sin,
         "X1+X2-X3",
         Route::SineCosine,
         {"Тождество верно при любых значениях аргументов."}},
        {Function::Tg,
         "X1+X2",
         Route::SineCosine,
         {"Тождество верно при cos x₁ ≠ 0, cos x₂ ≠ 0, cos(x₁ + x₂) ≠ 0."}},
        {Function::Ctg,
         "X1-X2",
         Route::Tangent,
         {"Тождество верно при sin x₁ ≠ 0, sin x₂ ≠ 0, sin(x₁ − x₂) ≠ 0."}},
        {Function::Tg,
         "X1+X2+X3",
         Route::Tangent,
         {"Тождество верно при cos x₁ ≠ 0, cos x₂ ≠ 0, cos x₃ ≠ 0, cos(x₁ + x₂ + x₃) ≠ 0.",
          "Промежуточные шаги требуют ещё cos(x₁ + x₂) ≠ 0, 1 − tg x₁ tg x₂ ≠ 0; это сильнее, "
          "чем нужно: тождество верно и там, где эти условия нарушены, если обе его части "
          "определены."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.relation));
        const std::string count(1, static_cast<char>('0' + (c.relation.size() + 1) / 3));
        const auto derivation = deriveCommand(c.function, count, c.relation, c.route);
        ASSERT_TRUE(derivation);
        const std::vector<std::vector<ReasonPiece>> domain = domainPieces(*derivation);
        // The sizes must agree before the loop indexes the expected lines with the domain's index.
        ASSERT_EQ(domain.size(), c.lines.size());
        for (std::size_t i = 0; i < domain.size(); ++i) {
            EXPECT_EQ(piecesUnicode(domain[i]), c.lines[i]);
        }
        // The document ends with the domain and the answer.
        const std::string document = derivationDocument(*derivation, true);
        // This beginning is shared by the conditional sentence and by the one saying that any
        // argument values will do, so one search serves the sine case as well.
        EXPECT_NE(document.find("\\intertext{Тождество верно при "), std::string::npos);
        EXPECT_NE(document.find("\\intertext{\\textbf{Ответ:}}"), std::string::npos);
    }
}

TEST(DerivationFormats, NotationOfSingleExpressions) {
    // An expression is a first text, a second one that stays empty unless the layout is a
    // fraction, and the layout. The other three fields are what each notation must make of it.
    struct Case {
        StepExpression expression;
        std::string_view text;
        std::string_view unicode;
        std::string_view latex;
    };
    // Unicode and LaTeX drop the parentheses around a single argument and keep them around a sum,
    // while the plain text keeps the engine's spelling, tn and ctn included. In Unicode a whole
    // fraction has spaces around its slash, but a fraction inside a longer expression has none.
    const Case kCases[] = {
        {{"sin(X1+X2-X3)", "", telm::FormulaLayout::Plain},
         "sin(X1+X2-X3)",
         "sin(x₁ + x₂ − x₃)",
         "\\sin(x_{1}+x_{2}-x_{3})"},
        {{"tg(X1)", "", telm::FormulaLayout::Plain}, "tg(X1)", "tg x₁", "\\operatorname{tg} x_{1}"},
        {{"ctg(X1-X2)", "", telm::FormulaLayout::Plain},
         "ctg(X1-X2)",
         "ctg(x₁ − x₂)",
         "\\operatorname{ctg}(x_{1}-x_{2})"},
        {{"(sin(X1)cos(X2)+cos(X1)sin(X2))cos(X3)-cos(X1+X2)sin(X3)", "",
          telm::FormulaLayout::Plain},
         "(sin(X1)cos(X2)+cos(X1)sin(X2))cos(X3)-cos(X1+X2)sin(X3)",
         "(sin x₁ cos x₂ + cos x₁ sin x₂) cos x₃ − cos(x₁ + x₂) sin x₃",
         "(\\sin x_{1}\\cos x_{2}+\\cos x_{1}\\sin x_{2})\\cos x_{3}-\\cos(x_{1}+x_{2})\\sin "
         "x_{3}"},
        {{"tn(x1)+tn(x2)", "1-tn(x1)tn(x2)", telm::FormulaLayout::Fraction},
         "(tn(x1)+tn(x2))/(1-tn(x1)tn(x2))",
         "(tg x₁ + tg x₂) / (1 − tg x₁ tg x₂)",
         "\\frac{\\operatorname{tg} x_{1}+\\operatorname{tg} "
         "x_{2}}{1-\\operatorname{tg} "
         "x_{1}\\operatorname{tg} x_{2}}"},
        {{"sin((X1+X2)-X3)", "", telm::FormulaLayout::Plain},
         "sin((X1+X2)-X3)",
         "sin((x₁ + x₂) − x₃)",
         "\\sin((x_{1}+x_{2})-x_{3})"},
        {{"1-(tn(x1)+tn(x2))/(1-tn(x1)tn(x2))tn(x3)", "", telm::FormulaLayout::Plain},
         "1-(tn(x1)+tn(x2))/(1-tn(x1)tn(x2))tn(x3)",
         "1 − (tg x₁ + tg x₂)/(1 − tg x₁ tg x₂) tg x₃",
         "1-\\frac{\\operatorname{tg} x_{1}+\\operatorname{tg} "
         "x_{2}}{1-\\operatorname{tg} "
         "x_{1}\\operatorname{tg} x_{2}}\\operatorname{tg} x_{3}"},
        {{"(X1+X2)-X3", "", telm::FormulaLayout::Plain},
         "(X1+X2)-X3",
         "(x₁ + x₂) − x₃",
         "(x_{1}+x_{2})-x_{3}"},
        {{"cos(X1)cos(X2)…cos(X9)", "", telm::FormulaLayout::Plain},
         "cos(X1)cos(X2)…cos(X9)",
         "cos x₁ cos x₂…cos x₉",
         "\\cos x_{1}\\cos x_{2}\\ldots \\cos x_{9}"},
        {{"ctn(x1)ctn(x2)-1", "", telm::FormulaLayout::Plain},
         "ctn(x1)ctn(x2)-1",
         "ctg x₁ ctg x₂ − 1",
         "\\operatorname{ctg} x_{1}\\operatorname{ctg} x_{2}-1"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.text));
        EXPECT_EQ(stepExpressionText(c.expression), c.text);
        EXPECT_EQ(stepExpressionUnicode(c.expression), c.unicode);
        EXPECT_EQ(stepExpressionLatex(c.expression), c.latex);
    }
}

TEST(DerivationEvaluation, ValuesOfNestedTexts) {
    // The angle of Xd stands at index d. The values differ in size and have mixed signs, so a
    // swapped argument or a lost sign shows up in the result.
    const ArgumentAngles angles = {0.05, 0.3, -1.1, 2.0, -2.6, 0.9, -0.4, 1.3, -1.9, 2.8};
    const auto s = [&](int d) { return std::sin(angles[d]); };
    const auto c = [&](int d) { return std::cos(angles[d]); };
    struct Case {
        const char* text;
        double value;
    };
    // The row with the leading minus fixes its reach: it negates the whole product, so the value
    // is -(cos X1 - sin X2) sin X3 + 1. The redundant triple parentheses must leave the sine
    // unchanged.
    const Case kCases[] = {
        {"sin(X1+X2-X3)", std::sin(angles[1] + angles[2] - angles[3])},
        {"cos(X4)", c(4)},
        {"tg(X1+X2)", std::tan(angles[1] + angles[2])},
        {"ctg(X1-X2)", 1 / std::tan(angles[1] - angles[2])},
        {"tg(X5)", std::tan(angles[5])},
        {"(sin(X1)cos(X2)+cos(X1)sin(X2))cos(X3)", (s(1) * c(2) + c(1) * s(2)) * c(3)},
        {"((sin(X1)))", s(1)},
        {"-(cos(X1)-sin(X2))sin(X3)+1", -(c(1) - s(2)) * s(3) + 1},
        {"tn(x1)+ctn(x2)", std::tan(angles[1]) + 1 / std::tan(angles[2])},
        {"cos(X1+X2)sin(X3)", std::cos(angles[1] + angles[2]) * s(3)},
    };
    for (const Case& k : kCases) {
        SCOPED_TRACE(k.text);
        const auto value = evaluateExpression(k.text, angles);
        ASSERT_TRUE(value);
        // For values around 1 this leaves some 45 units of double rounding, which is enough for
        // the few operations here and far too little to hide a wrong sign or argument.
        EXPECT_NEAR(static_cast<double>(*value), k.value, 1e-14);
    }
    // Each text breaks one rule of the reader: empty or unbalanced groups, a sign with nothing
    // after it, an unknown letter, a sum inside tn, a number other than 1, a slash or a space. The
    // reader must refuse the whole text, not return the value of a readable beginning.
    const char* kRefused[] = {
        "",
        "(",
        "()",
        "(sin(X1)",
        "sin(X1))",
        "sin(X1+)",
        "sin(+X1",
        "sin(X1+Y2)",
        "tn(x1+x2)",
        "tg(X1",
        "sin(X1)+",
        "2",
        "sin(X1)/cos(X1)",
        "sin(X1) cos(X2)",
    };
    for (const char* text : kRefused) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(evaluateExpression(text, angles));
    }
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    // A line break at the end of the text adds no empty line, so two terminated lines give two
    // entries and an empty text gives none. The comparison with the number of steps relies on
    // this; empty lines in the middle are kept.
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The last line in each notation is the shown formula as formula_formats.h
// writes it, and every text line keeps the form the line readers rely on.
void checkFormats(const Derivation& derivation, const ShownFormula& shown,
                  std::string_view countText) {
    // The layout is set anew here: a fraction gets the one that belongs to the argument count,
    // anything else is plain.
    const ShownFormula formula{
        shown.first, shown.second,
        shown.isFraction() ? fractionLayout(countText) : FormulaLayout::Plain};
    const StepExpression& last = derivation.steps.back().expression;
    EXPECT_EQ(stepExpressionText(last), plainText(formula));
    const std::string unicode = unicodeText(formula);
    const std::size_t lineBreak = unicode.find('\n');
    // The shown formula may put numerator and denominator on two lines, while a step has to stay
    // on one. P, a line break and Q are therefore expected as (P) / (Q).
    EXPECT_EQ(stepExpressionUnicode(last), lineBreak == std::string::npos
                                               ? unicode
                                               : "(" + unicode.substr(0, lineBreak) + ") / (" +
                                                     unicode.substr(lineBreak + 1) + ")");
    // The same formula, its tangents named alike in both.
    const auto named = [](std::string latex) {
        // The names carry their closing brace, so \operatorname{tg} becomes \mathop{\mathrm{tg}}.
        // The search for tg cannot hit ctg, because the opening brace must come directly before
        // the name. After a replacement it resumes behind the inserted text.
        for (const char* name : {"tg}", "ctg}"}) {
            const std::string from = std::string("\\operatorname{") + name;
            const std::string to = std::string("\\mathop{\\mathrm{") + name + "}";
            for (std::size_t at = latex.find(from); at != std::string::npos;
                 at = latex.find(from, at + to.size())) {
                latex.replace(at, from.size(), to);
            }
        }
        return latex;
    };
    EXPECT_EQ(named(stepExpressionLatex(last)), named(latexText(formula)));

    const std::vector<std::string> lines = linesOf(derivationText(derivation));
    // A failed assertion leaves just this helper, not the test that called it, so the caller has
    // to look for a fatal failure itself. The check also keeps the index into the steps below in
    // range.
    ASSERT_EQ(lines.size(), derivation.steps.size());
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::string expression = stepExpressionText(derivation.steps[i].expression);
        std::string reason = piecesText(reasonPieces(derivation, derivation.steps[i]));
        const std::string conditions = piecesText(conditionPieces(derivation.steps[i]));
        if (!conditions.empty()) reason += "; " + conditions;
        EXPECT_EQ(lines[i], "= " + expression + "  [" + reason + "]");
        // With neither an opening bracket nor a double space inside the expression, the first
        // double space in a line marks where the reason begins, and a reader can split there
        // without parsing the formula.
        EXPECT_EQ(expression.find('['), std::string::npos);
        EXPECT_EQ(expression.find("  "), std::string::npos);
    }
    const std::string rows = derivationLatex(derivation);
    EXPECT_TRUE(rows.starts_with("\\begin{align*}\n"));
    EXPECT_TRUE(rows.ends_with("\n\\end{align*}\n"));
    // A row holds a bounded part of a long formula, so that TeX can set it.
    for (const std::string& row : linesOf(rows)) EXPECT_LT(row.size(), 1000u);
}

TEST(DerivationCheck, EveryStepOfEveryRelationEqualsTheFunction) {
    for (int n = 1; n <= 9; ++n) {
        const std::string countText = std::to_string(n);
        // One bit for each of the n - 1 signs: a single relation for n = 1, 256 for n = 9 and 511
        // in all. With one route for sine and cosine and two for the quotients, each relation is
        // derived six times.
        for (unsigned signs = 0; signs < (1u << (n - 1)); ++signs) {
            const std::string relation = relationOf(n, signs);
            for (Function f : {Function::Sin, Function::Cos, Function::Tg, Function::Ctg}) {
                for (Route route : {Route::SineCosine, Route::Tangent}) {
                    if (route == Route::Tangent && (f == Function::Sin || f == Function::Cos))
                        continue;
                    SCOPED_TRACE(countText + " " + relation + " function " +
                                 std::to_string(static_cast<int>(f)) +
                                 (route == Route::Tangent ? " tangent" : " sincos"));
                    const auto derivation = deriveCommand(f, countText, relation, route);
                    ASSERT_TRUE(derivation);
                    // The number 1000n + signs differs from relation to relation because signs
                    // stays below 256: n = 3 with signs 2 gives 3002, n = 9 with signs 255 gives
                    // 9255. A failing relation can thus be repeated with the same arguments.
                    const DerivationCheckReport report =
                        checkDerivation(*derivation, relation, 1000u * n + signs, 3);
                    // Makes sure that all three requested samples were counted; a small difference
                    // would prove nothing if it rested on fewer.
                    EXPECT_EQ(report.samples, 3);
                    EXPECT_LT(report.largestRelativeDifference, kTolerance)
                        << "worst step " << report.worstStep;
                    // The command takes no route, so both routes of a quotient are held to the
                    // same final formula.
                    const auto shown = runCommand(f, countText, relation);
                    ASSERT_TRUE(shown);
                    checkFormats(*derivation, *shown, countText);
                    // Ends the run after an assertion failed inside the helper, which by itself
                    // would let the loops go on. Failed expectations do not stop it.
                    if (HasFatalFailure()) return;
                }
            }
        }
    }
}

TEST(DerivationCheck, AWrongStepIsFoundAndNamed) {
    // The first field serves as the trace label. The others give the step to damage, the text put
    // in place of its first expression, and whether that text is beyond reading.
    struct Case {
        const char* shows;
        std::size_t step;
        std::string numerator;
        bool unreadable;
    };
    // The damaged steps range from the statement at 0 to the last line at 5. In step 2 the minus
    // of the difference formula becomes a plus; in step 5 the final sin(X3) becomes sin(X2).
    const Case kCases[] = {
        {"a sign flipped in a level", 2, "sin(X1+X2)cos(X3)+cos(X1+X2)sin(X3)", false},
        {"a grouping of another relation", 1, "sin((X1+X2)+X3)", false},
        {"a factor of another argument", 5,
         "sin(X1)cos(X2)cos(X3)+cos(X1)sin(X2)cos(X3)-cos(X1)cos(X2)sin(X3)+sin(X1)sin(X2)sin(X2)",
         false},
        {"the statement of another relation", 0, "sin(X1+X2+X3)", false},
        {"an unreadable line", 3, "((sin(X1)cos(X2)", true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.shows);
        auto derivation = deriveCommand(Function::Sin, "3", "X1+X2-X3");
        ASSERT_TRUE(derivation);
        ASSERT_LT(c.step, derivation->steps.size());
        derivation->steps[c.step].expression.first = c.numerator;
        // The relation is passed apart from the derivation, which is what lets a wrong statement
        // in step 0 be found: the check does not take its reference from the damaged text.
        const DerivationCheckReport report = checkDerivation(*derivation, "X1+X2-X3", 7, 8);
        EXPECT_EQ(report.worstStep, c.step);
        if (c.unreadable) {
            // A step that cannot be read counts as infinitely far off, so it outranks a numeric
            // difference in the search for the worst step instead of being skipped.
            EXPECT_TRUE(std::isinf(report.largestRelativeDifference));
        } else {
            EXPECT_GT(report.largestRelativeDifference, 1e-3);
        }
    }
}

TEST(DerivationCheck, AWrongDenominatorIsFound) {
    auto derivation = deriveCommand(Function::Tg, "2", "X1+X2");
    ASSERT_TRUE(derivation);
    // The correct denominator is 1-tn(x1)tn(x2). With just its sign changed and the numerator left
    // right, the test fails unless the check evaluates the second text of a fraction too.
    derivation->steps.back().expression.second = "1+tn(x1)tn(x2)";
    const DerivationCheckReport report = checkDerivation(*derivation, "X1+X2", 3, 8);
    EXPECT_EQ(report.worstStep, derivation->steps.size() - 1);
    EXPECT_GT(report.largestRelativeDifference, 1e-3);
}

}  // namespace
}  // namespace telm
