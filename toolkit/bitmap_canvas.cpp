#include "toolkit/bitmap_canvas.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <map>

#include "toolkit/fonts.h"
#include "toolkit/qt_colors.h"

namespace {

int scaled(int logical, double scale) {
    return static_cast<int>(std::lround(logical * scale));
}

}  // namespace

TBitmapCanvas::TBitmapCanvas(int width, int height, double scale)
    : width_(width),
      height_(height),
      scale_(scale),
      image_(scaled(width, scale), scaled(height, scale), QImage::Format_RGB32) {
    image_.setDevicePixelRatio(scale);
    image_.fill(toQRgb(clWhite));
}

int TBitmapCanvas::toDevice(int logical) const {
    return scaled(logical, scale_);
}

QRect TBitmapCanvas::deviceRect(int left, int top, int right, int bottom) const {
    return QRect(QPoint(toDevice(left), toDevice(top)),
                 QPoint(toDevice(right) - 1, toDevice(bottom) - 1));
}

void TBitmapCanvas::fillDevice(const QRect& area, TColor c) {
    const QRect inside = area & image_.rect();
    if (inside.isEmpty()) return;
    const QRgb colour = toQRgb(c);
    for (int row = inside.top(); row <= inside.bottom(); ++row) {
        QRgb* p = reinterpret_cast<QRgb*>(image_.scanLine(row));
        std::fill(p + inside.left(), p + inside.right() + 1, colour);
    }
}

TColor TBitmapCanvas::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return clWhite;
    const int dx = toDevice(x);
    const int dy = toDevice(y);
    if (!image_.valid(dx, dy)) return clWhite;
    return fromQRgb(image_.pixel(dx, dy));
}

void TBitmapCanvas::setPixel(int x, int y, TColor c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    fillDevice(deviceRect(x, y, x + 1, y + 1), c);
    changed();
}

namespace {

// One character drawn opaque in its cell: the brush's colour filled over the
// glyph's advance and the font's height, the glyph on it. Scales are kept in
// hundredths, so that keys compare exactly.
struct GlyphKey {
    std::string face;
    int height;
    int scaleHundredths;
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

    const QFont font = fontForCellHeight(key.face, key.height, key.scaleHundredths / 100.0);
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
    const int scaleHundredths = static_cast<int>(std::lround(scale_ * 100));
    // The first cell stands at the logical position; the following ones at
    // the device advance of the glyphs before them.
    int dx = toDevice(x);
    const int dy = toDevice(y);
    for (unsigned char byte : text) {
        const QImage& cell =
            glyphCell({Font.Name, Font.Height, scaleHundredths, Font.Color, Brush.Color, byte});
        const QRect area = QRect(dx, dy, cell.width(), cell.height()) & bounds;
        for (int row = area.top(); row <= area.bottom(); ++row) {
            const QRgb* from = reinterpret_cast<const QRgb*>(cell.constScanLine(row - dy));
            QRgb* to = reinterpret_cast<QRgb*>(image_.scanLine(row));
            std::copy(from + (area.left() - dx), from + (area.right() - dx) + 1, to + area.left());
        }
        dx += cell.width();
    }
    changed();
}

void TBitmapCanvas::FillRect(int left, int top, int right, int bottom) {
    if (right <= left || bottom <= top) return;
    const QRect area = deviceRect(left, top, right, bottom) & image_.rect();
    if (area.isEmpty()) return;
    fillDevice(area, Brush.Color);
    changed();
}

void TBitmapCanvas::LineTo(int x, int y) {
    // A horizontal line, such as a fraction bar far longer than the bitmap,
    // is clipped to it rather than walked pixel by pixel. It covers the
    // device rows of its one logical row.
    if (y == penY_ && x != penX_) {
        const int from = x > penX_ ? penX_ : x + 1;
        const int to = x > penX_ ? x - 1 : penX_;
        const int left = std::max(from, 0);
        const int right = std::min(to, width_ - 1);
        if (y >= 0 && y < height_ && left <= right) {
            fillDevice(deviceRect(left, y, right + 1, y + 1), Pen.Color);
        }
    }
    penX_ = x;
    penY_ = y;
    changed();
}
