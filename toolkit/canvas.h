#pragma once
// The drawing surface of a picture area, as an interface: a font, a white
// brush and a black pen, drawn on one character, one pixel or one line at a
// time. It holds no Qt and knows nothing of formulas or pictures, so that the
// display and the promotional panel draw on any surface: the window's bitmap
// (toolkit/bitmap_canvas.h), a test's recording, a browser's canvas.

#include <span>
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

// The characters of a UTF-8 text; a byte that does not begin a well-formed
// sequence stands for itself, as in Latin-1.
inline std::u32string DecodeUtf8(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        const int length = byte < 0x80         ? 1
                           : (byte >> 5) == 6  ? 2
                           : (byte >> 4) == 14 ? 3
                           : (byte >> 3) == 30 ? 4
                                               : 0;
        char32_t c = byte;
        bool wellFormed = length > 0 && i + length <= text.size();
        if (wellFormed && length > 1) {
            c = byte & (0x7f >> length);
            for (int k = 1; k < length; ++k) {
                const auto next = static_cast<unsigned char>(text[i + k]);
                wellFormed = wellFormed && (next >> 6) == 2;
                c = (c << 6) | (next & 0x3f);
            }
        }
        if (!wellFormed) {
            out.push_back(byte);
            ++i;
        } else {
            out.push_back(c);
            i += static_cast<std::size_t>(length);
        }
    }
    return out;
}

class TCanvas {
  public:
    // Reads or writes one pixel: canvas.Pixels(x, y) = colour; or
    // TColor c = canvas.Pixels(x, y). Outside the surface reads give white
    // and writes do nothing.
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

    TCanvas() = default;
    virtual ~TCanvas() = default;
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;

    TFont Font;
    TBrush Brush;
    TPen Pen;

    virtual int Width() const = 0;
    virtual int Height() const = 0;

    PixelRef Pixels(int x, int y) { return PixelRef(*this, x, y); }
    TColor Pixels(int x, int y) const { return pixel(x, y); }

    // A run of pixels of row y from column x on, read or written in one
    // call: each pixel as Pixels(x + i, y) reads or writes it, so pixels
    // outside the surface read white and are not written. Pictures painted
    // from stored rows go through these rather than one call per pixel.
    virtual void ReadRow(int x, int y, std::span<TColor> into) const {
        for (std::size_t i = 0; i < into.size(); ++i) into[i] = pixel(x + static_cast<int>(i), y);
    }
    virtual void WriteRow(int x, int y, std::span<const TColor> from) {
        for (std::size_t i = 0; i < from.size(); ++i) setPixel(x + static_cast<int>(i), y, from[i]);
    }

    // Draws text (UTF-8; the formulas are ASCII) with the top-left corner of
    // its first cell at (x, y), opaque: each cell is filled with the brush
    // before its glyph is drawn.
    virtual void TextOut(int x, int y, std::string_view text) = 0;
    // How far TextOut of text in the current font reaches to the right. A
    // surface that cannot measure glyphs (a test's recording) counts half the
    // font's height a character.
    virtual int TextWidth(std::string_view text) {
        return static_cast<int>(DecodeUtf8(text).size()) * (Font.Height / 2);
    }
    // How far the baseline of TextOut's glyphs in the current font stands
    // below the top of their cells. A surface that cannot measure glyphs
    // counts four fifths of the font's height.
    virtual int TextAscent() { return Font.Height * 4 / 5; }
    // Fills the rectangle from (left, top) up to but not including
    // (right, bottom) with the brush.
    virtual void FillRect(int left, int top, int right, int bottom) = 0;
    virtual void MoveTo(int x, int y) {
        penX_ = x;
        penY_ = y;
    }
    // A 1-pixel horizontal line in the pen's colour from the pen position to
    // (x, penY), stopping short of the end point; the pen then stands there.
    // The program draws no other lines, so a y other than the pen's only
    // moves the pen.
    virtual void LineTo(int x, int y) = 0;

  protected:
    // The pixels of row y from column left up to but not including right.
    struct LineRun {
        int left = 0;
        int right = 0;
        int y = 0;
        bool empty() const { return left >= right; }
    };
    // What LineTo(x, y) draws from the pen position, clipped to the surface
    // (a fraction bar may reach far beyond it), and the pen moved to (x, y):
    // the one clipping every surface's LineTo shares.
    LineRun penLineTo(int x, int y) {
        LineRun run;
        if (y == penY_ && x != penX_ && y >= 0 && y < Height()) {
            const int from = x > penX_ ? penX_ : x + 1;
            const int to = x > penX_ ? x : penX_ + 1;
            run = {from < 0 ? 0 : from, to > Width() ? Width() : to, y};
        }
        penX_ = x;
        penY_ = y;
        return run;
    }

    virtual TColor pixel(int x, int y) const = 0;
    virtual void setPixel(int x, int y, TColor c) = 0;

    int penX_ = 0;
    int penY_ = 0;
};
