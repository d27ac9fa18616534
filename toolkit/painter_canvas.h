#pragma once
// A canvas over a QPainter on any paint device, for printing and PDF files:
// every position stays in logical pixels (96 to the inch) and is drawn at
// the device's own resolution, text as text in the program's fonts (so that
// a PDF embeds them and its text can be selected and searched), lines and
// fills as rectangles. Qt Gui only, never widgets.

#include <QList>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPointF>
#include <QRawFont>
#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <utility>

#include "toolkit/canvas.h"

class TPainterCanvas : public TCanvas {
  public:
    // Draws with painter, whose device pixel is 1 / scale of a logical one,
    // on a surface of width × height logical pixels.
    TPainterCanvas(QPainter& painter, int width, int height, double scale);
    ~TPainterCanvas() override;
    TPainterCanvas(const TPainterCanvas&) = delete;
    TPainterCanvas& operator=(const TPainterCanvas&) = delete;

    int Width() const override { return width_; }
    int Height() const override { return height_; }

    // The page under the text is white and stays so: glyphs are drawn
    // without their cells' fill, which on a white page changes nothing but
    // the file's size.
    void TextOut(int x, int y, std::string_view text) override;
    int TextWidth(std::string_view text) override;
    int TextAscent() override;
    void FillRect(int left, int top, int right, int bottom) override;
    void LineTo(int x, int y) override;
    // Paints the characters still held back for their run; every other
    // drawing does so first, and so must the end of a page.
    void Flush();

  protected:
    // A printed page cannot be read back: reads give white.
    TColor pixel(int, int) const override { return clWhite; }
    void setPixel(int x, int y, TColor c) override;

  private:
    // A font at the device's size, with each character's glyph and advance.
    struct FaceGlyphs {
        QRawFont font;
        double ascent = 0;
        std::map<char32_t, std::pair<quint32, double>> glyphs;
    };
    // The characters drawn since the last flush, all of one font, colour and
    // row.
    struct Run {
        const FaceGlyphs* face = nullptr;
        TColor color = 0;
        double baseline = 0;
        QList<quint32> indexes;
        QList<QPointF> positions;
    };

    FaceGlyphs& face();
    static std::pair<quint32, double> glyph(FaceGlyphs& glyphs, char32_t c);
    void fill(int left, int top, int right, int bottom, TColor c);

    QPainter& painter_;
    int width_;
    int height_;
    double scale_;
    std::map<std::pair<std::string, int>, FaceGlyphs> faces_;
    Run run_;
};

// Draws pages of width × height logical pixels on a paged device (a PDF
// writer, a printer) at its resolution (scaled down to fit a smaller page): layOut(canvas) first,
// which measures on the canvas that will draw and gives the number of pages, then drawPage(canvas,
// i) for each, with a new page between. False when the device cannot be painted on.
bool PaintPages(QPagedPaintDevice& device, int width, int height,
                const std::function<std::size_t(TCanvas&)>& layOut,
                const std::function<void(TCanvas&, std::size_t)>& drawPage);
