#pragma once
// The banner and the portrait as constant hex picture text, written by
// tools/draw_pictures.py into promo/banner_data.cpp and
// promo/portrait_data.cpp. Each row text holds two upper-case hexadecimal
// digits per pixel; the planes' channels are given in promo/pictures.cpp.

#include <array>
#include <string_view>

namespace telm {

inline constexpr int kBannerWidth = 105;
inline constexpr int kBannerHeight = 89;
inline constexpr int kBannerPlaneCount = 3;

inline constexpr int kPortraitWidth = 51;
inline constexpr int kPortraitHeight = 75;
inline constexpr int kPortraitPlaneCount = 2;

using BannerPlane = std::array<std::string_view, kBannerHeight>;
using PortraitPlane = std::array<std::string_view, kPortraitHeight>;

// Plane 1 (blue), plane 2 (red in odd rows, green in even rows), plane 3
// (green in odd rows, red in even rows).
extern const std::array<BannerPlane, kBannerPlaneCount> kBannerPlanes;
// Plane 1 (blue), plane 2 (green).
extern const std::array<PortraitPlane, kPortraitPlaneCount> kPortraitPlanes;

}  // namespace telm
