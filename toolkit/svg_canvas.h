#pragma once
// A canvas that writes SVG: every character as a text element in a named
// font ("Liberation Sans", else sans-serif) at the same logical position and
// pixel size as the bitmap canvas draws it, each on the white of its cell,
// and lines and fills as rectangles. Text rather than outlines, so that the
// file stays small, sharp at any zoom and searchable, and its characters can
// be selected and copied. Qt Gui and Qt Svg only, never widgets.

#include <QByteArray>
#include <QBuffer>
#include <QPainter>
#include <QSvgGenerator>
#include <memory>

#include "toolkit/canvas.h"

class TSvgCanvas : public TCanvas {
  public:
    // An SVG picture of width × height pixels, white.
    TSvgCanvas(int width, int height);
    ~TSvgCanvas() override;

    int Width() const override { return width_; }
    int Height() const override { return height_; }

    void TextOut(int x, int y, std::string_view text) override;
    void FillRect(int left, int top, int right, int bottom) override;
    void LineTo(int x, int y) override;

    // Ends the drawing and gives the document; the canvas draws nothing after.
    QByteArray finish();

  protected:
    // An SVG cannot be read back: reads give white. Writes draw one pixel.
    TColor pixel(int, int) const override { return clWhite; }
    void setPixel(int x, int y, TColor c) override;

  private:
    void fill(int left, int top, int right, int bottom, TColor c);

    int width_;
    int height_;
    QByteArray bytes_;
    QBuffer buffer_;
    QSvgGenerator generator_;
    std::unique_ptr<QPainter> painter_;
};
