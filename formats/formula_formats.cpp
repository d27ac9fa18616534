#include "formats/formula_formats.h"

#include <string_view>

#include "formats/factor.h"

namespace telm {

namespace {

// UTF-8 of U+2212 MINUS SIGN, and the lead bytes of U+2080 SUBSCRIPT ZERO to
// U+2089, whose last byte is 0x80 plus the digit.
constexpr std::string_view kUnicodeMinus = "\xE2\x88\x92";
constexpr std::string_view kSubscriptLead = "\xE2\x82";

// KaTeX, at its default settings, expands each \\operatorname against a
// limit of 1,000 expansions for the whole formula, which the tangents of
// seven arguments pass; \\mathop{\\mathrm{tg}} sets the same upright
// operator with no expansion at all. Formulas of up to this many tangents
// or cotangents keep \\operatorname, longer ones take \\mathop.
constexpr std::size_t kOperatorNameLimit = 200;

enum class NamedOperators { OperatorName, MathOp };

std::string_view latexName(FactorFunction function, NamedOperators named) {
    const bool mathop = named == NamedOperators::MathOp;
    switch (function) {
        case FactorFunction::Sin:
            return "\\sin";
        case FactorFunction::Cos:
            return "\\cos";
        case FactorFunction::Tn:
            return mathop ? "\\mathop{\\mathrm{tg}}" : "\\operatorname{tg}";
        case FactorFunction::Ctn:
            return mathop ? "\\mathop{\\mathrm{ctg}}" : "\\operatorname{ctg}";
        case FactorFunction::Sh:
            return mathop ? "\\mathop{\\mathrm{sh}}" : "\\operatorname{sh}";
        case FactorFunction::Ch:
            return mathop ? "\\mathop{\\mathrm{ch}}" : "\\operatorname{ch}";
        case FactorFunction::Th:
            return mathop ? "\\mathop{\\mathrm{th}}" : "\\operatorname{th}";
        case FactorFunction::Cth:
            return mathop ? "\\mathop{\\mathrm{cth}}" : "\\operatorname{cth}";
    }
    return {};
}

// The tangents and cotangents, and the hyperbolic factors ("sh(", "ch(",
// "th(", "cth(", all ending in "h("), that a formula names.
std::size_t namedOperatorCount(std::string_view text) {
    std::size_t count = 0;
    for (const std::string_view ending : {std::string_view("tn("), std::string_view("h(")}) {
        for (std::size_t at = text.find(ending); at != std::string_view::npos;
             at = text.find(ending, at + ending.size())) {
            ++count;
        }
    }
    return count;
}

std::string_view unicodeName(FactorFunction function) {
    switch (function) {
        case FactorFunction::Sin:
            return "sin";
        case FactorFunction::Cos:
            return "cos";
        case FactorFunction::Tn:
            return "tg";
        case FactorFunction::Ctn:
            return "ctg";
        case FactorFunction::Sh:
            return "sh";
        case FactorFunction::Ch:
            return "ch";
        case FactorFunction::Th:
            return "th";
        case FactorFunction::Cth:
            return "cth";
    }
    return {};
}

// A character outside the factors, written so that LaTeX prints it as itself
// and the formula around it stays intact.
void appendLatexCharacter(std::string& out, char c) {
    switch (c) {
        case '#':
        case '$':
        case '%':
        case '&':
        case '_':
        case '{':
        case '}':
            out += '\\';
            out += c;
            return;
        case '\\':
            out += "\\backslash{}";
            return;
        case '^':
            out += "\\text{\\textasciicircum}";
            return;
        case '~':
            out += "\\text{\\textasciitilde}";
            return;
        default:
            out += c;
    }
}

std::string latexLine(std::string_view text, NamedOperators named) {
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        if (const std::optional<Factor> factor = factorAt(text, i)) {
            out += latexName(factor->function, named);
            out += " x_{";
            out += factor->digit;
            out += '}';
            i += factor->length;
        } else {
            appendLatexCharacter(out, text[i]);
            ++i;
        }
    }
    return out;
}

// A sign that opens the text (or follows a copied blank) gets no blank
// before it; every sign that joins two summands stands between blanks.
void appendUnicodeSign(std::string& out, char sign) {
    const bool joins = !out.empty();
    if (joins && out.back() != ' ') out += ' ';
    if (sign == '-') {
        out += kUnicodeMinus;
    } else {
        out += sign;
    }
    if (joins) out += ' ';
}

std::string unicodeLine(std::string_view text) {
    std::string out;
    // A factor of seven characters becomes at most nine bytes, a sign at
    // most five.
    out.reserve(text.size() * 2);
    bool afterFactor = false;
    for (std::size_t i = 0; i < text.size();) {
        if (const std::optional<Factor> factor = factorAt(text, i)) {
            if (afterFactor) out += ' ';
            out += unicodeName(factor->function);
            out += " x";
            out += kSubscriptLead;
            out += static_cast<char>(0x80 + (factor->digit - '0'));
            i += factor->length;
            afterFactor = true;
            continue;
        }
        const char c = text[i];
        if (c == '+' || c == '-') {
            appendUnicodeSign(out, c);
        } else {
            out += c;
        }
        ++i;
        afterFactor = false;
    }
    return out;
}

}  // namespace

std::string plainText(const ShownFormula& formula) {
    if (!formula.denominatorShown()) return formula.first;
    return "(" + formula.first + ")/(" + formula.second + ")";
}

std::string latexText(const ShownFormula& formula) {
    std::size_t names = namedOperatorCount(formula.first);
    if (formula.denominatorShown()) names += namedOperatorCount(formula.second);
    const NamedOperators named =
        names > kOperatorNameLimit ? NamedOperators::MathOp : NamedOperators::OperatorName;
    if (!formula.denominatorShown()) return latexLine(formula.first, named);
    return "\\frac{" + latexLine(formula.first, named) + "}{" + latexLine(formula.second, named) +
           "}";
}

std::string unicodeText(const ShownFormula& formula) {
    if (!formula.denominatorShown()) return unicodeLine(formula.first);
    return unicodeLine(formula.first) + "\n" + unicodeLine(formula.second);
}

}  // namespace telm
