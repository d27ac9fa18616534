#pragma once
// The program's two pictures and how they are painted: the banner, painted
// into the banner's picture area at start-up, and the portrait, painted at the
// swap (the window's reclama2). The pixel values live in promo/picture_data.h;
// the painting itself in promo/hex_picture.h.

#include <vector>

#include "promo/hex_picture.h"
#include "promo/picture_data.h"
#include "toolkit/canvas.h"

namespace telm {

// The panel's two picture areas, in logical pixels: the banner's is taller
// than the banner, whose lower rows stay white; the portrait fills its own.
inline constexpr int kBannerAreaWidth = kBannerWidth;
inline constexpr int kBannerAreaHeight = 97;
inline constexpr int kPortraitAreaWidth = kPortraitWidth;
inline constexpr int kPortraitAreaHeight = kPortraitHeight;

// The banner: 105 × 89 pixels in three planes, painted from the canvas's
// top-left pixel, so a taller canvas (the banner's area is 105 × 97) keeps its
// lower rows as they were. The table is refilled plane by plane and holds
// plane 3 afterwards; the window owns it for the program's lifetime.
void paintBanner(TCanvas& canvas, RowTable& rows);
// The same with a table of its own that is released on return.
void paintBanner(TCanvas& canvas);

// The portrait: 51 × 75 pixels in two planes (blue, then green), red 0
// everywhere. Its row table exists only while it is painted.
void paintPortrait(TCanvas& canvas);

// The order in which the banner's planes 2 and 3 visit the rows: the pairs r
// and 90 - r from both ends toward the middle, first for odd r = 1 to 43, then
// row 45 alone, then for even r = 2 to 44. Plane 1 goes from top to bottom.
std::vector<RowGroup> bannerRowOrder();

}  // namespace telm
