// What a desktop program does beyond its own window: "О программе…" in the
// formula's menu and on F1, Ctrl+Q quitting from any window, Ctrl+W closing
// a secondary window but never the main one, the keys shown in the formula's
// menu, and a window that does not fit the screen moved onto it.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMessageBox>
#include <QTest>

#include "window/about_box.h"
#include "window/answer_window.h"
#include "window/derivation_window.h"
#include "window_driver.h"

namespace {

using namespace telm::gui;

// Each test gets a main window of its own. A test sends a key or triggers a menu entry, calls
// settle() so that what this posted is handled, and then looks for the effect, either through the
// form's accessors or among the application's top-level widgets.
class ProgramKeys : public ::testing::Test {
  protected:
    void SetUp() override { showAndActivate(form); }
    // Also runs after a failed ASSERT_, which leaves a test early with its menu or message box
    // still open. Closing both keeps aboutBox() in the next test from finding an old box.
    void TearDown() override {
        if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (qobject_cast<QMessageBox*>(top)) top->close();
        }
    }

    // The text must match in full, the "…" included; null means the menu has no such entry.
    static QAction* entry(QMenu* menu, const QString& text) {
        for (QAction* action : menu->actions()) {
            if (action->text() == text) return action;
        }
        return nullptr;
    }

    // The box is found by its type among all top-level widgets. One that was closed may still be
    // listed, so only a visible one counts.
    static QMessageBox* aboutBox() {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(top);
            if (box && box->isVisible()) return box;
        }
        return nullptr;
    }

    // Handling one event may post another, hence several passes; none of them waits for time to go
    // by.
    static void settle() {
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    }

    // Makes the window the active one, as a user's click would.
    static void activate(QWidget* window) {
        window->activateWindow();
        // A fatal failure here ends only this helper, and the calling test goes on.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }

    TForm1 form;
};

// QKeySequence holds a standard key such as Copy, whose combination the platform decides, as well
// as one spelled out.
struct MenuKeyCase {
    const char* entry;
    QKeySequence key;
};

TEST_F(ProgramKeys, TheFormulaMenuShowsTheKeyOfEveryEntryThatHasOne) {
    // A formula is put on show first, so that there is something to copy, check or derive when the
    // menu opens.
    runWith(form, "3", "X1+X2+X3", Command::Sin);
    QMenu* menu = openFormulaMenu(form);
    ASSERT_NE(menu, nullptr);
    const MenuKeyCase cases[] = {
        {"Копировать как текст", QKeySequence::Copy},
        {"Проверить свой ответ…", QKeySequence(Qt::CTRL | Qt::Key_T)},
        {"Показать вывод", QKeySequence(Qt::CTRL | Qt::Key_D)},
        {kAboutEntry, QKeySequence(Qt::Key_F1)},
    };
    for (const MenuKeyCase& c : cases) {
        QAction* action = entry(menu, QString::fromUtf8(c.entry));
        ASSERT_NE(action, nullptr) << c.entry;
        EXPECT_EQ(action->shortcut(), c.key) << c.entry;
    }
    menu->close();
}

TEST_F(ProgramKeys, AboutFromTheMenuAndOnF1NamesVersionLicenceAndManual) {
    // Both ways must lead to the same box, so the checks after the branch are shared.
    for (const bool fromMenu : {true, false}) {
        if (fromMenu) {
            QMenu* menu = openFormulaMenu(form);
            ASSERT_NE(menu, nullptr);
            QAction* action = entry(menu, QString::fromUtf8(kAboutEntry));
            ASSERT_NE(action, nullptr);
            EXPECT_TRUE(action->isEnabled()) << "about needs no formula on show";
            action->trigger();
            menu->close();
        } else {
            activate(&form);
            QTest::keyClick(&form, Qt::Key_F1);
        }
        settle();
        QMessageBox* box = aboutBox();
        ASSERT_NE(box, nullptr) << (fromMenu ? "menu" : "F1");
        // The two texts are joined: a phrase may move from one to the other without failing the
        // test.
        const QString all = box->text() + box->informativeText();
        EXPECT_TRUE(all.contains(QStringLiteral("Telm 1.0"))) << all.toStdString();
        EXPECT_TRUE(all.contains(QStringLiteral("GPL-3.0-or-later"))) << all.toStdString();
        EXPECT_TRUE(all.contains(QStringLiteral("man telm"))) << all.toStdString();
        EXPECT_FALSE(box->isModal()) << "the box must not block the window";
        // Closed before the next pass, or the box opened from the menu could be taken for the one
        // F1 should open.
        box->close();
        settle();
    }
}

