#pragma once
// The formula typesetter: draws an expression text character by character
// onto a picture's canvas, with subscript digits after "x", in the plain layout
// (one line) or the fraction layout (numerator over denominator with a bar),
// from a scroll offset. It draws whatever text it is given and computes
// nothing about the mathematics.

#include <string_view>

#include "display/advance_rule.h"
#include "toolkit/canvas.h"

namespace telm {

struct FormulaRows {
    int main;
    int subscript;
};

// How far a subscript's row lies below its line's main row.
inline constexpr int kSubscriptDrop = 10;

// The rows of a line whose main row is main.
constexpr FormulaRows FormulaRowsAt(int main) {
    return {main, main + kSubscriptDrop};
}

inline constexpr FormulaRows kPlainRows = FormulaRowsAt(20);
inline constexpr FormulaRows kNumeratorRows = FormulaRowsAt(26);
inline constexpr FormulaRows kDenominatorRows = FormulaRowsAt(50);
inline constexpr int kLargeFontHeight = 20;
inline constexpr int kSmallFontHeight = 8;
inline constexpr int kBarRow = 50;
inline constexpr int kBarStartX = 8;

// Paints the whole picture white.
void ClearFormulaPicture(TCanvas& canvas);

// Draws text from position offset + 1 on and returns the x of the last
// character drawn, or 2 when nothing was. The line stands left pixels to the
// right of the canvas's left edge (a derivation's indented or scrolled
// line); the x returned is the line's own, as without the shift. Characters
// wholly beyond the canvas's left or right edge are not drawn, but x still
// advances over them.
int DrawFormulaLine(TCanvas& canvas, std::string_view text, int offset, FormulaRows rows,
                    LetterCase letters, int left = 0);

void DrawPlainFormula(TCanvas& canvas, std::string_view text, int offset);

void DrawQuotientFormula(TCanvas& canvas, std::string_view numerator, std::string_view denominator,
                         int offset, bool withDenominator);

// The x that DrawFormulaLine returns for text at offset, without drawing.
int FormulaLineEnd(std::string_view text, int offset, LetterCase letters);

}  // namespace telm
