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

// Reasons are set a size smaller than the mathematics: \small is 10 pt
// against 11 pt.
constexpr double kSmallScale = 10.0 / 11.0;

// A formula narrower than this may be kept with its "≠ 0" on one line.
constexpr double kShortFormula = 120.0;

// One piece of a reason: words, to be set as text, or a formula, set in
// "$…$" within the text; with its width and whether a row may begin with
// it.
struct ReasonItem {
    std::string tex;
    bool math = false;
    double width = 0;
    bool breakBefore = false;
};

bool isPunctuation(char c) {
    return c == ',' || c == ';' || c == ':' || c == '.';
}

// A reason's pieces with their widths: its words one item a word (a row may
// begin with any word but one that starts with a comma, a semicolon or a
// colon, which stays with the word before it), its formulas broken as a
// step's are, the symbols as they stand.
std::vector<ReasonItem> reasonItems(const std::vector<ReasonPiece>& pieces) {
    std::vector<ReasonItem> out;
    bool breakNext = false;
    const auto math = [&](std::string tex, double width, bool breakBefore) {
        out.push_back({std::move(tex), true, width * kSmallScale, breakBefore});
    };
    for (const ReasonPiece& piece : pieces) {
        switch (piece.kind) {
            case PieceKind::Words: {
                std::size_t start = 0;
                while (start < piece.words.size()) {
                    std::size_t end = piece.words.find(' ', start);
                    end = end == std::string::npos ? piece.words.size() : end + 1;
                    const std::string word = piece.words.substr(start, end - start);
                    out.push_back({word, false,
                                   kWordCharacterWidth * kSmallScale * codePoints(word),
                                   !isPunctuation(word.front())});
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
                for (std::size_t k = 0; k < top.size(); ++k) {
                    math(std::move(top[k].tex), top[k].width,
                         k == 0 ? breakNext : top[k].signBreak);
                }
                break;
            }
            case PieceKind::Equals:
                math("=", kEqualsSymbolWidth, false);
                break;
            case PieceKind::NotZero:
                // Kept with the formula before it: TeX would break a line
                // after the relation, leaving the 0 alone.
                if (!out.empty() && out.back().math && out.back().width < kShortFormula) {
                    out.back().tex = "{" + out.back().tex + "\\neq 0}";
                    out.back().width += kNotZeroWidth * kSmallScale;
                } else {
                    math("\\neq 0", kNotZeroWidth, false);
                }
                break;
            case PieceKind::Ellipsis:
                math("\\ldots ", kEllipsisWidth, false);
                break;
            case PieceKind::Exponentials:
                math(exponentialsIn(Notation::Latex), 150.0, true);
                break;
            case PieceKind::Break:
                breakNext = true;
                continue;
        }
        breakNext = false;
    }
    return out;
}

// Items begin..end as the inside of a \text: words as they stand, each run
// of formulas in one "$…$".
std::string reasonText(const std::vector<ReasonItem>& items, std::size_t begin, std::size_t end) {
    std::string out;
    bool inMath = false;
    for (std::size_t i = begin; i < end; ++i) {
        if (items[i].math != inMath) {
            out += '$';
            inMath = items[i].math;
        }
        out += items[i].tex;
    }
    if (inMath) out += '$';
    // A row's last blank is no part of it.
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

// The items cut into rows of at most budget, each at the last item before
// the budget runs out where a row may begin; an item wider than a row
// stands on a row of its own. The rows' ranges of items.
std::vector<std::pair<std::size_t, std::size_t>> cutReason(const std::vector<ReasonItem>& items,
                                                           double budget) {
    std::vector<std::pair<std::size_t, std::size_t>> rows;
    std::size_t start = 0;
    double width = 0;
    std::size_t lastBreak = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > start && width + items[i].width > budget) {
            const std::size_t cut = items[i].breakBefore ? i : lastBreak;
            if (cut > start) {
                rows.emplace_back(start, cut);
                start = cut;
                width = 0;
                lastBreak = 0;
                for (std::size_t k = start; k < i; ++k) {
                    width += items[k].width;
                    if (k > start && items[k].breakBefore) lastBreak = k;
                }
            }
        }
        if (i > start && items[i].breakBefore) lastBreak = i;
        width += items[i].width;
    }
    if (start < items.size() || rows.empty()) rows.emplace_back(start, items.size());
    return rows;
}

