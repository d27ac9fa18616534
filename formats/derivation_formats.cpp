#include "formats/derivation_formats.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace telm {

namespace {

enum class Notation { Unicode, Latex };

constexpr std::string_view kUnicodeMinus = "\xE2\x88\x92";
constexpr std::string_view kSubscriptLead = "\xE2\x82";

struct CallName {
    std::string_view opening;  // the name and "("
    std::string_view unicode;
    std::string_view latex;
};

// Longer names first, so that "ctn(" is not read as "tn(" after a "c".
constexpr std::array<CallName, 6> kCallNames = {{
    {"ctn(", "ctg", "\\operatorname{ctg}"},
    {"ctg(", "ctg", "\\operatorname{ctg}"},
    {"sin(", "sin", "\\sin"},
    {"cos(", "cos", "\\cos"},
    {"tn(", "tg", "\\operatorname{tg}"},
    {"tg(", "tg", "\\operatorname{tg}"},
}};

struct Argument {
    char sign = 0;  // '+', '-', or 0 for the first argument
    std::string_view text;
};

// A function applied to its argument list: a factor such as "sin(X1)", a
// function of a sum such as "sin(X1+X2)", or a theorem's "sin(A)".
struct Call {
    const CallName* name = nullptr;
    std::vector<Argument> arguments;
    std::size_t length = 0;
};

bool isSign(char c) {
    return c == '+' || c == '-';
}

// The argument at pos: "X" or "x" and one digit, or the single letter A or B.
std::size_t argumentLength(std::string_view text, std::size_t pos) {
    if (pos >= text.size()) return 0;
    const char c = text[pos];
    if (c == 'A' || c == 'B') return 1;
    if ((c == 'X' || c == 'x') && pos + 1 < text.size() && text[pos + 1] >= '0' &&
        text[pos + 1] <= '9') {
        return 2;
    }
    return 0;
}

std::optional<Call> callAt(std::string_view text, std::size_t pos) {
    for (const CallName& name : kCallNames) {
        if (!text.substr(pos).starts_with(name.opening)) continue;
        Call call{&name, {}, 0};
        std::size_t i = pos + name.opening.size();
        for (char sign = 0;; sign = text[i++]) {
            const std::size_t length = argumentLength(text, i);
            if (length == 0) return std::nullopt;
            call.arguments.push_back({sign, text.substr(i, length)});
            i += length;
            if (i >= text.size()) return std::nullopt;
            if (text[i] == ')') break;
            if (!isSign(text[i])) return std::nullopt;
        }
        call.length = i + 1 - pos;
        return call;
    }
    return std::nullopt;
}

void appendSign(std::string& out, char sign, Notation notation, bool joins) {
    if (notation == Notation::Latex) {
        out += sign;
        return;
    }
    if (joins) out += ' ';
    if (sign == '-') {
        out += kUnicodeMinus;
    } else {
        out += sign;
    }
    if (joins) out += ' ';
}

void appendArgument(std::string& out, std::string_view argument, Notation notation) {
    if (argument.size() == 1) {
        out += argument;
        return;
    }
    if (notation == Notation::Latex) {
        out += "x_{";
        out += argument[1];
        out += '}';
    } else {
        out += 'x';
        out += kSubscriptLead;
        out += static_cast<char>(0x80 + (argument[1] - '0'));
    }
}

void appendCall(std::string& out, const Call& call, Notation notation) {
    out += notation == Notation::Latex ? call.name->latex : call.name->unicode;
    if (call.arguments.size() == 1 && call.arguments.front().sign == 0) {
        out += ' ';
        appendArgument(out, call.arguments.front().text, notation);
        return;
    }
    out += '(';
    for (const Argument& argument : call.arguments) {
        if (argument.sign != 0) appendSign(out, argument.sign, notation, true);
        appendArgument(out, argument.text, notation);
    }
    out += ')';
}

// A LaTeX row holds about this many characters before it is continued on
// the next row; TeX cannot set a nine-argument formula on one row, whose
// width would pass its largest dimension.
constexpr std::size_t kLatexRowBudget = 240;
constexpr std::string_view kLatexRowBreak = " \\\\\n&\\quad ";

enum class Rows { One, Broken };

// One expression text in the notation. Products are written by
// juxtaposition; in Unicode one blank separates the parts of a product.
// With Rows::Broken a LaTeX row is continued on a new row before a sign
// that joins summands, once it has passed the budget.
std::string expressionIn(std::string_view text, Notation notation, Rows rows = Rows::One) {
    std::string out;
    std::size_t rowStart = 0;
    bool afterOperand = false;
    const auto startOperand = [&] {
        if (afterOperand && notation == Notation::Unicode) out += ' ';
    };
    for (std::size_t i = 0; i < text.size();) {
        if (const std::optional<Call> call = callAt(text, i)) {
            startOperand();
            appendCall(out, *call, notation);
            i += call->length;
            afterOperand = true;
            continue;
        }
        const char c = text[i];
        if (c == '(' || c == '1') startOperand();
        if (isSign(c)) {
            if (rows == Rows::Broken && out.size() - rowStart > kLatexRowBudget) {
                out += kLatexRowBreak;
                rowStart = out.size();
            }
            appendSign(out, c, notation, i > 0 && text[i - 1] != '(');
        } else {
            out += c;
        }
        afterOperand = c == ')' || c == '1';
        ++i;
    }
    return out;
}

std::string expressionInNotation(const StepExpression& expression, Notation notation) {
    const std::string top = expressionIn(expression.numerator, notation);
    if (!expression.fraction) return top;
    const std::string bottom = expressionIn(expression.denominator, notation);
    if (notation == Notation::Latex) return "\\frac{" + top + "}{" + bottom + "}";
    return "(" + top + ") / (" + bottom + ")";
}

// A derivation's row in LaTeX: as stepExpressionLatex while it fits a row;
// a longer one is continued on further rows, and a longer fraction written
// as "(numerator)/(denominator)", since a row cannot break inside \frac.
std::string latexRows(const StepExpression& expression) {
    const std::string top = expressionIn(expression.numerator, Notation::Latex, Rows::Broken);
    if (!expression.fraction) return top;
    const std::string bottom = expressionIn(expression.denominator, Notation::Latex, Rows::Broken);
    if (top.find(kLatexRowBreak) == std::string::npos &&
        bottom.find(kLatexRowBreak) == std::string::npos) {
        return "\\frac{" + top + "}{" + bottom + "}";
    }
    return "(" + top + ")/(" + bottom + ")";
}

// The theorems of a level in the notation, joined as the reason joins them.
std::string theoremsIn(const DerivationStep& step, Notation notation) {
    std::string out;
    for (std::size_t k = 0; k < step.theorems.size(); ++k) {
        if (k > 0) out += notation == Notation::Latex ? ";\\ " : "; ";
        out += expressionIn(step.theorems[k].left, notation);
        out += " = ";
        out += expressionIn(step.theorems[k].right, notation);
    }
    return out;
}

// The words of a reason before what it names in formulas: the theorems
// after ": ", the divisor after the last " на ".
std::string_view wordsOf(const DerivationStep& step) {
    const std::string_view reason = step.reason;
    if (step.kind == StepKind::AdditionTheorems) {
        return reason.substr(0, reason.find(": ") + 2);
    }
    if (step.kind == StepKind::Dividing) {
        constexpr std::string_view kOn = " на ";
        return reason.substr(0, reason.rfind(kOn) + kOn.size());
    }
    return reason;
}

std::string unicodeReason(const DerivationStep& step) {
    if (step.kind != StepKind::AdditionTheorems) return step.reason;
    return std::string(wordsOf(step)) + theoremsIn(step, Notation::Unicode);
}

// "\cos x_{1}\cos x_{2}", or "\cos x_{1}\cdots\cos x_{9}" from three on,
// as the engine's reason names the divisor.
std::string latexDivisor(const Derivation& derivation) {
    const std::string_view name = derivation.function == Function::Tg ? "\\cos" : "\\sin";
    const auto factor = [&](int digit) {
        return std::string(name) + " x_{" + static_cast<char>('0' + digit) + "}";
    };
    if (derivation.count == 1) return factor(1);
    if (derivation.count == 2) return factor(1) + factor(2);
    return factor(1) + "\\cdots" + factor(derivation.count);
}

std::string latexReason(const Derivation& derivation, const DerivationStep& step) {
    std::string out = "\\text{" + std::string(wordsOf(step)) + "}";
    if (step.kind == StepKind::AdditionTheorems) out += theoremsIn(step, Notation::Latex);
    if (step.kind == StepKind::Dividing) out += latexDivisor(derivation);
    return out;
}

}  // namespace

