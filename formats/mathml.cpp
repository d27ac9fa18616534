#include "formats/mathml.h"

#include <array>
#include <cstddef>
#include <optional>
#include <vector>

#include "display/line_breaker.h"
#include "formats/derivation_formats.h"
#include "formats/notation.h"

namespace telm {

namespace {

constexpr std::string_view kMathOpening = "<math xmlns=\"http://www.w3.org/1998/Math/MathML\"";
constexpr std::string_view kEllipsis = "\xE2\x80\xA6";
// After a function's name no space before "(", a thin one before a lone
// argument, as TeX sets "\sin(x)" and "\sin x". Written as a space of its
// own rather than as the spacing of an invisible function application,
// after which Firefox adds a space of its own and Chromium none.
constexpr std::string_view kApplicationSpaced = "<mspace width=\"0.17em\"/>";
// Between two parts of a product, the thin space TeX puts between them.
constexpr std::string_view kFactorSpace = "<mspace width=\"0.17em\"/>";
// Parentheses around one line: stretchy ones take a glyph assembly that
// some browsers set with wide gaps inside.
constexpr std::string_view kOpen = "<mo stretchy=\"false\">(</mo>";
constexpr std::string_view kClose = "<mo stretchy=\"false\">)</mo>";
// Continued rows stand in by about the width of "= ".
constexpr std::string_view kContinuedIndent = "<mspace width=\"1em\"/>";

struct Name {
    std::string_view opening;  // the name and "(" in the engine's text
    std::string_view written;
};

// Longer names first, so that "ctn(" is not read as "tn(" after a "c".
constexpr std::array<Name, 10> kNames = {{
    {"ctn(", "ctg"},
    {"ctg(", "ctg"},
    {"cth(", "cth"},
    {"sh(", "sh"},
    {"ch(", "ch"},
    {"th(", "th"},
    {"sin(", "sin"},
    {"cos(", "cos"},
    {"tn(", "tg"},
    {"tg(", "tg"},
}};

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isSign(char c) {
    return c == '+' || c == '-';
}

void appendEscaped(std::string& out, std::string_view text) {
    for (const char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
}

std::string escaped(std::string_view text) {
    std::string out;
    appendEscaped(out, text);
    return out;
}

// For each "(" the position of its partner, or npos where it has none.
std::vector<std::size_t> partners(std::string_view text) {
    std::vector<std::size_t> partner(text.size(), std::string_view::npos);
    std::vector<std::size_t> open;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '(') {
            open.push_back(i);
        } else if (text[i] == ')' && !open.empty()) {
            partner[open.back()] = i;
            open.pop_back();
        }
    }
    return partner;
}

// Writes stretches of one engine text as MathML: calls as the name, the
// function application and the argument (no <mrow> around them, since a
// long derivation holds thousands), fractions inside a line as <mfrac>,
// groups as <mrow> with their parentheses.
class MathWriter {
  public:
    explicit MathWriter(std::string_view text) : text_(text), partner_(partners(text)) {}

    // The stretch from begin to end; where it continues a broken row, its
    // leading sign joins the row before and is spaced as a binary sign.
    std::string write(std::size_t begin, std::size_t end, bool continues = false) const {
        std::string out;
        bool afterOperand = false;
        for (std::size_t i = begin; i < end;) {
            std::string item;
            bool operand = true;
            const char c = text_[i];
            if (const std::optional<std::size_t> next = call(i, end, item)) {
                i = *next;
            } else if (c == '(' && isFraction(i, end)) {
                const std::size_t bar = partner_[i] + 1;
                const std::size_t close = partner_[bar + 1];
                item = "<mfrac><mrow>" + write(i + 1, bar - 1) + "</mrow><mrow>" +
                       write(bar + 2, close) + "</mrow></mfrac>";
                i = close + 1;
            } else if (c == '(' && partner_[i] < end) {
                item = "<mrow>" + std::string(kOpen) + write(i + 1, partner_[i]) +
                       std::string(kClose) + "</mrow>";
                i = partner_[i] + 1;
            } else if (argumentAt(i, end)) {
                item = argument(i);
                i += c == 'A' || c == 'B' ? 1 : 2;
            } else if (isDigit(c)) {
                std::size_t last = i;
                while (last < end && isDigit(text_[last])) ++last;
                item = "<mn>" + std::string(text_.substr(i, last - i)) + "</mn>";
                i = last;
            } else if (text_.compare(i, kEllipsis.size(), kEllipsis) == 0 &&
                       i + kEllipsis.size() <= end) {
                item = "<mi>" + std::string(kEllipsis) + "</mi>";
                i += kEllipsis.size();
            } else if (isSign(c)) {
                const bool joins = (i > begin && text_[i - 1] != '(') || (i == begin && continues);
                item = joins ? "<mo form=\"infix\">" : "<mo form=\"prefix\">";
                item += c == '-' ? "\xE2\x88\x92" : "+";
                item += "</mo>";
                operand = false;
                ++i;
            } else {
                // Nothing the engine writes, copied as an operator.
                item = "<mo>" + escaped(text_.substr(i, 1)) + "</mo>";
                operand = false;
                ++i;
            }
            if (operand && afterOperand) out += kFactorSpace;
            afterOperand = operand;
            out += item;
        }
        return out;
    }

