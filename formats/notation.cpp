#include "formats/notation.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>

namespace telm {

namespace {

constexpr std::string_view kUnicodeMinus = "\xE2\x88\x92";
constexpr std::string_view kSubscriptLead = "\xE2\x82";
constexpr std::string_view kEllipsis = "\xE2\x80\xA6";

// Widths in points at 11 pt, a little wide: a function's name with the thin
// space after it, an argument x with its subscript, a letter A or B, a sign
// between summands with its spaces, a parenthesis, the digit 1.
constexpr double kArgumentWidth = 11.0;
constexpr double kLetterWidth = 9.0;
constexpr double kSignWidth = 14.0;
constexpr double kLeadingSignWidth = 9.0;
constexpr double kParenthesisWidth = 4.8;
constexpr double kOneWidth = 6.0;
constexpr double kFractionExtra = 3.0;

struct CallName {
    std::string_view opening;  // the name and "("
    std::string_view unicode;
    std::string_view latex;
    double width;
};

// Longer names first, so that "ctn(" is not read as "tn(" after a "c".
constexpr std::array<CallName, 10> kCallNames = {{
    {"ctn(", "ctg", kLatexCtg, 17.0},
    {"ctg(", "ctg", kLatexCtg, 17.0},
    {"cth(", "cth", kLatexCth, 17.0},
    {"sh(", "sh", kLatexSh, 13.5},
    {"ch(", "ch", kLatexCh, 13.5},
    {"th(", "th", kLatexTh, 12.5},
    {"sin(", "sin", "\\sin", 17.5},
    {"cos(", "cos", "\\cos", 18.0},
    {"tn(", "tg", kLatexTg, 12.5},
    {"tg(", "tg", kLatexTg, 12.5},
}};

bool isSign(char c) {
    return c == '+' || c == '-';
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// A letter that stands for any argument: A and B of a theorem, x of a
// definition ("sin(x)", an "x" with no digit after it).
bool isLetterAt(std::string_view text, std::size_t i) {
    const char c = text[i];
    if (c == 'A' || c == 'B') return true;
    return c == 'x' && (i + 1 >= text.size() || !isDigit(text[i + 1]));
}

// A function applied to its argument: a factor such as "sin(X1)", a function
// of a sum "sin(X1+X2)" or of a grouped sum "sin((X1+X2)-X3)", a theorem's
// "sin(A)". The argument runs from begin to the closing parenthesis at end.
struct Call {
    const CallName* name = nullptr;
    std::size_t begin = 0;
    std::size_t end = 0;
};

// The call at pos, if one stands there: its argument holds only arguments
// ("X" or "x" and a digit, or A or B), signs between them and balanced
// parentheses.
std::optional<Call> callAt(std::string_view text, std::size_t pos) {
    for (const CallName& name : kCallNames) {
        if (text.compare(pos, name.opening.size(), name.opening) != 0) continue;
        const std::size_t begin = pos + name.opening.size();
        int depth = 0;
        bool wantArgument = true;
        for (std::size_t i = begin; i < text.size(); ++i) {
            const char c = text[i];
            if (c == '(' && wantArgument) {
                ++depth;
            } else if (c == ')' && !wantArgument) {
                if (depth == 0) return Call{&name, begin, i};
                --depth;
            } else if (isSign(c) && !wantArgument) {
                wantArgument = true;
            } else if (isLetterAt(text, i) && wantArgument) {
                wantArgument = false;
            } else if ((c == 'X' || c == 'x') && wantArgument && i + 1 < text.size() &&
                       isDigit(text[i + 1])) {
                wantArgument = false;
                ++i;
            } else {
                return std::nullopt;
            }
        }
        return std::nullopt;
    }
    return std::nullopt;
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

void appendArgument(std::string& out, std::string_view text, std::size_t pos, Notation notation) {
    const char c = text[pos];
    if (isLetterAt(text, pos)) {
        out += c;
    } else if (notation == Notation::Latex) {
        out += "x_{";
        out += text[pos + 1];
        out += '}';
    } else {
        out += 'x';
        out += kSubscriptLead;
        out += static_cast<char>(0x80 + (text[pos + 1] - '0'));
    }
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

// The argument of a call with its signs and parentheses; its width.
double appendCallArgument(std::string& out, std::string_view text, const Call& call,
                          Notation notation) {
    double width = 0;
    for (std::size_t i = call.begin; i < call.end; ++i) {
        const char c = text[i];
        if (isSign(c)) {
            appendSign(out, c, notation, true);
            width += kSignWidth;
        } else if (c == '(' || c == ')') {
            out += c;
            width += kParenthesisWidth;
        } else {
            const bool letter = isLetterAt(text, i);
            appendArgument(out, text, i, notation);
            width += letter ? kLetterWidth : kArgumentWidth;
            if (!letter) ++i;
        }
    }
    return width;
}

// A call in the notation and its width: "sin x₁" for a single argument,
// "sin(x₁ + x₂)" otherwise.
double appendCall(std::string& out, std::string_view text, const Call& call, Notation notation) {
    out += notation == Notation::Latex ? call.name->latex : call.name->unicode;
    const bool single = call.end - call.begin <= 2 && text[call.begin] != '(';
    if (single) {
        out += ' ';
        return call.name->width + appendCallArgument(out, text, call, notation);
    }
    out += '(';
    const double inside = appendCallArgument(out, text, call, notation);
    out += ')';
    return call.name->width + inside + 2 * kParenthesisWidth;
}

// Writes stretches of a text as pieces: each call, fraction, "1",
// parenthesis, sign or other character one piece.
class PieceWriter {
  public:
    PieceWriter(std::string_view text, Notation notation)
        : text_(text), notation_(notation), partner_(partners(text)) {}

    std::vector<LatexPiece> write(std::size_t begin, std::size_t end, bool outermost) {
        std::vector<LatexPiece> pieces;
        bool afterOperand = false;
        for (std::size_t i = begin; i < end;) {
            LatexPiece piece;
            bool operand = false;   // the piece starts a part of a product
            bool ends = false;      // and it ends one
            bool ellipsis = false;  // "…" between two factors
            const char c = text_[i];
            if (const std::optional<Call> call = callAt(text_, i); call && call->end < end) {
                piece.width = appendCall(piece.tex, text_, *call, notation_);
                i = call->end + 1;
                operand = ends = true;
            } else if (c == '(' && isFraction(i, end)) {
                const std::size_t bar = partner_[i] + 1;
                const std::size_t close = partner_[bar + 1];
                piece = fraction(i + 1, bar - 1, bar + 2, close);
                i = close + 1;
                operand = ends = true;
            } else if (text_.compare(i, kEllipsis.size(), kEllipsis) == 0 &&
                       i + kEllipsis.size() <= end) {
                // The factors a shortened product leaves out, set close
                // between the factors around it.
                piece.tex = notation_ == Notation::Latex ? "\\ldots " : std::string(kEllipsis);
                piece.width = kLetterWidth + 6.0;
                i += kEllipsis.size();
                ellipsis = true;
            } else if ((c == 'X' || c == 'x') && i + 1 < end && isDigit(text_[i + 1])) {
                // An argument on its own, as A and B of a reason name them.
                appendArgument(piece.tex, text_, i, notation_);
                piece.width = kArgumentWidth;
                i += 2;
                operand = ends = true;
            } else if (isSign(c)) {
                const bool joins = i > begin && text_[i - 1] != '(';
                appendSign(piece.tex, c, notation_, joins);
                piece.width = joins ? kSignWidth : kLeadingSignWidth;
                piece.signBreak = outermost && joins;
                ++i;
            } else {
                piece.tex += c;
                piece.width = c == '1' ? kOneWidth : kParenthesisWidth;
                operand = c == '1' || c == '(';
                ends = c == '1' || c == ')';
                ++i;
            }
            // A part of a product after another one: a blank in Unicode, a
            // place to break a long term in LaTeX.
            if (operand && afterOperand) {
                if (notation_ == Notation::Unicode) piece.tex.insert(0, 1, ' ');
                piece.factorBreak = outermost;
            }
            afterOperand = ends;
            if (ellipsis) afterOperand = false;
            pieces.push_back(std::move(piece));
        }
        return pieces;
    }

  private:
    // "(" at i opens "(…)/(…)" that ends before end.
    bool isFraction(std::size_t i, std::size_t end) const {
        const std::size_t close = partner_[i];
        if (close == std::string_view::npos || close + 2 >= end) return false;
        if (text_[close + 1] != '/' || text_[close + 2] != '(') return false;
        const std::size_t second = partner_[close + 2];
        return second != std::string_view::npos && second < end;
    }

    LatexPiece fraction(std::size_t topBegin, std::size_t topEnd, std::size_t bottomBegin,
                        std::size_t bottomEnd) {
        const std::vector<LatexPiece> top = write(topBegin, topEnd, false);
        const std::vector<LatexPiece> bottom = write(bottomBegin, bottomEnd, false);
        LatexPiece piece;
        double topWidth = 0;
        double bottomWidth = 0;
        for (const LatexPiece& p : top) topWidth += p.width;
        for (const LatexPiece& p : bottom) bottomWidth += p.width;
        piece.width = std::max(topWidth, bottomWidth) + kFractionExtra;
        const auto join = [](const std::vector<LatexPiece>& pieces) {
            std::string out;
            for (const LatexPiece& p : pieces) out += p.tex;
            return out;
        };
        if (notation_ == Notation::Latex) {
            piece.tex = "\\frac{" + join(top) + "}{" + join(bottom) + "}";
        } else {
            piece.tex = "(" + join(top) + ")/(" + join(bottom) + ")";
        }
        return piece;
    }

    std::string_view text_;
    Notation notation_;
    std::vector<std::size_t> partner_;
};

std::string joined(const std::vector<LatexPiece>& pieces) {
    std::string out;
    for (const LatexPiece& piece : pieces) out += piece.tex;
    return out;
}

// A side of a fraction in Unicode: in parentheses unless it is one call or
// one number ("sin x / cos x", "(tg x₁ + tg x₂) / (1 − tg x₁ tg x₂)").
std::string unicodeSide(std::string_view text) {
    const std::vector<LatexPiece> pieces =
        PieceWriter(text, Notation::Unicode).write(0, text.size(), true);
    const std::string written = joined(pieces);
    const bool bare = pieces.size() == 1 && callAt(text, 0).has_value();
    return bare || text == "1" ? written : "(" + written + ")";
}

}  // namespace

std::string_view functionNameIn(std::string_view name, Notation notation) {
    if (notation == Notation::Text) return name;
    for (const CallName& call : kCallNames) {
        if (call.opening.size() == name.size() + 1 && call.opening.starts_with(name)) {
            return notation == Notation::Latex ? call.latex : call.unicode;
        }
    }
    return name;
}

std::string textIn(std::string_view text, Notation notation) {
    if (notation == Notation::Text) return std::string(text);
    return joined(PieceWriter(text, notation).write(0, text.size(), true));
}

std::string expressionInNotation(const ShownFormula& expression, Notation notation) {
    const std::string top = textIn(expression.first, notation);
    if (!expression.denominatorShown()) return top;
    const std::string bottom = textIn(expression.second, notation);
    switch (notation) {
        case Notation::Latex:
            return "\\frac{" + top + "}{" + bottom + "}";
        case Notation::Unicode:
            return unicodeSide(expression.first) + " / " + unicodeSide(expression.second);
        case Notation::Text:
            break;
    }
    return "(" + top + ")/(" + bottom + ")";
}

std::vector<LatexPiece> latexPieces(std::string_view text) {
    return PieceWriter(text, Notation::Latex).write(0, text.size(), true);
}

}  // namespace telm
