// Pictures at a screen's pixel density: the bitmap canvas at ratios 2 and 1.5
// keeps the logical layout of ratio 1 and gains detail, its bar covers
// exactly the device rows of its logical row, every copy of a glyph has the
// same strokes wherever it stands, and a picture area follows a change of
// ratio by a new canvas and its OnRescale.

#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QImage>
#include <cmath>
#include <set>
#include <utility>

#include "display/formula.h"
#include "toolkit/bitmap_canvas.h"
#include "toolkit/controls.h"
#include "toolkit/form.h"
#include "toolkit/qt_colors.h"

namespace {

using telm::DrawPlainFormula;
using telm::DrawQuotientFormula;

constexpr int kW = 433;
constexpr int kH = 209;

bool isInk(QRgb p) {
    return p != qRgb(255, 255, 255);
}

// Ink that is more than a smoothed edge's faint grey.
bool isDark(QRgb p) {
    return qGray(p) < 128;
}

using Blocks = std::set<std::pair<int, int>>;

// The logical blocks of size × size pixels that hold dark ink.
Blocks inkedBlocks(const TBitmapCanvas& canvas, int size) {
    std::set<std::pair<int, int>> blocks;
    const QImage& image = canvas.image();
    const double s = canvas.Scale();
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (!isDark(image.pixel(x, y))) continue;
            blocks.insert({static_cast<int>(x / s) / size, static_cast<int>(y / s) / size});
        }
    }
    return blocks;
}

// The blocks of one set with no block of the other at or next to them.
int strayBlocks(const Blocks& from, const Blocks& other) {
    int stray = 0;
    for (const auto& [bx, by] : from) {
        bool near = false;
        for (int dy = -1; dy <= 1 && !near; ++dy) {
            for (int dx = -1; dx <= 1 && !near; ++dx) near = other.count({bx + dx, by + dy}) > 0;
        }
        stray += !near;
    }
    return stray;
}

struct Drawing {
    const char* name;
    void (*draw)(TCanvas&);
};

const Drawing kDrawings[] = {
    {"sin of three arguments",
     [](TCanvas& c) {
         DrawPlainFormula(c, "sin(X1)cos(X2)cos(X3)+cos(X1)sin(X2)cos(X3)-cos(X1)cos(X2)sin(X3)",
                          0);
     }},
    {"tangent of three arguments",
     [](TCanvas& c) {
         DrawQuotientFormula(c, "tn(x1)+tn(x2)-tn(x3)+tn(x1)tn(x2)tn(x3)",
                             "1-tn(x1)tn(x2)+tn(x1)tn(x3)+tn(x2)tn(x3)", 0, true);
     }},
};

TEST(ScreenDensity, CanvasHasLogicalSizeAndScaledBitmap) {
    const struct {
        double scale;
        int deviceWidth;
        int deviceHeight;
    } kCases[] = {{1, 433, 209},    {1.25, 541, 261}, {1.5, 650, 314},
                  {1.75, 758, 366}, {2, 866, 418},    {3, 1299, 627}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.scale);
        TBitmapCanvas canvas(kW, kH, c.scale);
        EXPECT_EQ(canvas.Width(), kW);
        EXPECT_EQ(canvas.Height(), kH);
        EXPECT_EQ(canvas.image().width(), c.deviceWidth);
        EXPECT_EQ(canvas.image().height(), c.deviceHeight);
        EXPECT_DOUBLE_EQ(canvas.image().devicePixelRatio(), c.scale);
    }
}

