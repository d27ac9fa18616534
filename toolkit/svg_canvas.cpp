#include "toolkit/svg_canvas.h"

#include <QFontMetrics>
#include <QRegularExpression>
#include <algorithm>

#include "toolkit/fonts.h"
#include "toolkit/qt_colors.h"

TSvgCanvas::TSvgCanvas(int width, int height)
    : width_(width), height_(height), buffer_(&bytes_) {
    buffer_.open(QIODevice::WriteOnly);
    generator_.setOutputDevice(&buffer_);
    generator_.setSize(QSize(width, height));
    generator_.setViewBox(QRect(0, 0, width, height));
    // 96 dots an inch, the pixel of CSS and of SVG renderers.
    generator_.setResolution(96);
    painter_ = std::make_unique<QPainter>(&generator_);
    painter_->setPen(Qt::NoPen);
    fill(0, 0, width, height, clWhite);
}

TSvgCanvas::~TSvgCanvas() {
    if (painter_) painter_->end();
}

void TSvgCanvas::fill(int left, int top, int right, int bottom, TColor c) {
    if (!painter_ || right <= left || bottom <= top) return;
    painter_->fillRect(QRect(left, top, right - left, bottom - top), toQColor(c));
}

void TSvgCanvas::setPixel(int x, int y, TColor c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    fill(x, y, x + 1, y + 1, c);
}

void TSvgCanvas::TextOut(int x, int y, std::string_view text) {
    if (!painter_) return;
    // The bitmap canvas's font and cell, so that every glyph stands where
    // the picture has it.
    QFont font = fontForCellHeight(Font.Name, Font.Height);
    const int pixelSize = font.pixelSize();
    font = QFont(QStringLiteral("Liberation Sans"));
    font.setPixelSize(pixelSize);
    const QFontMetrics metrics(fontForCellHeight(Font.Name, Font.Height));
    painter_->setFont(font);
    for (unsigned char byte : text) {
        const QString s(QChar(static_cast<char16_t>(byte)));
        const int advance = std::max(1, metrics.horizontalAdvance(s));
        fill(x, y, x + advance, y + metrics.height(), Brush.Color);
        painter_->setPen(toQColor(Font.Color));
        painter_->drawText(x, y + metrics.ascent(), s);
        painter_->setPen(Qt::NoPen);
        x += advance;
    }
}

void TSvgCanvas::FillRect(int left, int top, int right, int bottom) {
    fill(std::max(left, 0), std::max(top, 0), std::min(right, width_), std::min(bottom, height_),
         Brush.Color);
}

void TSvgCanvas::LineTo(int x, int y) {
    // The one kind of line the program draws: horizontal, one pixel high,
    // short of its end point, clipped to the picture.
    if (y == penY_ && x != penX_ && y >= 0 && y < height_) {
        const int from = std::max(x > penX_ ? penX_ : x + 1, 0);
        const int to = std::min(x > penX_ ? x : penX_ + 1, width_);
        fill(from, y, to, y + 1, Pen.Color);
    }
    penX_ = x;
    penY_ = y;
}

QByteArray TSvgCanvas::finish() {
    if (painter_) {
        painter_->end();
        painter_.reset();
    }
    buffer_.close();
    // A renderer without Liberation Sans takes the family's generic kind.
    QString svg = QString::fromUtf8(bytes_);
    svg.replace(QStringLiteral("font-family=\"Liberation Sans\""),
                QStringLiteral("font-family=\"Liberation Sans, sans-serif\""));
    // The size in pixels rather than the millimetres Qt writes, which come
    // back one pixel wider after rounding.
    svg.replace(QRegularExpression(QStringLiteral("<svg width=\"[0-9.]+mm\" height=\"[0-9.]+mm\"")),
                QStringLiteral("<svg width=\"%1\" height=\"%2\"").arg(width_).arg(height_));
    return svg.toUtf8();
}
