#include "toolkit/painter_canvas.h"

#include <QFontMetricsF>
#include <QString>
#include <algorithm>
#include <cmath>

#include "toolkit/fonts.h"
#include "toolkit/qt_colors.h"

namespace {

// The logical pixel of screens and of CSS.
constexpr double kLogicalDotsPerInch = 96.0;

}  // namespace

TPainterCanvas::TPainterCanvas(QPainter& painter, int width, int height, double scale)
    : painter_(painter), width_(width), height_(height), scale_(scale) {}

void TPainterCanvas::fill(int left, int top, int right, int bottom, TColor c) {
    if (right <= left || bottom <= top) return;
    painter_.fillRect(
        QRectF(left * scale_, top * scale_, (right - left) * scale_, (bottom - top) * scale_),
        toQColor(c));
}

void TPainterCanvas::setPixel(int x, int y, TColor c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    fill(x, y, x + 1, y + 1, c);
}

void TPainterCanvas::TextOut(int x, int y, std::string_view text) {
    // The bitmap canvas's font for the cell, at the device's resolution; the
    // text's top-left corner is that of its cell.
    const QFont font = fontForCellHeight(Font.Name, Font.Height, scale_);
    const QFontMetricsF metrics(font);
    painter_.setFont(font);
    painter_.setPen(toQColor(Font.Color));
    painter_.drawText(QPointF(x * scale_, y * scale_ + metrics.ascent()),
                      QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

int TPainterCanvas::TextWidth(std::string_view text) {
    const QFontMetricsF metrics(fontForCellHeight(Font.Name, Font.Height, scale_));
    const double device = metrics.horizontalAdvance(
        QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    return static_cast<int>(std::ceil(device / scale_));
}

void TPainterCanvas::FillRect(int left, int top, int right, int bottom) {
    fill(left, top, right, bottom, Brush.Color);
}

void TPainterCanvas::LineTo(int x, int y) {
    // The one kind of line the program draws: horizontal, one logical pixel
    // high, short of its end point.
    if (y == penY_ && x != penX_) {
        const int from = x > penX_ ? penX_ : x + 1;
        const int to = x > penX_ ? x : penX_ + 1;
        fill(from, y, to, y + 1, Pen.Color);
    }
    penX_ = x;
    penY_ = y;
}

bool PaintPages(QPagedPaintDevice& device, int width, int height,
                const std::function<std::size_t(TCanvas&)>& layOut,
                const std::function<void(TCanvas&, std::size_t)>& drawPage) {
    QPainter painter;
    if (!painter.begin(&device)) return false;
    // The device's resolution, or less where its page is smaller than the
    // pages drawn (a printer set to a shorter paper), so that nothing is cut.
    const double scale =
        std::min({device.logicalDpiX() / kLogicalDotsPerInch,
                  static_cast<double>(device.width()) / width,
                  static_cast<double>(device.height()) / height});
    painter.setRenderHint(QPainter::TextAntialiasing);
    TPainterCanvas canvas(painter, width, height, scale);
    const std::size_t pages = layOut(canvas);
    for (std::size_t i = 0; i < pages; ++i) {
        if (i > 0 && !device.newPage()) return false;
        drawPage(canvas, i);
    }
    return painter.end();
}
