// The formula typesetter's real pixels on the window's bitmap: white after a
// clear, the glyphs in their cells and rows, and opaque text. Positions are
// checked without pixels in tests/display/typesetter_layout_test.cpp.

#include <gtest/gtest.h>

#include "display/formula.h"
#include "toolkit/bitmap_canvas.h"

namespace {

using telm::DrawFormulaLine;
using telm::DrawPlainFormula;
using telm::DrawQuotientFormula;

// Real pixels ---------------------------------------------------------------

bool allWhite(const TCanvas& canvas) {
    for (int y = 0; y < canvas.Height(); ++y) {
        for (int x = 0; x < canvas.Width(); ++x) {
            if (canvas.Pixels(x, y) != clWhite) return false;
        }
    }
    return true;
}

TEST(TypesetterPixels, ClearMakesEveryPixelWhite) {
    TBitmapCanvas canvas(433, 209);
    for (int x = 0; x < 433; x += 7) canvas.Pixels(x, x % 209) = clBlack;
    canvas.Pixels(1, 1) = rgbColor(10, 20, 30);
    canvas.Pixels(5, 5) = clBtnFace;
    telm::ClearFormulaPicture(canvas);
    EXPECT_TRUE(allWhite(canvas));

    // Also after long formulas, whose smoothed glyph edges take every grey.
    for (const char* text : {"sin(X1)cos(X2)cos(X3)+cos(X1)sin(X2)cos(X3)-cos(X1)cos(X2)sin(X3)",
                             "tn(x1)+tn(x2)+tn(x3)-tn(x1)tn(x2)tn(x3)"}) {
        DrawQuotientFormula(canvas, text, text, 0, true);
        telm::ClearFormulaPicture(canvas);
        EXPECT_TRUE(allWhite(canvas)) << text;
    }
}

TEST(TypesetterPixels, BarRunsOnRow50FromEightUpToItsEnd) {
    TBitmapCanvas canvas(433, 209);
    DrawQuotientFormula(canvas, "", "", 0, true);
    for (int x = 0; x < 433; ++x) {
        SCOPED_TRACE(x);
        EXPECT_EQ(canvas.Pixels(x, 50), x >= 8 && x < 12 ? clBlack : clWhite);
        EXPECT_EQ(canvas.Pixels(x, 49), clWhite);
        EXPECT_EQ(canvas.Pixels(x, 51), clWhite);
    }
}

TEST(TypesetterPixels, CharacterInkStaysInItsCellAndInsideThePicture) {
    TBitmapCanvas canvas(433, 209);
    canvas.Font.Height = 20;
    canvas.TextOut(100, 20, "W");
    int inkInCell = 0;
    int inkOutside = 0;
    for (int y = 0; y < 209; ++y) {
        for (int x = 0; x < 433; ++x) {
            if (canvas.Pixels(x, y) == clWhite) continue;
            const bool inCell = x >= 100 && x < 100 + 40 && y >= 20 && y < 40;
            (inCell ? inkInCell : inkOutside)++;
        }
    }
    EXPECT_GT(inkInCell, 10);
    EXPECT_EQ(inkOutside, 0);

    // Near the right edge the glyph is clipped, and nothing else changes.
    TBitmapCanvas edge(433, 209);
    edge.Font.Height = 20;
    edge.TextOut(428, 20, "W");
    int edgeInk = 0;
    for (int y = 0; y < 209; ++y) {
        for (int x = 0; x < 433; ++x) {
            if (edge.Pixels(x, y) != clWhite) {
                ++edgeInk;
                EXPECT_GE(x, 428);
            }
        }
    }
    EXPECT_GT(edgeInk, 0);
}

TEST(TypesetterPixels, SubscriptDigitIsDrawnOnTheLowerRow) {
    // What the digit adds to "x" alone lies in the small cell on row 30.
    TBitmapCanvas withDigit(433, 209);
    DrawPlainFormula(withDigit, "X1", 0);
    TBitmapCanvas without(433, 209);
    DrawPlainFormula(without, "X", 0);
    int changed = 0;
    for (int y = 0; y < 209; ++y) {
        for (int x = 0; x < 433; ++x) {
            if (withDigit.Pixels(x, y) == without.Pixels(x, y)) continue;
            ++changed;
            EXPECT_TRUE(y >= 30 && y < 38 && x >= 20) << x << "," << y;
        }
    }
    EXPECT_GT(changed, 0);
}

TEST(TypesetterPixels, TextOutIsOpaque) {
    TBitmapCanvas canvas(100, 50);
    for (int y = 0; y < 50; ++y) {
        for (int x = 0; x < 100; ++x) canvas.Pixels(x, y) = clAqua;
    }
    canvas.Font.Height = 20;
    canvas.TextOut(10, 10, "i");
    // The cell's background went white; outside it the aqua stays.
    EXPECT_EQ(canvas.Pixels(10, 11), clWhite);
    EXPECT_EQ(canvas.Pixels(9, 11), clAqua);
    EXPECT_EQ(canvas.Pixels(10, 9), clAqua);
    EXPECT_EQ(canvas.Pixels(10, 30), clAqua);
}

}  // namespace
