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

void TCanvas::TextOut(int x, int y, std::string_view text) {
    const QString s = QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
    const QFont font = fontForCellHeight(Font.Name, Font.Height);
    const QFontMetrics metrics(font);
    {
        QPainter painter(&image_);
        painter.setFont(font);
        painter.fillRect(x, y, metrics.horizontalAdvance(s), metrics.height(),
                         toQColor(Brush.Color));
        painter.setPen(toQColor(Font.Color));
        painter.drawText(x, y + metrics.ascent(), s);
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
    // Bresenham from the pen position; the end point itself is not drawn.
    int cx = penX_;
    int cy = penY_;
    const int dx = std::abs(x - cx);
    const int dy = -std::abs(y - cy);
    const int stepX = cx < x ? 1 : -1;
    const int stepY = cy < y ? 1 : -1;
    int error = dx + dy;
    const QRgb pen = toQRgb(Pen.Color);
    while (cx != x || cy != y) {
        if (image_.valid(cx, cy)) image_.setPixel(cx, cy, pen);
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
