#pragma once
// The canvas of a picture area on the desktop: a Qt bitmap (QImage,
// Format_RGB32, or grey levels for copies) with the program's fonts and a cache of drawn glyph
// cells. It needs Qt Gui only, never widgets, so that pictures can be drawn by programs without a
// window.
//
// A canvas may be drawn at a screen's pixel density (its scale, the device
// pixel ratio): every position and size it is given stays in logical pixels,
// while the bitmap holds scale × as many device pixels in each direction and
// glyphs are drawn from fonts of scale × their pixel size, so that a picture
// keeps its layout and gains detail. At scale 1 both kinds of pixel are one.

#include <QImage>
#include <QRect>
#include <array>
#include <functional>
#include <string>
#include <utility>

#include "toolkit/canvas.h"

class TBitmapCanvas : public TCanvas {
  public:
    // What a device pixel holds: a colour (QImage::Format_RGB32), or a grey
    // level (QImage::Format_Grayscale8, a quarter of the memory) for
    // pictures drawn black on white only. A grey bitmap keeps the grey of
    // each colour drawn on it.
    enum class PixelFormat { Colour, Grey };

    // A new white bitmap of width × height logical pixels at the given scale.
    TBitmapCanvas(int width, int height, double scale = 1.0,
                  PixelFormat format = PixelFormat::Colour);

    int Width() const override { return width_; }
    int Height() const override { return height_; }
    double Scale() const { return scale_; }
    PixelFormat Format() const { return format_; }

    void TextOut(int x, int y, std::string_view text) override;
    int TextWidth(std::string_view text) override;
    int TextAscent() override;
    void FillRect(int left, int top, int right, int bottom) override;
    void LineTo(int x, int y) override;
    void ReadRow(int x, int y, std::span<TColor> into) const override;
    void WriteRow(int x, int y, std::span<const TColor> from) override;

    // The device bitmap, with its device pixel ratio set to the scale.
    const QImage& image() const { return image_; }
    // Hands the bitmap over, for a caller that only writes it out; the
    // canvas is empty afterwards.
    QImage takeImage() { return std::exchange(image_, QImage()); }
    // The first device row or column of a logical one: round(v × scale).
    int toDevice(int logical) const;
    // The device pixels that the logical rectangle from (left, top) up to
    // (right, bottom) covers.
    QRect deviceRect(int left, int top, int right, int bottom) const;

    // Called after every drawing operation so that the owner can repaint.
    std::function<void()> OnChanged;

  protected:
    TColor pixel(int x, int y) const override;
    void setPixel(int x, int y, TColor c) override;

  private:
    void changed() {
        if (OnChanged) OnChanged();
    }
    void fillDevice(const QRect& area, TColor c);
    const QImage& glyphCell(char32_t c);

    // The cells of the shared glyph cache for the last few font styles this
    // canvas drew with, by character, so that a formula's thousands of
    // characters skip the cache's ordered lookup. A release of the shared
    // cache (its generation) empties them.
    struct GlyphStyle {
        std::string face;
        int height = 0;
        TColor ink = 0;
        TColor paper = 0;
        unsigned generation = 0;
        std::array<const QImage*, 256> cells{};
    };
    std::array<GlyphStyle, 4> glyphStyles_;
    std::size_t nextGlyphStyle_ = 0;

    int width_;
    int height_;
    double scale_;
    PixelFormat format_;
    QImage image_;
};
