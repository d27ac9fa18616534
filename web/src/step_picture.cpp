#include "web/src/step_picture.h"

#include <algorithm>

#include "display/advance_rule.h"
#include "display/formula.h"
#include "display/line_breaker.h"

namespace telm::web {

namespace {

constexpr int kTopRow = 2;
// Below the last main row: the subscript row's 10 and a large cell's 20.
constexpr int kBottomRoom = 22;

struct Piece {
    std::string text;
    int finalX;
};

// Cuts a stretch that the line breaker cannot break (a sum inside a
// function's parentheses) between characters so that each piece fits, but
// never between an "x" and its subscript digit.
std::vector<Piece> cutToWidth(std::string_view line, int maxWidth) {
    std::vector<Piece> pieces;
    std::size_t start = 0;
    while (start < line.size()) {
        int x = kLineStartX;
        int xBeforePrevious = kLineStartX;
        char previous = 0;
        std::size_t end = start;
        for (; end < line.size(); ++end) {
            const char c = shownCharacter(line[end], LetterCase::UpperXAsLower);
            const CharacterStep step = advanceCharacter(x, previous, c);
            // A piece of one "x" would part it from its digit: it runs over.
            const bool lonelyX = previous == 'x' && end - 1 == start;
            if (step.x + kLastCharacterRoom > maxWidth && end > start && !lonelyX) {
                if (previous == 'x') {
                    // The "x" goes to the next piece, with its digit.
                    --end;
                    x = xBeforePrevious;
                }
                break;
            }
            xBeforePrevious = x;
            x = step.x;
            previous = c;
        }
        pieces.push_back({std::string(line.substr(start, end - start)), x});
        start = end;
    }
    return pieces;
}

// Places the lines of text from row on; returns the widest final x.
int placeLines(StepPicture& picture, const std::string& text, int maxWidth, int row) {
    int widest = kLineStartX;
    for (const BrokenLine& line : BreakFormulaLines(text, maxWidth, LetterCase::UpperXAsLower)) {
        const std::string_view piece =
            std::string_view(text).substr(line.begin, line.end - line.begin);
        std::vector<Piece> pieces;
        if (line.finalX + kLastCharacterRoom <= maxWidth || piece.empty()) {
            pieces.push_back({std::string(piece), line.finalX});
        } else {
            pieces = cutToWidth(piece, maxWidth);
        }
        for (Piece& cut : pieces) {
            picture.lines.push_back({std::move(cut.text), row});
            row += kStepLinePitch;
            widest = std::max(widest, cut.finalX);
        }
    }
    return widest;
}

}  // namespace

StepPicture layOutStep(const StepExpression& expression, int maxWidth) {
    StepPicture picture;
    int widest = placeLines(picture, expression.first, maxWidth, kTopRow + 4);
    if (expression.denominatorShown()) {
        // The denominator's first main row is the bar's, as in the window's
        // fraction, whose numerator stands 24 rows above it.
        picture.barRow = picture.lines.back().row + kStepLinePitch;
        widest =
            std::max(widest, placeLines(picture, expression.second, maxWidth, picture.barRow));
        picture.barEnd = widest + kLastCharacterRoom;
    }
    // The room after the last character holds its glyph, as in the window.
    picture.width = std::max(widest + kLastCharacterRoom, picture.barEnd);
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
