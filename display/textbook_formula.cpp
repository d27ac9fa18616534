/*
 * Turns an expression text into glyph runs and fraction bars placed around a baseline, and later
 * draws them on a canvas. Setting pairs the parentheses once, then walks the text atom by atom:
 * each atom first adds the gap that its class and its predecessor's call for, then appends glyphs
 * and moves the line's x on. A fraction sets its two halves by the same walk at a smaller size and
 * copies them into the outer box. Measuring switches the font of the canvas it is given, so the
 * two public functions save that font and put it back.
 */
#include "display/textbook_formula.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>
#include <utility>

namespace telm {

namespace {

constexpr std::string_view kMinus = "\xE2\x88\x92";
constexpr std::string_view kEllipsis = "\xE2\x80\xA6";
// U+2014 EM DASH, one em wide in the face: the unit of the spaces.
constexpr std::string_view kEmDash = "\xE2\x80\x94";

// TeX's classes of neighbours, and the space between two of them in 1/18 em.
enum class Kind { Ordinary, Operator, Binary, Relation, Open, Close };

// Depends on the order of the pair: a relation is followed by 5 before an opening parenthesis,
// while a closing one before an ordinary atom gets 0. In "A+B" the plus has 4 on either side.
int spaceBetween(Kind left, Kind right) {
    switch (left) {
        case Kind::Ordinary:
        case Kind::Close:
            if (right == Kind::Operator) return 3;
            if (right == Kind::Binary) return 4;
            if (right == Kind::Relation) return 5;
            return 0;
        case Kind::Operator:
            if (right == Kind::Ordinary || right == Kind::Operator) return 3;
            if (right == Kind::Relation) return 5;
            return 0;
        case Kind::Binary:
            return right == Kind::Ordinary || right == Kind::Operator || right == Kind::Open ? 4
                                                                                             : 0;
        case Kind::Relation:
            return right == Kind::Ordinary || right == Kind::Operator || right == Kind::Open ? 5
                                                                                             : 0;
        case Kind::Open:
            return 0;
    }
    return 0;
}

// A plain range test, so the bytes of a UTF-8 sequence are never taken for digits, whether char is
// signed or not.
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isSign(char c) {
    return c == '+' || c == '-';
}

struct Name {
    std::string_view opening;  // as the engine writes it, with "("
    std::string_view shown;
};

// Longer names first, so that "ctn(" is not read as "tn(" after a "c".
constexpr Name kNames[] = {
    {"ctn(", "ctg"}, {"ctg(", "ctg"}, {"sin(", "sin"},
    {"cos(", "cos"}, {"tn(", "tg"},   {"tg(", "tg"},
};

// For each "(" the position of its partner, or npos where it has none.
std::vector<std::size_t> partnersOf(std::string_view text) {
    // A stack of open positions pairs each ")" with the nearest "(" still waiting. In "((A)" the
    // inner one at 1 gets 3 and the outer one at 0 keeps npos; a ")" with nothing open is passed
    // over.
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

// Keeps only a view of the text, which must outlive it. Positions, those in partner_ included,
// count from the start of the whole text, so the halves of a fraction are set as ranges of it
// without pairing again.
class Setter {
  public:
    Setter(std::string_view text, TCanvas& measure)
        : text_(text), partner_(partnersOf(text)), measure_(measure) {}

    // Sets the bytes from begin up to end as a box with its own origin at x 0 on its baseline.
    // Calls itself through atom and fraction for nested fractions; atom returns a position beyond
    // i, which ends the loop.
    TextbookBox set(std::size_t begin, std::size_t end, int cell) {
        Line line{cell, em(cell), {}, std::nullopt, 0};
        for (std::size_t i = begin; i < end;) i = atom(line, i, end);
        TextbookBox box = std::move(line.box);
        // The box is at least as tall as one upright cell, so an empty range still has height and
        // an empty half of a fraction keeps its room.
        box.ascent = std::max(box.ascent, ascent(cell, false));
        box.descent = std::max(box.descent, cell - ascent(cell, false));
        return box;
    }

  private:
    // The state of one line while it is set: x is where the next glyph goes, last the class of the
    // atom before it (none at the start), em the unit of the spaces at this cell height.
    struct Line {
        int cell;
        int em;
        TextbookBox box;
        std::optional<Kind> last;
        int x = 0;
    };

    // Sets both face and height on every call, since the previous measurement may have left
    // another font; the font stays changed afterwards.
    int width(std::string_view text, int cell, bool italic) {
        measure_.Font.Name = std::string(italic ? kTextbookItalicFace : kTextbookFace);
        measure_.Font.Height = cell;
        return measure_.TextWidth(text);
    }
    int ascent(int cell, bool italic) {
        measure_.Font.Name = std::string(italic ? kTextbookItalicFace : kTextbookFace);
        measure_.Font.Height = cell;
        return measure_.TextAscent();
    }
    // At least 1.
    int em(int cell) { return std::max(1, width(kEmDash, cell, false)); }

    // The space before an atom of kind, from the one before it; a sign with
    // nothing or an opening or a relation before it is no binary sign.
    Kind space(Line& line, Kind kind) {
        // In "A=-B" the minus follows a relation, so it becomes ordinary and gets the relation's 5
        // before it.
        if (kind == Kind::Binary && (!line.last || *line.last == Kind::Open ||
                                     *line.last == Kind::Relation || *line.last == Kind::Binary)) {
            kind = Kind::Ordinary;
        }
        if (line.last) {
            // Each gap is rounded to whole pixels on its own: at an em of 20, 4/18 gives 4 and
            // 5/18 gives 6.
            line.x +=
                static_cast<int>(std::lround(spaceBetween(*line.last, kind) * line.em / 18.0));
        }
        line.last = kind;
        return kind;
    }

    // Glyphs of one font on the line's baseline (or shifted by drop), joined
    // to the run before them where that one is of the same font and row and
    // ends where they begin.
    void glyphs(Line& line, std::string_view text, bool italic, int cell, int drop = 0) {
        const int w = width(text, cell, italic);
        std::vector<TextbookRun>& runs = line.box.runs;
        if (!runs.empty() && runs.back().italic == italic && runs.back().cellHeight == cell &&
            runs.back().baseline == drop && runs.back().x + runs.back().width == line.x) {
            runs.back().text += text;
            // The joined text is measured anew, while x moves on by the new part's width alone.
            // Where the two disagree, the run no longer ends at x and the next glyphs start a run
            // of their own.
            runs.back().width = width(runs.back().text, cell, italic);
        } else {
            runs.push_back({std::string(text), line.x, drop, cell, italic, w});
        }
        // A lowered run reaches less far up and further down: ascent 12 in a cell of 15 with drop
        // 3 gives 9 rows above the baseline and 6 below.
        const int up = ascent(cell, italic) - drop;
        line.box.ascent = std::max(line.box.ascent, up);
        line.box.descent = std::max(line.box.descent, cell - up);
        line.x += w;
        line.box.width = std::max(line.box.width, line.x);
    }

    // An argument: its letter in italic, its digit as a subscript.
    std::size_t argument(Line& line, std::size_t i) {
        // A local copy, so that "X" can be shown as "x"; the view of it is needed only during the
        // call, as the run stores its own string.
        const char letter = text_[i] == 'X' ? 'x' : text_[i];
        glyphs(line, std::string_view(&letter, 1), true, line.cell);
        if ((text_[i] == 'X' || text_[i] == 'x') && i + 1 < text_.size() && isDigit(text_[i + 1])) {
            // Cell 20 gives a digit of cell 14; an em of 20 lowers it by 3. Just one digit is
            // taken, and none after A or B.
            const int small = std::max(1, static_cast<int>(std::lround(line.cell * 0.7)));
            const int drop = static_cast<int>(std::lround(line.em * 0.15));
            glyphs(line, text_.substr(i + 1, 1), false, small, drop);
            return i + 2;
        }
        return i + 1;
    }

    bool isArgumentAt(std::size_t i, std::size_t end) const {
        const char c = text_[i];
        if (c == 'A' || c == 'B') return true;
        return (c == 'X' || c == 'x') && i < end;
    }

    // A fraction "(…)/(…)" whose first "(" stands at i, ending before end.
    std::optional<std::pair<std::size_t, std::size_t>> fractionAt(std::size_t i,
                                                                  std::size_t end) const {
        const std::size_t close = partner_[i];
        // Also keeps the two reads below inside the range. In "(A)/(B)" with i at 0, close is 2
        // and second is 6.
        if (close == std::string_view::npos || close + 2 >= end) return std::nullopt;
        if (text_[close + 1] != '/' || text_[close + 2] != '(') return std::nullopt;
        const std::size_t second = partner_[close + 2];
        if (second == std::string_view::npos || second >= end) return std::nullopt;
        return std::make_pair(close, second);
    }

    void fraction(Line& line, std::size_t open, std::size_t close, std::size_t second) {
        space(line, Kind::Ordinary);
        // Nested fractions stop shrinking at 8: from cell 20 the sizes go 14, 10, 8.
        const int small = std::max(8, static_cast<int>(std::lround(line.cell * 0.7)));
        const TextbookBox top = set(open + 1, close, small);
        // The denominator starts at close + 3, past the ")/(" between the halves.
        const TextbookBox bottom = set(close + 3, second, small);
        const int overhang = std::max(1, static_cast<int>(std::lround(line.em * 0.08)));
        const int inner = std::max(top.width, bottom.width);
        const int gap = std::max(2, static_cast<int>(std::lround(line.em * 0.12)));
        const int axis = -static_cast<int>(std::lround(line.em * 0.25));
        // Both halves keep gap rows from the axis. With em 25 the gap is 3 and the axis -6; a
        // numerator descent of 4 puts its baseline at -13, a denominator ascent of 11 puts its own
        // at 8.
        const int topBaseline = axis - gap - top.descent;
        const int bottomBaseline = axis + gap + bottom.ascent;
        place(line.box, top, line.x + overhang + (inner - top.width) / 2, topBaseline);
        place(line.box, bottom, line.x + overhang + (inner - bottom.width) / 2, bottomBaseline);
        line.box.bars.push_back({line.x, line.x + inner + 2 * overhang, axis});
        line.x += inner + 2 * overhang;
        line.box.width = std::max(line.box.width, line.x);
        line.box.ascent = std::max(line.box.ascent, top.ascent - topBaseline);
        line.box.descent = std::max(line.box.descent, bottomBaseline + bottom.descent);
    }

    // Moves a finished box into another one's coordinates, the bars of nested fractions included;
    // the caller widens the extents.
    static void place(TextbookBox& into, const TextbookBox& part, int x, int baseline) {
        for (TextbookRun run : part.runs) {
            run.x += x;
            run.baseline += baseline;
            into.runs.push_back(std::move(run));
        }
        for (TextbookBar bar : part.bars) {
            bar.left += x;
            bar.right += x;
            bar.y += baseline;
            into.bars.push_back(bar);
        }
    }

    // Sets the atom at i and returns the position after it.
    std::size_t atom(Line& line, std::size_t i, std::size_t end) {
        const char c = text_[i];
        for (const Name& name : kNames) {
            if (text_.compare(i, name.opening.size(), name.opening) != 0) continue;
            const std::size_t open = i + name.opening.size() - 1;
            const std::size_t close = partner_[open];
            // A name whose parenthesis has no partner in the range is set letter by letter by the
            // branches below.
            if (close == std::string_view::npos || close >= end) break;
            space(line, Kind::Operator);
            glyphs(line, name.shown, false, line.cell);
            // One argument stands after a thin space; a sum in parentheses.
            const bool single = close - open <= 3 && close > open + 1 && text_[open + 1] != '(' &&
                                !isSign(text_[open + 1]);
            // "sin(X1)" has its parentheses at 3 and 6, so they are dropped; in "sin(A+B)" they
            // are 4 apart and stay.
            if (single) {
                space(line, Kind::Ordinary);
                argument(line, open + 1);
                return close + 1;
            }
            // The parenthesis itself is left to the next call, which sets it as an opening one
            // with no gap after the name.
            return open;
        }
        if (c == '(') {
            if (const auto fraction = fractionAt(i, end)) {
                // this-> is needed because the local fraction hides the method.
                this->fraction(line, i, fraction->first, fraction->second);
                return fraction->second + 1;
            }
            space(line, Kind::Open);
            glyphs(line, "(", false, line.cell);
            return i + 1;
        }
        if (c == ')') {
            space(line, Kind::Close);
            glyphs(line, ")", false, line.cell);
            return i + 1;
        }
        if (isSign(c)) {
            const Kind kind = space(line, Kind::Binary);
            glyphs(line, c == '-' ? kMinus : std::string_view("+"), false, line.cell);
            // As an ordinary atom the minus of "-sin(X1)" would hold the name 3/18 em away.
            if (kind == Kind::Ordinary) line.last = Kind::Open;  // a leading sign: no space after
            return i + 1;
        }
        if (c == '=') {
            space(line, Kind::Relation);
            glyphs(line, "=", false, line.cell);
            return i + 1;
        }
        if (isArgumentAt(i, end)) {
            space(line, Kind::Ordinary);
            return argument(line, i);
        }
        if (text_.compare(i, kEllipsis.size(), kEllipsis) == 0) {
            space(line, Kind::Ordinary);
            glyphs(line, kEllipsis, false, line.cell);
            return i + kEllipsis.size();
        }
        // Digits and whatever else stands as it is, upright; a byte that
        // begins a UTF-8 sequence takes the sequence with it.
        std::size_t next = i + 1;
        while (next < end && (static_cast<unsigned char>(text_[next]) & 0xC0) == 0x80) ++next;
        space(line, Kind::Ordinary);
        glyphs(line, text_.substr(i, next - i), false, line.cell);
        return next;
    }

    std::string_view text_;
    std::vector<std::size_t> partner_;
    TCanvas& measure_;
};

}  // namespace

// Empty text gives a box with no runs and width 0, but the height of a cell.
TextbookBox SetTextbookFormula(std::string_view text, int cellHeight, TCanvas& measure) {
    const TFont saved = measure.Font;
    TextbookBox box = Setter(text, measure).set(0, text.size(), cellHeight);
    measure.Font = saved;
    return box;
}

void DrawTextbookBox(TCanvas& canvas, const TextbookBox& box, int x, int baseline) {
    const TFont saved = canvas.Font;
    const TColor pen = canvas.Pen.Color;
    // Bars are drawn with the pen, so it takes the text's colour for the time of the call.
    canvas.Pen.Color = canvas.Font.Color;
    for (const TextbookRun& run : box.runs) {
        canvas.Font.Name = std::string(run.italic ? kTextbookItalicFace : kTextbookFace);
        canvas.Font.Height = run.cellHeight;
        // TextOut takes the cell's top, so the ascent is read after the run's font is set:
        // baseline 40, run baseline 3 and ascent 11 give row 32.
        canvas.TextOut(x + run.x, baseline + run.baseline - canvas.TextAscent(), run.text);
    }
    for (const TextbookBar& bar : box.bars) {
        canvas.MoveTo(x + bar.left, baseline + bar.y);
        canvas.LineTo(x + bar.right, baseline + bar.y);
    }
    canvas.Font = saved;
    canvas.Pen.Color = pen;
}

}  // namespace telm
