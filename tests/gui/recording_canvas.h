#pragma once
// A canvas that records what is drawn on it instead of drawing: each
// character with its position and the font height in force, and each line.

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
    RecordingCanvas() : TCanvas(433, 209) {}

    void TextOut(int x, int y, std::string_view text) override {
        for (char c : text) chars.push_back({c, x, y, Font.Height});
    }
    void FillRect(int left, int top, int right, int bottom) override {
        if (left <= 0 && top <= 0 && right >= Width() && bottom >= Height()) ++clears;
    }
    void MoveTo(int x, int y) override {
        penX = x;
        penY = y;
    }
    void LineTo(int x, int y) override {
        lines.push_back({penX, penY, x, y});
        penX = x;
        penY = y;
    }

    std::vector<DrawnChar> chars;
    std::vector<DrawnLine> lines;
    int clears = 0;

  private:
    int penX = 0;
    int penY = 0;
};
