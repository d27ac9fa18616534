#pragma once
// Colours as the program stores them: 32-bit values laid out as $00BBGGRR
// (red in the low byte). No Qt here; the conversion to Qt's colours lives in
// toolkit/qt_colors.h, with the canvas that needs it.

#include <cstdint>

using TColor = std::uint32_t;

inline constexpr TColor clBlack = 0x00000000;
inline constexpr TColor clWhite = 0x00FFFFFF;
inline constexpr TColor clWindowText = clBlack;
inline constexpr TColor clAqua = 0x00FFFF00;  // red 0, green 255, blue 255
// The button face of the desktop this program was drawn for.
inline constexpr TColor clBtnFace = 0x00F0F0F0;

constexpr int redOf(TColor c) {
    return static_cast<int>(c & 0xFFu);
}
constexpr int greenOf(TColor c) {
    return static_cast<int>((c >> 8) & 0xFFu);
}
constexpr int blueOf(TColor c) {
    return static_cast<int>((c >> 16) & 0xFFu);
}
constexpr TColor rgbColor(int r, int g, int b) {
    return static_cast<TColor>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
