#pragma once
// Typesets a line of words and formulas (model/typeset_text.h), a reason or
// a condition under a derivation's step: in the reason's smaller grey font,
// wrapped at blanks to a width, each formula drawn by the typesetter's own
// advance rule at four fifths of its size (subscript digits after "x"),
// a fraction as its numerator over a bar over its denominator. Text that is
// not separated by a blank stays on one line. No Qt: words are measured and
// drawn by the canvas it is given.

#include <cstddef>
#include <string_view>
#include <vector>

#include "display/textbook_formula.h"
#include "model/typeset_text.h"
#include "toolkit/canvas.h"

namespace telm {

// The words' cell height, the formulas' large and small cells, and the
// grey of both.
inline constexpr int kNoteFontHeight = 15;
inline constexpr int kNoteSmallFontHeight = 8;
inline constexpr TColor kNoteColor = 0x00606060;
// A line of words and plain formulas, and one that holds a fraction.
inline constexpr int kNoteLineHeight = 15;
inline constexpr int kNoteFractionLineHeight = 33;
// Between the lines of a note, and between two notes of one step.
inline constexpr int kNoteLineGap = 3;
inline constexpr int kNoteGap = 2;

// One piece, or one word of a piece of words, placed on a line.
struct TypesetItem {
    std::size_t piece = 0;
    std::size_t begin = 0;  // the word's bytes in the piece's text (words only)
    std::size_t end = 0;
    int x = 0;
    int width = 0;
};

struct TypesetLine {
    int top = 0;
    int height = kNoteLineHeight;
    bool fraction = false;
    std::vector<TypesetItem> items;
};

struct TypesetBlock {
    std::vector<TypesetLine> lines;
    FormulaStyle style = FormulaStyle::Cells;  // as laid out, and so drawn
    int width = 0;                             // the widest line
    int height = 0;                            // from the first line's top to the last one's bottom
};

// Lays text out in lines no wider than maxWidth where blanks allow; a run
// without a blank wider than that stays one wider line. The canvas measures
// the words (its font is set for that and put back).
// In the textbook style the words are in its serif face and the formulas
// set by display/textbook_formula.h at the words' size.
TypesetBlock LayOutTypesetText(const TypesetText& text, int maxWidth, TCanvas& measure,
                               FormulaStyle style = FormulaStyle::Cells);

// Draws a laid-out text with its top-left corner at (left, top).
void DrawTypesetText(TCanvas& canvas, const TypesetText& text, const TypesetBlock& block, int left,
                     int top, TColor color = kNoteColor);

// The characters of a formula as the note draws them: where each stands
// from the formula's left edge, and whether it is a small subscript.
struct NoteCharacter {
    char c;
    int x;
    bool small;
};
std::vector<NoteCharacter> NoteFormulaCharacters(std::string_view text);
// The width a formula takes on a note's line.
int NoteFormulaWidth(std::string_view text);

}  // namespace telm
