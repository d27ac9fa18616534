#include "web/src/step_picture.h"

#include <algorithm>

#include "display/formula.h"
#include "display/line_breaker.h"

namespace telm::web {

namespace {

constexpr int kTopRow = 2;
// Below the last main row: the subscript row's 10 and a large cell's 20.
constexpr int kBottomRoom = 22;
// Past the last character's x: room for its glyph.
constexpr int kRightRoom = 14;

// Places the lines of text from row on; returns the widest final x.
int placeLines(StepPicture& picture, const std::string& text, int maxWidth, int row) {
    int widest = kLineStartX;
    for (const BrokenLine& line : BreakFormulaLines(text, maxWidth, LetterCase::UpperXAsLower)) {
        picture.lines.push_back({text.substr(line.begin, line.end - line.begin), row});
        row += kStepLinePitch;
        widest = std::max(widest, line.finalX);
    }
    return widest;
}

}  // namespace

StepPicture layOutStep(const StepExpression& expression, int maxWidth) {
    StepPicture picture;
    int widest = placeLines(picture, expression.numerator, maxWidth, kTopRow + 4);
    if (expression.fraction) {
        // The denominator's first main row is the bar's, as in the window's
        // fraction, whose numerator stands 24 rows above it.
        picture.barRow = picture.lines.back().row + kStepLinePitch;
        widest = std::max(widest, placeLines(picture, expression.denominator, maxWidth,
                                             picture.barRow));
        picture.barEnd = widest + kLastCharacterRoom;
    }
    picture.width = std::max(widest + kRightRoom, picture.barEnd + 2);
    picture.height = picture.lines.back().row + kBottomRoom;
    return picture;
}

void DrawStepPicture(TCanvas& canvas, const StepPicture& picture) {
    ClearFormulaPicture(canvas);
    for (const PlacedLine& line : picture.lines) {
        canvas.Font.Height = kLargeFontHeight;
        DrawFormulaLine(canvas, line.text, 0, {line.row, line.row + 10}, LetterCase::UpperXAsLower);
    }
    if (picture.barRow >= 0) {
        canvas.MoveTo(kBarStartX, picture.barRow);
        canvas.LineTo(picture.barEnd, picture.barRow);
    }
}

}  // namespace telm::web
