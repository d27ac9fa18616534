#pragma once
// The drawing surface of a picture area: a bitmap with a font, a white brush
// and a black pen, drawn on one character, one pixel or one line at a time.
// It knows nothing of formulas or pictures; the display and the promotional
// panel draw through it. Drawing operations are virtual so that a test can
// record what is drawn without pixels.

#include <QImage>
#include <functional>
#include <string>
#include <string_view>

#include "toolkit/colors.h"

struct TFont {
    std::string Name = "MS Sans Serif";
    // The character cell's height in pixels, internal leading included.
    int Height = 11;
    TColor Color = clWindowText;
};

struct TBrush {
    TColor Color = clWhite;
};

struct TPen {
    TColor Color = clBlack;
};

enum class TFillStyle { fsBorder, fsSurface };

class TCanvas {
  public:
    // Reads or writes one pixel: canvas.Pixels(x, y) = colour; or
    // TColor c = canvas.Pixels(x, y). Outside the bitmap reads give white and
    // writes do nothing.
    class PixelRef {
      public:
        PixelRef(TCanvas& canvas, int x, int y) : canvas_(canvas), x_(x), y_(y) {}
        operator TColor() const { return canvas_.pixel(x_, y_); }
        PixelRef& operator=(TColor c) {
            canvas_.setPixel(x_, y_, c);
            return *this;
        }

      private:
        TCanvas& canvas_;
        int x_;
        int y_;
    };

    TCanvas(int width, int height);
    virtual ~TCanvas() = default;
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;

    TFont Font;
    TBrush Brush;
    TPen Pen;

    int Width() const { return image_.width(); }
    int Height() const { return image_.height(); }

    PixelRef Pixels(int x, int y) { return PixelRef(*this, x, y); }
    TColor Pixels(int x, int y) const { return pixel(x, y); }

    // Draws text with the top-left corner of its first cell at (x, y), opaque:
    // each cell is filled with the brush before its glyph is drawn.
    virtual void TextOut(int x, int y, std::string_view text);
    // Fills the rectangle from (left, top) up to but not including
    // (right, bottom) with the brush.
    virtual void FillRect(int left, int top, int right, int bottom);
    // Border mode: from (x, y) over every connected pixel that is not of the
    // given colour. Surface mode: over every connected pixel of that colour.
    virtual void FloodFill(int x, int y, TColor color, TFillStyle style);
    virtual void MoveTo(int x, int y);
    // A 1-pixel line in the pen's colour that stops short of the end point.
    virtual void LineTo(int x, int y);

    const QImage& image() const { return image_; }
    // Called after every drawing operation so that the owner can repaint.
    std::function<void()> OnChanged;

  private:
    TColor pixel(int x, int y) const;
    void setPixel(int x, int y, TColor c);
    void changed() {
        if (OnChanged) OnChanged();
    }

    QImage image_;
    int penX_ = 0;
    int penY_ = 0;
};
