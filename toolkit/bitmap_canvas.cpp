#include "toolkit/bitmap_canvas.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>

#include "toolkit/fonts.h"
#include "toolkit/qt_colors.h"

namespace {

int scaled(int logical, double scale) {
    // Most screens have one device pixel to the logical one, dense ones a
    // whole number of them, where rounding has nothing to do.
    if (scale == 1.0) return logical;
    if (scale == std::floor(scale)) return logical * static_cast<int>(scale);
    return static_cast<int>(std::lround(logical * scale));
}

QImage::Format imageFormat(TBitmapCanvas::PixelFormat format) {
    return format == TBitmapCanvas::PixelFormat::Grey ? QImage::Format_Grayscale8
                                                      : QImage::Format_RGB32;
}

std::uint8_t greyOf(QRgb colour) {
    return static_cast<std::uint8_t>(qGray(colour));
}

}  // namespace

TBitmapCanvas::TBitmapCanvas(int width, int height, double scale, PixelFormat format)
    : width_(width),
      height_(height),
      scale_(scale),
      format_(format),
      image_(scaled(width, scale), scaled(height, scale), imageFormat(format)) {
    image_.setDevicePixelRatio(scale);
    fillDevice(image_.rect(), clWhite);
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
    // The rows are written through one pointer: scanLine() would check the
    // image for sharing on every row.
    uchar* const bits = image_.bits();
    const qsizetype stride = image_.bytesPerLine();
    const int pixelBytes = format_ == PixelFormat::Grey ? 1 : 4;
    const auto rowBytes = static_cast<std::size_t>(inside.width() * pixelBytes);
    uchar* const first = bits + inside.top() * stride + inside.left() * pixelBytes;
    // A colour of four equal bytes, white among them, and every grey level
    // are a byte pattern that memset writes fastest; for whole rows in one
    // go. Any other colour is written into the first row, which is then
    // copied to the others.
    const bool bytePattern =
        pixelBytes == 1 || (qRed(colour) == qGreen(colour) && qGreen(colour) == qBlue(colour) &&
                            qBlue(colour) == qAlpha(colour));
    const int value = pixelBytes == 1 ? greyOf(colour) : qRed(colour);
    if (bytePattern && rowBytes == static_cast<std::size_t>(stride)) {
        std::memset(first, value, rowBytes * static_cast<std::size_t>(inside.height()));
        return;
    }
    if (bytePattern) {
        std::memset(first, value, rowBytes);
    } else {
        QRgb* p = reinterpret_cast<QRgb*>(first);
        std::fill(p, p + inside.width(), colour);
    }
    for (int row = 1; row < inside.height(); ++row)
        std::memcpy(first + row * stride, first, rowBytes);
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

void TBitmapCanvas::ReadRow(int x, int y, std::span<TColor> into) const {
    if (scale_ != 1.0) {
        TCanvas::ReadRow(x, y, into);
        return;
    }
    // At one device pixel to the logical one the row is read straight from
    // the bitmap's line.
    const bool rowInside = y >= 0 && y < height_ && y < image_.height();
    const uchar* line = rowInside ? image_.constScanLine(y) : nullptr;
    const int right = std::min(width_, image_.width());
    for (std::size_t i = 0; i < into.size(); ++i) {
        const int column = x + static_cast<int>(i);
        if (!line || column < 0 || column >= right) {
            into[i] = clWhite;
        } else if (format_ == PixelFormat::Grey) {
            const int grey = line[column];
            into[i] = rgbColor(grey, grey, grey);
        } else {
            into[i] = fromQRgb(reinterpret_cast<const QRgb*>(line)[column]);
        }
    }
}

void TBitmapCanvas::WriteRow(int x, int y, std::span<const TColor> from) {
    if (y < 0 || y >= height_) return;
    const int first = std::max(x, 0);
    const int end = static_cast<int>(std::min<long long>(
        static_cast<long long>(x) + static_cast<long long>(from.size()), width_));
    if (first >= end) return;
    if (scale_ != 1.0) {
        for (int column = first; column < end; ++column) {
            fillDevice(deviceRect(column, y, column + 1, y + 1),
                       from[static_cast<std::size_t>(column - x)]);
        }
    } else if (const QRect inside = QRect(first, y, end - first, 1) & image_.rect();
               !inside.isEmpty()) {
        uchar* line = image_.bits() + y * image_.bytesPerLine();
        for (int column = inside.left(); column <= inside.right(); ++column) {
            const QRgb colour = toQRgb(from[static_cast<std::size_t>(column - x)]);
            if (format_ == PixelFormat::Grey) {
                line[column] = greyOf(colour);
            } else {
                reinterpret_cast<QRgb*>(line)[column] = colour;
            }
        }
    }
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
    bool grey;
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

// Counts the releases of the cache, so that canvases drop the cells they
// remember from it.
unsigned glyphGeneration = 1;

// The cells are drawn with the application's fonts and go with it.
void releaseGlyphCells() {
    glyphCells().clear();
    ++glyphGeneration;
}

// The grey level of each pixel, as qGray gives it: the very grey of a pixel
// whose three channels agree, as black and white smoothed together do.
QImage greyCell(const QImage& cell) {
    QImage grey(cell.size(), QImage::Format_Grayscale8);
    for (int y = 0; y < cell.height(); ++y) {
        const QRgb* from = reinterpret_cast<const QRgb*>(cell.constScanLine(y));
        uchar* to = grey.scanLine(y);
        for (int x = 0; x < cell.width(); ++x) to[x] = greyOf(from[x]);
    }
    return grey;
}

const QImage& cachedGlyphCell(const GlyphKey& key) {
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
    if (key.grey) cell = greyCell(cell);
    return cache.emplace(key, std::move(cell)).first->second;
}

}  // namespace

const QImage& TBitmapCanvas::glyphCell(char32_t c) {
    // The scale and the pixel format are the canvas's own and never change.
    const auto shared = [&] {
        return &cachedGlyphCell({Font.Name, Font.Height,
                                 static_cast<int>(std::lround(scale_ * 100)),
                                 format_ == PixelFormat::Grey, Font.Color, Brush.Color, c});
    };
    // Characters beyond the first 256 are rare (the reasons' Cyrillic words)
    // and come from the shared cache alone.
    if (c >= 256) return *shared();
    GlyphStyle* style = nullptr;
    for (GlyphStyle& s : glyphStyles_) {
        if (s.generation == glyphGeneration && s.height == Font.Height && s.ink == Font.Color &&
            s.paper == Brush.Color && s.face == Font.Name) {
            style = &s;
            break;
        }
    }
    if (!style) {
        style = &glyphStyles_[nextGlyphStyle_];
        nextGlyphStyle_ = (nextGlyphStyle_ + 1) % glyphStyles_.size();
        *style = GlyphStyle{Font.Name, Font.Height, Font.Color, Brush.Color, glyphGeneration, {}};
    }
    const QImage*& cell = style->cells[c];
    if (!cell) cell = shared();
    return *cell;
}

void TBitmapCanvas::TextOut(int x, int y, std::string_view text) {
    const QRect bounds = image_.rect();
    // The first cell stands at the logical position; the following ones at
    // the device advance of the glyphs before them.
    int dx = toDevice(x);
    const int dy = toDevice(y);
    const bool grey = format_ == PixelFormat::Grey;
    const int pixelBytes = grey ? 1 : 4;
    uchar* const bits = image_.bits();
    const qsizetype stride = image_.bytesPerLine();
    for (const char32_t c : DecodeUtf8(text)) {
        const QImage& cell = glyphCell(c);
        const QRect area = QRect(dx, dy, cell.width(), cell.height()) & bounds;
        if (!area.isEmpty()) {
            const uchar* cellBits = cell.constBits();
            const qsizetype cellStride = cell.bytesPerLine();
            const auto rowBytes = static_cast<std::size_t>(area.width() * pixelBytes);
            for (int row = area.top(); row <= area.bottom(); ++row) {
                std::memcpy(bits + row * stride + area.left() * pixelBytes,
                            cellBits + (row - dy) * cellStride + (area.left() - dx) * pixelBytes,
                            rowBytes);
            }
        }
        dx += cell.width();
    }
    changed();
}

int TBitmapCanvas::TextWidth(std::string_view text) {
    const int scaleHundredths = static_cast<int>(std::lround(scale_ * 100));
    int device = 0;
    for (const char32_t c : DecodeUtf8(text)) {
        device += cachedGlyphCell(
                      {Font.Name, Font.Height, scaleHundredths, false, Font.Color, Brush.Color, c})
                      .width();
    }
    return static_cast<int>(std::ceil(device / scale_));
}

int TBitmapCanvas::TextAscent() {
    return QFontMetrics(fontForCellHeight(Font.Name, Font.Height)).ascent();
}

void TBitmapCanvas::FillRect(int left, int top, int right, int bottom) {
    if (right <= left || bottom <= top) return;
    const QRect area = deviceRect(left, top, right, bottom) & image_.rect();
    if (area.isEmpty()) return;
    fillDevice(area, Brush.Color);
    changed();
}

void TBitmapCanvas::LineTo(int x, int y) {
    // Filled as one rectangle rather than walked pixel by pixel; it covers
    // the device rows of its one logical row.
    if (const LineRun run = penLineTo(x, y); !run.empty()) {
        fillDevice(deviceRect(run.left, run.y, run.right, run.y + 1), Pen.Color);
    }
    changed();
}
