#include "display/whole_picture.h"

#include <algorithm>

#include "display/formula.h"

namespace telm {

namespace {

// Room right of the last character's left edge for its glyph, and below the
// lowest row that the layout draws on.
constexpr int kRightMargin = 24;
constexpr int kPlainHeight = 48;
constexpr int kFractionHeight = 76;
constexpr int kFractionNumeratorOnlyHeight = 52;

}  // namespace

std::unique_ptr<TCanvas> WholeFormulaPicture(std::string_view first, std::string_view second,
                                             bool quotient, bool withDenominator) {
    if (!quotient) {
        const int end = FormulaLineEnd(first, 0, LetterCase::UpperXAsLower);
        auto canvas = std::make_unique<TCanvas>(end + kRightMargin, kPlainHeight);
        DrawPlainFormula(*canvas, first, 0);
        return canvas;
    }
    int end = FormulaLineEnd(first, 0, LetterCase::AsWritten);
    if (withDenominator) end = std::max(end, FormulaLineEnd(second, 0, LetterCase::AsWritten));
    // The bar reaches 10 past the longer line's last character.
    auto canvas = std::make_unique<TCanvas>(
        end + kRightMargin, withDenominator ? kFractionHeight : kFractionNumeratorOnlyHeight);
    DrawQuotientFormula(*canvas, first, second, 0, withDenominator);
    return canvas;
}

}  // namespace telm
