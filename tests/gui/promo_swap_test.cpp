// The promotional panel in the running window: the timer's date test arms the
// swap, and the first mouse movement over the bare background then shows the
// portrait and the administrator's labels, once and for good.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <map>
#include <string>
#include <vector>

#include "promo/date_test.h"
#include "promo/pictures.h"
#include "toolkit/bitmap_canvas.h"
#include "window/form1.h"

namespace {

// Notes the caption of each watched label as it is shown.
class ShowRecorder : public QObject {
  public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The filter must be given only labels entered in names, since the lookup would add an
        // empty caption for an unknown object. Returning false lets the event go on to the label.
        if (event->type() == QEvent::Show) shown.push_back(names[watched]);
        return false;
    }
    std::map<QObject*, std::string> names;
    std::vector<std::string> shown;
};

// Runs the form on a date the test chooses. A test moves through the states by calling tick() to
// arm and moveTo() to trigger, and reads the state from Button4's Tag.
class PromoPanel : public ::testing::Test {
  protected:
    void SetUp() override {
        // The lambda reads the member at the time of the call, so assigning date changes what the
        // next tick sees.
        form.ShortDateText = [this] { return date; };
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    }

    // Calls the timer's handler directly, so a test need not wait for the real interval.
    void tick() { form.Timer1Timer(form.Timer1); }

    // Moves the pointer to point, coming from over the formula picture.
    void moveTo(QPoint point) {
        // Starting elsewhere makes the second call a true movement even if the pointer already
        // rested at point.
        QTest::mouseMove(&form, QPoint(400, 150));
        QTest::mouseMove(&form, point);
    }

    // A point of the panel's area on the window's own background.
    static QPoint background() { return {300, 400}; }

    // Looks at Label7 and Label10, the first and last to be shown; the labels between them are
    // checked in the test of the background.
    bool swapped() const {
        return form.Button4->Tag == telm::kPromoSwapped && !form.Image2->Visible() &&
               form.Image3->HasPicture() && form.Label7->Visible() && form.Label10->Visible();
    }

    // Declared before form, as is recorder, so both are destroyed after it: the form calls back
    // into date, and its labels report to recorder.
    std::string date = "01.01.2010";
    ShowRecorder recorder;
    TForm1 form;
};

TEST_F(PromoPanel, NothingIsArmedBeforeTheFirstTick) {
    moveTo(background());
    EXPECT_EQ(form.Button4->Tag, telm::kPromoIdle);
    EXPECT_TRUE(form.Image2->Visible());
    EXPECT_FALSE(form.Image3->HasPicture());
}

TEST_F(PromoPanel, ArmedSwapHappensOverTheBackgroundOnly) {
    tick();
    ASSERT_EQ(form.Button4->Tag, telm::kPromoArmed);

    struct Place {
        const char* name;
        TControl* control;
    };
    const Place controls[] = {
        {"the title label", form.Label1},    {"the formula picture", form.Image1},
        {"the banner", form.Image2},         {"the empty portrait area", form.Image3},
        {"the sin button", form.Button1},    {"the count field", form.Edit1},
        {"the relation field", form.Edit2},  {"the scroll bar", form.ScrollBar1},
        {"the web-site label", form.Label6},
    };
    for (const Place& p : controls) {
        SCOPED_TRACE(p.name);
        // Three pixels in from the top left corner lies on the control itself, so the window's
        // background gets no movement there.
        moveTo(QPoint(p.control->Left() + 3, p.control->Top() + 3));
        EXPECT_EQ(form.Button4->Tag, telm::kPromoArmed);
        EXPECT_TRUE(form.Image2->Visible());
    }

    // The panel is still armed after all those places, so one move over the background is enough.
    moveTo(background());
    EXPECT_TRUE(swapped());
    EXPECT_TRUE(form.Label8->Visible());
    EXPECT_TRUE(form.Label9->Visible());
    EXPECT_TRUE(form.Image3->Visible());
}

