#include "toolkit/bitmap_canvas.h"

#include <QFontMetrics>
#include <QCoreApplication>
#include <QPainter>
#include <algorithm>
#include <map>

#include "toolkit/fonts.h"
#include "toolkit/qt_colors.h"

TBitmapCanvas::TBitmapCanvas(int width, int height) : image_(width, height, QImage::Format_RGB32) {
    image_.fill(toQRgb(clWhite));
}

TColor TBitmapCanvas::pixel(int x, int y) const {
    if (!image_.valid(x, y)) return clWhite;
    return fromQRgb(image_.pixel(x, y));
}

void TBitmapCanvas::setPixel(int x, int y, TColor c) {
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
std::map<GlyphKey, QImage>& glyphCells() {
    static std::map<GlyphKey, QImage> cells;
    return cells;
}

// The cells are drawn with the application's fonts and go with it.
void releaseGlyphCells() {
    glyphCells().clear();
}

const QImage& glyphCell(const GlyphKey& key) {
    auto& cache = glyphCells();
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    if (cache.empty()) qAddPostRoutine(releaseGlyphCells);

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

void TBitmapCanvas::TextOut(int x, int y, std::string_view text) {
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

void TBitmapCanvas::FillRect(int left, int top, int right, int bottom) {
    const QRect area = QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)) & image_.rect();
    if (area.isEmpty()) return;
    for (int row = area.top(); row <= area.bottom(); ++row) {
        QRgb* p = reinterpret_cast<QRgb*>(image_.scanLine(row));
        std::fill(p + area.left(), p + area.right() + 1, toQRgb(Brush.Color));
    }
    changed();
}

void TBitmapCanvas::LineTo(int x, int y) {
    // A horizontal line, such as a fraction bar far longer than the bitmap,
    // is clipped to it rather than walked pixel by pixel.
    if (y == penY_ && x != penX_) {
        const int from = x > penX_ ? penX_ : x + 1;
        const int to = x > penX_ ? x - 1 : penX_;
        const int left = std::max(from, 0);
        const int right = std::min(to, image_.width() - 1);
        if (y >= 0 && y < image_.height() && left <= right) {
            QRgb* row = reinterpret_cast<QRgb*>(image_.scanLine(y));
            std::fill(row + left, row + right + 1, toQRgb(Pen.Color));
        }
    }
    penX_ = x;
    penY_ = y;
    changed();
}
