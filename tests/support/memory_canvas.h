/*
 * Stands in for a screen canvas by keeping its colours in one vector, which starts white. Drawing
 * calls end in setPixel and reads in pixel; both check the bounds first.
 */
#pragma once
// A canvas of pixels in memory, for tests of what is painted pixel by pixel
// (the panel's pictures). It draws no text; it needs no Qt.

#include <algorithm>
#include <vector>

#include "toolkit/canvas.h"

class MemoryCanvas : public TCanvas {
  public:
    MemoryCanvas(int width, int height)
        : width_(width),
          height_(height),
          pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), clWhite) {}

    // Refers to the live buffer, so later drawing changes what the caller sees.
    const std::vector<TColor>& pixels() const { return pixels_; }

    int Width() const override { return width_; }
    int Height() const override { return height_; }

    void TextOut(int, int, std::string_view) override {}
    // Right and bottom are exclusive: (0, 0, 3, 2) fills six pixels.
    void FillRect(int left, int top, int right, int bottom) override {
        for (int y = top; y < bottom; ++y) {
            for (int x = left; x < right; ++x) setPixel(x, y, Brush.Color);
        }
    }
    // Only level lines leave pixels, from the smaller x up to but not including the larger; the
    // pen moves in any case.
    void LineTo(int x, int y) override {
        if (y == penY_) {
            for (int cx = std::min(penX_, x); cx < std::max(penX_, x); ++cx)
                setPixel(cx, y, Pen.Color);
        }
        penX_ = x;
        penY_ = y;
    }

  protected:
    TColor pixel(int x, int y) const override {
        return inside(x, y) ? pixels_[index(x, y)] : clWhite;
    }
    void setPixel(int x, int y, TColor c) override {
        if (inside(x, y)) pixels_[index(x, y)] = c;
    }

  private:
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
    // Rows follow one another: at width 105, (104, 88) is 88 * 105 + 104 = 9344.
    std::size_t index(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
               static_cast<std::size_t>(x);
    }

    int width_;
    int height_;
    std::vector<TColor> pixels_;
};
