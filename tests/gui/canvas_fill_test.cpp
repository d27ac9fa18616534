// Filling a rectangle of a bitmap canvas: every device pixel inside it takes
// the brush's colour (its grey level on a grey bitmap), every other keeps
// white; for colours whose bytes are all alike and for others, for the whole
// bitmap, a part of it and a rectangle reaching beyond it, at scales 1 and 2.

#include <gtest/gtest.h>

#include <QImage>
#include <string>

#include "toolkit/bitmap_canvas.h"
#include "toolkit/qt_colors.h"

namespace {

struct Rect {
    const char* name;
    int left, top, right, bottom;
};

const Rect kRects[] = {
    {"the whole bitmap", 0, 0, 40, 30},
    {"a part inside", 3, 5, 17, 9},
    {"one pixel", 7, 7, 8, 8},
    {"reaching beyond every edge", -5, -4, 60, 50},
    {"reaching beyond the right edge", 30, 2, 45, 28},
};

const TColor kColours[] = {clWhite, clBlack, rgbColor(0x12, 0x80, 0xEE),
                           rgbColor(0x80, 0x80, 0x80)};

TEST(CanvasFill, FillRectPaintsExactlyTheDevicePixelsOfItsRectangle) {
    for (const auto format :
         {TBitmapCanvas::PixelFormat::Colour, TBitmapCanvas::PixelFormat::Grey}) {
        for (const double scale : {1.0, 2.0}) {
            for (const Rect& r : kRects) {
                for (const TColor colour : kColours) {
                    SCOPED_TRACE(std::string(r.name) + ", scale " + std::to_string(scale) +
                                 (format == TBitmapCanvas::PixelFormat::Grey ? ", grey" : "") +
                                 ", colour " + std::to_string(colour));
                    TBitmapCanvas canvas(40, 30, scale, format);
                    // Something other than white first, so that the fill shows.
                    canvas.Brush.Color = rgbColor(0x01, 0x02, 0x03);
                    canvas.FillRect(0, 0, 40, 30);
                    canvas.Brush.Color = clWhite;
                    canvas.FillRect(0, 0, 40, 30);
                    canvas.Brush.Color = colour;
                    canvas.FillRect(r.left, r.top, r.right, r.bottom);

                    const QImage& image = canvas.image();
                    const QRect inside = canvas.deviceRect(r.left, r.top, r.right, r.bottom);
                    const QRgb paint = toQRgb(colour);
                    const QRgb filled = format == TBitmapCanvas::PixelFormat::Grey
                                            ? qRgb(qGray(paint), qGray(paint), qGray(paint))
                                            : paint;
                    int wrong = 0;
                    for (int y = 0; y < image.height(); ++y) {
                        for (int x = 0; x < image.width(); ++x) {
                            const QRgb expected =
                                inside.contains(x, y) ? filled : qRgb(255, 255, 255);
                            if (image.pixel(x, y) != expected) ++wrong;
                        }
                    }
                    EXPECT_EQ(wrong, 0);
                }
            }
        }
    }
}

}  // namespace
