// The MathML writer read back: its output parsed as XML and evaluated as
// mathematics at random angles, so that a wrong sign, digit, fraction or
// row break shows as a wrong value; and the textbook notation, the rows of
// long sums and the words for screen readers, case by case.

#include "formats/mathml.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "display/line_breaker.h"
#include "engine/derivation.h"
#include "engine/pipeline.h"
#include "formats/derivation_formats.h"
#include "relations.h"

namespace telm {
namespace {

// XML, as much as the writer writes ------------------------------------------

struct Node {
    std::string name;  // empty for text
    // Set only on text nodes, with entities already decoded. An element keeps its characters in a
    // child, so the name in an mi element is children[0].text.
    std::string text;
    std::vector<std::pair<std::string, std::string>> attributes;
    std::vector<Node> children;

    // A missing attribute and an empty one both give the empty string; the test of reasons uses
    // this to see that an inline formula has no display value. If a key occurs twice, the first
    // value wins.
    std::string attribute(std::string_view key) const {
        for (const auto& [k, v] : attributes) {
            if (k == key) return v;
        }
        return {};
    }
};

// Turns the entities listed here back into characters, so that parsed text can be compared with
// what went into the writer. After an entity i is set to its semicolon, which the loop then steps
// over: with the entity lt at positions 1 to 4, i goes from 1 to 4 and reading goes on at 5.
std::string decoded(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '&') {
            out += text[i];
            continue;
        }
        const std::size_t semicolon = text.find(';', i);
        const std::string_view entity = text.substr(i + 1, semicolon - i - 1);
        if (entity == "amp") out += '&';
        if (entity == "lt") out += '<';
        if (entity == "gt") out += '>';
        if (entity == "quot") out += '"';
        if (entity == "#x2061") out += "\xE2\x81\xA1";
        i = semicolon;
    }
    return out;
}

// Parses elements and text; sets ok to false on anything malformed.
class XmlReader {
  public:
    explicit XmlReader(std::string_view text) : text_(text) {}

    // Reads nodes from pos_ up to the end tag named closing, or to the end of the text when
    // closing is empty. Each element with content calls this again for its children, and all calls
    // advance the same pos_, so the caller goes on just behind the child's end tag. ok is only
    // ever turned false, so it must start as true.
    std::vector<Node> children(std::string_view closing, bool& ok) {
        std::vector<Node> nodes;
        while (pos_ < text_.size()) {
            // Text runs to the next tag or to the end. Blanks and line breaks between elements
            // become nodes too, so they count in the indexes of children.
            if (text_[pos_] != '<') {
                const std::size_t next = text_.find('<', pos_);
                Node node;
                node.text = decoded(text_.substr(pos_, next - pos_));
                nodes.push_back(std::move(node));
                pos_ = next == std::string_view::npos ? text_.size() : next;
                continue;
            }
            if (text_.compare(pos_, 2, "</") == 0) {
                const std::size_t end = text_.find('>', pos_);
                // The end tag must name the element being read, which catches crossed tags. At the
                // top level closing is empty, so a named end tag there is an error.
                ok = ok && text_.substr(pos_ + 2, end - pos_ - 2) == closing;
                pos_ = end + 1;
                return nodes;
            }
            const std::size_t end = text_.find('>', pos_);
            if (end == std::string_view::npos) {
                ok = false;
                return nodes;
            }
            std::string_view tag = text_.substr(pos_ + 1, end - pos_ - 1);
            pos_ = end + 1;
            // A trailing slash marks an element without content. It must not start a recursive
            // call, because no end tag follows to finish it.
            const bool empty = tag.ends_with('/');
            if (empty) tag.remove_suffix(1);
            Node node;
            const std::size_t blank = tag.find(' ');
            node.name = std::string(tag.substr(0, blank));
            // at stands on the blank before an attribute. In mo form="infix" the blank is at 2,
            // equals at 7 and quote at 14, so the name is characters 3 to 6 and the value 9 to 13;
            // at becomes 15, the end of the tag. A blank left over after the last attribute finds
            // no further equals sign and counts as malformed.
            for (std::size_t at = blank; at != std::string_view::npos && at < tag.size();) {
                const std::size_t equals = tag.find("=\"", at);
                const std::size_t quote = tag.find('"', equals + 2);
                if (equals == std::string_view::npos || quote == std::string_view::npos) {
                    ok = false;
                    break;
                }
                node.attributes.emplace_back(std::string(tag.substr(at + 1, equals - at - 1)),
                                             decoded(tag.substr(equals + 2, quote - equals - 2)));
                at = quote + 1;
            }
            if (!empty) node.children = children(node.name, ok);
            nodes.push_back(std::move(node));
        }
        // Running out of text is right only at the top level; inside an element it means that the
        // end tag is missing.
        ok = ok && closing.empty();
        return nodes;
    }

