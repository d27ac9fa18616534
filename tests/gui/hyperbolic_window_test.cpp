// "Гиперболические функции" as a user meets it: opened by Ctrl+H and from
// the formula's menu, one window raised rather than a second, the count
// field refilling the relation, each of the four buttons showing the
// engine's result drawn by the typesetter, a rejected relation answered with
// the main window's error text, and the main window left as it was.

#include "window/hyperbolic_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>
#include <QPushButton>
#include <QTest>

#include "engine/pipeline.h"
#include "engine/relation.h"
#include "window_driver.h"

namespace {

// Serves both as the window's title and as the text of its menu entry, so the tests find the
// window and the action by the same words.
const QString kCaption = QStringLiteral("Гиперболические функции");

// Windows waiting for deferred deletion are destroyed first, and hidden ones are skipped, so the
// count is of windows a user could see at this moment.
int windowsCaptioned(const QString& caption) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    int count = 0;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        count += widget->isVisible() && widget->windowTitle() == caption ? 1 : 0;
    }
    return count;
}

class HyperbolicWindowTest : public ::testing::Test {
  protected:
    void SetUp() override { telm::gui::showAndActivate(form); }

    // Runs while form still exists: the window is closed and a deletion it may have posted is
    // delivered before the form itself goes.
    void TearDown() override {
        if (HyperbolicWindow* w = form.hyperbolicWindow()) w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The form is made active first because Qt matches shortcuts against the active window. The
    // checks are EXPECT_ since the fatal ASSERT_ macros return no value and do not compile in a
    // function that returns a reference.
    HyperbolicWindow& openByKey() {
        form.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
        QTest::keyClick(&form, Qt::Key_H, Qt::ControlModifier);
        HyperbolicWindow* w = form.hyperbolicWindow();
        EXPECT_NE(w, nullptr);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
        return *w;
    }

    TForm1 form;
};

TEST_F(HyperbolicWindowTest, OpensByCtrlHAndFromTheMenuOnce) {
    HyperbolicWindow& w = openByKey();
    EXPECT_EQ(w.windowTitle(), kCaption);
    EXPECT_EQ(windowsCaptioned(kCaption), 1);
    QMenu* menu = telm::gui::openFormulaMenu(form);
    ASSERT_NE(menu, nullptr);
    QAction* entry = nullptr;
    for (QAction* action : menu->actions()) {
        if (action->text() == kCaption) entry = action;
    }
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(entry->isEnabled());
    EXPECT_EQ(entry->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_H));
    entry->trigger();
    menu->close();
    // The same address shows that the entry led to the window already open; the count below rules
    // out a second one that the form does not know of.
    EXPECT_EQ(form.hyperbolicWindow(), &w);
    EXPECT_EQ(windowsCaptioned(kCaption), 1);
}

TEST_F(HyperbolicWindowTest, ButtonsShowTheEngineResult) {
    HyperbolicWindow& w = openByKey();
    struct Case {
        const char* count;
        const char* relation;
        telm::Function function;
    };
    // Each relation must be one the engine accepts for its count, because the expected formula is
    // dereferenced without a check. The counts take in both 1 and 9.
    constexpr Case kCases[] = {
        {"2", "X1+X2", telm::Function::Sh},
        {"2", "X1-X2", telm::Function::Ch},
        {"3", "X1+X2-X3", telm::Function::Th},
        {"9", "X1+X2+X3+X4+X5+X6+X7+X8+X9", telm::Function::Cth},
        {"1", "X1", telm::Function::Th},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(telm::functionName(c.function)) + " " + c.relation);
        // The count goes in before the relation: a change of count can refill the relation, and in
        // the other order that would overwrite the case's own.
        w.countField()->setText(c.count);
        w.relationField()->setText(c.relation);
        QPushButton* button = w.button(c.function);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text().toStdString(), telm::functionName(c.function));
        QTest::mouseClick(button, Qt::LeftButton);
        ASSERT_TRUE(w.shown().has_value());
        // The expectation comes from the engine run on the same texts, so the test compares the
        // window with the pipeline and holds no formula texts of its own.
        const telm::ShownFormula expected = *telm::runCommand(c.function, c.count, c.relation);
        EXPECT_EQ(w.shown()->first, expected.first);
        // The second part and the layout are compared for a fraction only; the layout is worked
        // out from the count text.
        if (expected.isFraction()) {
            EXPECT_EQ(w.shown()->second, expected.second);
            EXPECT_EQ(w.shown()->layout, telm::fractionLayout(c.count));
        }
        EXPECT_TRUE(w.errorLabel()->text().isEmpty());
        const QPixmap picture = w.picture()->pixmap();
        ASSERT_FALSE(picture.isNull());
        // Something is drawn: the picture holds dark pixels, not white alone.
        const QImage image = picture.toImage();
        // qGray runs from 0 for black to 255 for white, so below 128 is the darker half. Both
        // loops stop at the first such pixel.
        bool dark = false;
        for (int y = 0; y < image.height() && !dark; ++y) {
            for (int x = 0; x < image.width() && !dark; ++x) dark = qGray(image.pixel(x, y)) < 128;
        }
        EXPECT_TRUE(dark);
    }
}

TEST_F(HyperbolicWindowTest, RejectedRelationAndCountField) {
    HyperbolicWindow& w = openByKey();
    w.countField()->setText("2");
    // X1 stands here twice; with the same count of 2, X1+X2 is accepted in the test above.
    w.relationField()->setText("X1+X1");
    QTest::mouseClick(w.button(telm::Function::Sh), Qt::LeftButton);
    EXPECT_EQ(w.errorLabel()->text().toStdString(), telm::kRelationErrorText);
    EXPECT_FALSE(w.shown().has_value());
    // Typing a count refills the relation with its default.
    w.countField()->clear();
    // The field was emptied first, since typing after the old "2" would give 24.
    QTest::keyClicks(w.countField(), "4");
    EXPECT_EQ(w.relationField()->text().toStdString(), telm::defaultRelation(4));
    // The message left by X1+X1 has to go with the refill alone, before a button is pressed.
    EXPECT_TRUE(w.errorLabel()->text().isEmpty());
    // The main window's fields are its own.
    EXPECT_NE(form.Edit2->Text(), w.relationField()->text().toStdString());
}

}  // namespace