  private:
    // The call whose name begins at i and whose argument closes before end:
    // writes it into item and gives the position after it.
    std::optional<std::size_t> call(std::size_t i, std::size_t end, std::string& item) const {
        for (const Name& name : kNames) {
            if (text_.compare(i, name.opening.size(), name.opening) != 0) continue;
            const std::size_t open = i + name.opening.size() - 1;
            const std::size_t close = partner_[open];
            if (close == std::string_view::npos || close >= end) return std::nullopt;
            item = "<mi>" + std::string(name.written) + "</mi>";
            if (argumentAt(open + 1, close) && close - open - 1 <= 2) {
                item += kApplicationSpaced;
                item += argument(open + 1);
            } else {
                item += "<mrow>" + std::string(kOpen) + write(open + 1, close) +
                        std::string(kClose) + "</mrow>";
            }
            return close + 1;
        }
        return std::nullopt;
    }

    // An argument: "X" or "x" and a digit, or one of the theorems' A and B.
    bool argumentAt(std::size_t i, std::size_t end) const {
        const char c = text_[i];
        if (c == 'A' || c == 'B') return true;
        return (c == 'X' || c == 'x') && i + 1 < end && isDigit(text_[i + 1]);
    }

    std::string argument(std::size_t i) const {
        const char c = text_[i];
        if (c == 'A' || c == 'B') return std::string("<mi>") + c + "</mi>";
        return std::string("<msub><mi>x</mi><mn>") + text_[i + 1] + "</mn></msub>";
    }

    // "(" at i opens "(…)/(…)" that ends before end.
    bool isFraction(std::size_t i, std::size_t end) const {
        const std::size_t close = partner_[i];
        if (close == std::string_view::npos || close + 2 >= end) return false;
        if (text_[close + 1] != '/' || text_[close + 2] != '(') return false;
        const std::size_t second = partner_[close + 2];
        return second != std::string_view::npos && second < end;
    }

    std::string_view text_;
    std::vector<std::size_t> partner_;
};

// The stretches of text, one a row, where the line breaker breaks it at
// rowWidth; a break inside parentheses or before the "/" of a fraction
// inside the line would cut a call or the fraction apart, so its two sides
// stay one row.
std::vector<BrokenLine> rowsOf(std::string_view text, int rowWidth, LetterCase letters) {
    std::vector<int> depth(text.size() + 1, 0);
    for (std::size_t i = 0; i < text.size(); ++i) {
        depth[i + 1] = depth[i] + (text[i] == '(' ? 1 : text[i] == ')' ? -1 : 0);
    }
    std::vector<BrokenLine> rows;
    for (const BrokenLine& line : BreakFormulaLines(text, rowWidth, letters)) {
        if (!rows.empty() && (depth[line.begin] != 0 || text[line.begin] == '/')) {
            rows.back().end = line.end;
        } else {
            rows.push_back(line);
        }
    }
    return rows;
}

// A text as one <mrow>, or as a table of rows where it is too long for one;
// opening goes before the first row.
std::string rowsIn(std::string_view text, int rowWidth, LetterCase letters,
                   std::string_view opening = {}) {
    const MathWriter writer(text);
    const std::vector<BrokenLine> rows = rowsOf(text, rowWidth, letters);
    if (rows.size() == 1) {
        return "<mrow>" + std::string(opening) + writer.write(0, text.size()) + "</mrow>";
    }
    std::string out = "<mtable columnalign=\"left\">";
    for (std::size_t k = 0; k < rows.size(); ++k) {
        out += "<mtr><mtd><mrow>";
        out += k == 0 ? opening : kContinuedIndent;
        out += writer.write(rows[k].begin, rows[k].end, k > 0);
        out += "</mrow></mtd></mtr>";
    }
    return out + "</mtable>";
}

// The expression, with opening (an "=") before it.
std::string expressionIn(const ShownFormula& formula, int rowWidth, std::string_view opening) {
    if (!formula.denominatorShown()) {
        const LetterCase letters =
            formula.isFraction() ? LetterCase::AsWritten : LetterCase::UpperXAsLower;
        return rowsIn(formula.first, rowWidth, letters, opening);
    }
    const std::string fraction =
        "<mfrac>" + rowsIn(formula.first, rowWidth, LetterCase::AsWritten) +
        rowsIn(formula.second, rowWidth, LetterCase::AsWritten) + "</mfrac>";
    if (opening.empty()) return fraction;
    return "<mrow>" + std::string(opening) + fraction + "</mrow>";
}

std::string mathElement(std::string_view display, const std::string& label,
                        const std::string& content) {
    std::string out(kMathOpening);
    if (!display.empty()) out += " display=\"" + std::string(display) + "\"";
    if (!label.empty()) out += " aria-label=\"" + escaped(label) + "\"";
    return out + ">" + content + "</math>";
}

constexpr std::string_view kEquals = "<mo>=</mo>";

}  // namespace