  private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

std::vector<Node> parsed(std::string_view text) {
    bool ok = true;
    XmlReader reader(text);
    std::vector<Node> nodes = reader.children({}, ok);
    EXPECT_TRUE(ok) << "not well-formed: " << text.substr(0, 300);
    return nodes;
}

// MathML as mathematics ------------------------------------------------------

// A leaf of a formula in reading order: the rows of a table follow each
// other as one row, an <mfrac> is one item with its two parts.
struct Item {
    // The kind decides which fields count: value for Number, text for Argument, Name and Operator,
    // top and bottom for Fraction.
    enum Kind { Number, Argument, Name, Operator, Fraction } kind = Number;
    std::string text;
    double value = 0;
    std::vector<Item> top;
    std::vector<Item> bottom;
};

Item item(Item::Kind kind, std::string text, double value = 0) {
    Item made;
    made.kind = kind;
    made.text = std::move(text);
    made.value = value;
    return made;
}

// Appends the leaves below node to out. Rows and cells leave no trace, so a sum broken over
// several rows joins up into one sequence, and a sign lost or doubled at a break changes the value
// or stops the evaluation. Parentheses survive, as they are operators themselves.
void flatten(const Node& node, std::vector<Item>& out) {
    if (node.name == "mi") {
        const std::string& t = node.children.empty() ? std::string() : node.children[0].text;
        // A and B are the letters of the addition theorems and stand for arguments. They come in
        // mi elements like the function names, so they have to be told apart here.
        if (t == "A" || t == "B") {
            out.push_back(item(Item::Argument, t));
        } else {
            out.push_back(item(Item::Name, t));
        }
    } else if (node.name == "mn") {
        out.push_back(item(Item::Number, {}, std::stod(node.children.at(0).text)));
    } else if (node.name == "mo") {
        out.push_back(item(Item::Operator, node.children.at(0).text));
    } else if (node.name == "msub") {
        EXPECT_EQ(node.children.size(), 2u);
        EXPECT_EQ(node.children[0].children.at(0).text, "x");
        out.push_back(item(Item::Argument, "x" + node.children[1].children.at(0).text));
    } else if (node.name == "mfrac") {
        EXPECT_EQ(node.children.size(), 2u);
        // Each part is flattened into a list of its own, so a sum in the numerator cannot run into
        // the denominator and neither part needs parentheses.
        Item fraction = item(Item::Fraction, {});
        flatten(node.children.at(0), fraction.top);
        flatten(node.children.at(1), fraction.bottom);
        out.push_back(std::move(fraction));
    } else if (node.name != "mspace") {
        // An mspace is only an indent and gives nothing. Other elements pass on their children; a
        // bare text node has none and so gives nothing either.
        for (const Node& child : node.children) flatten(child, out);
    }
}

// U+2212 in UTF-8. An ASCII hyphen is not matched as a sign, so a formula written with one does
// not evaluate.
constexpr std::string_view kMinus = "\xE2\x88\x92";

// A sum of products read from the items; nothing where they do not read
// as one.
class Evaluator {
  public:
    // Both vectors are held by reference and must outlive the evaluator. angles is indexed by the
    // number of the argument, so x9 needs ten entries and entry 0 belongs to no argument.
    Evaluator(const std::vector<Item>& items, const std::vector<double>& angles)
        : items_(items), angles_(angles) {}

    // The sum must use up all the items. After a surplus closing parenthesis sum still returns a
    // value, but at_ is short of the end and the answer is nothing.
    std::optional<double> whole() {
        const std::optional<double> value = sum();
        if (at_ != items_.size()) return std::nullopt;
        return value;
    }

  private:
    bool isOperator(std::string_view op) const {
        return at_ < items_.size() && items_[at_].kind == Item::Operator && items_[at_].text == op;
    }

