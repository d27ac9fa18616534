// The toolkit layer's promises that the handlers build on: change events
// raised inside the setter and only on a real change, the scroll bar's keys
// and clamping, pixels in the $00BBGGRR layout, rows of pixels read and
// written as pixel by pixel, horizontal lines, mouse moves reaching the form
// only over its bare background, and the icon that follows the window's show.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QIcon>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QPixmap>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "promo/picture_data.h"
#include "promo/pictures.h"
#include "toolkit/bitmap_canvas.h"
#include "toolkit/controls.h"
#include "toolkit/fonts.h"
#include "toolkit/form.h"

namespace {

TEST(Toolkit, EditRaisesOnChangeInsideTheSetterOnlyOnARealChange) {
    TForm form;
    TEdit* edit = form.Create<TEdit>();
    std::vector<std::string> seen;
    edit->OnChange = [&](TObject* sender) {
        EXPECT_EQ(sender, edit);
        seen.push_back(edit->Text());
    };
    edit->SetText("abc");
    ASSERT_EQ(seen, (std::vector<std::string>{"abc"}));  // before SetText returned
    edit->SetText("abc");
    EXPECT_EQ(seen.size(), 1u);

    // A handler that sets the text again runs once more, nested, and the
    // outer run then reads the newest text.
    seen.clear();
    edit->OnChange = [&](TObject*) {
        seen.push_back(edit->Text());
        if (edit->Text() == "12") edit->SetText("9");
    };
    edit->SetText("12");
    EXPECT_EQ(seen, (std::vector<std::string>{"12", "9"}));
    EXPECT_EQ(edit->Text(), "9");
}

// The window's font draws the program's captions from its face alone, so
// that no other faces are looked up at start-up; what the user types into a
// field may come from another face. U+2200 (for all) is in DejaVu Sans, not
// in Liberation Sans.
TEST(Toolkit, AFieldDrawsTypedCharactersItsFaceLacksFromAnotherFace) {
    TForm form;
    form.SetFont("MS Sans Serif", 11);
    TEdit* edit = form.Create<TEdit>();
    TLabel* label = form.Create<TLabel>();
    label->SetFont("MS Sans Serif", 11, clWindowText);
    const QFontInfo face(edit->lineEdit()->font());
    if (face.family() != QStringLiteral("Liberation Sans"))
        GTEST_SKIP() << "Liberation Sans is not installed (fonts-liberation2)";
    if (!QFontMetrics(QFont(QStringLiteral("DejaVu Sans"))).inFont(QChar(0x2200)))
        GTEST_SKIP() << "no installed face has U+2200";
    const QChar forAll(0x2200);
    EXPECT_FALSE(QFontMetrics(edit->lineEdit()->font()).inFont(forAll));
    EXPECT_FALSE(QFontMetrics(label->widget()->font()).inFont(forAll));

    // Typed as a keyboard layout would send it.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(forAll));
    QApplication::sendEvent(edit->lineEdit(), &press);
    EXPECT_EQ(edit->Text(), "\u2200");
    EXPECT_TRUE(QFontMetrics(edit->lineEdit()->font()).inFont(forAll));
    EXPECT_EQ(QFontInfo(edit->lineEdit()->font()).family(), face.family());
    EXPECT_EQ(QFontInfo(edit->lineEdit()->font()).pixelSize(), face.pixelSize());
    // A text the program sets is no edit of the user's.
    TEdit* other = form.Create<TEdit>();
    other->SetText("X1+X2");
    EXPECT_FALSE(QFontMetrics(other->lineEdit()->font()).inFont(forAll));
}

TEST(Toolkit, HiddenEditStoresItsTextAndShowsItWhenShown) {
    TForm form;
    TEdit* edit = form.Create<TEdit>();
    edit->SetVisible(false);
    int changes = 0;
    edit->OnChange = [&](TObject*) { ++changes; };
    const std::string formula(16383, 'c');
    edit->SetText(formula);
    edit->SetText(formula);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(edit->Text(), formula);
    edit->SetVisible(true);
    EXPECT_EQ(edit->lineEdit()->text().toStdString(), formula);
    EXPECT_EQ(changes, 1);  // showing it is no change of the text
}

// A label sized while hidden has the size a shown label has for the same
// caption and font, whether it is asked for its size or shown.
TEST(Toolkit, AHiddenLabelHasTheSizeOfItsCaptionWhenAskedOrShown) {
    TForm form;
    TLabel* shown = form.Create<TLabel>();
    const auto fittedSize = [&](std::string_view caption, int height) {
        shown->SetFont("MS Sans Serif", height, clWindowText);
        shown->SetCaption(caption);
        return QSize(shown->Width(), shown->Height());
    };
    struct Case {
        const char* name;
        std::string_view caption;
        int height;
        bool asked;  // asked for its size, else shown
    };
    const Case cases[] = {
        {"asked", "администратор сайта", 11, true},
        {"shown", "администратор сайта", 11, false},
        {"a larger font, asked", "Имя", 24, true},
        {"a larger font, shown", "Фамилия", 24, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TLabel* label = form.Create<TLabel>();
        label->SetVisible(false);
        label->SetFont("MS Sans Serif", 11, clWindowText);
        label->SetCaption("Отчество");
        label->SetFont("MS Sans Serif", c.height, clWindowText);
        label->SetCaption(c.caption);
        const QSize fitted = fittedSize(c.caption, c.height);
        if (c.asked) {
            EXPECT_EQ(QSize(label->Width(), label->Height()), fitted);
        } else {
            label->SetVisible(true);
            EXPECT_EQ(label->widget()->size(), fitted);
        }
    }
}

// The font thread lists Qt's fonts when told to and ends when awaited; one
// never told to list them ends after the configuration.
TEST(Fonts, TheFontThreadListsTheFontsAndEndsWhenAwaited) {
    StartReadingFontConfiguration();
    ListFontsInBackground();
    AwaitFontConfiguration();
    EXPECT_TRUE(QFontDatabase::families().contains(QStringLiteral("Liberation Sans")));
    AwaitFontConfiguration();
    StartReadingFontConfiguration();
    AwaitFontConfiguration();
    ListFontsInBackground();
    AwaitFontConfiguration();
    EXPECT_GT(QFontMetrics(fontForCharHeight("MS Sans Serif", 11)).ascent(), 0);
}

TEST(Toolkit, EditKeepsLongAndCyrillicTexts) {
    TForm form;
    TEdit* edit = form.Create<TEdit>();
    const std::string longText(16383, 's');
    edit->SetText(longText);
    EXPECT_EQ(edit->Text(), longText);
    edit->SetText("связь");
    EXPECT_EQ(edit->Text(), "связь");
}

TEST(Toolkit, ScrollBarRaisesOnChangeOnlyWhenThePositionMoves) {
    TForm form;
    TScrollBar* bar = form.Create<TScrollBar>();
    bar->SetMax(100);
    std::vector<int> seen;
    bar->OnChange = [&](TObject*) { seen.push_back(bar->Position()); };

    bar->SetPosition(40);
    bar->SetPosition(40);
    bar->SetMax(200);  // above the position: no change
    bar->SetMax(7);    // below it: the position follows, inside the write
    EXPECT_EQ(seen, (std::vector<int>{40, 7}));
    EXPECT_EQ(bar->Position(), 7);
    EXPECT_EQ(bar->Max(), 7);
}

TEST(Toolkit, ScrollBarKeysMoveThePositionForward) {
    TForm form;
    TScrollBar* bar = form.Create<TScrollBar>();
    bar->SetBounds(0, 0, 433, 17);
    bar->SetMax(50);
    bar->SetSmallChange(1);
    bar->SetLargeChange(1);
    form.show();
    QWidget* w = bar->widget();
    w->setFocus();
    EXPECT_EQ(w->focusPolicy() & Qt::TabFocus, Qt::TabFocus);

    struct Step {
        Qt::Key key;
        int position;
    };
    const Step steps[] = {{Qt::Key_Right, 1},  {Qt::Key_Down, 2},    {Qt::Key_PageDown, 3},
                          {Qt::Key_Left, 2},   {Qt::Key_Up, 1},      {Qt::Key_End, 50},
                          {Qt::Key_Right, 50}, {Qt::Key_PageUp, 49}, {Qt::Key_Home, 0},
                          {Qt::Key_Left, 0}};
    for (const Step& s : steps) {
        QTest::keyClick(w, s.key);
        EXPECT_EQ(bar->Position(), s.position) << QKeySequence(s.key).toString().toStdString();
    }
}

// A wrapper is tied to its widget and to the handlers that captured it.
static_assert(!std::is_copy_constructible_v<TEdit> && !std::is_move_constructible_v<TEdit>);
static_assert(!std::is_copy_assignable_v<TButton> && !std::is_move_assignable_v<TButton>);
static_assert(!std::is_copy_constructible_v<TTimer> && !std::is_move_constructible_v<TTimer>);

// A wrapper built on a widget that outlives it, with a handler that counts its
// runs, and what makes the widget raise the wrapper's event.
struct Wrapped {
    std::unique_ptr<TObject> wrapper;
    std::function<void()> trigger;
};

TEST(Toolkit, AWidgetThatOutlivesItsWrapperNoLongerCallsIntoIt) {
    struct Case {
        const char* name;
        std::function<Wrapped(QWidget& parent, int& runs)> make;
    };
    const Case cases[] = {
        {"edit field",
         [](QWidget& parent, int& runs) {
             auto edit = std::make_unique<TEdit>(&parent);
             edit->OnChange = [&runs](TObject*) { ++runs; };
             QLineEdit* line = edit->lineEdit();
             return Wrapped{std::move(edit), [line] { line->setText("changed"); }};
         }},
        {"button",
         [](QWidget& parent, int& runs) {
             auto button = std::make_unique<TButton>(&parent);
             button->OnClick = [&runs](TObject*) { ++runs; };
             QPushButton* widget = button->button();
             return Wrapped{std::move(button), [widget] { widget->click(); }};
         }},
        {"scroll bar",
         [](QWidget& parent, int& runs) {
             auto bar = std::make_unique<TScrollBar>(&parent);
             bar->SetMax(100);
             bar->OnChange = [&runs](TObject*) { ++runs; };
             QScrollBar* widget = bar->scrollBar();
             return Wrapped{std::move(bar), [widget] { widget->setValue(5); }};
         }},
        {"timer",
         [](QWidget& parent, int& runs) {
             auto timer = std::make_unique<TTimer>(&parent);
             timer->OnTimer = [&runs](TObject*) { ++runs; };
             timer->SetInterval(0);
             timer->SetEnabled(true);
             return Wrapped{std::move(timer), [] { QTest::qWait(20); }};
         }},
        // Its painting reads the wrapper's picture, which has no handler to
        // count: the sanitizer build sees a read of the dead wrapper.
        {"picture area",
         [](QWidget& parent, int&) {
             auto image = std::make_unique<TImage>(&parent);
             image->SetBounds(0, 0, 20, 10);
             image->Canvas().Pixels(1, 1) = clBlack;
             QWidget* widget = image->widget();
             return Wrapped{std::move(image), [widget] { widget->repaint(); }};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget parent;
        parent.resize(100, 50);
        parent.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent));
        int runs = 0;
        Wrapped wrapped = c.make(parent, runs);
        wrapped.wrapper.reset();
        wrapped.trigger();
        EXPECT_EQ(runs, 0);
    }
}

TEST(Canvas, PixelsUseTheBlueGreenRedLayout) {
    TBitmapCanvas canvas(4, 3);
    EXPECT_EQ(canvas.Pixels(0, 0), clWhite);
    canvas.Pixels(1, 2) = 0x00332211;  // blue 0x33, green 0x22, red 0x11
    EXPECT_EQ(canvas.Pixels(1, 2), 0x00332211u);
    const QRgb q = canvas.image().pixel(1, 2);
    EXPECT_EQ(qRed(q), 0x11);
    EXPECT_EQ(qGreen(q), 0x22);
    EXPECT_EQ(qBlue(q), 0x33);
    // Outside the bitmap nothing is written and white is read.
    canvas.Pixels(4, 0) = clBlack;
    canvas.Pixels(-1, 0) = clBlack;
    EXPECT_EQ(canvas.Pixels(4, 0), clWhite);
}

// A row written or read in one call does to each pixel what Pixels does:
// runs across either edge, rows outside, at ratios 1 and 2, in colour and in
// grey levels.
TEST(Canvas, RowsAreReadAndWrittenAsPixelByPixel) {
    struct Case {
        const char* name;
        int x, y, length;
    };
    const Case cases[] = {
        {"inside", 2, 1, 5},
        {"across the left edge", -3, 2, 6},
        {"across the right edge", 6, 0, 7},
        {"wider than the bitmap", -2, 3, 14},
        {"above", 0, -1, 4},
        {"below", 1, 5, 4},
        {"wholly to the right", 9, 1, 3},
        {"empty", 3, 3, 0},
    };
    for (const double scale : {1.0, 2.0}) {
        for (const auto format :
             {TBitmapCanvas::PixelFormat::Colour, TBitmapCanvas::PixelFormat::Grey}) {
            for (const Case& c : cases) {
                SCOPED_TRACE(std::string(c.name) + " at ratio " + std::to_string(scale) +
                             (format == TBitmapCanvas::PixelFormat::Grey ? ", grey" : ""));
                std::vector<TColor> colours;
                for (int i = 0; i < c.length; ++i)
                    colours.push_back(0x00102030u * (i + 1) + 0x050403u);
                TBitmapCanvas byRow(9, 5, scale, format);
                TBitmapCanvas byPixel(9, 5, scale, format);
                int changes = 0;
                byRow.OnChanged = [&] { ++changes; };
                byRow.WriteRow(c.x, c.y, colours);
                for (int i = 0; i < c.length; ++i)
                    byPixel.Pixels(c.x + i, c.y) = colours[static_cast<std::size_t>(i)];
                EXPECT_EQ(byRow.image(), byPixel.image());
                EXPECT_LE(changes, 1);

                std::vector<TColor> read(static_cast<std::size_t>(c.length), 0);
                byRow.ReadRow(c.x, c.y, read);
                for (int i = 0; i < c.length; ++i) {
                    EXPECT_EQ(read[static_cast<std::size_t>(i)], byPixel.Pixels(c.x + i, c.y)) << i;
                }
            }
        }
    }
}

// The banner painted row by row gives the pixels of painting it pixel by
// pixel in the stored visiting order, read back from the bitmap each time.
TEST(Canvas, TheBannerPaintedByRowsIsThePixelByPixelBanner) {
    TBitmapCanvas rows(105, 97);
    telm::paintBanner(rows);

    TBitmapCanvas pixels(105, 97);
    const std::vector<telm::RowGroup> topToBottom = telm::rowsTopToBottom(telm::kBannerHeight);
    const std::vector<telm::RowGroup> further = telm::bannerRowOrder();
    telm::visitPixels(topToBottom, telm::kBannerWidth, [&](int c, int r) {
        pixels.Pixels(c - 1, r - 1) =
            static_cast<TColor>(
                telm::hexNumberAt(telm::kBannerPlanes[0][static_cast<std::size_t>(r - 1)], c)) *
            65536u;
    });
    for (const int plane : {1, 2}) {
        telm::visitPixels(further, telm::kBannerWidth, [&](int c, int r) {
            // Plane 2 feeds red in the odd rows and green in the even ones; plane 3 the other way.
            const bool red = (r % 2 == 1) == (plane == 1);
            const TColor v = static_cast<TColor>(
                telm::hexNumberAt(telm::kBannerPlanes[static_cast<std::size_t>(plane)]
                                                     [static_cast<std::size_t>(r - 1)],
                                  c));
            const TColor k = pixels.Pixels(c - 1, r - 1);
            pixels.Pixels(c - 1, r - 1) = k + (red ? v : v * 256u);
        });
    }
    EXPECT_EQ(rows.image(), pixels.image());
    // Rows below the banner's 89 stay white.
    EXPECT_EQ(rows.Pixels(50, 95), clWhite);
}

TEST(Canvas, LineStopsShortOfItsEndPoint) {
    TBitmapCanvas canvas(20, 10);
    canvas.MoveTo(2, 4);
    canvas.LineTo(6, 4);
    for (int x = 0; x < 20; ++x) {
        EXPECT_EQ(canvas.Pixels(x, 4), x >= 2 && x < 6 ? clBlack : clWhite) << x;
    }
    canvas.LineTo(1, 4);  // leftwards from where the last line ended
    for (int x = 0; x < 20; ++x) {
        EXPECT_EQ(canvas.Pixels(x, 4), x >= 2 && x <= 6 ? clBlack : clWhite) << x;
    }
}

TEST(Form, MouseMovesReachTheFormOnlyOverBareBackground) {
    TForm form;
    form.SetClientSize(300, 200);
    TLabel* label = form.Create<TLabel>();
    label->SetCaption("label");
    label->SetBounds(10, 10, 50, 13);
    TImage* empty = form.Create<TImage>();  // holds no picture
    empty->SetBounds(100, 10, 50, 50);
    TButton* button = form.Create<TButton>();
    button->SetBounds(10, 100, 41, 17);
    TLabel* hidden = form.Create<TLabel>();
    hidden->SetBounds(200, 100, 50, 13);
    hidden->SetVisible(false);
    int moves = 0;
    form.OnMouseMove = [&](TObject* sender, TShiftState, int, int) {
        EXPECT_EQ(sender, &form);
        ++moves;
    };
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));

