// The plain, LaTeX and Unicode forms of result texts: a table of the engine's
// shapes written out by hand, every real result read back through an inverse
// of each notation, and arbitrary bytes that must give a well-formed result.

#include "formats/formula_formats.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/pipeline.h"
#include "engine/relation.h"

namespace telm {
namespace {

// Builds a formula with one part. The second part stays empty and the layout is Plain, so the
// table's rows can give just the text.
ShownFormula plain(std::string text) {
    return {std::move(text), {}, FormulaLayout::Plain};
}
// Builds a formula in which both parts are shown: "(a)/(b)" in plain text, \frac{a}{b} in LaTeX,
// and two lines in Unicode.
ShownFormula fraction(std::string numerator, std::string denominator) {
    return {std::move(numerator), std::move(denominator), FormulaLayout::Fraction};
}
// Keeps the denominator in the formula although no notation may print it. The rows built with this
// expect the numerator alone, so a denominator that leaks into the output fails them.
ShownFormula numeratorOnly(std::string numerator, std::string denominator) {
    return {std::move(numerator), std::move(denominator), FormulaLayout::NumeratorOnly};
}

// One row of the table: a formula and the exact text expected from each of the three notations.
// The name serves only to identify the row in a failure message.
struct Case {
    const char* name;
    ShownFormula formula;
    // The expected texts are std::string rather than C strings because one row contains a byte 0,
    // at which a C string would end.
    std::string plain;
    std::string latex;
    std::string unicode;
};

// Returns the same table on each call. It is a local static, built on the first call, so the
// reference stays valid for the whole test.
const std::vector<Case>& cases() {
    // Rows with a byte 0 must give their length in bytes, or the text would be cut there. For
    // "sin(X1)\0+" that is 7 + 1 + 1 = 9. Its LaTeX form takes 10 bytes for the factor, then the
    // zero and the sign, 12 in all. Its Unicode form also takes 12: 8 for "sin x₁", whose
    // subscript is three bytes long, 1 for the zero and 3 for the sign with its blanks.
    static const std::vector<Case> table = {
        {"sin of one argument", plain("sin(X1)"), "sin(X1)", "\\sin x_{1}", "sin x₁"},
        {"cos of one argument", plain("cos(X1)"), "cos(X1)", "\\cos x_{1}", "cos x₁"},
        {"sin of X1+X2", plain("sin(X1)cos(X2)+cos(X1)sin(X2)"), "sin(X1)cos(X2)+cos(X1)sin(X2)",
         "\\sin x_{1}\\cos x_{2}+\\cos x_{1}\\sin x_{2}", "sin x₁ cos x₂ + cos x₁ sin x₂"},
        {"sin of X1-X2", plain("sin(X1)cos(X2)-cos(X1)sin(X2)"), "sin(X1)cos(X2)-cos(X1)sin(X2)",
         "\\sin x_{1}\\cos x_{2}-\\cos x_{1}\\sin x_{2}", "sin x₁ cos x₂ − cos x₁ sin x₂"},
        {"cos of X1+X2", plain("cos(X1)cos(X2)-sin(X1)sin(X2)"), "cos(X1)cos(X2)-sin(X1)sin(X2)",
         "\\cos x_{1}\\cos x_{2}-\\sin x_{1}\\sin x_{2}", "cos x₁ cos x₂ − sin x₁ sin x₂"},
        {"cos of X1-X2", plain("cos(X1)cos(X2)+sin(X1)sin(X2)"), "cos(X1)cos(X2)+sin(X1)sin(X2)",
         "\\cos x_{1}\\cos x_{2}+\\sin x_{1}\\sin x_{2}", "cos x₁ cos x₂ + sin x₁ sin x₂"},
        {"sin of X1+X2-X3",
         plain("sin(X1)cos(X2)cos(X3)+cos(X1)sin(X2)cos(X3)-cos(X1)cos(X2)sin(X3)+"
               "sin(X1)sin(X2)sin(X3)"),
         "sin(X1)cos(X2)cos(X3)+cos(X1)sin(X2)cos(X3)-cos(X1)cos(X2)sin(X3)+sin(X1)sin(X2)sin(X3)",
         "\\sin x_{1}\\cos x_{2}\\cos x_{3}+\\cos x_{1}\\sin x_{2}\\cos x_{3}-"
         "\\cos x_{1}\\cos x_{2}\\sin x_{3}+\\sin x_{1}\\sin x_{2}\\sin x_{3}",
         "sin x₁ cos x₂ cos x₃ + cos x₁ sin x₂ cos x₃ − cos x₁ cos x₂ sin x₃ + sin x₁ sin x₂ sin "
         "x₃"},
        {"cos of X1+X2+X3",
         plain("cos(X1)cos(X2)cos(X3)-sin(X1)sin(X2)cos(X3)-sin(X1)cos(X2)sin(X3)-"
               "cos(X1)sin(X2)sin(X3)"),
         "cos(X1)cos(X2)cos(X3)-sin(X1)sin(X2)cos(X3)-sin(X1)cos(X2)sin(X3)-cos(X1)sin(X2)sin(X3)",
         "\\cos x_{1}\\cos x_{2}\\cos x_{3}-\\sin x_{1}\\sin x_{2}\\cos x_{3}-"
         "\\sin x_{1}\\cos x_{2}\\sin x_{3}-\\cos x_{1}\\sin x_{2}\\sin x_{3}",
         "cos x₁ cos x₂ cos x₃ − sin x₁ sin x₂ cos x₃ − sin x₁ cos x₂ sin x₃ − cos x₁ sin x₂ sin "
         "x₃"},
        {"tg of one argument", fraction("tn(x1)", "1"), "(tn(x1))/(1)",
         "\\frac{\\operatorname{tg} x_{1}}{1}", "tg x₁\n1"},
        {"tg of one argument, numerator only on show", numeratorOnly("tn(x1)", "1"), "tn(x1)",
         "\\operatorname{tg} x_{1}", "tg x₁"},
        {"tg of X1+X2", fraction("tn(x1)+tn(x2)", "1-tn(x1)tn(x2)"),
         "(tn(x1)+tn(x2))/(1-tn(x1)tn(x2))",
         "\\frac{\\operatorname{tg} x_{1}+\\operatorname{tg} x_{2}}"
         "{1-\\operatorname{tg} x_{1}\\operatorname{tg} x_{2}}",
         "tg x₁ + tg x₂\n1 − tg x₁ tg x₂"},
        {"tg of X1-X2", fraction("tn(x1)-tn(x2)", "1+tn(x1)tn(x2)"),
         "(tn(x1)-tn(x2))/(1+tn(x1)tn(x2))",
         "\\frac{\\operatorname{tg} x_{1}-\\operatorname{tg} x_{2}}"
         "{1+\\operatorname{tg} x_{1}\\operatorname{tg} x_{2}}",
         "tg x₁ − tg x₂\n1 + tg x₁ tg x₂"},
        {"tg of X1+X2+X3",
         fraction("tn(x1)+tn(x2)+tn(x3)-tn(x1)tn(x2)tn(x3)",
                  "1-tn(x1)tn(x2)-tn(x1)tn(x3)-tn(x2)tn(x3)"),
         "(tn(x1)+tn(x2)+tn(x3)-tn(x1)tn(x2)tn(x3))/(1-tn(x1)tn(x2)-tn(x1)tn(x3)-tn(x2)tn(x3))",
         "\\frac{\\operatorname{tg} x_{1}+\\operatorname{tg} x_{2}+\\operatorname{tg} x_{3}-"
         "\\operatorname{tg} x_{1}\\operatorname{tg} x_{2}\\operatorname{tg} x_{3}}"
         "{1-\\operatorname{tg} x_{1}\\operatorname{tg} x_{2}-\\operatorname{tg} x_{1}"
         "\\operatorname{tg} x_{3}-\\operatorname{tg} x_{2}\\operatorname{tg} x_{3}}",
         "tg x₁ + tg x₂ + tg x₃ − tg x₁ tg x₂ tg x₃\n1 − tg x₁ tg x₂ − tg x₁ tg x₃ − tg x₂ tg x₃"},
        {"ctg of one argument", fraction("ctn(x1)", "1"), "(ctn(x1))/(1)",
         "\\frac{\\operatorname{ctg} x_{1}}{1}", "ctg x₁\n1"},
        {"ctg of one argument, numerator only on show", numeratorOnly("ctn(x1)", "1"), "ctn(x1)",
         "\\operatorname{ctg} x_{1}", "ctg x₁"},
        {"ctg of X1+X2, a wholly cancelled term last",
         fraction("ctn(x1)ctn(x2)-1", "ctn(x2)+ctn(x1)"), "(ctn(x1)ctn(x2)-1)/(ctn(x2)+ctn(x1))",
         "\\frac{\\operatorname{ctg} x_{1}\\operatorname{ctg} x_{2}-1}"
         "{\\operatorname{ctg} x_{2}+\\operatorname{ctg} x_{1}}",
         "ctg x₁ ctg x₂ − 1\nctg x₂ + ctg x₁"},
        {"ctg of X1+X2+X3",
         fraction("ctn(x1)ctn(x2)ctn(x3)-ctn(x3)-ctn(x2)-ctn(x1)",
                  "ctn(x2)ctn(x3)+ctn(x1)ctn(x3)+ctn(x1)ctn(x2)-1"),
         "(ctn(x1)ctn(x2)ctn(x3)-ctn(x3)-ctn(x2)-ctn(x1))/"
         "(ctn(x2)ctn(x3)+ctn(x1)ctn(x3)+ctn(x1)ctn(x2)-1)",
         "\\frac{\\operatorname{ctg} x_{1}\\operatorname{ctg} x_{2}\\operatorname{ctg} x_{3}-"
         "\\operatorname{ctg} x_{3}-\\operatorname{ctg} x_{2}-\\operatorname{ctg} x_{1}}"
         "{\\operatorname{ctg} x_{2}\\operatorname{ctg} x_{3}+\\operatorname{ctg} x_{1}"
         "\\operatorname{ctg} x_{3}+\\operatorname{ctg} x_{1}\\operatorname{ctg} x_{2}-1}",
         "ctg x₁ ctg x₂ ctg x₃ − ctg x₃ − ctg x₂ − ctg x₁\n"
         "ctg x₂ ctg x₃ + ctg x₁ ctg x₃ + ctg x₁ ctg x₂ − 1"},
        {"a plain formula ignores a stale denominator",
         {"tn(x1)", "1", FormulaLayout::Plain},
         "tn(x1)",
         "\\operatorname{tg} x_{1}",
         "tg x₁"},
        {"a leading sign stands without blanks", plain("-1+tn(x1)"), "-1+tn(x1)",
         "-1+\\operatorname{tg} x_{1}", "−1 + tg x₁"},
        {"a sign after a sign or a copied blank gets no second blank", plain("1+-1 -1"), "1+-1 -1",
         "1+-1 -1", "1 + − 1 − 1"},
        {"every argument digit has its subscript", plain("sin(X0)cos(X9)tn(x5)"),
         "sin(X0)cos(X9)tn(x5)", "\\sin x_{0}\\cos x_{9}\\operatorname{tg} x_{5}",
         "sin x₀ cos x₉ tg x₅"},
        {"the empty text", plain(""), "", "", ""},
        {"an empty fraction", fraction("", ""), "()/()", "\\frac{}{}", "\n"},
        {"unknown characters are copied", plain("a*b=c 2"), "a*b=c 2", "a*b=c 2", "a*b=c 2"},
        {"incomplete or misspelt factors are copied as characters",
         plain("sin(X)cos(x1)tn(X2)ctn(x12)sin(X1"), "sin(X)cos(x1)tn(X2)ctn(x12)sin(X1",
         "sin(X)cos(x1)tn(X2)ctn(x12)sin(X1", "sin(X)cos(x1)tn(X2)ctn(x12)sin(X1"},
        {"a factor next to a copied character gets no blank", plain("sin(X1)?cos(X2)"),
         "sin(X1)?cos(X2)", "\\sin x_{1}?\\cos x_{2}", "sin x₁?cos x₂"},
        {"LaTeX's special characters print as themselves", plain("%#$&_{}\\^~"), "%#$&_{}\\^~",
         "\\%\\#\\$\\&\\_\\{\\}\\backslash{}\\text{\\textasciicircum}\\text{\\textasciitilde}",
         "%#$&_{}\\^~"},
        {"bytes beyond ASCII and control bytes are copied",
         plain(std::string("\xD0\xB0\x01\xFF\n", 5)), std::string("\xD0\xB0\x01\xFF\n", 5),
         std::string("\xD0\xB0\x01\xFF\n", 5), std::string("\xD0\xB0\x01\xFF\n", 5)},
        {"a byte 0 is copied", plain(std::string("sin(X1)\0+", 9)), std::string("sin(X1)\0+", 9),
         std::string("\\sin x_{1}\0+", 12), std::string("sin x₁\0 + ", 12)},
    };
    return table;
}

// The checks are EXPECT, not ASSERT, so one wrong notation does not hide the results of the others
// or of later rows.
TEST(FormulaFormats, TableOfTexts) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(plainText(c.formula), c.plain);
        EXPECT_EQ(latexText(c.formula), c.latex);
        EXPECT_EQ(unicodeText(c.formula), c.unicode);
    }
}