    // Reads products joined by plus or the true minus, with an optional sign in front. It stops at
    // a closing parenthesis or the end without consuming it and leaves the caller to judge whether
    // that is right. For 1 − tg x₁ tg x₂ total is 1 after the first product; then sign becomes -1
    // and the second product is subtracted.
    std::optional<double> sum() {
        double total = 0;
        double sign = 1;
        if (isOperator("+") || isOperator(kMinus)) {
            sign = isOperator("+") ? 1 : -1;
            ++at_;
        }
        for (;;) {
            const std::optional<double> term = product();
            if (!term) return std::nullopt;
            total += sign * *term;
            if (!isOperator("+") && !isOperator(kMinus)) return total;
            sign = isOperator("+") ? 1 : -1;
            ++at_;
        }
    }

    // Multiplies neighbouring factors, since the notation has no multiplication sign. An empty
    // product gives nothing rather than 1, so two signs in a row, a sign at the end or empty
    // parentheses are refused.
    std::optional<double> product() {
        std::optional<double> value;
        while (at_ < items_.size() && !isOperator("+") && !isOperator(kMinus) && !isOperator(")")) {
            const std::optional<double> part = factor();
            if (!part) return std::nullopt;
            value = value.value_or(1) * *part;
        }
        return value;
    }

    // Expects at_ to lie inside items_, which both callers check first. The reference item stays
    // valid while at_ moves on, because items_ is not changed.
    std::optional<double> factor() {
        const Item& item = items_[at_];
        switch (item.kind) {
            case Item::Number:
                ++at_;
                return item.value;
            case Item::Argument:
                ++at_;
                if (item.text == "A" || item.text == "B") return angles_[item.text == "A" ? 1 : 2];
                // The number is the single digit behind the x, so x3 reads entry 3.
                return angles_.at(static_cast<std::size_t>(item.text[1] - '0'));
            case Item::Fraction: {
                ++at_;
                // Each part gets an evaluator with its own position and must be readable to its
                // end, or the whole fraction gives nothing.
                const auto top = Evaluator(item.top, angles_).whole();
                const auto bottom = Evaluator(item.bottom, angles_).whole();
                if (!top || !bottom) return std::nullopt;
                return *top / *bottom;
            }
            case Item::Name: {
                ++at_;
                // A function takes only the next argument or parenthesised sum, not the rest of
                // the product: sin x₁ cos x₂ is sin(x₁) times cos(x₂). A name not listed below
                // gives nothing, so the engine's tn and ctn would fail here.
                const std::optional<double> argument = primary();
                if (!argument) return std::nullopt;
                if (item.text == "sin") return std::sin(*argument);
                if (item.text == "cos") return std::cos(*argument);
                if (item.text == "tg") return std::tan(*argument);
                if (item.text == "ctg") return 1 / std::tan(*argument);
                return std::nullopt;
            }
            case Item::Operator:
                // at_ is not moved before this call, since primary consumes the opening
                // parenthesis itself.
                if (item.text == "(") return primary();
                if (item.text == "\xE2\x80\xA6") return std::nullopt;
                return std::nullopt;
        }
        return std::nullopt;
    }

    // An argument or a parenthesised sum.
    std::optional<double> primary() {
        // factor is called only for an argument, which it returns at once, so the two functions
        // cannot call each other in a circle.
        if (at_ < items_.size() && items_[at_].kind == Item::Argument) return factor();
        if (!isOperator("(")) return std::nullopt;
        ++at_;
        const std::optional<double> inside = sum();
        if (!isOperator(")")) return std::nullopt;
        ++at_;
        return inside;
    }