    struct Case {
        const char* where;
        QPoint point;
        bool reachesForm;
    };
    const Case cases[] = {
        {"bare background", {250, 180}, true},
        {"a label", {20, 15}, false},
        {"an empty picture area", {120, 30}, false},
        {"a button", {20, 105}, false},
        {"where a hidden label would be", {210, 105}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        QTest::mouseMove(&form, QPoint(5, 190));  // start from elsewhere
        moves = 0;
        QTest::mouseMove(&form, c.point);
        EXPECT_EQ(moves > 0, c.reachesForm);
    }
}

// The icon is made once, after the window is first shown, and stays.
TEST(Form, TheIconIsMadeOnceTheWindowIsShown) {
    TForm form;
    form.SetClientSize(120, 80);
    int loads = 0;
    form.SetIconWhenShown([&] {
        ++loads;
        QPixmap pixmap(16, 16);
        pixmap.fill(Qt::red);
        return QIcon(pixmap);
    });
    QCoreApplication::processEvents();
    EXPECT_EQ(loads, 0);
    EXPECT_TRUE(form.windowIcon().isNull());

    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    QTRY_COMPARE(loads, 1);
    EXPECT_EQ(form.windowIcon().pixmap(16, 16).toImage().pixel(8, 8), qRgb(255, 0, 0));

    form.hide();
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    QCoreApplication::processEvents();
    EXPECT_EQ(loads, 1);
}

}  // namespace