// Replaces every occurrence of each pair's first text by its second, left to
// right in one pass over the text.
std::string replaceAll(std::string_view text,
                       const std::vector<std::pair<std::string, std::string>>& pairs) {
    // Replacements go to a separate text that is never scanned again, so the output of one pair
    // cannot be taken for the input of another. If several pairs match at a position, the first in
    // the list wins.
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        bool replaced = false;
        for (const auto& [from, to] : pairs) {
            // A pair's first text must not be empty: it would match everywhere without moving i
            // forward, and the loop would not end.
            if (text.substr(i).starts_with(from)) {
                out += to;
                i += from.size();
                replaced = true;
                break;
            }
        }
        // A character that starts no pair is copied as it is. This lets the frame of a fraction,
        // such as "\frac{" or the line break, survive the reading back.
        if (!replaced) out += text[i++];
    }
    return out;
}

// Reads a LaTeX or Unicode line of an engine result back into the engine's
// own notation, for results whose factors are those of the engine.
std::string fromLatex(std::string_view latex) {
    // Six pairs for each digit, 54 in all. No first text is the beginning of another, so their
    // order does not matter. Argument 0 has no pair, as the relations tested here number their
    // arguments from 1.
    std::vector<std::pair<std::string, std::string>> pairs;
    for (char d = '1'; d <= '9'; ++d) {
        const std::string x = std::string(" x_{") + d + "}";
        // The engine writes a capital X in sin and cos but a small x in tn and ctn, and the
        // inverse has to restore that difference for the texts to compare equal.
        pairs.push_back({"\\sin" + x, std::string("sin(X") + d + ")"});
        pairs.push_back({"\\cos" + x, std::string("cos(X") + d + ")"});
        pairs.push_back({"\\operatorname{tg}" + x, std::string("tn(x") + d + ")"});
        pairs.push_back({"\\operatorname{ctg}" + x, std::string("ctn(x") + d + ")"});
        // Beyond 200 tangents the formula names them without a macro.
        pairs.push_back({"\\mathop{\\mathrm{tg}}" + x, std::string("tn(x") + d + ")"});
        pairs.push_back({"\\mathop{\\mathrm{ctg}}" + x, std::string("ctn(x") + d + ")"});
    }
    return replaceAll(latex, pairs);
}

