#pragma once
// The formula picture's rules, shared by the window and the picture files:
// its size, when a fraction's denominator is drawn, how far it scrolls, and
// the whole formula as one picture at its own width. Everything is drawn on a
// canvas the caller provides, so the rules hold on any surface.

#include <string_view>

#include "model/shown_formula.h"
#include "toolkit/canvas.h"

namespace telm {

inline constexpr int kFormulaPictureWidth = 433;
inline constexpr int kFormulaPictureHeight = 209;

// The whole picture's room right of the last character's left edge for its
// glyph, and below the lowest row each layout draws on.
inline constexpr int kWholePictureRightMargin = 24;
inline constexpr int kWholePlainHeight = 48;
inline constexpr int kWholeFractionHeight = 76;
inline constexpr int kWholeNumeratorOnlyHeight = 52;

// The scroll range of a formula: the length of its longer text.
int scrollRange(const ShownFormula& formula);
// The window's scroll position never leaves 0..scrollRange.
int clampedOffset(const ShownFormula& formula, int offset);

// The picture the window shows for the formula scrolled to offset.
void DrawShownFormula(TCanvas& canvas, const ShownFormula& formula, int offset);

struct PictureSize {
    int width = 0;
    int height = 0;
};

// The size of the whole formula typeset by the formula picture's rules, wide
// enough for every character: for copying and for picture files, where the
// window's fixed width would cut the formula.
PictureSize wholePictureSize(const ShownFormula& formula);
// Draws the whole formula on a canvas of wholePictureSize.
void DrawWholeFormula(TCanvas& canvas, const ShownFormula& formula);

}  // namespace telm
