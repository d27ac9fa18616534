/*
 * Picks the plain or the fraction typesetting for a formula and derives its scroll limits and full
 * size. Sizes come from the same character walk as the drawing, so the letter case passed here
 * must match the one each layout draws with.
 */
#include "display/formula_picture.h"

#include <algorithm>

#include "display/formula.h"

namespace telm {

int scrollRange(const ShownFormula& formula) {
    const std::size_t longest = formula.isFraction()
                                    ? std::max(formula.first.size(), formula.second.size())
                                    : formula.first.size();
    return static_cast<int>(longest);
}

// At the upper limit the longer text is skipped entirely; an empty formula allows only 0.
int clampedOffset(const ShownFormula& formula, int offset) {
    return std::clamp(offset, 0, scrollRange(formula));
}

void DrawShownFormula(TCanvas& canvas, const ShownFormula& formula, int offset) {
    if (formula.isFraction()) {
        DrawQuotientFormula(canvas, formula.first, formula.second, offset,
                            formula.denominatorShown());
    } else {
        DrawPlainFormula(canvas, formula.first, offset);
    }
}

PictureSize wholePictureSize(const ShownFormula& formula) {
    if (!formula.isFraction()) {
        // For "x1" the characters start at 12 and 20, so the width is 20 + 24 = 44.
        return {
            FormulaLineEnd(formula.first, 0, LetterCase::UpperXAsLower) + kWholePictureRightMargin,
            kWholePlainHeight};
    }
    int end = FormulaLineEnd(formula.first, 0, LetterCase::AsWritten);
    // A denominator that is not drawn must not widen the picture.
    if (formula.denominatorShown()) {
        end = std::max(end, FormulaLineEnd(formula.second, 0, LetterCase::AsWritten));
    }
    // The bar reaches 10 past the longer line's last character.
    return {end + kWholePictureRightMargin,
            formula.denominatorShown() ? kWholeFractionHeight : kWholeNumeratorOnlyHeight};
}

void DrawWholeFormula(TCanvas& canvas, const ShownFormula& formula) {
    DrawShownFormula(canvas, formula, 0);
}

}  // namespace telm