std::string fromUnicode(std::string_view unicode) {
    // A sign is matched together with the blanks around it, so the factor after it is left without
    // a leading blank.
    std::vector<std::pair<std::string, std::string>> pairs = {{" + ", "+"}, {" − ", "-"}};
    for (char d = '1'; d <= '9'; ++d) {
        // U+2081 .. U+2089 in UTF-8.
        const std::string x = std::string(" x\xE2\x82") + static_cast<char>(0x80 + d - '0');
        // A factor that follows another has a blank before it, while the first one, or one after a
        // sign, has none. Both forms need a pair: in "sin x₁ cos x₂" the second pair of blanks and
        // letters, " cos x₂", is taken whole and gives "sin(X1)cos(X2)" with no blank between.
        for (const char* blank : {" ", ""}) {
            pairs.push_back({blank + ("sin" + x), std::string("sin(X") + d + ")"});
            pairs.push_back({blank + ("cos" + x), std::string("cos(X") + d + ")"});
            // The scan meets "ctg" at its "c" and takes it whole, so the "tg" inside it is not
            // read as a tangent.
            pairs.push_back({blank + ("ctg" + x), std::string("ctn(x") + d + ")"});
            pairs.push_back({blank + ("tg" + x), std::string("tn(x") + d + ")"});
        }
    }
    return replaceAll(unicode, pairs);
}

