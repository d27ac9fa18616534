/*
 * Binds the constant hex planes to their channels and row orders and hands each picture to
 * paintHexPicture, the banner with separate orders for its blue plane and its two further planes,
 * the portrait with one order for both.
 */
#include "promo/pictures.h"

#include <array>

#include "promo/picture_data.h"

namespace telm {

std::vector<RowGroup> bannerRowOrder() {
    std::vector<RowGroup> order;
    const int mirror = kBannerHeight + 1;
    for (int r = 1; r < mirror / 2; r += 2) order.push_back({r, mirror - r});
    // Row 45 is its own mirror, 90 - 45, so it has no partner; rows count from 1, which leaves 0
    // free to say so.
    order.push_back({mirror / 2, 0});
    for (int r = 2; r < mirror / 2; r += 2) order.push_back({r, mirror - r});
    return order;
}

void paintBanner(TCanvas& canvas, RowTable& rows) {
    const std::array<HexPlane, 2> further = {
        HexPlane{kBannerPlanes[1], {Channel::Red, Channel::Green}},
        HexPlane{kBannerPlanes[2], {Channel::Green, Channel::Red}},
    };
    const std::vector<RowGroup> blueOrder = rowsTopToBottom(kBannerHeight);
    const std::vector<RowGroup> furtherOrder = bannerRowOrder();
    paintHexPicture(
        canvas, {kBannerWidth, kBannerHeight, kBannerPlanes[0], further, blueOrder, furtherOrder},
        rows);
}

void paintBanner(TCanvas& canvas) {
    RowTable rows;
    paintBanner(canvas, rows);
}

void paintPortrait(TCanvas& canvas) {
    const std::array<HexPlane, 1> further = {
        HexPlane{kPortraitPlanes[1], {Channel::Green, Channel::Green}},
    };
    const std::vector<RowGroup> order = rowsTopToBottom(kPortraitHeight);
    RowTable rows;
    paintHexPicture(
        canvas, {kPortraitWidth, kPortraitHeight, kPortraitPlanes[0], further, order, order}, rows);
}

}  // namespace telm
