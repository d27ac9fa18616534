/*
 * Forwards text, rectangles and pen lines to a browser canvas through JavaScript calls, and keeps
 * a pixel mirror on this side for reading back. Rectangles and lines go to both at once; single
 * pixels are written to the mirror alone and reach the browser at Flush(). While the mirror is
 * empty, each pixel counts as white.
 */
#include "web/src/web_canvas.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdlib>

// Calls into web/static/canvas_bridge.js, which keeps the canvases by handle.
EM_JS(int, telm_text_out,
      (int handle, int x, int y, const char* bytes, int length, int size, int cell, int ascent,
       int ink, int paper),
      {
          return TelmCanvases.textOut(handle, x, y, HEAPU8.subarray(bytes, bytes + length), size,
                                      cell, ascent, ink, paper);
      });
EM_JS(void, telm_fill_rect, (int handle, int left, int top, int width, int height, int color),
      { TelmCanvases.fillRect(handle, left, top, width, height, color); });
// HEAPU32 is indexed in 32-bit words, so the byte address is divided by four: address 1000 is
// index 250.
EM_JS(void, telm_put_pixels, (int handle, const unsigned* pixels, int width, int height), {
    TelmCanvases.putPixels(handle, HEAPU32.subarray(pixels >> 2, (pixels >> 2) + width * height),
                           width, height);
});

namespace telm::web {

namespace {

// Qt's cell height and ascent of Liberation Sans at pixel sizes 1 to 24, as
// QFontMetrics gives them on the desktop.
struct Metrics {
    int height;
    int ascent;
};
// The entry for pixel size n is at index n - 1.
constexpr Metrics kLiberationSans[] = {
    {1, 1},   {2, 2},   {4, 3},   {5, 4},   {6, 5},   {6, 5},   {7, 6},   {9, 7},
    {10, 8},  {11, 9},  {12, 10}, {14, 11}, {15, 12}, {16, 13}, {17, 14}, {17, 14},
    {19, 15}, {20, 16}, {21, 17}, {22, 18}, {23, 19}, {25, 20}, {26, 21}, {27, 22},
};

}  // namespace

CellFont cellFontFor(int cellHeight) {
    // The first size of least distance wins, as the desktop's search does.
    int best = 1;
    int bestDistance = -1;
    const int sizes = static_cast<int>(std::size(kLiberationSans));
    // A cell height of 16 gives size 14 with ascent 13. For 13, sizes 11 and 12 are both one off
    // and 11 wins. A height of 40 ends at the table's last size, 24.
    for (int size = 1; size <= std::min(cellHeight + 4, sizes); ++size) {
        const int distance = std::abs(kLiberationSans[size - 1].height - cellHeight);
        if (bestDistance < 0 || distance < bestDistance) {
            best = size;
            bestDistance = distance;
        }
    }
    return {best, kLiberationSans[best - 1].height, kLiberationSans[best - 1].ascent};
}

WebCanvas::WebCanvas(int handle, int width, int height)
    : handle_(handle), width_(width), height_(height) {}

void WebCanvas::TextOut(int x, int y, std::string_view text) {
    const CellFont font = cellFontFor(Font.Height);
    // The length goes along because a string_view need not end in a null byte.
    telm_text_out(handle_, x, y, text.data(), static_cast<int>(text.size()), font.pixelSize,
                  font.cellHeight, font.ascent, static_cast<int>(Font.Color),
                  static_cast<int>(Brush.Color));
}

void WebCanvas::FillRect(int left, int top, int right, int bottom) {
    // Clipped here because fillMirror() writes without checking bounds; a rectangle with nothing
    // left inside is dropped.
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, width_);
    bottom = std::min(bottom, height_);
    if (left >= right || top >= bottom) return;
    telm_fill_rect(handle_, left, top, right - left, bottom - top, static_cast<int>(Brush.Color));
    fillMirror(left, top, right, bottom, Brush.Color);
}

void WebCanvas::LineTo(int x, int y) {
    if (const LineRun run = penLineTo(x, y); !run.empty()) {
        telm_fill_rect(handle_, run.left, run.y, run.right - run.left, 1,
                       static_cast<int>(Pen.Color));
        fillMirror(run.left, run.y, run.right, run.y + 1, Pen.Color);
    }
}

void WebCanvas::fillMirror(int left, int top, int right, int bottom, TColor c) {
    if (mirror_.empty()) {
        // A missing mirror already reads as white, so a white fill needs no allocation.
        if (c == clWhite) return;
        mirror_.assign(static_cast<std::size_t>(width_ * height_), clWhite);
    }
    // dirty_ stays as it was: the callers have already sent the same area to the browser.
    for (int row = top; row < bottom; ++row) {
        auto begin = mirror_.begin() + row * width_;
        std::fill(begin + left, begin + right, c);
    }
}

TColor WebCanvas::pixel(int x, int y) const {
    if (!inside(x, y)) return clWhite;
    return mirror_.empty() ? clWhite : mirror_[static_cast<std::size_t>(y * width_ + x)];
}

void WebCanvas::setPixel(int x, int y, TColor c) {
    if (!inside(x, y)) return;
    // The first write starts from an all-white mirror, matching what pixel() reported before it.
    if (mirror_.empty()) mirror_.assign(static_cast<std::size_t>(width_ * height_), clWhite);
    mirror_[static_cast<std::size_t>(y * width_ + x)] = c;
    dirty_ = true;
}

void WebCanvas::Flush() {
    if (!dirty_) return;
    // The whole mirror is sent, however few pixels changed.
    telm_put_pixels(handle_, mirror_.data(), width_, height_);
    dirty_ = false;
}

}  // namespace telm::web