TEST(ScreenDensity, RatioTwoKeepsTheLayoutAndAddsDetail) {
    for (const Drawing& d : kDrawings) {
        SCOPED_TRACE(d.name);
        TBitmapCanvas one(kW, kH, 1);
        TBitmapCanvas two(kW, kH, 2);
        d.draw(one);
        d.draw(two);

        // Dark ink in the same logical 4 × 4 cells: most cells (seven in ten) exactly, and
        // none more than a neighbouring cell away, as a stroke that the finer
        // grid places a device pixel to the side may cross a cell border.
        const Blocks cellsOne = inkedBlocks(one, 4);
        const Blocks cellsTwo = inkedBlocks(two, 4);
        int shared = 0;
        for (const auto& b : cellsOne) shared += cellsTwo.count(b);
        EXPECT_GT(cellsOne.size(), 100u);
        EXPECT_GT(shared * 10, static_cast<int>(cellsOne.size()) * 7)
            << shared << " of " << cellsOne.size() << " and " << cellsTwo.size();
        EXPECT_GT(shared * 10, static_cast<int>(cellsTwo.size()) * 7);
        EXPECT_EQ(strayBlocks(cellsOne, cellsTwo), 0);
        EXPECT_EQ(strayBlocks(cellsTwo, cellsOne), 0);

        // A doubled 1× picture has only uniform 2 × 2 blocks; a picture
        // drawn at ratio 2 has strokes and edges of single device pixels.
        const QImage& image = two.image();
        int inked = 0;
        int mixed = 0;
        for (int y = 0; y + 1 < image.height(); y += 2) {
            for (int x = 0; x + 1 < image.width(); x += 2) {
                const QRgb a = image.pixel(x, y);
                const bool uniform = a == image.pixel(x + 1, y) && a == image.pixel(x, y + 1) &&
                                     a == image.pixel(x + 1, y + 1);
                const bool ink = isInk(a) || !uniform;
                inked += ink;
                mixed += !uniform;
            }
        }
        EXPECT_GT(mixed, 500);
        EXPECT_GT(mixed * 2, inked) << mixed << " of " << inked;
    }
}

// The bar of an empty fraction, from x = 8 up to 12 on row 50, covers the
// device rows round(50 s) up to round(51 s) and the columns round(8 s) up to
// round(12 s), and nothing else.
TEST(ScreenDensity, BarCoversTheDeviceRowsOfItsLogicalRow) {
    const struct {
        double scale;
        int top, bottom, left, right;  // device pixels, bottom and right excluded
    } kCases[] = {{1, 50, 51, 8, 12},     {1.25, 63, 64, 10, 15}, {1.5, 75, 77, 12, 18},
                  {1.75, 88, 89, 14, 21}, {2, 100, 102, 16, 24},  {3, 150, 153, 24, 36}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.scale);
        TBitmapCanvas canvas(kW, kH, c.scale);
        DrawQuotientFormula(canvas, "", "", 0, true);
        const QImage& image = canvas.image();
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const bool bar = y >= c.top && y < c.bottom && x >= c.left && x < c.right;
                if (isInk(image.pixel(x, y)) != bar) {
                    ADD_FAILURE() << "device pixel " << x << "," << y;
                    return;
                }
            }
        }
        // Read back at logical positions.
        EXPECT_EQ(canvas.Pixels(8, 50), clBlack);
        EXPECT_EQ(canvas.Pixels(11, 50), clBlack);
        EXPECT_EQ(canvas.Pixels(12, 50), clWhite);
        EXPECT_EQ(canvas.Pixels(8, 49), clWhite);
        EXPECT_EQ(canvas.Pixels(8, 51), clWhite);
    }
}

// Magnifying a 1× picture by 1.5 makes every other pixel two device pixels
// wide, so that one stroke comes out thin in one place and thick in the next.
// Drawn at the density, a glyph's device strokes are the same wherever the
// glyph stands.
TEST(ScreenDensity, GlyphsKeepTheirStrokesAtEveryPosition) {
    for (double scale : {1.25, 1.5, 1.75}) {
        for (const char* glyph : {"l", "1", "n", "("}) {
            SCOPED_TRACE(testing::Message() << scale << " " << glyph);
            QImage first;
            for (int x = 10; x < 14; ++x) {
                TBitmapCanvas canvas(40, 40, scale);
                canvas.Font.Height = 20;
                canvas.TextOut(x, 10, glyph);
                const QImage cell =
                    canvas.image().copy(canvas.toDevice(x), canvas.toDevice(10), 20, 30);
                if (first.isNull()) {
                    first = cell;
                    int ink = 0;
                    for (int y = 0; y < cell.height(); ++y) {
                        for (int i = 0; i < cell.width(); ++i) ink += isInk(cell.pixel(i, y));
                    }
                    EXPECT_GT(ink, 5);
                } else {
                    EXPECT_EQ(cell, first) << "at x = " << x;
                }
            }
        }
    }
}

