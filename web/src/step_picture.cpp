/*
 * Lays out a derivation once for a given width, then gives the size of each step and draws it on
 * its own canvas. layOut() must run before the others, which read the stored layout.
 */
#include "web/src/step_picture.h"

#include <utility>
#include <vector>

#include "formats/derivation_typeset.h"

namespace telm::web {

void PageDerivation::layOut(const Derivation& derivation, int maxWidth, TCanvas& measure) {
    std::vector<DerivationStepText> steps = typesetSteps(derivation);
    // The page writes each reason as text of its own under its step.
    for (DerivationStepText& step : steps) step.notes.clear();
    layout_ = DerivationLayout(std::move(steps));
    layout_.breakTo(maxWidth, measure);
}

int PageDerivation::width(std::size_t step) const {
    return layout_.step(step).right;
}

int PageDerivation::height(std::size_t step) const {
    const DerivationStepLayout& laid = layout_.step(step);
    // The picture ends where the reason would begin, the same lower edge that draw() passes to
    // drawBand().
    return laid.reasonY - laid.top;
}

void PageDerivation::draw(std::size_t step, TCanvas& canvas) const {
    canvas.Brush.Color = clWhite;
    canvas.FillRect(0, 0, canvas.Width(), canvas.Height());
    canvas.Pen.Color = clBlack;
    const DerivationStepLayout& laid = layout_.step(step);
    layout_.drawBand(canvas, 0, laid.top, laid.reasonY);
}

}  // namespace telm::web
