#include "formats/latex_rows.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <string_view>

#include "formats/notation.h"

namespace telm {

namespace {

// The text column of an A4 article at 11 pt, less a margin for the
// estimates' errors.
constexpr double kColumnWidth = 360.0 - 12.0;
constexpr double kEqualsWidth = 15.0;  // "=" with its spaces
constexpr double kReasonIndent = 11.0;
constexpr double kNarrowest = 140.0;
// Cyrillic and Latin letters of the reasons' text, and the symbols.
constexpr double kWordCharacterWidth = 6.0;
constexpr double kEqualsSymbolWidth = 15.0;
constexpr double kNotZeroWidth = 24.0;
constexpr double kEllipsisWidth = 15.0;

constexpr std::string_view kContinued = "&\\hphantom{{}={}}";
constexpr std::string_view kReasonRow = "&\\hspace{1em}";
constexpr std::string_view kReasonContinued = "&\\hspace{2em}";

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
            const std::size_t cut = lastSign > start      ? lastSign
                                    : lastFactor > start  ? lastFactor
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

// One reason piece in LaTeX with its width.
LatexPiece reasonPiece(const ReasonPiece& piece) {
    switch (piece.kind) {
        case PieceKind::Words:
            return {"\\text{" + piece.words + "}", kWordCharacterWidth * codePoints(piece.words)};
        case PieceKind::Formula: {
            const std::vector<LatexPiece> top = latexPieces(piece.formula.first);
            if (!piece.formula.denominatorShown()) return {texOf(top, 0, top.size()), widthOf(top)};
            const std::vector<LatexPiece> bottom = latexPieces(piece.formula.second);
            return {"\\frac{" + texOf(top, 0, top.size()) + "}{" +
                        texOf(bottom, 0, bottom.size()) + "}",
                    std::max(widthOf(top), widthOf(bottom)) + 3.0};
        }
        case PieceKind::Equals:
            return {"=", kEqualsSymbolWidth};
        case PieceKind::NotZero:
            return {"\\neq 0", kNotZeroWidth};
        case PieceKind::Ellipsis:
            return {"\\ldots ", kEllipsisWidth};
        case PieceKind::Break:
            break;
    }
    return {};
}

}  // namespace

void LatexRows::statement(const StepExpression& expression) {
    const std::vector<LatexPiece> pieces = latexPieces(expression.first);
    statement_ = texOf(pieces, 0, pieces.size());
    statementPending_ = true;
    budget_ = std::max(kNarrowest, kColumnWidth - widthOf(pieces) - kEqualsWidth);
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
    char bar[64];
    std::snprintf(bar, sizeof bar, "\\rule[0.25em]{%.0fpt}{0.4pt}", std::min(width, budget_));
    row(opening() + bar);
    for (const std::string& text : bottomRows) row(std::string(kContinued) + text);
}

void LatexRows::step(const StepExpression& expression) {
    if (expression.denominatorShown()) {
        fractionRows(expression);
    } else {
        plainRows(expression.first);
    }
}

void LatexRows::reason(const std::vector<ReasonPiece>& pieces) {
    if (pieces.empty()) return;
    // Chunks between the places where a reason may go on in a new row.
    std::vector<LatexPiece> chunks(1);
    for (const ReasonPiece& piece : pieces) {
        if (piece.kind == PieceKind::Break) {
            chunks.emplace_back();
            chunks.back().signBreak = true;
            continue;
        }
        const LatexPiece tex = reasonPiece(piece);
        chunks.back().tex += tex.tex;
        chunks.back().width += tex.width;
    }
    const std::vector<std::string> rows = cutIntoRows(chunks, budget_ - kReasonIndent);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        row(std::string(i == 0 ? kReasonRow : kReasonContinued) + rows[i]);
    }
}

std::string LatexRows::take() {
    if (statementPending_) row(statement_);
    std::string out = "\\begin{align*}\n";
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        if (i > 0) out += " \\\\\n";
        out += rows_[i];
    }
    out += "\n\\end{align*}\n";
    return out;
}

}  // namespace telm
