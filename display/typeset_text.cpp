#include "display/typeset_text.h"

#include <algorithm>

#include "display/advance_rule.h"
#include "display/line_breaker.h"

namespace telm {

namespace {

// The typesetter's positions at four fifths: its first character stands at
// 12, and kLastCharacterRoom after the last one holds that glyph. The
// theorems' capitals A and B are wider than any letter of a formula, so the
// character after one stands a little further.
constexpr int kFirstCharacterX = 12;
constexpr int scaled(int length) {
    return length * 4 / 5;
}
constexpr int kAfterCapital = 3;
// How far a subscript's cell stands below its line's cells.
constexpr int kNoteSubscriptDrop = 8;
// In a line with a fraction: the numerator's row, the bar's row and the
// denominator's row from the line's top, and where words and plain
// formulas stand so that they face the bar.
constexpr int kNumeratorTop = 0;
constexpr int kNoteBarRow = 17;
constexpr int kDenominatorTop = 18;
constexpr int kBesideBarTop = 9;
// The bar reaches this far beyond the wider of its two lines on each side.
constexpr int kNoteBarOverhang = 3;

// A run of items with no blank between them, placed as one.
struct Unit {
    std::vector<TypesetItem> items;
    int width = 0;
    bool blankBefore = false;
    bool fraction = false;
};

// The serif face has no "≠"; the textbook style takes it from a serif face
// that has, of about the same weight.
constexpr std::string_view kNotEqual = "\xE2\x89\xA0";
constexpr std::string_view kSymbolFace = "Liberation Serif";

// Calls part(text, face) for each stretch of words in the face it is drawn in.
template <class Part>
void wordStretches(std::string_view words, FormulaStyle style, std::string_view face, Part part) {
    if (style == FormulaStyle::Cells) {
        part(words, face);
        return;
    }
    while (!words.empty()) {
        const std::size_t at = words.find(kNotEqual);
        if (at == std::string_view::npos) {
            part(words, kTextbookFace);
            return;
        }
        if (at > 0) part(words.substr(0, at), kTextbookFace);
        part(kNotEqual, kSymbolFace);
        words.remove_prefix(at + kNotEqual.size());
    }
}

int wordsWidth(std::string_view words, FormulaStyle style, TCanvas& measure) {
    const TFont saved = measure.Font;
    int width = 0;
    wordStretches(words, style, saved.Name, [&](std::string_view part, std::string_view face) {
        measure.Font.Name = std::string(face);
        width += measure.TextWidth(part);
    });
    measure.Font = saved;
    return width;
}

void drawWords(TCanvas& canvas, int x, int y, std::string_view words, FormulaStyle style) {
    const TFont saved = canvas.Font;
    wordStretches(words, style, saved.Name, [&](std::string_view part, std::string_view face) {
        canvas.Font.Name = std::string(face);
        canvas.TextOut(x, y, part);
        x += canvas.TextWidth(part);
    });
    canvas.Font = saved;
}

int formulaWidth(std::string_view text, FormulaStyle style, TCanvas& measure) {
    if (style == FormulaStyle::Cells) return NoteFormulaWidth(text);
    return SetTextbookFormula(text, kNoteFontHeight, measure).width;
}

int fractionWidth(const TextPiece& piece, FormulaStyle style, TCanvas& measure) {
    return std::max(formulaWidth(piece.text, style, measure),
                    formulaWidth(piece.denominator, style, measure)) +
           2 * kNoteBarOverhang;
}

bool isBlank(char c) {
    return c == ' ';
}

// Splits the pieces into units: words at their blanks, formulas whole, and
// whatever touches without a blank joined.
std::vector<Unit> unitsOf(const TypesetText& text, TCanvas& measure, FormulaStyle style) {
    std::vector<Unit> units;
    bool blankPending = false;
    const auto add = [&](TypesetItem item, bool fraction) {
        if (units.empty() || blankPending) {
            units.push_back({});
            units.back().blankBefore = blankPending && units.size() > 1;
        }
        Unit& unit = units.back();
        item.x = unit.width;
        unit.width += item.width;
        unit.fraction = unit.fraction || fraction;
        unit.items.push_back(item);
        blankPending = false;
    };
    for (std::size_t p = 0; p < text.size(); ++p) {
        const TextPiece& piece = text[p];
        switch (piece.kind) {
            case TextPiece::Kind::Words: {
                const std::string_view words = piece.text;
                std::size_t i = 0;
                while (i < words.size()) {
                    if (isBlank(words[i])) {
                        blankPending = true;
                        ++i;
                        continue;
                    }
                    std::size_t end = i;
                    while (end < words.size() && !isBlank(words[end])) ++end;
                    add({p, i, end, 0, wordsWidth(words.substr(i, end - i), style, measure)},
                        false);
                    i = end;
                }
                break;
            }
            case TextPiece::Kind::Formula:
                add({p, 0, 0, 0, formulaWidth(piece.text, style, measure)}, false);
                break;
            case TextPiece::Kind::Fraction:
                add({p, 0, 0, 0, fractionWidth(piece, style, measure)}, true);
                break;
        }
    }
    // A unit placed at the start of the first line takes no blank.
    if (!units.empty()) units.front().blankBefore = false;
    return units;
}

void drawFormula(TCanvas& canvas, std::string_view text, int left, int top, FormulaStyle style) {
    if (style == FormulaStyle::Textbook) {
        const TFont font = canvas.Font;
        canvas.Font.Name = std::string(kTextbookFace);
        canvas.Font.Height = kNoteFontHeight;
        const int ascent = canvas.TextAscent();
        canvas.Font = font;
        DrawTextbookBox(canvas, SetTextbookFormula(text, kNoteFontHeight, canvas), left,
                        top + ascent);
        return;
    }
    for (const NoteCharacter& c : NoteFormulaCharacters(text)) {
        canvas.Font.Height = c.small ? kNoteSmallFontHeight : kNoteFontHeight;
        canvas.TextOut(left + c.x, top + (c.small ? kNoteSubscriptDrop : 0),
                       std::string_view(&c.c, 1));
    }
}

}  // namespace

std::vector<NoteCharacter> NoteFormulaCharacters(std::string_view text) {
    std::vector<NoteCharacter> characters;
    characters.reserve(text.size());
    int x = kLineStartX;
    char previous = 0;
    for (char c : text) {
        c = shownCharacter(c, LetterCase::UpperXAsLower);
        CharacterStep step = advanceCharacter(x, previous, c);
        if (previous == 'A' || previous == 'B') step.x += kAfterCapital;
        characters.push_back({c, scaled(step.x - kFirstCharacterX), step.small});
        x = step.x;
        previous = c;
    }
    return characters;
}

int NoteFormulaWidth(std::string_view text) {
    if (text.empty()) return 0;
    const std::vector<NoteCharacter> characters = NoteFormulaCharacters(text);
    return characters.back().x + scaled(kLastCharacterRoom);
}

TypesetBlock LayOutTypesetText(const TypesetText& text, int maxWidth, TCanvas& measure,
                               FormulaStyle style) {
    const TFont saved = measure.Font;
    measure.Font.Height = kNoteFontHeight;
    if (style == FormulaStyle::Textbook) measure.Font.Name = std::string(kTextbookFace);
    const int blank = measure.TextWidth(" ");
    const std::vector<Unit> units = unitsOf(text, measure, style);
    measure.Font = saved;

    TypesetBlock block;
    block.style = style;
    int x = 0;
    for (const Unit& unit : units) {
        const int gap = x > 0 && unit.blankBefore ? blank : 0;
        if (block.lines.empty() || (x > 0 && x + gap + unit.width > maxWidth)) {
            block.lines.push_back({});
            x = 0;
        }
        TypesetLine& line = block.lines.back();
        const int start = x > 0 ? x + gap : 0;
        for (TypesetItem item : unit.items) {
            item.x += start;
            line.items.push_back(item);
        }
        line.fraction = line.fraction || unit.fraction;
        x = start + unit.width;
        block.width = std::max(block.width, x);
    }
    int top = 0;
    for (TypesetLine& line : block.lines) {
        line.top = top;
        line.height = line.fraction ? kNoteFractionLineHeight : kNoteLineHeight;
        top += line.height + kNoteLineGap;
    }
    block.height = block.lines.empty() ? 0 : top - kNoteLineGap;
    return block;
}

void DrawTypesetText(TCanvas& canvas, const TypesetText& text, const TypesetBlock& block, int left,
                     int top, TColor color) {
    const TFont saved = canvas.Font;
    const TColor pen = canvas.Pen.Color;
    canvas.Font.Color = color;
    canvas.Pen.Color = color;
    for (const TypesetLine& line : block.lines) {
        const int y = top + line.top;
        const int beside = line.fraction ? kBesideBarTop : 0;
        for (const TypesetItem& item : line.items) {
            const TextPiece& piece = text[item.piece];
            const int x = left + item.x;
            switch (piece.kind) {
                case TextPiece::Kind::Words:
                    canvas.Font.Height = kNoteFontHeight;
                    if (block.style == FormulaStyle::Textbook) {
                        canvas.Font.Name = std::string(kTextbookFace);
                    }
                    drawWords(
                        canvas, x, y + beside,
                        std::string_view(piece.text).substr(item.begin, item.end - item.begin),
                        block.style);
                    break;
                case TextPiece::Kind::Formula:
                    drawFormula(canvas, piece.text, x, y + beside, block.style);
                    break;
                case TextPiece::Kind::Fraction: {
                    // Each line centred over the bar.
                    const int inner = item.width - 2 * kNoteBarOverhang;
                    const int upper = formulaWidth(piece.text, block.style, canvas);
                    const int lower = formulaWidth(piece.denominator, block.style, canvas);
                    drawFormula(canvas, piece.text, x + kNoteBarOverhang + (inner - upper) / 2,
                                y + kNumeratorTop, block.style);
                    drawFormula(canvas, piece.denominator,
                                x + kNoteBarOverhang + (inner - lower) / 2, y + kDenominatorTop,
                                block.style);
                    canvas.MoveTo(x, y + kNoteBarRow);
                    canvas.LineTo(x + item.width, y + kNoteBarRow);
                    break;
                }
            }
        }
    }
    canvas.Font = saved;
    canvas.Pen.Color = pen;
}

}  // namespace telm
