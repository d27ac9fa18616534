#pragma once
// The page's derivation: the steps laid out by the desktop window's own
// derivation layout (display/derivation_layout.h) at the page's width, each
// step drawn on a canvas of its own: "=" before every step after the first,
// a fraction around its bar, its lines broken by the one line rule. The
// reasons are the page's own text, under their steps.

#include <cstddef>

#include "display/derivation_layout.h"
#include "engine/derivation.h"
#include "toolkit/canvas.h"

namespace telm::web {

class PageDerivation {
  public:
    // Lays the derivation out for maxWidth; measure is any canvas (the
    // formulas are measured by the typesetter's own advance rule).
    void layOut(const Derivation& derivation, int maxWidth, TCanvas& measure);

    std::size_t stepCount() const { return layout_.stepCount(); }
    const DerivationLayout& layout() const { return layout_; }
    // The size of step i's picture.
    int width(std::size_t step) const;
    int height(std::size_t step) const;
    // Draws step i on a canvas of its picture's size, white around it.
    void draw(std::size_t step, TCanvas& canvas) const;

  private:
    DerivationLayout layout_;
};

}  // namespace telm::web
