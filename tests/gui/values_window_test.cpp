// The formula at given angles as a user meets it in the window: the menu
// entry, disabled while nothing is shown; the dialog with one field for each
// argument of the command on show; the value and its working in the values
// window; a value that cannot be read said under the fields; an undefined
// tangent with its reason; copying the working; Escape and "Закрыть".

#include "window/values_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>
#include <string>
#include <vector>

#include "values/value_request.h"
#include "values/working_formats.h"
#include "window_driver.h"

namespace {

using telm::gui::Command;
using telm::gui::toQString;
// Compared with the whole text of a menu action, so the ending must be the single character "…"
// and not three dots.
const QString kEntry = QStringLiteral("Вычислить при значениях…");

// Each test gets its own fixture object and so its own form: no formula, dialog or values window
// is left over from another test. The checks that expect a null dialog or window rely on this.
class ValuesWindowTest : public ::testing::Test {
  protected:
    // The clipboard belongs to the application and outlives the form, so it is emptied here to
    // keep one test's copied text out of the next.
    void SetUp() override {
        telm::gui::showAndActivate(form);
        QGuiApplication::clipboard()->clear();
    }

    void command(const char* count, const char* relation, Command which) {
        telm::gui::runWith(form, count, relation, which);
    }

    QMenu* openFormulaMenu() { return telm::gui::openFormulaMenu(form); }

    // Null means that the menu has no entry with exactly this text; callers check for it before
    // using the result.
    QAction* menuEntry(QMenu* menu) {
        for (QAction* action : menu->actions()) {
            if (action->text() == kEntry) return action;
        }
        return nullptr;
    }

    // Opens the dialog through the formula's menu, as a user does.
    ValuesDialog* openDialog() {
        // ASSERT macros need a void function, so this one records failures with EXPECT and returns
        // what the form holds, which may be null. The menu is closed because openFormulaMenu
        // returns the application's active popup, and one left open could be mistaken for the
        // next.
        QMenu* menu = openFormulaMenu();
        EXPECT_NE(menu, nullptr);
        if (!menu) return nullptr;
        QAction* action = menuEntry(menu);
        EXPECT_NE(action, nullptr);
        if (action) action->trigger();
        menu->close();
        settle();
        return form.valuesDialog();
    }

    // Types the values into the fields and presses Enter in the last one.
    static void enterValues(ValuesDialog& dialog, const std::vector<const char*>& values) {
        // A failed ASSERT leaves only this helper, and the calling test runs on. At least one
        // value is needed, because Enter goes to the field at fieldCount() - 1.
        ASSERT_EQ(dialog.fieldCount(), static_cast<int>(values.size()));
        for (int i = 0; i < dialog.fieldCount(); ++i) {
            QLineEdit* field = dialog.field(i);
            field->setFocus(Qt::OtherFocusReason);
            // The dialog can still hold values from an earlier command. Selecting everything first
            // lets one Backspace remove them, so the new text is not appended.
            field->selectAll();
            QTest::keyClick(field, Qt::Key_Backspace);
            // Key by key; "°" and "π" come as the text of a key without a code.
            for (const QChar ch : QString::fromUtf8(values[static_cast<std::size_t>(i)])) {
                // One event carries one UTF-16 unit: "45°" is sent as three. A character outside
                // the basic plane would be split into two halves.
                QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(ch),
                                    Qt::NoModifier);
            }
        }
        QTest::keyClick(dialog.field(dialog.fieldCount() - 1), Qt::Key_Return);
        settle();
    }

    // Several rounds, because handling one event can post others, such as layout and focus
    // changes.
    static void settle() {
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    }

    TForm1 form;
};

TEST_F(ValuesWindowTest, TheEntryWaitsForAFormula) {
    QMenu* menu = openFormulaMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(menuEntry(menu), nullptr);
    EXPECT_FALSE(menuEntry(menu)->isEnabled());
    menu->close();
    // Calls the form past the disabled entry: without a formula it must not create a dialog this
    // way either.
    form.showValuesDialog();
    EXPECT_EQ(form.valuesDialog(), nullptr);

    command("2", "X1+X2", Command::Sin);
    menu = openFormulaMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menuEntry(menu)->isEnabled());
    menu->close();
}

