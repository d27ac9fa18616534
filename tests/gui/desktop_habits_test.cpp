// The habits of a desktop program beyond the window's own controls: Ctrl+C
// copies the formula unless an edit field has a selection, Shift+F10 and the
// Menu key open the formula's menu, the wheel over the formula scrolls it,
// the scroll bar shows its focus, and the window carries the program's icon.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QTest>
#include <QWheelEvent>

#include "window_driver.h"

namespace {

using namespace telm::gui;

// Drives a shown, active TForm1 through Qt events (key clicks, wheel turns, focus changes) and
// reads the effects back from the clipboard, the active popup, the scroll position and grabbed
// pixels. The clipboard and the active popup belong to the whole process, not to the form, so
// SetUp empties the one and TearDown closes the other to keep tests independent. Tests that need a
// formula first fill the inputs and click a function button; the others work on the window as it
// starts.
class DesktopHabits : public ::testing::Test {
  protected:
    void SetUp() override {
        showAndActivate(form);
        QGuiApplication::clipboard()->clear();
    }
    void TearDown() override {
        // An ASSERT that fails in a menu test returns before its own close(), and a popup left
        // open would take the keys of the next test.
        if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    }

    static QString clipboardText() { return QGuiApplication::clipboard()->text(); }

    TForm1 form;
};

TEST_F(DesktopHabits, CtrlCCopiesTheFormulaUnlessAFieldHasASelection) {
    enterInputs(form, "3", "X1+X2-X3");
    click(*form.Button1);
    // The expected text is read back from Edit3 after the command, so the test does not depend on
    // how the formula is written out.
    const QString formula = toQString(form.Edit3->Text());

    struct Case {
        const char* name;
        QWidget* focus;
        bool selectRelation;
        QString expected;
    };
    const Case cases[] = {
        {"focus on the count field, nothing selected", form.Edit1->lineEdit(), false, formula},
        {"focus on a button", form.Button2->button(), false, formula},
        {"focus on the scroll bar", form.ScrollBar1->scrollBar(), false, formula},
        {"the relation field with its text selected", form.Edit2->lineEdit(), true,
         QStringLiteral("X1+X2-X3")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Three rows expect the same text, so without this a row that copied nothing would pass on
        // what the row before it left behind.
        QGuiApplication::clipboard()->clear();
        c.focus->setFocus(Qt::OtherFocusReason);
        // A line edit does not select its text when focused with OtherFocusReason, so the
        // selection has to be made explicitly, after the focus is set.
        if (c.selectRelation) focusAndSelectAll(*form.Edit2);
        // The key goes to whichever widget really holds the focus, as a key press from a user
        // would.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(clipboardText(), c.expected);
    }
}

TEST_F(DesktopHabits, CtrlCWithNothingOnShowCopiesNothing) {
    // No command has run, so there is no formula to copy, and the field has no selection either.
    // SetUp emptied the clipboard, so text found there could only come from this key press.
    form.Edit1->lineEdit()->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(form.Edit1->lineEdit(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_TRUE(clipboardText().isEmpty());
}

TEST_F(DesktopHabits, MenuKeysOpenTheFormulasMenuWhereverTheFocusIs) {
    enterInputs(form, "2", "X1+X2");
    click(*form.Button3);
    const struct {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } keys[] = {{"Shift+F10", Qt::Key_F10, Qt::ShiftModifier},
                {"Menu", Qt::Key_Menu, Qt::NoModifier}};
    for (const auto& k : keys) {
        SCOPED_TRACE(k.name);
        form.Edit2->lineEdit()->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(form.Edit2->lineEdit(), k.key, k.modifiers);
        // The cast gives null both when no popup is open and when the popup is not a menu, so one
        // assertion covers both. The menu also has to open without blocking, or keyClick would not
        // return while it is up.
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        ASSERT_FALSE(menu->actions().isEmpty());
        // An edit field has a context menu of its own, also a QMenu; the text of the first entry
        // tells the formula's menu from it.
        EXPECT_EQ(menu->actions().front()->text(), QStringLiteral("Копировать как текст"));
        EXPECT_TRUE(menu->actions().front()->isEnabled());
        // Closed before the next key, so that the second round cannot find the first round's menu.
        menu->close();
    }
}

// One notch of the wheel, sent to a widget at its centre.
void turnWheel(QWidget* widget, int notches) {
    const QPointF at(widget->width() / 2.0, widget->height() / 2.0);
    // Qt counts 120 units of angle to a notch, so -3 notches give a delta of -360, a turn towards
    // the user. The pixel delta stays null, as for a plain mouse wheel.
    QWheelEvent event(at, widget->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &event);
}

TEST_F(DesktopHabits, TheWheelOverTheFormulaScrollsItAsOverTheScrollBar) {
    // A second window with the same formula is the reference: its bar gets the same turns
    // directly, so the test needs no fixed step size.
    TForm1 other;
    for (TForm1* f : {&form, &other}) {
        enterInputs(*f, "9", "X1+X2+X3+X4+X5+X6+X7+X8+X9");
        click(*f->Button1);
    }
    for (const int notches : {-1, -3, 2}) {
        SCOPED_TRACE(notches);
        turnWheel(form.Image1->widget(), notches);
        turnWheel(other.ScrollBar1->scrollBar(), notches);
        EXPECT_EQ(form.ScrollBar1->Position(), other.ScrollBar1->Position());
    }
    // Two windows that both ignored the wheel would agree at 0. The turns add up to -1 - 3 + 2 =
    // -2 notches, so the position must end above the start.
    EXPECT_GT(form.ScrollBar1->Position(), 0);
    // And the picture follows the position, as after any scroll.
    EXPECT_TRUE(samePicture(shownPicture(form),
                            plainPicture(form.Edit3->Text(), form.ScrollBar1->Position())));
}

TEST_F(DesktopHabits, TheScrollBarShowsWhenItHasTheFocus) {
    QScrollBar* bar = form.ScrollBar1->scrollBar();
    form.Edit1->lineEdit()->setFocus(Qt::OtherFocusReason);
    const QImage without = bar->grab().toImage();
    bar->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(bar->hasFocus());
    const QImage with = bar->grab().toImage();
    EXPECT_NE(with, without);
    form.Edit1->lineEdit()->setFocus(Qt::OtherFocusReason);
    // The first look must come back once the focus leaves, which ties the difference to the focus
    // and not to a lasting change.
    EXPECT_EQ(bar->grab().toImage(), without);
}

TEST_F(DesktopHabits, TheWindowCarriesTheProgramsIcon) {
    const QIcon icon = form.windowIcon();
    ASSERT_FALSE(icon.isNull());
    for (const int size : {16, 32, 256}) {
        SCOPED_TRACE(size);
        const QPixmap pixmap = icon.pixmap(size, size);
        // QIcon may return a smaller pixmap than asked for, so the width shows that the icon
        // really serves this size.
        EXPECT_EQ(pixmap.width(), size);
        // Drawn, not empty: some pixels are neither transparent nor white.
        const QImage image = pixmap.toImage();
        int ink = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QRgb p = image.pixel(x, y);
                // Alpha is forced to full before the comparison, so half-transparent white,
                // 0x80FFFFFF, becomes 0xFFFFFFFF and does not count as ink.
                if (qAlpha(p) > 0 && (p | 0xFF000000u) != 0xFFFFFFFFu) ++ink;
            }
        }
        // The bar rises with the size: more than 16 of 256 pixels at 16, more than 256 of 65536 at
        // 256.
        EXPECT_GT(ink, size);
    }
}

}  // namespace