    const std::vector<Item>& items_;
    const std::vector<double>& angles_;
    std::size_t at_ = 0;
};

// The value of one <math> element (its first node), after a leading "=".
std::optional<double> valueOf(const Node& math, const std::vector<double>& angles) {
    std::vector<Item> items;
    flatten(math, items);
    // The equals sign joins a step to the one before and is no part of its value; the evaluator
    // would refuse it. Only a leading one is dropped, so a formula with two sides does not
    // evaluate.
    if (!items.empty() && items.front().kind == Item::Operator && items.front().text == "=") {
        items.erase(items.begin());
    }
    return Evaluator(items, angles).whole();
}

// The reference value comes from the standard library and not from the engine, so an error in an
// expansion cannot also enter the expectation.
double functionOf(Function function, double angle) {
    switch (function) {
        case Function::Sin:
            return std::sin(angle);
        case Function::Cos:
            return std::cos(angle);
        case Function::Tg:
            return std::tan(angle);
        case Function::Ctg:
            return 1 / std::tan(angle);
        case Function::Sh:
            return std::sinh(angle);
        case Function::Ch:
            return std::cosh(angle);
        case Function::Th:
            return std::tanh(angle);
        case Function::Cth:
            return 1 / std::tanh(angle);
    }
    return 0;
}

// The combined argument of a relation at the angles.
double combined(std::string_view relation, const std::vector<double>& angles) {
    // A sign is remembered until the digit it belongs to, the letter X is passed over, and the
    // digit picks the angle: X1-X2+X3 gives angles[1] - angles[2] + angles[3].
    double total = 0;
    double sign = 1;
    for (const char c : relation) {
        if (c == '+' || c == '-') sign = c == '+' ? 1 : -1;
        if (c >= '1' && c <= '9') total += sign * angles[static_cast<std::size_t>(c - '0')];
    }
    return total;
}

// Every <math display="block"> below the nodes, in order.
void blockMaths(const std::vector<Node>& nodes, std::vector<const Node*>& out) {
    for (const Node& node : nodes) {
        // An inline formula, as in a reason, is not collected, since it need not have the value of
        // the step. The pointers lead into the caller's nodes, which must stay alive and unchanged
        // while they are used.
        if (node.name == "math" && node.attribute("display") == "block") {
            out.push_back(&node);
        } else {
            blockMaths(node.children, out);
        }
    }
}

// The text of every token element below node.
void tokenTexts(const Node& node, std::string& out) {
    for (const Node& child : node.children) {
        if (child.name.empty()) {
            out += child.text;
        } else {
            tokenTexts(child, out);
        }
    }
}

// Tests ----------------------------------------------------------------------

// Every step of the derivations of one to six arguments (and the nine-
// argument ones below), read back from the MathML, equals the function of
// the combined argument; and so does the result formula.
TEST(Mathml, EveryStepReadsBackAsTheFunctionOfTheCombinedArgument) {
    std::mt19937 random(31);
    std::uniform_real_distribution<double> angle(-0.3, 0.3);
    // ASSERT returns only from this lambda, which is why the loops below ask HasFatalFailure. The
    // generator is captured by reference, so each case goes on with new angles.
    const auto check = [&](Function function, int n, const std::string& relation, Route route) {
        SCOPED_TRACE(relation + " function " + std::to_string(static_cast<int>(function)) +
                     (route == Route::Tangent ? " tangent" : ""));
        const auto derivation = deriveCommand(function, std::to_string(n), relation, route);
        ASSERT_TRUE(derivation);
        const std::vector<Node> nodes = parsed(derivationMathml(*derivation, 400));
        std::vector<const Node*> maths;
        blockMaths(nodes, maths);
        // A step without its formula, or a reason set as a block, shows here as a wrong count,
        // before the values are paired with steps by index.
        ASSERT_EQ(maths.size(), derivation->steps.size());
        std::vector<double> angles(10);
        for (double& a : angles) a = angle(random);
        const double expected = functionOf(function, combined(relation, angles));
        for (std::size_t i = 0; i < maths.size(); ++i) {
            SCOPED_TRACE("step " + std::to_string(i));
            const std::optional<double> value = valueOf(*maths[i], angles);
            ASSERT_TRUE(value) << "does not read as a formula";
            // The tolerance is absolute up to 1 and relative above it, because tg and ctg grow
            // large near their poles: an expected 50 allows 5e-6.
            EXPECT_NEAR(*value, expected, 1e-7 * std::max(1.0, std::fabs(expected)));
        }
        const std::vector<Node> result =
            parsed(mathmlFormula(derivation->steps.back().expression, 300));
        ASSERT_EQ(result.size(), 1u);
        const std::optional<double> value = valueOf(result[0], angles);
        ASSERT_TRUE(value);
        EXPECT_NEAR(*value, expected, 1e-7 * std::max(1.0, std::fabs(expected)));
    };
    for (int n = 1; n <= 6; ++n) {
        // signs is a mask of n - 1 bits. Up to four arguments every mask is tried; beyond that
        // every fifth, which is 0, 5, 10 and 15 for n = 5 and seven masks for n = 6.
        for (unsigned signs = 0; signs<(1u << (n - 1)); signs += n> 4 ? 5 : 1) {
            for (Function f : {Function::Sin, Function::Cos, Function::Tg, Function::Ctg}) {
                check(f, n, relationOf(n, signs), Route::SineCosine);
                if (f == Function::Tg || f == Function::Ctg) {
                    check(f, n, relationOf(n, signs), Route::Tangent);
                }
                if (HasFatalFailure()) return;
            }
        }
    }
    for (Function f : {Function::Sin, Function::Tg}) {
        check(f, 9, relationOf(9, 0x5A), Route::SineCosine);
    }
}

// The notation of a textbook: names upright (longer <mi>), arguments a
// one-letter <mi> in <msub>, the true minus and never a hyphen, tg and ctg
// for the engine's tn and ctn.
TEST(Mathml, TextbookNotation) {
    struct Case {
        const char* name;
        ShownFormula formula;
        std::vector<std::string> present;
        std::vector<std::string> absent;
    };
    // The formulas are in the engine's notation, with X1 or x1, tn, ctn and an ASCII minus, so
    // each case also tests the conversion. The second string is the denominator, which
    // NumeratorOnly leaves out.
    const std::vector<Case> kCases = {
        {"a sum of sines and cosines",
         {"sin(X1)cos(X2)-cos(X1)sin(X2)", {}, FormulaLayout::Plain},
         {"<mi>sin</mi>", "<msub><mi>x</mi><mn>2</mn></msub>", "<mo form=\"infix\">−</mo>"},
         {"X1", "-", "<mi>s</mi>"}},
        {"tangents in a fraction",
         {"tn(x1)+tn(x2)", "1-tn(x1)tn(x2)", FormulaLayout::Fraction},
         {"<mfrac>", "<mi>tg</mi>", "<mn>1</mn>"},
         {"tn", "-"}},
        {"cotangents",
         {"ctn(x1)ctn(x2)-1", "ctn(x2)+ctn(x1)", FormulaLayout::Fraction},
         {"<mi>ctg</mi>"},
         {"ctn", "<mi>tg</mi>"}},
        {"the numerator alone",
         {"tn(x1)", "1", FormulaLayout::NumeratorOnly},
         {"<mi>tg</mi>"},
         {"<mfrac>"}},
        {"a leading minus is a prefix sign",
         {"-sin(X1)sin(X2)", {}, FormulaLayout::Plain},
         {"<mrow><mo form=\"prefix\">−</mo>"},
         {"form=\"infix\""}},
        {"a function of a sum keeps its parentheses, with no space before them",
         {"sin(X1+X2)cos(X3)", {}, FormulaLayout::Plain},
         {"<mi>sin</mi><mrow><mo stretchy=\"false\">(</mo>"},
         {}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const std::string math = mathmlFormula(c.formula);
        parsed(math);
        std::string content;
        for (const Node& node : parsed(math)) tokenTexts(node, content);
        for (const std::string& text : c.present)
            EXPECT_NE(math.find(text), std::string::npos) << text;
        // The markup itself holds hyphens, for one in the attribute name aria-label, so a search
        // of the whole output would fail on a correct formula.
        for (const std::string& text : c.absent) {
            // A hyphen may stand in no token: look at the tokens' text.
            const std::string& where = text == "-" ? content : math;
            EXPECT_EQ(where.find(text), std::string::npos) << text << " in " << math;
        }
    }
}

// A long sum is broken into the rows of a table exactly where the line
// breaker breaks it, a continued row beginning with its joining sign spaced
// as a binary one, or with the next factor of a product too long for a row.
TEST(Mathml, LongSumsAreRowsWhereTheLineBreakerBreaks) {
    const auto shown = runCommand(Function::Sin, "9", "X1+X2+X3+X4+X5+X6+X7+X8+X9");
    ASSERT_TRUE(shown);
    for (const int width : {300, 600, 1200, 100000}) {
        SCOPED_TRACE(width);
        // The expected breaks come from the line breaker, run on the same source and width, so the
        // test ties the writer to it and not to fixed positions.
        const std::vector<BrokenLine> lines =
            BreakFormulaLines(shown->first, width, LetterCase::UpperXAsLower);
        const std::string math = mathmlExpression(*shown, width);
        std::size_t rows = 0;
        for (std::size_t at = math.find("<mtr>"); at != std::string::npos;
             at = math.find("<mtr>", at + 1)) {
            ++rows;
            // The first row continues nothing and is skipped. The upper bound keeps the index
            // valid if the writer makes too many rows; the count after the loop then reports them.
            if (rows > 1 && rows <= lines.size()) {
                const std::string_view row = std::string_view(math).substr(at);
                const char first = shown->first[lines[rows - 1].begin];
                const std::string_view opening =
                    first == '+' || first == '-'
                        ? "<mtr><mtd><mrow><mspace width=\"1em\"/><mo form=\"infix\">"
                        : "<mtr><mtd><mrow><mspace width=\"1em\"/><mi>";
                EXPECT_TRUE(row.starts_with(opening)) << row.substr(0, 80);
            }
        }
        // A formula that fits on one line gets no table, so zero rows stand for one line.
        EXPECT_EQ(std::max<std::size_t>(rows, 1), lines.size());
        // Both sides must agree: without rows the output begins with a plain mrow, and with rows
        // it does not.
        EXPECT_EQ(rows == 0, math.starts_with("<mrow>"));
    }
}

// The words for a reader: a fraction as a fraction, a plain formula in the
// Unicode notation; the label of a block element is escaped into its
// attribute.
TEST(Mathml, SpokenTextReadsAFractionAsOne) {
    struct Case {
        ShownFormula formula;
        const char* spoken;
    };
    // The denominator 1 of the second case is not spoken, since its layout shows the numerator
    // alone.
    const Case kCases[] = {
        {{"tn(x1)+tn(x2)", "1-tn(x1)tn(x2)", FormulaLayout::Fraction},
         "дробь: числитель tg x₁ + tg x₂; знаменатель 1 − tg x₁ tg x₂"},
        {{"tn(x1)", "1", FormulaLayout::NumeratorOnly}, "tg x₁"},
        {{"sin(X1)cos(X2)+cos(X1)sin(X2)", {}, FormulaLayout::Plain},
         "sin x₁ cos x₂ + cos x₁ sin x₂"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.spoken);
        EXPECT_EQ(mathmlSpokenText(c.formula), c.spoken);
        const std::vector<Node> nodes = parsed(mathmlFormula(c.formula));
        ASSERT_EQ(nodes.size(), 1u);
        EXPECT_EQ(nodes[0].attribute("aria-label"), c.spoken);
        EXPECT_EQ(nodes[0].attribute("xmlns"), "http://www.w3.org/1998/Math/MathML");
    }
}

// A reason is text with its formulas as inline <math>, the symbols inside
// them; the statement has no reason and no "=".
TEST(Mathml, ReasonsAreWordsWithInlineFormulas) {
    // The route is left at its default. Step 0 is the statement, and step 1 is the first that
    // carries a reason.
    const auto derivation = deriveCommand(Function::Tg, "2", "X1+X2");
    ASSERT_TRUE(derivation);
    const std::string statement = mathmlStep(*derivation, derivation->steps[0]);
    EXPECT_EQ(statement.find("telm-reason"), std::string::npos);
    EXPECT_EQ(statement.find("<mo>=</mo>"), std::string::npos);
    const std::string first = mathmlStep(*derivation, derivation->steps[1]);
    const std::vector<Node> nodes = parsed(first);
    ASSERT_EQ(nodes.size(), 1u);
    // The formula comes first and the reason second. Even a line break between them would be a
    // node of its own and shift the index used below.
    ASSERT_EQ(nodes[0].children.size(), 2u);
    const Node& reason = nodes[0].children[1];
    EXPECT_EQ(reason.name, "p");
    ASSERT_FALSE(reason.children.empty());
    EXPECT_EQ(reason.children[0].text, "определение тангенса; при ");
    EXPECT_EQ(reason.children[1].name, "math");
    EXPECT_EQ(reason.children[1].attribute("display"), "");
    EXPECT_NE(first.find("<mo>≠</mo><mn>0</mn>"), std::string::npos);
}

// The page is XML a browser opens: well-formed, the title escaped.
TEST(Mathml, DocumentIsWellFormedXhtml) {
    const std::string page = mathmlDocument("a<b & \"c\"", "<p>x</p>\n");
    // XmlReader would take the XML declaration or the doctype for an element that never ends.
    // Parsing therefore starts at the html element, and the opening is compared as plain text.
    const std::size_t body = page.find("<html");
    ASSERT_NE(body, std::string::npos);
    EXPECT_TRUE(page.starts_with("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE html>\n"));
    const std::vector<Node> nodes = parsed(std::string_view(page).substr(body));
    ASSERT_FALSE(nodes.empty());
    EXPECT_EQ(nodes[0].attribute("xmlns"), "http://www.w3.org/1999/xhtml");
    // Searched in the raw page, because the parsed nodes hold the title already decoded.
    EXPECT_NE(page.find("<title>a&lt;b &amp; &quot;c&quot;</title>"), std::string::npos);
}

}  // namespace
}  // namespace telm
