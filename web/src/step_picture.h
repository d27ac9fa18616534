#pragma once
// One step of a derivation as a picture: its expression broken into lines no
// wider than the page by the line breaker (a stretch it cannot break is cut
// between characters), each line drawn by the formula typesetter, a fraction as its numerator's
// lines over a bar over its denominator's lines.

#include <string>
#include <vector>

#include "engine/derivation.h"
#include "toolkit/canvas.h"

namespace telm::web {

struct PlacedLine {
    std::string text;
    int row = 0;  // the main row; subscripts stand 10 pixels lower
};

struct StepPicture {
    std::vector<PlacedLine> lines;
    int barRow = -1;  // no bar for a plain expression
    int barEnd = 0;
    int width = 0;
    int height = 0;
};

// The distance from one line's main row to the next one's.
inline constexpr int kStepLinePitch = 24;

StepPicture layOutStep(const StepExpression& expression, int maxWidth);
// Draws the picture on a white canvas of its width and height.
void DrawStepPicture(TCanvas& canvas, const StepPicture& picture);

}  // namespace telm::web