TEST(ScreenDensity, PixelsFillAndReadTheirDeviceBlock) {
    TBitmapCanvas canvas(20, 20, 1.5);
    canvas.Pixels(3, 4) = clAqua;
    // Logical 3 covers device columns 5 (round 4.5) up to 6; row 4 rows 6 up to 8.
    for (int y = 0; y < canvas.image().height(); ++y) {
        for (int x = 0; x < canvas.image().width(); ++x) {
            const bool inside = x >= 5 && x < 6 && y >= 6 && y < 8;
            EXPECT_EQ(fromQRgb(canvas.image().pixel(x, y)), inside ? clAqua : clWhite)
                << x << "," << y;
        }
    }
    EXPECT_EQ(canvas.Pixels(3, 4), clAqua);
    EXPECT_EQ(canvas.Pixels(4, 4), clWhite);
    EXPECT_EQ(canvas.Pixels(20, 4), clWhite);  // outside
}

// A picture area whose screen ratio the test sets.
class RatioImage : public TImage {
  public:
    using TImage::TImage;
    double ratio = 1;

  protected:
    double screenRatio() const override { return ratio; }
};

TEST(ScreenDensity, PictureAreaFollowsTheRatioAndAsksForARedraw) {
    TForm form;
    auto* image = form.Create<RatioImage>();
    image->SetBounds(0, 0, kW, kH);
    int rescales = 0;
    image->OnRescale = [&](TObject* sender) {
        EXPECT_EQ(sender, image);
        ++rescales;
    };
    image->ratio = 2;
    EXPECT_EQ(image->Canvas().Scale(), 2);
    EXPECT_EQ(image->Canvas().image().width(), 2 * kW);
    image->CheckScale();
    EXPECT_EQ(rescales, 0);  // nothing changed

    const struct {
        double ratio;
        bool replaced;
    } kSteps[] = {{1.5, true}, {1.5, false}, {1, true}, {3, true}};
    int expectedRescales = 0;
    for (const auto& step : kSteps) {
        SCOPED_TRACE(step.ratio);
        image->Canvas().Pixels(1, 1) = clBlack;
        image->ratio = step.ratio;
        // As Qt reports a move to another screen.
        QEvent moved(QEvent::ScreenChangeInternal);
        QCoreApplication::sendEvent(image->widget(), &moved);
        QCoreApplication::processEvents();
        expectedRescales += step.replaced;
        EXPECT_EQ(rescales, expectedRescales);
        EXPECT_EQ(image->Canvas().Scale(), step.ratio);
        EXPECT_EQ(image->Canvas().Width(), kW);
        // A new canvas is white; an unchanged one keeps its picture.
        EXPECT_EQ(image->Canvas().Pixels(1, 1), step.replaced ? clWhite : clBlack);
    }
}

TEST(ScreenDensity, PixelArtStaysAtOneDevicePixelAndKeepsWhatIsDrawn) {
    TForm form;
    auto* image = form.Create<RatioImage>();
    image->SetBounds(0, 0, 105, 89);
    image->ratio = 2;
    image->Canvas().Pixels(7, 9) = clAqua;
    image->SetDensity(TImage::Density::PixelArt);
    EXPECT_EQ(image->Canvas().Scale(), 1);
    EXPECT_EQ(image->Canvas().image().width(), 105);
    EXPECT_EQ(image->Canvas().Pixels(7, 9), clAqua);
    EXPECT_EQ(image->Canvas().Pixels(8, 9), clWhite);

    int rescales = 0;
    image->OnRescale = [&](TObject*) { ++rescales; };
    image->ratio = 1.5;
    image->CheckScale();
    EXPECT_EQ(rescales, 0);
    EXPECT_EQ(image->Canvas().Pixels(7, 9), clAqua);
}

}  // namespace