// Every notation keeps every factor, sign and "1" of every real result, in
// order: read back, it gives the engine's text again.
TEST(FormulaFormats, RealResultsReadBackToTheEngineTexts) {
    // Nine relations, from one argument up to nine, with equal and mixed signs; with four
    // functions they make 36 results. The length matters for tangents: a full expansion of n
    // arguments holds n·2^(n-1) of them in both parts together, 192 for six but 2304 for nine, so
    // the nine-argument rows reach the form without a macro that fromLatex also reads.
    const char* relations[] = {"X1",
                               "X1+X2",
                               "X1-X2",
                               "X1+X2-X3",
                               "X1-X2-X3+X4",
                               "X1+X2+X3+X4-X5",
                               "X1-X2+X3-X4+X5-X6",
                               "X1+X2+X3+X4+X5+X6+X7+X8+X9",
                               "X1-X2-X3-X4-X5-X6-X7-X8-X9"};
    for (const Function function : {Function::Sin, Function::Cos, Function::Tg, Function::Ctg}) {
        for (const char* relation : relations) {
            SCOPED_TRACE(std::string(relation) + " function " +
                         std::to_string(static_cast<int>(function)));
            // The count is passed as text, as a user would type it, and is derived from the
            // relation so that the two agree.
            const std::optional<ShownFormula> r =
                runCommand(function, std::to_string(argumentCount(relation)), relation);
            // This has to be an ASSERT: the optional is dereferenced next, and an empty one must
            // end the test first.
            ASSERT_TRUE(r.has_value());
            const ShownFormula shown = *r;

            const std::string latex = latexText(shown);
            const std::string unicode = unicodeText(shown);
            if (r->isFraction()) {
                ASSERT_TRUE(latex.starts_with("\\frac{") && latex.ends_with("}"));
                // fromLatex changes only the factors, so the \frac frame is still there and is put
                // around the engine's two parts here. For X1+X2 the tangent gives
                // "\frac{tn(x1)+tn(x2)}{1-tn(x1)tn(x2)}".
                const std::string expected = "\\frac{" + r->first + "}{" + r->second + "}";
                EXPECT_EQ(fromLatex(latex), expected);
                EXPECT_EQ(fromUnicode(unicode), r->first + "\n" + r->second);
                EXPECT_EQ(plainText(shown), "(" + r->first + ")/(" + r->second + ")");
            } else {
                EXPECT_EQ(fromLatex(latex), r->first);
                EXPECT_EQ(fromUnicode(unicode), r->first);
                EXPECT_EQ(plainText(shown), r->first);
            }
            // Nothing of the engine's notation is left over.
            EXPECT_EQ(latex.find('('), std::string::npos);
            // Reading back cannot notice a factor that was never converted: replaceAll would copy
            // "sin(X1)" unchanged and it would equal the engine's text. The search for a bracket
            // closes that gap.
            EXPECT_EQ(unicode.find('('), std::string::npos);
            // An ASCII minus would likewise pass through fromUnicode unchanged and compare equal,
            // so its absence is checked separately.
            EXPECT_EQ(unicode.find('-'), std::string::npos);
        }
    }
}