// The number of \operatorname in a text.
std::size_t operatorNames(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t at = text.find("\\operatorname{"); at != std::string_view::npos;
         at = text.find("\\operatorname{", at + 1)) {
        ++count;
    }
    return count;
}

// In one pass, so that a derivation of many thousand names takes time in
// proportion to its length, not to its length times its names.
void replaceAll(std::string& text, std::string_view from, std::string_view to) {
    std::size_t at = text.find(from);
    if (at == std::string::npos) return;
    std::string out;
    out.reserve(text.size());
    std::size_t done = 0;
    for (; at != std::string::npos; at = text.find(from, done)) {
        out.append(text, done, at - done).append(to);
        done = at + from.size();
    }
    out.append(text, done, std::string::npos);
    text = std::move(out);
}

// KaTeX, at its default settings, counts each \operatorname against a limit
// of 1,000 expansions for the whole input; beyond this many the names are
// written \mathop{\mathrm{tg}}, the same upright operator with no expansion.
constexpr std::size_t kOperatorNameLimit = 200;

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

void LatexRows::row(std::string text, bool between) {
    rows_.push_back(std::move(text));
    between_.push_back(between);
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
    // Too wide for the column: the fraction of two names, and each of them
    // written out on rows of its own, broken at its signs.
    row(opening() + "\\frac{P}{Q},\\quad\\text{где}");
    const auto named = [&](std::string_view name, const std::vector<LatexPiece>& pieces,
                           std::string_view end) {
        const std::vector<std::string> rows = cutIntoRows(pieces, budget_);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            std::string text =
                (i == 0 ? std::string(name) + " &= " : std::string(kContinued)) + rows[i];
            if (i + 1 == rows.size()) text += end;
            row(std::move(text));
        }
    };
    named("P", top, ",");
    named("Q", bottom, "");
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
    if (statementPending_) {
        row(statement_);
        statementPending_ = false;
    }
    const std::vector<ReasonItem> items = reasonItems(pieces);
    if (target_ == LatexTarget::Document) {
        row("\\intertext{\\small " + reasonText(items, 0, items.size()) + "}", true);
        return;
    }
    const auto rows = cutReason(items, budget_ - 2 * kReasonIndent);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        row(std::string(i == 0 ? kReasonRow : kReasonContinued) + "\\text{\\small " +
            reasonText(items, rows[i].first, rows[i].second) + "}");
    }
}

void LatexRows::paragraph(const std::vector<ReasonPiece>& pieces) {
    if (pieces.empty()) return;
    if (statementPending_) {
        row(statement_);
        statementPending_ = false;
    }
    const std::vector<ReasonItem> items = reasonItems(pieces);
    row("\\intertext{" + reasonText(items, 0, items.size()) + "}", true);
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
            // \intertext ends the row before it and begins the next itself.
            out += between_[i - 1] ? "\n" : " \\\\\n";
        }
        out += rows_[i];
    }
    out += "\n\\end{align*}\n";
    if (target_ == LatexTarget::Document) {
        replaceAll(out, "\\operatorname{tg}", "\\tg");
        replaceAll(out, "\\operatorname{ctg}", "\\ctg");
    } else if (operatorNames(out) > kOperatorNameLimit) {
        for (const char* name : {"tg", "ctg", "sh", "ch", "th", "cth"}) {
            replaceAll(out, "\\operatorname{" + std::string(name) + "}",
                       "\\mathop{\\mathrm{" + std::string(name) + "}}");
        }
    }
    return out;
}

}  // namespace telm