TEST_F(ValuesWindowTest, ShowsTheValueAndTheWorkingOfTheCommandOnShow) {
    struct Case {
        const char* count;
        const char* relation;
        Command command;
        std::vector<const char*> values;
        const char* valueLine;
        const char* task;
    };
    // The sums are 45 + 30 = 75, 45 − 30 = 15, π/6 + π/4 − π/3 = (2 + 3 − 4)π/12 = π/12, and 45 +
    // 45 = 90, where the cosine is 0. The last two rows differ in unit: "0.5rad" is radians, while
    // a bare "0,5" is degrees with a decimal comma. All rows run on one form, so the dialog also
    // has to change between two, three and one fields.
    const Case cases[] = {
        {"2", "X1+X2", Command::Sin, {"45", "30"}, "sin 75° = (√6 + √2)/4", "sin(x₁ + x₂)"},
        {"2", "X1-X2", Command::Tg, {"45°", "30"}, "tg 15° = 2 − √3", "tg(x₁ − x₂)"},
        {"3",
         "X1+X2-X3",
         Command::Cos,
         {"π/6", "pi/4", "pi/3"},
         "cos(π/12) = (√6 + √2)/4",
         "cos(x₁ + x₂ − x₃)"},
        {"2",
         "X1+X2",
         Command::Tg,
         {"45", "45"},
         "tg 90° не определён: cos 90° = 0",
         "tg(x₁ + x₂)"},
        {"1", "X1", Command::Ctg, {"0.5rad"}, "ctg 0.5 rad ≈ 1.830487722", "ctg(x₁)"},
        {"1", "X1", Command::Ctg, {"0,5"}, "ctg 0.5° ≈ 114.5886501", "ctg(x₁)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.valueLine);
        command(c.count, c.relation, c.command);
        ValuesDialog* dialog = openDialog();
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(dialog->isVisible());
        // findChild returns the first label it meets, so the label naming the task must stay ahead
        // of the dialog's other labels.
        EXPECT_TRUE(dialog->findChild<QLabel*>()->text().startsWith(toQString(c.task)));
        enterValues(*dialog, c.values);
        // This holds for tg 90° too: an undefined result is an answer for the values window, not a
        // value that could not be read.
        EXPECT_FALSE(dialog->errorLabel()->isVisible());
        ValuesWindow* window = form.valuesWindow();
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(window->windowTitle(), "Значение формулы");
        EXPECT_EQ(window->valueLabel()->text(), toQString(c.valueLine));
        // Every step of the working is on show with its reason.
        const telm::ValueWorking* working = window->working();
        // The expected steps come from the window's own working, so the loop proves that the view
        // shows them, not that they are correct. The result itself is fixed by valueLine.
        ASSERT_NE(working, nullptr);
        const QString shown = window->view()->toPlainText();
        for (const telm::WrittenStep& step :
             telm::writtenSteps(*working, telm::ValueNotation::Unicode)) {
            EXPECT_TRUE(shown.contains(toQString(step.expression))) << step.expression;
            EXPECT_TRUE(shown.contains(toQString(step.reason))) << step.reason;
        }
        // The dialog stays for other values.
        EXPECT_TRUE(dialog->isVisible());
    }
}

TEST_F(ValuesWindowTest, SaysWhichValueCannotBeReadAndShowsNothingNew) {
    command("2", "X1+X2", Command::Sin);
    ValuesDialog* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    enterValues(*dialog, {"45", "4x5"});
    EXPECT_TRUE(dialog->errorLabel()->isVisible());
    EXPECT_EQ(dialog->errorLabel()->text(),
              "x₂: не удаётся прочитать значение «4x5»: ожидаются градусы (45, 22,5, 45°) или "
              "радианы (pi/4, 0.7rad, 0,7 рад)");
    EXPECT_EQ(form.valuesWindow(), nullptr);
    // The wrong field has the focus for correcting it.
    EXPECT_TRUE(dialog->field(1)->hasFocus());

    // The same dialog accepts the correction: the message goes away, and the values window appears
    // for the first time.
    enterValues(*dialog, {"45", "45"});
    EXPECT_FALSE(dialog->errorLabel()->isVisible());
    ASSERT_NE(form.valuesWindow(), nullptr);
    EXPECT_EQ(form.valuesWindow()->valueLabel()->text(), "sin 90° = 1");
}

// A value of 32,767 nines: the message quotes its first 40 characters and
// "…", the dialog keeps its width and its buttons stay inside it.
TEST_F(ValuesWindowTest, AHugeValueIsQuotedShortAndTheDialogKeepsItsSize) {
    command("2", "X1+X2", Command::Sin);
    ValuesDialog* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    settle();
    const QSize before = dialog->size();
    const QString nines(32767, QLatin1Char('9'));
    // setText puts the long value in as one change instead of one key event per digit.
    dialog->field(0)->setText(nines);
    dialog->field(1)->setText(QStringLiteral("45"));
    QTest::keyClick(dialog->field(1), Qt::Key_Return);
    settle();
    ASSERT_TRUE(dialog->errorLabel()->isVisible());
    const QString text = dialog->errorLabel()->text();
    EXPECT_TRUE(text.startsWith(QStringLiteral("x₁: значение «") + QString(40, QLatin1Char('9')) +
                                QStringLiteral("…»")))
        << text.toStdString();
    // The quoted beginning takes 14 + 40 + 2 = 56 characters, which leaves at most 63 for the rest
    // of the message.
    EXPECT_LT(text.size(), 120);
    EXPECT_EQ(dialog->size().width(), before.width());
    // The message may add up to 60 pixels of height, but no width.
    EXPECT_LE(dialog->size().height(), before.height() + 60);
    for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
        SCOPED_TRACE(button->text().toStdString());
        // The button's corner is mapped into the dialog's coordinates, because its own position is
        // relative to its direct parent.
        EXPECT_TRUE(
            dialog->rect().contains(QRect(button->mapTo(dialog, QPoint(0, 0)), button->size())));
    }
}