std::string mathmlExpression(const ShownFormula& formula, int rowWidth) {
    return expressionIn(formula, rowWidth, {});
}

std::string mathmlFormula(const ShownFormula& formula, int rowWidth) {
    return mathElement("block", mathmlSpokenText(formula), mathmlExpression(formula, rowWidth));
}

std::string mathmlSpokenText(const ShownFormula& formula) {
    const std::string top = textIn(formula.first, Notation::Unicode);
    if (!formula.denominatorShown()) return top;
    return "дробь: числитель " + top + "; знаменатель " + textIn(formula.second, Notation::Unicode);
}

std::string mathmlPieces(const std::vector<ReasonPiece>& pieces) {
    std::string out;
    std::string math;   // the formulas and symbols of the run being written
    std::string label;  // and the same in words
    const auto endRun = [&] {
        if (math.empty()) return;
        out += mathElement({}, label, "<mrow>" + math + "</mrow>");
        math.clear();
        label.clear();
    };
    for (const ReasonPiece& piece : pieces) {
        switch (piece.kind) {
            case PieceKind::Words:
                endRun();
                appendEscaped(out, piece.words);
                break;
            case PieceKind::Formula:
                math += expressionIn(piece.formula, kMathmlRowWidth * 1000, {});
                label += mathmlSpokenText(piece.formula);
                break;
            case PieceKind::Equals:
                math += kEquals;
                label += " = ";
                break;
            case PieceKind::NotZero:
                math += "<mo>\xE2\x89\xA0</mo><mn>0</mn>";
                label += " \xE2\x89\xA0 0";
                break;
            case PieceKind::Ellipsis:
                endRun();
                out += kEllipsis;
                break;
            case PieceKind::Exponentials:
                // The definitions of sh and ch, as words the reason reads on.
                endRun();
                appendEscaped(out, exponentialsIn(Notation::Unicode));
                break;
            case PieceKind::Break:
                break;
        }
    }
    endRun();
    return out;
}

std::string mathmlStepFormula(const DerivationStep& step, int rowWidth) {
    const bool statement = step.kind == StepKind::Statement;
    const std::string label = (statement ? "" : "= ") + mathmlSpokenText(step.expression);
    return mathElement("block", label,
                       expressionIn(step.expression, rowWidth, statement ? "" : kEquals));
}

std::string mathmlReason(const Derivation& derivation, const DerivationStep& step) {
    std::string reason = mathmlPieces(reasonPieces(derivation, step));
    const std::vector<ReasonPiece> conditions = conditionPieces(step);
    if (!conditions.empty()) reason += "; " + mathmlPieces(conditions);
    return reason;
}

std::string mathmlStep(const Derivation& derivation, const DerivationStep& step, int rowWidth) {
    std::string out = "<div class=\"telm-step\">" + mathmlStepFormula(step, rowWidth);
    if (step.kind != StepKind::Statement) {
        out += "<p class=\"telm-reason\">" + mathmlReason(derivation, step) + "</p>";
    }
    return out + "</div>";
}

std::string derivationMathml(const Derivation& derivation, int rowWidth) {
    std::string out = "<div class=\"telm-derivation\" lang=\"ru\">\n";
    for (const DerivationStep& step : derivation.steps) {
        out += mathmlStep(derivation, step, rowWidth) + "\n";
    }
    return out + "</div>\n";
}

std::string mathmlDocument(std::string_view title, const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE html>\n"
           "<html xmlns=\"http://www.w3.org/1999/xhtml\" lang=\"ru\" xml:lang=\"ru\">\n"
           "<head>\n"
           "<meta charset=\"UTF-8\"/>\n"
           "<title>" +
           escaped(title) +
           "</title>\n"
           "<style>\n"
           "body { margin: 2em; font-family: serif; color: #000; background: #fff; }\n"
           "math { font-family: \"Latin Modern Math\", \"STIX Two Math\", math; "
           "font-size: 1.2em; }\n"
           "mtd { text-align: left; }\n"
           "math[display=\"block\"] { margin: 0.5em 0; width: fit-content; }\n"
           ".telm-reason { margin: 0 0 1em 2em; }\n"
           "</style>\n"
           "</head>\n"
           "<body>\n" +
           body +
           "</body>\n"
           "</html>\n";
}

}  // namespace telm