TEST_F(PromoPanel, SwapPaintsThePortraitAndShowsTheLabelsInOrder) {
    std::vector<std::string> shownInOrder;
    tick();
    // Record the order in which the labels become visible.
    for (TLabel* label : {form.Label7, form.Label8, form.Label9, form.Label10}) {
        // Installed after the tick and before the move, so the recorder sees the labels being
        // shown by the swap.
        label->widget()->installEventFilter(&recorder);
        recorder.names[label->widget()] = label->Caption();
    }
    moveTo(background());
    // Comparing whole vectors checks the order and also fails if a label is missing or shown
    // twice.
    EXPECT_EQ(recorder.shown,
              (std::vector<std::string>{form.Label7->Caption(), form.Label8->Caption(),
                                        form.Label9->Caption(), form.Label10->Caption()}));
    EXPECT_EQ(form.Label7->Caption(), "администратор сайта");

    // The portrait is painted afresh on a canvas of the same size; QImage equality compares size
    // as well as content.
    TBitmapCanvas expected(51, 75);
    telm::paintPortrait(expected);
    EXPECT_EQ(form.Image3->Canvas().image(), expected.image());
}

TEST_F(PromoPanel, AfterTheSwapNothingChangesAnyMore) {
    tick();
    moveTo(background());
    ASSERT_TRUE(swapped());
    // Kept as a value, so later painting on the canvas could not alter this copy.
    const QImage portrait = form.Image3->Canvas().image();

    date = "31.12.2009";  // the clock set back, then forward again
    tick();
    date = "01.01.2011";
    tick();
    // A different background point from the first, so the window gets a new movement to react to.
    moveTo({310, 410});
    EXPECT_TRUE(swapped());
    EXPECT_EQ(form.Image3->Canvas().image(), portrait);
}

TEST_F(PromoPanel, DateTestDecidesWhetherTheSwapIsArmed) {
    struct Case {
        const char* date;
        bool armed;
    };
    // The outcome depends on how the date is written, not just on the day: 15.06.2010 arms and
    // 6/15/2010, the same day, does not. A later date is not enough either, as 01.01.2100 shows.
    const Case cases[] = {
        {"31.12.2009", false}, {"01.01.2100", false}, {"2009-06-05", false}, {"6/15/2010", false},
        {"1/1/10", false},     {"15.06.2010", true},  {"2009-06-15", true},  {"12/25/2010", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.date);
        // A new window for each date, because an armed panel stays armed and would carry over to
        // the next row. It is never shown; both handlers are called directly, one tick and then
        // one move at the background point.
        TForm1 window;
        window.ShortDateText = [&] { return std::string(c.date); };
        window.Timer1Timer(window.Timer1);
        window.FormMouseMove(&window, {}, 300, 400);
        EXPECT_EQ(window.Button4->Tag, c.armed ? telm::kPromoSwapped : telm::kPromoIdle);
        EXPECT_EQ(window.Image2->Visible(), !c.armed);
    }
}

TEST_F(PromoPanel, ALaterFailingDateNeverDisarms) {
    tick();
    // This date does not arm a fresh window, as the table above shows, yet the tag must stay armed
    // and the swap must still follow.
    date = "31.12.2009";
    tick();
    EXPECT_EQ(form.Button4->Tag, telm::kPromoArmed);
    moveTo(background());
    EXPECT_TRUE(swapped());
}

TEST_F(PromoPanel, TheRealTimerArmsAboutASecondAfterStartUp) {
    EXPECT_EQ(form.Button4->Tag, telm::kPromoIdle);
    // No tick() here: qWaitFor runs the event loop so that the form's own timer can fire, and
    // returns as soon as the tag changes. The 3000 ms leave room for a slow machine.
    EXPECT_TRUE(QTest::qWaitFor([&] { return form.Button4->Tag == telm::kPromoArmed; }, 3000));
}

}  // namespace
