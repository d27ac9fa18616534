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

inline constexpr FormulaRows kPlainRows{20, 30};
inline constexpr FormulaRows kNumeratorRows{26, 36};
inline constexpr FormulaRows kDenominatorRows{50, 60};
inline constexpr int kLargeFontHeight = 20;
inline constexpr int kSmallFontHeight = 8;
inline constexpr int kBarRow = 50;
inline constexpr int kBarStartX = 8;

// Paints the whole picture white.
void ClearFormulaPicture(TCanvas& canvas);

// Draws text from position offset + 1 on and returns the x of the last
// character drawn, or 2 when nothing was. Characters beyond the canvas's
// right edge are not drawn, but x still advances over them.
int DrawFormulaLine(TCanvas& canvas, std::string_view text, int offset, FormulaRows rows,
                    LetterCase letters);

void DrawPlainFormula(TCanvas& canvas, std::string_view text, int offset);

void DrawQuotientFormula(TCanvas& canvas, std::string_view numerator, std::string_view denominator,
                         int offset, bool withDenominator);

// The x that DrawFormulaLine returns for text at offset, without drawing.
int FormulaLineEnd(std::string_view text, int offset, LetterCase letters);

}  // namespace telm
