#include "toolkit/canvas.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cstdlib>
#include <map>
#include <vector>

#include "toolkit/fonts.h"

TCanvas::TCanvas(int width, int height) : image_(width, height, QImage::Format_RGB32) {
    image_.fill(toQRgb(clWhite));
}

TColor TCanvas::pixel(int x, int y) const {
    if (!image_.valid(x, y)) return clWhite;
    return fromQRgb(image_.pixel(x, y));
}

void TCanvas::setPixel(int x, int y, TColor c) {
    if (!image_.valid(x, y)) return;
    image_.setPixel(x, y, toQRgb(c));
    changed();
}

namespace {

// One character drawn opaque in its cell: the brush's colour filled over the
// glyph's advance and the font's height, the glyph on it.
struct GlyphKey {
    std::string face;
    int height;
    TColor ink;
    TColor paper;
    char32_t c;
    auto operator<=>(const GlyphKey&) const = default;
};

// Redraws put the same few characters thousands of times; shaping each one
// anew took most of a redraw, so every cell is drawn once and then copied.
const QImage& glyphCell(const GlyphKey& key) {
    static std::map<GlyphKey, QImage> cache;
    if (auto it = cache.find(key); it != cache.end()) return it->second;

    const QFont font = fontForCellHeight(key.face, key.height);
    const QFontMetrics metrics(font);
    const QString s = QString::fromUcs4(&key.c, 1);
    QImage cell(std::max(1, metrics.horizontalAdvance(s)), std::max(1, metrics.height()),
                QImage::Format_RGB32);
    cell.fill(toQRgb(key.paper));
    {
        QPainter painter(&cell);
        painter.setFont(font);
        painter.setPen(toQColor(key.ink));
        painter.drawText(0, metrics.ascent(), s);
    }
    return cache.emplace(key, std::move(cell)).first->second;
}

}  // namespace

void TCanvas::TextOut(int x, int y, std::string_view text) {
    const QRect bounds = image_.rect();
    for (unsigned char byte : text) {
        const QImage& cell = glyphCell({Font.Name, Font.Height, Font.Color, Brush.Color, byte});
        const QRect area = QRect(x, y, cell.width(), cell.height()) & bounds;
        for (int row = area.top(); row <= area.bottom(); ++row) {
            const QRgb* from = reinterpret_cast<const QRgb*>(cell.constScanLine(row - y));
            QRgb* to = reinterpret_cast<QRgb*>(image_.scanLine(row));
            std::copy(from + (area.left() - x), from + (area.right() - x) + 1, to + area.left());
        }
        x += cell.width();
    }
    changed();
}

void TCanvas::FillRect(int left, int top, int right, int bottom) {
    const QRect area = QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)) & image_.rect();
    if (area.isEmpty()) return;
    for (int row = area.top(); row <= area.bottom(); ++row) {
        QRgb* p = reinterpret_cast<QRgb*>(image_.scanLine(row));
        std::fill(p + area.left(), p + area.right() + 1, toQRgb(Brush.Color));
    }
    changed();
}

void TCanvas::FloodFill(int x, int y, TColor color, TFillStyle style) {
    if (!image_.valid(x, y)) return;
    const QRgb key = toQRgb(color);
    const QRgb paint = toQRgb(Brush.Color);
    const int w = image_.width();
    const int h = image_.height();
    auto line = [&](int row) { return reinterpret_cast<QRgb*>(image_.scanLine(row)); };
    // A pixel is filled when it is not of the border colour (border mode) or
    // is of the surface colour (surface mode); rgb32 keeps 0xFF in the top byte.
    auto fillable = [&](QRgb p) {
        return style == TFillStyle::fsBorder ? (p | 0xFF000000u) != key : (p | 0xFF000000u) == key;
    };

    if (!fillable(line(y)[x])) return;
    if (style == TFillStyle::fsSurface && (paint | 0xFF000000u) == key) return;

    // Scanline fill, four-connected, with a visited map so that a brush of a
    // fillable colour cannot loop.
    std::vector<bool> done(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), false);
    auto isOpen = [&](int cx, int cy) {
        return !done[static_cast<std::size_t>(cy) * static_cast<std::size_t>(w) +
                     static_cast<std::size_t>(cx)] &&
               fillable(line(cy)[cx]);
    };
    std::vector<std::pair<int, int>> stack{{x, y}};
    while (!stack.empty()) {
        auto [sx, sy] = stack.back();
        stack.pop_back();
        if (!isOpen(sx, sy)) continue;
        int left = sx;
        while (left > 0 && isOpen(left - 1, sy)) --left;
        int right = sx;
        while (right + 1 < w && isOpen(right + 1, sy)) ++right;
        for (int cx = left; cx <= right; ++cx) {
            done[static_cast<std::size_t>(sy) * static_cast<std::size_t>(w) +
                 static_cast<std::size_t>(cx)] = true;
            line(sy)[cx] = paint;
            if (sy > 0 && isOpen(cx, sy - 1)) stack.emplace_back(cx, sy - 1);
            if (sy + 1 < h && isOpen(cx, sy + 1)) stack.emplace_back(cx, sy + 1);
        }
    }
    changed();
}

void TCanvas::MoveTo(int x, int y) {
    penX_ = x;
    penY_ = y;
}

void TCanvas::LineTo(int x, int y) {
    const QRgb ink = toQRgb(Pen.Color);
    // A horizontal line, such as a fraction bar far longer than the bitmap,
    // is clipped to it rather than walked pixel by pixel.
    if (y == penY_ && x != penX_) {
        const int from = x > penX_ ? penX_ : x + 1;
        const int to = x > penX_ ? x - 1 : penX_;
        const int left = std::max(from, 0);
        const int right = std::min(to, image_.width() - 1);
        if (y >= 0 && y < image_.height() && left <= right) {
            QRgb* row = reinterpret_cast<QRgb*>(image_.scanLine(y));
            std::fill(row + left, row + right + 1, ink);
        }
        penX_ = x;
        changed();
        return;
    }
    // Bresenham from the pen position; the end point itself is not drawn.
    int cx = penX_;
    int cy = penY_;
    const int dx = std::abs(x - cx);
    const int dy = -std::abs(y - cy);
    const int stepX = cx < x ? 1 : -1;
    const int stepY = cy < y ? 1 : -1;
    int error = dx + dy;
    while (cx != x || cy != y) {
        if (image_.valid(cx, cy)) image_.setPixel(cx, cy, ink);
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            cx += stepX;
        }
        if (twice <= dx) {
            error += dx;
            cy += stepY;
        }
    }
    penX_ = x;
    penY_ = y;
    changed();
}
