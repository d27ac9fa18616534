#include "display/wrapped_picture.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "display/formula.h"
#include "display/line_breaker.h"

namespace telm {

namespace {

// A line fits when its last character plus the room for its glyph fits; the
// breaker counts kLastCharacterRoom after the last character already.
int breakerWidth(int maxWidth) {
    return maxWidth - (kWholePictureRightMargin - kLastCharacterRoom);
}

int widestLine(const std::vector<BrokenLine>& lines) {
    int widest = kLineStartX;
    for (const BrokenLine& line : lines) widest = std::max(widest, line.finalX);
    return widest;
}

int extraLines(const std::vector<BrokenLine>& lines) {
    return static_cast<int>(std::max<std::size_t>(lines.size(), 1)) - 1;
}

FormulaRows shifted(FormulaRows rows, int lines) {
    return {rows.main + lines * kWrappedLinePitch, rows.subscript + lines * kWrappedLinePitch};
}

// Draws each line as its own text from the first rows down.
void drawLines(TCanvas& canvas, std::string_view text, const std::vector<BrokenLine>& lines,
               FormulaRows first, LetterCase letters) {
    int index = 0;
    for (const BrokenLine& line : lines) {
        canvas.Font.Height = kLargeFontHeight;
        DrawFormulaLine(canvas, text.substr(line.begin, line.end - line.begin), 0,
                        shifted(first, index++), letters);
    }
}

// The lines of the formula and what the picture needs to know of them.
struct WrappedLayout {
    std::vector<BrokenLine> first;
    std::vector<BrokenLine> second;
    int barEnd = 0;
    PictureSize size;
};

WrappedLayout layOut(const ShownFormula& formula, int maxWidth) {
    WrappedLayout layout;
    const int width = breakerWidth(maxWidth);
    switch (formula.layout) {
        case FormulaLayout::Plain:
            layout.first = BreakFormulaLines(formula.first, width, LetterCase::UpperXAsLower);
            layout.size = {widestLine(layout.first) + kWholePictureRightMargin,
                           kWholePlainHeight + extraLines(layout.first) * kWrappedLinePitch};
            break;
        case FormulaLayout::NumeratorOnly:
            layout.first = BreakFormulaLines(formula.first, width, LetterCase::AsWritten);
            layout.size = {
                widestLine(layout.first) + kWholePictureRightMargin,
                kWholeNumeratorOnlyHeight + extraLines(layout.first) * kWrappedLinePitch};
            break;
        case FormulaLayout::Fraction: {
            BrokenFraction fraction = BreakFraction(formula.first, formula.second, width);
            layout.first = std::move(fraction.numerator);
            layout.second = std::move(fraction.denominator);
            layout.barEnd = fraction.barEnd;
            // The bar ends kLastCharacterRoom past the widest line's last
            // character, as in the whole picture.
            layout.size = {
                fraction.barEnd - kLastCharacterRoom + kWholePictureRightMargin,
                kWholeFractionHeight +
                    (extraLines(layout.first) + extraLines(layout.second)) * kWrappedLinePitch};
            break;
        }
    }
    return layout;
}

}  // namespace

PictureSize wrappedPictureSize(const ShownFormula& formula, int maxWidth) {
    return layOut(formula, maxWidth).size;
}

void DrawWrappedFormula(TCanvas& canvas, const ShownFormula& formula, int maxWidth) {
    const WrappedLayout layout = layOut(formula, maxWidth);
    ClearFormulaPicture(canvas);
    switch (formula.layout) {
        case FormulaLayout::Plain:
            drawLines(canvas, formula.first, layout.first, kPlainRows, LetterCase::UpperXAsLower);
            break;
        case FormulaLayout::NumeratorOnly:
            drawLines(canvas, formula.first, layout.first, kNumeratorRows, LetterCase::AsWritten);
            break;
        case FormulaLayout::Fraction: {
            drawLines(canvas, formula.first, layout.first, kNumeratorRows, LetterCase::AsWritten);
            // The denominator and the bar move down by the numerator's extra
            // lines.
            const int below = extraLines(layout.first);
            drawLines(canvas, formula.second, layout.second, shifted(kDenominatorRows, below),
                      LetterCase::AsWritten);
            const int barRow = kBarRow + below * kWrappedLinePitch;
            canvas.MoveTo(kBarStartX, barRow);
            canvas.LineTo(layout.barEnd, barRow);
            break;
        }
    }
}

}  // namespace telm
