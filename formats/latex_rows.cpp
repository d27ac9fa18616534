#include "formats/latex_rows.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <string_view>

#include "formats/notation.h"

namespace telm {

namespace {

// The text column of an A4 article at 11 pt, less a margin for the
// estimates' errors.
constexpr double kColumnWidth = 360.0 - 12.0;
constexpr double kEqualsWidth = 15.0;  // "=" with its spaces
constexpr double kReasonIndent = 11.0;
// A statement wider than this stands on a row of its own, so that the steps
// under it have the whole column: beside it they would have too little.
constexpr double kWidestStatement = 130.0;
// Cyrillic and Latin letters of the reasons' text, and the symbols.
constexpr double kWordCharacterWidth = 6.0;
constexpr double kEqualsSymbolWidth = 15.0;
constexpr double kNotZeroWidth = 24.0;
constexpr double kEllipsisWidth = 15.0;

// Continuation rows stand where the expression after "= " begins, reason
// rows a little further in. Kerns rather than \\hphantom or \\hspace,
// which KaTeX counts against its limit of 1,000 expansions at its defaults.
constexpr std::string_view kContinued = "&\\kern14.6pt ";
constexpr std::string_view kReasonRow = "&\\kern11pt ";
constexpr std::string_view kReasonContinued = "&\\kern22pt ";

double widthOf(const std::vector<LatexPiece>& pieces) {
    double width = 0;
    for (const LatexPiece& piece : pieces) width += piece.width;
    return width;
}

std::string texOf(const std::vector<LatexPiece>& pieces, std::size_t begin, std::size_t end) {
    std::string out;
    for (std::size_t i = begin; i < end; ++i) out += pieces[i].tex;
    return out;
}

// The pieces cut into rows of at most budget: at the last sign that lets the
// row fit, else at the last break between factors; a piece wider than a row
// stands on a row of its own.
std::vector<std::string> cutIntoRows(const std::vector<LatexPiece>& pieces, double budget) {
    std::vector<std::string> rows;
    std::size_t start = 0;
    double width = 0;
    std::size_t lastSign = 0;
    std::size_t lastFactor = 0;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (i > start && width + pieces[i].width > budget) {
            const std::size_t cut = lastSign > start                               ? lastSign
                                    : lastFactor > start                           ? lastFactor
                                    : pieces[i].signBreak || pieces[i].factorBreak ? i
                                                                                   : start;
            if (cut > start) {
                rows.push_back(texOf(pieces, start, cut));
                start = cut;
                width = 0;
                lastSign = lastFactor = 0;
                for (std::size_t k = start; k < i; ++k) {
                    width += pieces[k].width;
                    if (k > start && pieces[k].signBreak) lastSign = k;
                    if (k > start && pieces[k].factorBreak) lastFactor = k;
                }
            }
        }
        if (i > start && pieces[i].signBreak) lastSign = i;
        if (i > start && pieces[i].factorBreak) lastFactor = i;
        width += pieces[i].width;
    }
    if (start < pieces.size() || rows.empty()) rows.push_back(texOf(pieces, start, pieces.size()));
    return rows;
}

std::size_t codePoints(std::string_view text) {
    std::size_t count = 0;
    for (const char c : text) {
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
    }
    return count;
}

// A reason's pieces in LaTeX with their widths: its words one piece a word
// (a row may go on before any of them), its formulas broken as a step's
// are, the symbols as they stand. Words that follow each other are joined
// into one \text{} once the rows are cut.
std::vector<LatexPiece> reasonPieces(const std::vector<ReasonPiece>& pieces) {
    std::vector<LatexPiece> out;
    bool breakNext = false;
    for (const ReasonPiece& piece : pieces) {
        switch (piece.kind) {
            case PieceKind::Words: {
                std::size_t start = 0;
                while (start < piece.words.size()) {
                    std::size_t end = piece.words.find(' ', start);
                    end = end == std::string::npos ? piece.words.size() : end + 1;
                    const std::string word = piece.words.substr(start, end - start);
                    LatexPiece tex{"\\text{" + word + "}", kWordCharacterWidth * codePoints(word)};
                    tex.signBreak = true;
                    out.push_back(std::move(tex));
                    start = end;
                }
                break;
            }
            case PieceKind::Formula: {
                std::vector<LatexPiece> top = latexPieces(piece.formula.first);
                if (piece.formula.denominatorShown()) {
                    const std::vector<LatexPiece> bottom = latexPieces(piece.formula.second);
                    LatexPiece fraction{"\\frac{" + texOf(top, 0, top.size()) + "}{" +
                                            texOf(bottom, 0, bottom.size()) + "}",
                                        std::max(widthOf(top), widthOf(bottom)) + 3.0};
                    top = {std::move(fraction)};
                }
                if (!top.empty()) top.front().signBreak = breakNext;
                for (LatexPiece& p : top) out.push_back(std::move(p));
                break;
            }
            case PieceKind::Equals:
                out.push_back({"=", kEqualsSymbolWidth});
                break;
            case PieceKind::NotZero:
                out.push_back({"\\neq 0", kNotZeroWidth});
                break;
            case PieceKind::Ellipsis:
                out.push_back({"\\ldots ", kEllipsisWidth});
                break;
            case PieceKind::Exponentials:
                out.push_back({exponentialsIn(Notation::Latex), 150.0});
                break;
            case PieceKind::Break:
                breakNext = true;
                continue;
        }
        breakNext = false;
    }
    return out;
}

// Consecutive \text{} pieces of a row joined into one.
std::string joinedWords(std::string row) {
    const std::string seam = "}\\text{";
    for (std::size_t at = row.find(seam); at != std::string::npos; at = row.find(seam, at)) {
        // Only where the brace closes a \text{}: its opening is the last
        // "\text{" before it with no other brace between.
        const std::size_t open = row.rfind("\\text{", at);
        if (open != std::string::npos && row.find_first_of("{}", open + 6) == at) {
            row.erase(at, seam.size());
        } else {
            at += seam.size();
        }
    }
    return row;
}

// A width in whole points as printf's "%.0f" writes it: the nearest whole
// number, a tie to the even one, without the C library's printf.
std::string wholePoints(double points) {
    const double whole = std::nearbyint(points);
    const std::string text = std::to_string(static_cast<long long>(whole));
    return whole == 0 && std::signbit(whole) ? "-" + text : text;
}

}  // namespace