TEST_F(ValuesWindowTest, FollowsTheCommandOnShowAndKeepsTypedValues) {
    command("2", "X1+X2", Command::Sin);
    ValuesDialog* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->fieldCount(), 2);
    QTest::keyClicks(dialog->field(0), "60");
    // Another command of as many arguments keeps what was typed.
    command("2", "X1-X2", Command::Cos);
    // Pointer equality shows that the open dialog is reused, not replaced by a new one.
    ASSERT_EQ(openDialog(), dialog);
    EXPECT_EQ(dialog->fieldCount(), 2);
    EXPECT_EQ(dialog->field(0)->text(), "60");
    // Four arguments: four fields, named as the working names them.
    command("4", "X1+X2-X3+X4", Command::Tg);
    ASSERT_EQ(openDialog(), dialog);
    ASSERT_EQ(dialog->fieldCount(), 4);
    EXPECT_EQ(dialog->field(3)->accessibleName(), "x₄");
    // 90 + 45 − 60 + 45 = 120, following the signs of the relation.
    enterValues(*dialog, {"90", "45", "60", "45"});
    ASSERT_NE(form.valuesWindow(), nullptr);
    EXPECT_EQ(form.valuesWindow()->valueLabel()->text(), "tg 120° = −√3");
}

TEST_F(ValuesWindowTest, CopiesTheWorkingAndClosesByEscape) {
    command("2", "X1+X2", Command::Sin);
    ValuesDialog* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    enterValues(*dialog, {"45", "30"});
    ValuesWindow* window = form.valuesWindow();
    ASSERT_NE(window, nullptr);
    // The working is read through the window, so the pointer is used only until Escape closes it.
    const telm::ValueWorking* working = window->working();
    ASSERT_NE(working, nullptr);
    struct Case {
        const char* entry;
        telm::ValueNotation notation;
    };
    for (const Case& c : {Case{"Копировать как текст", telm::ValueNotation::Unicode},
                          Case{"Копировать как LaTeX", telm::ValueNotation::Latex}}) {
        SCOPED_TRACE(c.entry);
        // Emptied before each entry, so that an action which copies nothing cannot pass on text
        // left by the one before.
        QGuiApplication::clipboard()->clear();
        QMenu* menu = window->buildMenu(window);
        QAction* action = nullptr;
        for (QAction* a : menu->actions()) {
            if (a->text() == QString::fromUtf8(c.entry)) action = a;
        }
        ASSERT_NE(action, nullptr);
        action->trigger();
        EXPECT_EQ(QGuiApplication::clipboard()->text(),
                  toQString(telm::workingText(*working, c.notation)));
        delete menu;
    }
    window->activateWindow();
    QTest::keyClick(window, Qt::Key_Escape);
    settle();
    // A deletion requested with deleteLater waits for its DeferredDelete event. Sending that kind
    // explicitly carries out what is pending before the null check; window must not be used
    // afterwards.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(form.valuesWindow(), nullptr);

    // "Закрыть" closes the dialog.
    QPushButton* close = nullptr;
    // The dialog is used after the values window has gone, so its lifetime must not depend on that
    // window.
    for (QPushButton* b : dialog->findChildren<QPushButton*>()) {
        if (b->text() == "Закрыть") close = b;
    }
    ASSERT_NE(close, nullptr);
    QTest::mouseClick(close, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(form.valuesDialog(), nullptr);
}

}  // namespace
