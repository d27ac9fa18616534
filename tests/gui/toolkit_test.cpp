// The toolkit layer's promises that the handlers build on: change events
// raised inside the setter and only on a real change, the scroll bar's keys
// and clamping, pixels in the $00BBGGRR layout, horizontal lines, and
// mouse moves reaching the form only over its bare background.

#include <gtest/gtest.h>

#include <QKeySequence>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "toolkit/bitmap_canvas.h"
#include "toolkit/controls.h"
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

}  // namespace