std::string stepExpressionText(const StepExpression& expression) {
    if (!expression.fraction) return expression.numerator;
    return "(" + expression.numerator + ")/(" + expression.denominator + ")";
}

std::string stepExpressionUnicode(const StepExpression& expression) {
    return expressionInNotation(expression, Notation::Unicode);
}

std::string stepExpressionLatex(const StepExpression& expression) {
    return expressionInNotation(expression, Notation::Latex);
}

std::string derivationText(const Derivation& derivation) {
    std::string out;
    for (std::size_t i = 0; i < derivation.steps.size(); ++i) {
        const DerivationStep& step = derivation.steps[i];
        if (i > 0) out += "= ";
        out += stepExpressionText(step.expression);
        if (i > 0) out += "  [" + step.reason + "]";
        out += '\n';
    }
    return out;
}

std::string derivationUnicode(const Derivation& derivation) {
    std::string out;
    for (std::size_t i = 0; i < derivation.steps.size(); ++i) {
        const DerivationStep& step = derivation.steps[i];
        if (i > 0) out += "= ";
        out += stepExpressionUnicode(step.expression);
        if (i > 0) out += "  [" + unicodeReason(step) + "]";
        out += '\n';
    }
    return out;
}

std::string derivationLatex(const Derivation& derivation) {
    std::string out = "\\begin{align*}\n";
    for (std::size_t i = 0; i < derivation.steps.size(); ++i) {
        const DerivationStep& step = derivation.steps[i];
        if (i > 0) out += " \\\\\n&= ";
        out += latexRows(step.expression);
        if (i > 0) out += " \\quad " + latexReason(derivation, step);
    }
    out += "\n\\end{align*}\n";
    return out;
}

}  // namespace telm
