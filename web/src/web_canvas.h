#pragma once
// A TCanvas over a browser's 2D canvas, for the page: character cells go to
// fillText on a fillRect of the cell, the brush and the pen to fillRect. The
// JavaScript side (web/static/canvas_bridge.js) holds the canvases by number
// and scales each to the device pixel ratio, so the formula is drawn sharp at
// the same logical positions as on the desktop.

#include <vector>

#include "toolkit/canvas.h"

namespace telm::web {

// The Liberation Sans size whose character cell (ascent plus descent, as Qt
// measures them on the desktop) is nearest to a requested cell height.
struct CellFont {
    int pixelSize;
    int cellHeight;
    int ascent;
};
CellFont cellFontFor(int cellHeight);

class WebCanvas final : public TCanvas {
  public:
    // handle names the browser canvas registered under that number.
    WebCanvas(int handle, int width, int height);

    int Width() const override { return width_; }
    int Height() const override { return height_; }
    void TextOut(int x, int y, std::string_view text) override;
    void FillRect(int left, int top, int right, int bottom) override;
    void LineTo(int x, int y) override;

    // Sends the pixels written since the last flush to the browser canvas.
    void Flush();

  protected:
    // Pixel reads give what Pixels, FillRect and LineTo put there; the
    // glyphs' ink lives only in the browser canvas and is not read back.
    TColor pixel(int x, int y) const override;
    void setPixel(int x, int y, TColor c) override;

  private:
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
    void fillMirror(int left, int top, int right, int bottom, TColor c);

    int handle_;
    int width_;
    int height_;
    // Allocated by the first pixel write, so pictures drawn only with text
    // and rectangles carry no copy of their pixels.
    std::vector<TColor> mirror_;
    bool dirty_ = false;
};

}  // namespace telm::web
