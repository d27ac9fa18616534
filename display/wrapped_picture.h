#pragma once
// The whole formula broken into lines no wider than a given width, as one
// picture: for copying and for picture files, where a nine-argument formula
// on one line would be thousands of pixels wide. Lines break between the
// terms of a sum (display/line_breaker.h); a fraction's numerator and
// denominator are broken separately and its bar spans the widest line. The
// rows, the advance rule and the fonts are those of the formula picture, so
// that a formula that fits on one line comes out as its whole picture.

#include "display/formula_picture.h"
#include "model/shown_formula.h"
#include "toolkit/canvas.h"

namespace telm {

// The distance from one line's rows to the next line's.
inline constexpr int kWrappedLinePitch = 30;

// The size of the wrapped picture: at most maxWidth wide unless a single
// term is wider than that, and as high as its lines need.
PictureSize wrappedPictureSize(const ShownFormula& formula, int maxWidth);

// Draws the wrapped formula on a canvas of wrappedPictureSize.
void DrawWrappedFormula(TCanvas& canvas, const ShownFormula& formula, int maxWidth);

}  // namespace telm
