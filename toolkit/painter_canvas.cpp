#include "toolkit/painter_canvas.h"

#include <QGlyphRun>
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
    Flush();
    painter_.fillRect(
        QRectF(left * scale_, top * scale_, (right - left) * scale_, (bottom - top) * scale_),
        toQColor(c));
}

void TPainterCanvas::setPixel(int x, int y, TColor c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    fill(x, y, x + 1, y + 1, c);
}

TPainterCanvas::~TPainterCanvas() {
    Flush();
}

TPainterCanvas::FaceGlyphs& TPainterCanvas::face() {
    const std::pair<std::string, int> key{Font.Name, Font.Height};
    auto it = faces_.find(key);
    if (it == faces_.end()) {
        FaceGlyphs glyphs;
        glyphs.font = QRawFont::fromFont(fontForCellHeight(Font.Name, Font.Height, scale_));
        glyphs.ascent = glyphs.font.ascent();
        it = faces_.emplace(key, std::move(glyphs)).first;
    }
    return it->second;
}

std::pair<quint32, double> TPainterCanvas::glyph(FaceGlyphs& glyphs, char32_t c) {
    auto& known = glyphs.glyphs;
    auto it = known.find(c);
    if (it == known.end()) {
        const QString s = QString::fromUcs4(&c, 1);
        const QList<quint32> indexes = glyphs.font.glyphIndexesForString(s);
        const quint32 index = indexes.isEmpty() ? 0 : indexes.front();
        const QList<QPointF> advances = glyphs.font.advancesForGlyphIndexes(QList<quint32>{index});
        it =
            known.emplace(c, std::make_pair(index, advances.isEmpty() ? 0.0 : advances.front().x()))
                .first;
    }
    return it->second;
}

void TPainterCanvas::TextOut(int x, int y, std::string_view text) {
    // The bitmap canvas's font for the cell, at the device's resolution; the
    // text's top-left corner is that of its cell. Characters of one font,
    // colour and row go out as one run of glyphs at their positions: the
    // typesetter draws one character at a time, and a run apiece would make
    // the page's file and its writing many times longer.
    FaceGlyphs& glyphs = face();
    const double baseline = y * scale_ + glyphs.ascent;
    if (!run_.indexes.isEmpty() &&
        (run_.face != &glyphs || run_.color != Font.Color || run_.baseline != baseline)) {
        Flush();
    }
    run_.face = &glyphs;
    run_.color = Font.Color;
    run_.baseline = baseline;
    double dx = x * scale_;
    for (const char32_t c : DecodeUtf8(text)) {
        const auto [index, advance] = glyph(glyphs, c);
        run_.indexes.push_back(index);
        run_.positions.push_back(QPointF(dx, baseline));
        dx += advance;
    }
}

void TPainterCanvas::Flush() {
    if (run_.indexes.isEmpty()) return;
    QGlyphRun glyphRun;
    glyphRun.setRawFont(run_.face->font);
    glyphRun.setGlyphIndexes(run_.indexes);
    glyphRun.setPositions(run_.positions);
    painter_.setPen(toQColor(run_.color));
    painter_.drawGlyphRun(QPointF(0, 0), glyphRun);
    run_.indexes.clear();
    run_.positions.clear();
}

int TPainterCanvas::TextWidth(std::string_view text) {
    FaceGlyphs& glyphs = face();
    double device = 0;
    for (const char32_t c : DecodeUtf8(text)) device += glyph(glyphs, c).second;
    return static_cast<int>(std::ceil(device / scale_));
}

int TPainterCanvas::TextAscent() {
    return static_cast<int>(std::lround(face().ascent / scale_));
}

void TPainterCanvas::FillRect(int left, int top, int right, int bottom) {
    fill(left, top, right, bottom, Brush.Color);
}

void TPainterCanvas::LineTo(int x, int y) {
    if (const LineRun run = penLineTo(x, y); !run.empty()) {
        fill(run.left, run.y, run.right, run.y + 1, Pen.Color);
    }
}

bool PaintPages(QPagedPaintDevice& device, int width, int height,
                const std::function<std::size_t(TCanvas&)>& layOut,
                const std::function<void(TCanvas&, std::size_t)>& drawPage) {
    QPainter painter;
    if (!painter.begin(&device)) return false;
    // The device's resolution, or less where its page is smaller than the
    // pages drawn (a printer set to a shorter paper), so that nothing is cut.
    const double scale = std::min({device.logicalDpiX() / kLogicalDotsPerInch,
                                   static_cast<double>(device.width()) / width,
                                   static_cast<double>(device.height()) / height});
    painter.setRenderHint(QPainter::TextAntialiasing);
    TPainterCanvas canvas(painter, width, height, scale);
    const std::size_t pages = layOut(canvas);
    for (std::size_t i = 0; i < pages; ++i) {
        if (i > 0 && !device.newPage()) return false;
        drawPage(canvas, i);
        canvas.Flush();
    }
    return painter.end();
}
