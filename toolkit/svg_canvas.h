#pragma once
// A canvas that writes SVG: the characters as text in a named font
// ("Liberation Sans", else sans-serif) at the same logical positions and
// pixel sizes as the bitmap canvas draws them, and fills and lines as
// rectangles. The characters drawn on one baseline in one font and colour
// make one text element over one background rectangle, each character a
// span at its own x position. (A text element's list of x positions would be
// shorter, but librsvg, which many desktop programs draw SVG with, takes
// only its first entry and lets the rest run on.) Text rather
// than outlines, so that the file stays small, sharp at any zoom and
// searchable, and its characters can be selected and copied. Qt Gui only
// (for the fonts' metrics), never widgets.

#include <QByteArray>
#include <QFontMetrics>
#include <map>
#include <string>
#include <tuple>
#include <vector>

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
    // The characters of one baseline in one font and colour, in drawing
    // order, each as a span at its own x position (UTF-8, escaped for XML).
    struct TextLine {
        int baseline = 0;
        int pixelSize = 0;
        TColor color = clBlack;
        std::string glyphs;
    };
    // A rectangle, or a text line (by its index in lines_), in drawing order.
    struct Item {
        bool isText = false;
        int left = 0, top = 0, width = 0, height = 0;
        TColor color = clWhite;
        std::size_t line = 0;
    };
    struct FontFacts {
        QFontMetrics metrics;
        int pixelSize;
    };

    const FontFacts& fontFacts();
    void fill(int left, int top, int right, int bottom, TColor c);
    // Whether a rectangle drawn so far reaches into the given one.
    bool overRectangle(int left, int top, int right, int bottom) const;

    int width_;
    int height_;
    bool finished_ = false;
    TColor background_ = clWhite;
    std::vector<Item> items_;
    std::vector<std::size_t> rectangles_;  // the rectangles among items_
    std::vector<TextLine> lines_;
    // The text lines that characters still join: a rectangle drawn after a
    // line's characters lies over them, so later characters start a new line.
    std::map<std::tuple<int, int, TColor>, std::size_t> openLines_;
    std::map<std::pair<std::string, int>, FontFacts> fonts_;
};
