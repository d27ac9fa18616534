#pragma once
// A canvas that records what is drawn on it instead of drawing: each
// character with its position and the font height in force, each line, and
// each clear of the whole surface. It needs no Qt.

#include <string>
#include <vector>

#include "toolkit/canvas.h"

struct DrawnChar {
    char c;
    int x;
    int y;
    int fontHeight;
    bool operator==(const DrawnChar&) const = default;
};

struct DrawnLine {
    int fromX, fromY, toX, toY;
    bool operator==(const DrawnLine&) const = default;
};

class RecordingCanvas : public TCanvas {
  public:
    explicit RecordingCanvas(int width = 433, int height = 209) : width_(width), height_(height) {}

    int Width() const override { return width_; }
    int Height() const override { return height_; }

    void TextOut(int x, int y, std::string_view text) override {
        for (char c : text) chars.push_back({c, x, y, Font.Height});
    }
    void FillRect(int left, int top, int right, int bottom) override {
        if (left <= 0 && top <= 0 && right >= Width() && bottom >= Height()) ++clears;
    }
    void LineTo(int x, int y) override {
        lines.push_back({penX_, penY_, x, y});
        penX_ = x;
        penY_ = y;
    }

    std::vector<DrawnChar> chars;
    std::vector<DrawnLine> lines;
    int clears = 0;

  protected:
    TColor pixel(int, int) const override { return clWhite; }
    void setPixel(int, int, TColor) override {}

  private:
    int width_;
    int height_;
};
