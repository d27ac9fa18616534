// The SVG canvas's document read back as XML: one background rectangle, one
// text element for each baseline and font, every character at the x the
// layout gave it, and fills over text kept in drawing order.

#include "toolkit/svg_canvas.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QXmlStreamReader>
#include <algorithm>
#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "display/wrapped_picture.h"
#include "engine/pipeline.h"
#include "recording_canvas.h"
#include "toolkit/bitmap_canvas.h"
#include "toolkit/fonts.h"
#include "toolkit/painter_canvas.h"
#include "toolkit/qt_colors.h"

namespace {

struct Glyph {
    int x;
    QString c;
};

struct Element {
    QString name;  // "rect" or "text"
    int x = 0, y = 0, width = 0, height = 0;
    int fontSize = 0;
    QString fill;
    std::vector<Glyph> glyphs;
};

struct Document {
    int width = 0, height = 0;
    std::vector<Element> elements;
};

int intAttribute(const QXmlStreamAttributes& attributes, const char* name) {
    return attributes.value(QLatin1String(name)).toInt();
}

Document parse(const QByteArray& svg) {
    Document document;
    QXmlStreamReader xml(svg);
    Element* text = nullptr;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        const QXmlStreamAttributes a = xml.attributes();
        if (xml.name() == QLatin1String("svg")) {
            document.width = intAttribute(a, "width");
            document.height = intAttribute(a, "height");
        } else if (xml.name() == QLatin1String("rect")) {
            document.elements.push_back({"rect",
                                         intAttribute(a, "x"),
                                         intAttribute(a, "y"),
                                         intAttribute(a, "width"),
                                         intAttribute(a, "height"),
                                         0,
                                         a.value(QLatin1String("fill")).toString(),
                                         {}});
        } else if (xml.name() == QLatin1String("text")) {
            document.elements.push_back({"text",
                                         0,
                                         intAttribute(a, "y"),
                                         0,
                                         0,
                                         intAttribute(a, "font-size"),
                                         a.value(QLatin1String("fill")).toString(),
                                         {}});
            text = &document.elements.back();
        } else if (xml.name() == QLatin1String("tspan") && text) {
            const int x = intAttribute(a, "x");
            text->glyphs.push_back({x, xml.readElementText()});
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return document;
}

// What each character should become: its x, its baseline, its font's pixel
// size and the character.
using Placed = std::tuple<int, int, int, QString>;

Placed placedFromLayout(const DrawnChar& c) {
    const QFont font = fontForCellHeight("MS Sans Serif", c.fontHeight);
    return {c.x, c.y + QFontMetrics(font).ascent(), font.pixelSize(), QString(QChar(c.c))};
}

TEST(SvgCanvas, EachCharacterStandsWhereTheLayoutPutsItOnOneTextPerBaseline) {
    struct Case {
        const char* name;
        telm::Function function;
        const char* count;
        const char* relation;
        int width;
    };
    const Case kCases[] = {
        {"sin of five arguments wrapped", telm::Function::Sin, "5", "X1+X2+X3+X4+X5", 700},
        {"tg of six arguments wrapped", telm::Function::Tg, "6", "X1+X2+X3+X4+X5+X6", 900},
        {"ctg of two arguments", telm::Function::Ctg, "2", "X1-X2", 1600},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const auto formula = telm::runCommand(c.function, c.count, c.relation);
        ASSERT_TRUE(formula.has_value());
        const telm::PictureSize size = telm::wrappedPictureSize(*formula, c.width);
        RecordingCanvas layout(size.width, size.height);
        telm::DrawWrappedFormula(layout, *formula, c.width);
        TSvgCanvas svg(size.width, size.height);
        telm::DrawWrappedFormula(svg, *formula, c.width);
        const Document document = parse(svg.finish());

        EXPECT_EQ(document.width, size.width);
        EXPECT_EQ(document.height, size.height);
        ASSERT_FALSE(document.elements.empty());
        // One white background under everything, and no other white.
        const Element& background = document.elements.front();
        EXPECT_EQ(background.name, "rect");
        EXPECT_EQ(std::tie(background.x, background.y, background.width, background.height),
                  std::make_tuple(0, 0, size.width, size.height));
        EXPECT_EQ(background.fill, "#ffffff");

        std::multiset<Placed> expected;
        std::set<std::pair<int, int>> baselines;
        for (const DrawnChar& drawn : layout.chars) {
            if (drawn.c == ' ') continue;
            const Placed p = placedFromLayout(drawn);
            expected.insert(p);
            baselines.insert({std::get<1>(p), std::get<2>(p)});
        }
        std::multiset<Placed> written;
        std::set<std::pair<int, int>> textElements;
        std::vector<Element> rects;
        for (std::size_t i = 1; i < document.elements.size(); ++i) {
            const Element& e = document.elements[i];
            if (e.name == "rect") {
                rects.push_back(e);
                continue;
            }
            EXPECT_EQ(e.fill, "#000000");
            EXPECT_TRUE(textElements.insert({e.y, e.fontSize}).second)
                << "a second text on baseline " << e.y << " at size " << e.fontSize;
            for (const Glyph& g : e.glyphs) written.insert({g.x, e.y, e.fontSize, g.c});
        }
        EXPECT_EQ(written, expected);
        EXPECT_EQ(textElements, baselines);

        // The fraction's bar, and nothing else, as a rectangle one pixel high.
        ASSERT_EQ(rects.size(), layout.lines.size());
        for (std::size_t i = 0; i < rects.size(); ++i) {
            const DrawnLine& line = layout.lines[i];
            EXPECT_EQ(std::tie(rects[i].x, rects[i].y, rects[i].width, rects[i].height),
                      std::make_tuple(line.fromX, line.fromY, line.toX - line.fromX, 1));
            EXPECT_EQ(rects[i].fill, "#000000");
        }
    }
}

TEST(SvgCanvas, CharactersAreEscapedAndBlanksAdvanceWithoutASpan) {
    TSvgCanvas canvas(200, 40);
    canvas.Font.Height = 20;
    canvas.TextOut(5, 3, "a<&> b\xE9");
    const Document document = parse(canvas.finish());
    ASSERT_EQ(document.elements.size(), 2u);
    const Element& text = document.elements[1];
    ASSERT_EQ(text.name, "text");

    const QFontMetrics metrics(fontForCellHeight(canvas.Font.Name, 20));
    EXPECT_EQ(text.y, 3 + metrics.ascent());
    const QString drawn = QStringLiteral("a<&> b\u00E9");
    std::vector<Glyph> expected;
    int x = 5;
    for (const QChar c : drawn) {
        if (c != ' ') expected.push_back({x, QString(c)});
        x += std::max(1, metrics.horizontalAdvance(c));
    }
    ASSERT_EQ(text.glyphs.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(text.glyphs[i].x, expected[i].x) << i;
        EXPECT_EQ(text.glyphs[i].c, expected[i].c) << i;
    }
}

TEST(SvgCanvas, FillsKeepTheirPlaceInTheDrawingOrder) {
    TSvgCanvas canvas(100, 50);
    canvas.TextOut(0, 0, "ab");
    canvas.Brush.Color = clAqua;
    canvas.FillRect(0, 0, 10, 10);
    canvas.Brush.Color = clWhite;
    canvas.TextOut(30, 0, "cd");
    Document document = parse(canvas.finish());
    std::vector<QString> order;
    for (const Element& e : document.elements) {
        QString glyphs;
        for (const Glyph& g : e.glyphs) glyphs += g.c;
        order.push_back(e.name + ":" + e.fill + ":" + glyphs);
    }
    // The second pair lies over the fill, so it is a text of its own.
    EXPECT_EQ(order, (std::vector<QString>{"rect:#ffffff:", "text:#000000:ab",
                                           "rect:#00ffff:", "text:#000000:cd"}));

    // A fill over the whole picture is its new background, with nothing on it.
    TSvgCanvas cleared(100, 50);
    cleared.TextOut(0, 0, "ab");
    cleared.MoveTo(0, 20);
    cleared.LineTo(50, 20);
    cleared.Brush.Color = clAqua;
    cleared.FillRect(-5, -5, 200, 200);
    document = parse(cleared.finish());
    ASSERT_EQ(document.elements.size(), 1u);
    EXPECT_EQ(document.elements[0].fill, "#00ffff");
    EXPECT_EQ(document.elements[0].width, 100);
}

// A character's cell is opaque, as on the bitmap canvas: whatever lies
// under it (a fill, the fraction's bar) is covered by the brush's colour
// before the glyph, and only there. The document's rectangles are painted
// in their order, up to the text element that holds each glyph, on a grid
// of the picture's pixels; every pixel of the cell the recording canvas
// gives the character must then be the brush's white.
TEST(SvgCanvas, ACharactersCellCoversWhatLiesUnderIt) {
    struct Case {
        const char* name;
        int fillLeft, fillTop, fillRight, fillBottom;
        int textX, textY;
        const char* text;
    };
    const Case kCases[] = {
        {"text wholly over a fill", 0, 0, 80, 30, 10, 5, "ab"},
        {"text half over a fill", 0, 0, 14, 30, 10, 5, "ab+x"},
        {"a fill under one row of the cells", 0, 12, 100, 13, 4, 0, "sin"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const int width = 100;
        const int height = 40;
        RecordingCanvas layout(width, height);
        TSvgCanvas svg(width, height);
        for (TCanvas* canvas : std::initializer_list<TCanvas*>{&layout, &svg}) {
            canvas->Font.Height = 20;
            canvas->Brush.Color = clAqua;
            canvas->FillRect(c.fillLeft, c.fillTop, c.fillRight, c.fillBottom);
            canvas->Brush.Color = clWhite;
            canvas->TextOut(c.textX, c.textY, c.text);
        }
        const Document document = parse(svg.finish());
        std::vector<QString> grid(static_cast<std::size_t>(width * height));
        const QFontMetrics metrics(fontForCellHeight(svg.Font.Name, 20));
        std::size_t glyph = 0;
        int checked = 0;
        for (const Element& e : document.elements) {
            if (e.name == "rect") {
                for (int y = e.y; y < e.y + e.height; ++y) {
                    for (int x = e.x; x < e.x + e.width; ++x) grid[y * width + x] = e.fill;
                }
                continue;
            }
            for (std::size_t k = 0; k < e.glyphs.size(); ++k, ++glyph) {
                ASSERT_LT(glyph, layout.chars.size());
                const DrawnChar& drawn = layout.chars[glyph];
                const int advance = metrics.horizontalAdvance(QChar(drawn.c));
                for (int y = drawn.y; y < std::min(height, drawn.y + metrics.height()); ++y) {
                    for (int x = drawn.x; x < std::min(width, drawn.x + advance); ++x) {
                        ASSERT_EQ(grid[y * width + x], "#ffffff")
                            << "under " << drawn.c << " at (" << x << ", " << y << ")";
                        ++checked;
                    }
                }
            }
        }
        EXPECT_EQ(glyph, layout.chars.size());
        EXPECT_GT(checked, 0);
    }
}

// Every surface draws a line as the same run of pixels: from the pen up to
// but not including the end point, either way, clipped to the surface, and
// nothing where it lies off the rows or is no line at all; the pen then
// stands at the end point, even off the surface.
TEST(Canvas, EverySurfaceClipsALineAlike) {
    struct Case {
        const char* name;
        int fromX, fromY, toX, toY;
        int left, right;  // the run drawn on row fromY; left == right: none
    };
    const Case kCases[] = {
        {"rightwards", 2, 4, 6, 4, 2, 6},
        {"leftwards", 6, 4, 1, 4, 2, 7},
        {"far beyond both sides", -500, 3, 9000, 3, 0, 30},
        {"leftwards from far beyond the right", 9000, 3, 10, 3, 11, 30},
        {"on the last row", 0, 9, 5, 9, 0, 5},
        {"wholly left of the surface", -50, 4, -2, 4, 0, 0},
        {"wholly right of the surface", 30, 4, 40, 4, 0, 0},
        {"above the surface", 2, -1, 8, -1, 0, 0},
        {"below the surface", 2, 10, 8, 10, 0, 0},
        {"no length", 5, 4, 5, 4, 0, 0},
        {"a y other than the pen's only moves it", 2, 4, 8, 5, 0, 0},
    };
    constexpr int kWidth = 30;
    constexpr int kHeight = 10;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const auto draw = [&](TCanvas& canvas) {
            canvas.MoveTo(c.fromX, c.fromY);
            canvas.LineTo(c.toX, c.toY);
            // From where the pen now stands, one pixel to the right of it.
            canvas.LineTo(c.toX + 2, c.toY);
        };
        // The run drawn and the second line's pixel, wherever they show.
        const auto expected = [&](int x, int y) {
            const bool run = y == c.fromY && x >= c.left && x < c.right;
            const bool after = y == c.toY && (x == c.toX || x == c.toX + 1);
            return run || after;
        };

        TBitmapCanvas bitmap(kWidth, kHeight);
        draw(bitmap);
        QImage page(kWidth, kHeight, QImage::Format_RGB32);
        page.fill(Qt::white);
        {
            QPainter painter(&page);
            TPainterCanvas onPage(painter, kWidth, kHeight, 1.0);
            draw(onPage);
        }
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const TColor want = expected(x, y) ? clBlack : clWhite;
                EXPECT_EQ(bitmap.Pixels(x, y), want) << "bitmap " << x << "," << y;
                EXPECT_EQ(fromQRgb(page.pixel(x, y)), want) << "painter " << x << "," << y;
            }
        }

        TSvgCanvas svg(kWidth, kHeight);
        draw(svg);
        const Document document = parse(svg.finish());
        std::set<std::pair<int, int>> filled;
        for (std::size_t i = 1; i < document.elements.size(); ++i) {
            const Element& r = document.elements[i];
            ASSERT_EQ(r.name, "rect");
            EXPECT_EQ(r.fill, "#000000");
            for (int y = r.y; y < r.y + r.height; ++y) {
                for (int x = r.x; x < r.x + r.width; ++x) filled.insert({x, y});
            }
        }
        std::set<std::pair<int, int>> want;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                if (expected(x, y)) want.insert({x, y});
            }
        }
        EXPECT_EQ(filled, want) << "svg";
    }
}

}  // namespace