void LatexRows::statement(const StepExpression& expression) {
    const std::vector<LatexPiece> pieces = latexPieces(expression.first);
    statement_ = texOf(pieces, 0, pieces.size());
    const double width = widthOf(pieces);
    if (width > kWidestStatement) {
        row("&" + statement_);
        budget_ = kColumnWidth - kEqualsWidth;
        return;
    }
    statementPending_ = true;
    statementBeside_ = true;
    budget_ = kColumnWidth - width - kEqualsWidth;
}

void LatexRows::row(std::string text) {
    rows_.push_back(std::move(text));
}

// The start of a step's row with the "=": after the statement on the first.
std::string LatexRows::opening() {
    std::string out;
    if (statementPending_) {
        out = statement_ + " ";
        statementPending_ = false;
    }
    return out + "&= ";
}

void LatexRows::plainRows(const std::string& text) {
    const std::vector<std::string> rows = cutIntoRows(latexPieces(text), budget_);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        row((i == 0 ? opening() : std::string(kContinued)) + rows[i]);
    }
}

void LatexRows::fractionRows(const StepExpression& expression) {
    const std::vector<LatexPiece> top = latexPieces(expression.first);
    const std::vector<LatexPiece> bottom = latexPieces(expression.second);
    const double width = std::max(widthOf(top), widthOf(bottom));
    if (width + 3.0 <= budget_) {
        row(opening() + "\\frac{" + texOf(top, 0, top.size()) + "}{" +
            texOf(bottom, 0, bottom.size()) + "}");
        return;
    }
    // Rows of the numerator, the bar with the "=", rows of the denominator.
    const std::vector<std::string> topRows = cutIntoRows(top, budget_);
    const std::vector<std::string> bottomRows = cutIntoRows(bottom, budget_);
    for (const std::string& text : topRows) row(std::string(kContinued) + text);
    row(opening() + "\\rule[0.25em]{" + wholePoints(std::min(width, budget_)) + "pt}{0.4pt}");
    for (const std::string& text : bottomRows) row(std::string(kContinued) + text);
}

void LatexRows::step(const StepExpression& expression) {
    stepStarts_.push_back(rows_.size());
    if (expression.denominatorShown()) {
        fractionRows(expression);
    } else {
        plainRows(expression.first);
    }
}

void LatexRows::reason(const std::vector<ReasonPiece>& pieces) {
    if (pieces.empty()) return;
    const std::vector<std::string> rows =
        cutIntoRows(reasonPieces(pieces), budget_ - 2 * kReasonIndent);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        row(std::string(i == 0 ? kReasonRow : kReasonContinued) + joinedWords(rows[i]));
    }
}

std::string LatexRows::take(std::size_t rowsPerEnvironment) {
    if (statementPending_) row(statement_);
    std::string out = "\\begin{align*}\n";
    std::size_t next = 0;  // the next step start at which a new environment may begin
    std::size_t opened = 0;
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        while (next < stepStarts_.size() && stepStarts_[next] < i) ++next;
        const bool part = rowsPerEnvironment != 0 && next < stepStarts_.size() &&
                          stepStarts_[next] == i && i - opened >= rowsPerEnvironment;
        if (part) {
            out += "\n\\end{align*}\n\\begin{align*}\n";
            if (statementBeside_) out += "\\hphantom{" + statement_ + "}";
            opened = i;
        } else if (i > 0) {
            out += " \\\\\n";
        }
        out += rows_[i];
    }
    out += "\n\\end{align*}\n";
    return out;
}

}  // namespace telm