// LaTeX braces that are not escaped, counted: the formula must close every
// group it opens, or a document around it would break.
bool bracesBalance(std::string_view latex) {
    // The number of groups open so far. It must never fall below zero and must end at zero.
    int depth = 0;
    for (std::size_t i = 0; i < latex.size(); ++i) {
        // Skipping one character after a backslash keeps \{ and \} out of the count. In "\frac{"
        // only the "f" is skipped, so its brace still counts.
        if (latex[i] == '\\') {
            ++i;  // the escaped character, or the first letter of a command
            continue;
        }
        if (latex[i] == '{') ++depth;
        // The depth is lowered only when the character is a closing brace. "}{" fails at once
        // here, although its braces are equal in number.
        if (latex[i] == '}' && --depth < 0) return false;
    }
    return depth == 0;
}

// Arbitrary bytes, whole factors cut at every place and the like: every form
// is defined, the LaTeX closes its groups and escapes what must be escaped,
// and the Unicode form writes every minus as U+2212.
TEST(FormulaFormats, AnyBytesGiveAWellFormedResult) {
    // Texts made of zero bytes are built with an explicit length, since a plain literal would give
    // an empty string.
    std::vector<std::string> texts = {
        "",
        "+",
        "-",
        "--++",
        "((((",
        "))))",
        "}{",
        "\\",
        "\\frac{",
        "%%%%",
        "sin(X1)sin(X1)sin(X1)",
        "sin(Xa)",
        "ctn(x",
        "tn(x)",
        "SIN(X1)",
        std::string("\0\0\0", 3),
        std::string("\x80\xBF\xC0\xFE\xFF", 5),
        "1-1+1-1",
        "x₁",
    };
    // Every prefix of a real result: factors cut off at every character.
    const std::string whole = "sin(X1)cos(X2)-ctn(x3)tn(x4)+1";
    // The bound is inclusive, so the 30-character text gives 31 prefixes, from the empty one to
    // the whole.
    for (std::size_t n = 0; n <= whole.size(); ++n) texts.push_back(whole.substr(0, n));
    // Every byte value once, inside a factor's digit place and alone.
    for (int b = 0; b < 256; ++b) {
        // The counter is an int because a char could not reach 256 and the loop would not end.
        const char c = static_cast<char>(b);
        // With a digit in this place the text is a whole factor; with another byte it must be
        // copied as characters. Appending a char, not a C string, keeps byte 0 in the text.
        texts.push_back(std::string("sin(X") + c + ")");
        texts.push_back(std::string(1, c));
    }

    for (const std::string& text : texts) {
        // The same text fills both parts, so in a fraction each odd text is also tried as a
        // denominator.
        for (const FormulaLayout layout :
             {FormulaLayout::Plain, FormulaLayout::Fraction, FormulaLayout::NumeratorOnly}) {
            {
                SCOPED_TRACE(::testing::PrintToString(text));
                const ShownFormula shown{text, text, layout};
                // NumeratorOnly must look just like Plain, so Fraction alone expects both parts.
                const bool both = layout == FormulaLayout::Fraction;
                EXPECT_EQ(plainText(shown), both ? "(" + text + ")/(" + text + ")" : text);

                const std::string latex = latexText(shown);
                EXPECT_TRUE(bracesBalance(latex)) << latex;
                // The text "\frac{" is itself among the inputs. In a plain layout its backslash
                // becomes \backslash{} and its brace \{, so the result must not begin like a real
                // fraction.
                EXPECT_EQ(latex.starts_with("\\frac{"), both);
                // Goes over the LaTeX as bracesBalance does, skipping each backslash with the
                // character after it, so that what is left to inspect is unescaped. A copied "x_{"
                // does not pass for a subscript, because it is written "x\_\{".
                for (std::size_t i = 0; i < latex.size(); ++i) {
                    if (latex[i] == '\\') {
                        ++i;
                        continue;
                    }
                    // The one unescaped "_" is that of an argument's subscript.
                    if (latex.compare(i, 2, "_{") == 0 && i > 0 && latex[i - 1] == 'x') continue;
                    // Braces and the backslash are not in this list: the first are judged by
                    // bracesBalance, and the second is consumed at the top of the loop.
                    EXPECT_EQ(std::string_view("%#$&_^~").find(latex[i]), std::string_view::npos)
                        << "unescaped character at " << i << " of " << latex;
                }

                const std::string unicode = unicodeText(shown);
                EXPECT_EQ(unicode.find('-'), std::string::npos) << unicode;
                // Only the presence of a line break in a fraction is checked. Its absence
                // elsewhere cannot be required, since the byte loop also puts a line break into
                // the texts themselves.
                if (both) {
                    EXPECT_NE(unicode.find('\n'), std::string::npos);
                }
            }
        }
    }
}

}  // namespace
}  // namespace telm
