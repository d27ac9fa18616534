// The grey bitmap canvas against the colour one: the same drawing gives the
// same pixels, at one and at two device pixels to the logical one, in a
// quarter of the bytes; and the copied picture is drawn in it.

#include <gtest/gtest.h>

#include <QImage>

#include "display/wrapped_picture.h"
#include "engine/pipeline.h"
#include "toolkit/bitmap_canvas.h"
#include "window/formula_menu.h"

namespace {

// The number of device pixels where the two bitmaps differ, the first few
// reported.
int differingPixels(const QImage& colour, const QImage& grey) {
    int differing = 0;
    // The bounds come from the colour image alone, so the tests check the grey image's size
    // separately.
    for (int y = 0; y < colour.height(); ++y) {
        for (int x = 0; x < colour.width(); ++x) {
            // Alpha is set to full on both sides, so only red, green and blue are compared.
            const QRgb c = colour.pixel(x, y) | 0xFF000000u;
            const QRgb g = grey.pixel(x, y) | 0xFF000000u;
            if (c == g) continue;
            // Counting goes on after the fifth report, so the result is the full number while the
            // log stays short.
            if (++differing <= 5)
                ADD_FAILURE() << x << "," << y << ": " << std::hex << c << " " << g;
        }
    }
    return differing;
}

TEST(GreyBitmap, DrawsThePixelsOfTheColourBitmap) {
    struct Case {
        const char* name;
        telm::Function function;
        const char* count;
        const char* relation;
        double scale;
    };
    const Case kCases[] = {
        {"sin of four arguments", telm::Function::Sin, "4", "X1+X2-X3+X4", 1.0},
        {"tg of three arguments at ratio 2", telm::Function::Tg, "3", "X1-X2+X3", 2.0},
        {"ctg of five arguments at ratio 1.5", telm::Function::Ctg, "5", "X1+X2+X3+X4+X5", 1.5},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const auto formula = telm::runCommand(c.function, c.count, c.relation);
        // The formula is dereferenced below, so a rejected command has to end the test here.
        ASSERT_TRUE(formula.has_value());
        // The same width of 700 is used to measure and to draw; with different widths the lines
        // could wrap differently and no longer fit the canvas.
        const telm::PictureSize size = telm::wrappedPictureSize(*formula, 700);
        // Width and height are logical pixels, and the scale turns them into device pixels inside
        // the canvas.
        TBitmapCanvas colour(size.width, size.height, c.scale);
        TBitmapCanvas grey(size.width, size.height, c.scale, TBitmapCanvas::PixelFormat::Grey);
        telm::DrawWrappedFormula(colour, *formula, 700);
        telm::DrawWrappedFormula(grey, *formula, 700);

        EXPECT_EQ(grey.image().format(), QImage::Format_Grayscale8);
        EXPECT_EQ(grey.image().size(), colour.image().size());
        EXPECT_EQ(grey.image().devicePixelRatio(), c.scale);
        EXPECT_EQ(differingPixels(colour.image(), grey.image()), 0);
        // Reads through the canvas agree too, ink and paper.
        int inked = 0;
        // These loops run over logical pixels, unlike differingPixels, which runs over device
        // pixels. ASSERT stops at the first mismatch instead of reporting thousands.
        for (int y = 0; y < size.height; ++y) {
            for (int x = 0; x < size.width; ++x) {
                ASSERT_EQ(grey.Pixels(x, y), colour.Pixels(x, y)) << x << "," << y;
                inked += grey.Pixels(x, y) == clBlack;
            }
        }
        // Two blank canvases would also be equal, so some black must have been drawn.
        EXPECT_GT(inked, 50);
    }
}

TEST(GreyBitmap, KeepsTheGreyOfAColour) {
    TBitmapCanvas grey(4, 2, 1.0, TBitmapCanvas::PixelFormat::Grey);
    grey.Pixels(1, 1) = clAqua;
    // qGray weighs red, green and blue as 11, 16 and 5 parts of 32: (0 + 16 * 255 + 5 * 255) / 32
    // = 167 after integer division, so the pixel reads back as (167, 167, 167).
    const int level = qGray(qRgb(0, 255, 255));
    EXPECT_EQ(grey.Pixels(1, 1), rgbColor(level, level, level));
    // A pixel nobody wrote reads as white, so a new grey canvas starts as blank paper.
    EXPECT_EQ(grey.Pixels(0, 0), clWhite);
}

TEST(GreyBitmap, TheCopiedPictureIsGreyAtTheRatioAsked) {
    const auto formula = telm::runCommand(telm::Function::Sin, "3", "X1+X2-X3");
    ASSERT_TRUE(formula.has_value());
    // Measured at the menu's own copy width, so the expected size follows that constant if it
    // changes.
    const telm::PictureSize size = telm::wrappedPictureSize(*formula, FormulaMenu::kCopyWidth);
    for (const double ratio : {1.0, 2.0}) {
        SCOPED_TRACE(ratio);
        const QImage copied = FormulaMenu::copiedPicture(*formula, ratio);
        EXPECT_EQ(copied.format(), QImage::Format_Grayscale8);
        EXPECT_EQ(copied.devicePixelRatio(), ratio);
        EXPECT_EQ(copied.width(), static_cast<int>(size.width * ratio));
        EXPECT_EQ(copied.height(), static_cast<int>(size.height * ratio));
        // The reference is a colour drawing at the same ratio, so the copy is held to the same
        // pixels as well as to its format and size.
        TBitmapCanvas colour(size.width, size.height, ratio);
        telm::DrawWrappedFormula(colour, *formula, FormulaMenu::kCopyWidth);
        EXPECT_EQ(differingPixels(colour.image(), copied), 0);
    }
}

}  // namespace