TEST_F(ProgramKeys, CtrlWClosesASecondaryWindowAndNeverTheMainOne) {
    runWith(form, "2", "X1+X2", Command::Tg);
    // The main window is tried first, while it is the active one and would be the one to close.
    activate(&form);
    QTest::keyClick(&form, Qt::Key_W, Qt::ControlModifier);
    settle();
    EXPECT_TRUE(form.isVisible()) << "Ctrl+W closed the main window";

    QTest::keyClick(&form, Qt::Key_D, Qt::ControlModifier);
    settle();
    // Closing may delete the window. QPointer then turns null, where a plain pointer would dangle
    // in the check below, which accepts either a deleted or a hidden window.
    QPointer<DerivationWindow> derivation = form.derivationWindow();
    ASSERT_NE(derivation, nullptr);
    activate(derivation);
    QTest::keyClick(derivation, Qt::Key_W, Qt::ControlModifier);
    settle();
    EXPECT_TRUE(derivation.isNull() || !derivation->isVisible());
    EXPECT_TRUE(form.isVisible());
}

TEST_F(ProgramKeys, CtrlQFromASecondaryWindowClosesEveryWindow) {
    // No command has been run, so the answer window has to open without a formula on show.
    activate(&form);
    QTest::keyClick(&form, Qt::Key_T, Qt::ControlModifier);
    settle();
    QPointer<AnswerWindow> answer = form.answerWindow();
    ASSERT_NE(answer, nullptr);
    activate(answer);
    // The field has the focus, as it has when the window opens.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Q, Qt::ControlModifier);
    settle();
    // main() runs the tests without exec(), so quitting is seen here by the windows it closes.
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(answer.isNull() || !answer->isVisible());
}

// Rectangles are x, y, width, height, and expected is the top left corner after the move.
struct PlaceCase {
    const char* name;
    QRect window;
    QRect screen;
    QPoint expected;
};

TEST(WindowPlace, AWindowThatDoesNotFitIsMovedOntoTheScreen) {
    // In the second case 190 + 680 = 870 passes the width of 640, and since 680 is wider than the
    // screen x becomes 0; y becomes 512 − 442 = 70. The third gives 1024 − 400 = 624 and 768 − 300
    // = 468. A window too large for the screen keeps its left or top edge on it.
    const PlaceCase cases[] = {
        {"fits: the design's place", {190, 125, 680, 442}, {0, 0, 1280, 1024}, {190, 125}},
        {"scale 2 on 1280x1024: wider than the screen, moved up to fit",
         {190, 125, 680, 442},
         {0, 0, 640, 512},
         {0, 70}},
        {"past the right and bottom edges", {900, 700, 400, 300}, {0, 0, 1024, 768}, {624, 468}},
        {"above and left of a second screen",
         {1000, 10, 300, 200},
         {1280, 24, 1024, 744},
         {1280, 24}},
        {"taller than the screen", {100, 100, 300, 900}, {0, 0, 1024, 768}, {100, 0}},
    };
    for (const PlaceCase& c : cases) {
        // A static function of two rectangles, so the table needs no window and no screen of that
        // size.
        EXPECT_EQ(TForm::placeOnScreen(c.window, c.screen), c.expected) << c.name;
    }
}

TEST_F(ProgramKeys, TheShownWindowLiesOnItsScreen) {
    settle();
    const QRect screen = form.screen()->availableGeometry();
    // The design's place of the frame, with the frame's size.
    const QRect design(QPoint(190, 125), form.frameGeometry().size());
    // The arithmetic is checked by the table above; this test checks that showing the window
    // applies it to the real frame and screen.
    const QPoint expected = TForm::placeOnScreen(design, screen);
    EXPECT_EQ(form.frameGeometry().topLeft(), expected)
        << "screen " << screen.width() << "x" << screen.height();
    // A frame wider than the screen cannot lie inside it, so that case is let through.
    EXPECT_TRUE(screen.contains(form.frameGeometry()) || design.width() > screen.width());
    // geometry() leaves out the frame: the window may be moved, but its inner size stays the
    // design's.
    EXPECT_EQ(form.geometry().size(), QSize(680, 442));
}

}  // namespace
