// The check window "Проверка ответа" as a learner meets it: opened from the
// formula's menu or by Ctrl+T with the main window's task, one window raised
// rather than a second, a working typed line by line and checked by the
// button or Ctrl+Enter, each line's verdict with its differences and
// accessible description, the hint, the solution, a new task, the keyboard,
// and the main window left as it was.

#include "window/answer_window.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <string>

#include "engine/derivation.h"
#include "engine/pipeline.h"
#include "window/derivation_window.h"
#include "window_driver.h"

namespace {

using telm::gui::Command;
const QString kCaption = QStringLiteral("Проверка ответа");
const QString kEntry = QStringLiteral("Проверить свой ответ…");

// The open windows with the caption, once closed ones are gone.
int windowsCaptioned(const QString& caption) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    int count = 0;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        count += widget->isVisible() && widget->windowTitle() == caption ? 1 : 0;
    }
    return count;
}

class AnswerWindowTest : public ::testing::Test {
  protected:
    void SetUp() override { telm::gui::showAndActivate(form); }

    void TearDown() override {
        if (AnswerWindow* w = form.answerWindow()) w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void command(const char* count, const char* relation, Command which) {
        telm::gui::runWith(form, count, relation, which);
    }

    void openFromMenu() {
        QMenu* menu = telm::gui::openFormulaMenu(form);
        ASSERT_NE(menu, nullptr);
        QAction* found = nullptr;
        for (QAction* action : menu->actions()) {
            if (action->text() == kEntry) found = action;
        }
        ASSERT_NE(found, nullptr);
        EXPECT_TRUE(found->isEnabled());
        found->trigger();
        menu->close();
    }

    void pressCtrlT(QWidget* target) {
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        QTest::keyClick(target, Qt::Key_T, Qt::ControlModifier);
    }

    // Opens the window by Ctrl+T and waits until it takes the keys.
    AnswerWindow& open() {
        pressCtrlT(&form);
        AnswerWindow* w = form.answerWindow();
        EXPECT_NE(w, nullptr);
        // The offscreen platform activates a window only once it is exposed.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        EXPECT_EQ(QApplication::activeWindow(), w);
        return *w;
    }

    // Types the working into the answer field key by key, a line a line.
    static void type(AnswerWindow& w, const std::string& working) {
        QPlainTextEdit* field = w.answerField();
        field->setFocus(Qt::OtherFocusReason);
        for (const QString& line : QString::fromStdString(working).split(QLatin1Char('\n'))) {
            if (field->toPlainText().size() > 0) QTest::keyClick(field, Qt::Key_Return);
            QTest::keyClicks(field, line);
        }
    }

    static QStringList names(const AnswerWindow& w) {
        QStringList out;
        for (QLabel* label : w.verdictLabels()) out << label->accessibleName();
        return out;
    }

    TForm1 form;
};

TEST_F(AnswerWindowTest, OpensWithTheMainWindowsTaskFromTheMenuAndByCtrlT) {
    const struct {
        const char* name;
        const char* count;
        const char* relation;
        Command shown;
        bool byMenu;
        bool fromField;
        const char* task;
        const char* function;
    } cases[] = {
        {"sin of three from the menu", "3", "X1+X2-X3", Command::Sin, true, false,
         "Разложите sin(x₁ + x₂ − x₃)", "sin"},
        {"tg of two by Ctrl+T", "2", "X1+X2", Command::Tg, false, false, "Разложите tg(x₁ + x₂)",
         "tg"},
        {"ctg of four by Ctrl+T in the relation field", "4", "X1-X2+X3-X4", Command::Ctg, false,
         true, "Разложите ctg(x₁ − x₂ + x₃ − x₄)", "ctg"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        command(c.count, c.relation, c.shown);
        const telm::gui::WindowSnapshot before = telm::gui::snapshot(form);
        if (c.byMenu) {
            openFromMenu();
        } else {
            pressCtrlT(c.fromField ? static_cast<QWidget*>(form.Edit2->lineEdit())
                                   : static_cast<QWidget*>(&form));
        }
        AnswerWindow* w = form.answerWindow();
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(w->windowTitle(), kCaption);
        EXPECT_EQ(w->countField()->text(), c.count);
        EXPECT_EQ(w->relationField()->text(), c.relation);
        EXPECT_TRUE(w->functionButton(*telm::parseFunction(c.function))->isChecked());
        EXPECT_EQ(w->taskLabel()->accessibleDescription(), QString::fromUtf8(c.task));
        // The task is set with subscripts, as the window sets its formula.
        EXPECT_TRUE(w->taskLabel()->text().contains(QStringLiteral("x<sub>2</sub>")));
        EXPECT_TRUE(w->answerField()->toPlainText().isEmpty());
        // A second Ctrl+T raises the same window.
        pressCtrlT(&form);
        EXPECT_EQ(form.answerWindow(), w);
        EXPECT_EQ(windowsCaptioned(kCaption), 1);
        // The main window's fields, stores and picture are untouched.
        const telm::gui::WindowSnapshot after = telm::gui::snapshot(form);
        EXPECT_EQ(after.countText, before.countText);
        EXPECT_EQ(after.relation, before.relation);
        EXPECT_EQ(after.resultStore, before.resultStore);
        EXPECT_EQ(after.numeratorStore, before.numeratorStore);
        EXPECT_EQ(after.button3Tag, before.button3Tag);
        EXPECT_EQ(after.picture, before.picture);
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(form.answerWindow(), nullptr);
    }
}

TEST_F(AnswerWindowTest, ChecksATypedWorkingLineByLineByCtrlEnterAndTheButton) {
    command("3", "X1+X2-X3", Command::Sin);
    AnswerWindow& w = open();
    type(w,
         "sin(x1+x2)cos x3 - cos(x1+x2)sin x3\n"
         "(sin x1 cos x2 + cos x1 sin x2) cos x3 - (cos x1 cos x2 + sin x1 sin x2) sin x3\n"
         "sin x1 cos x2 cos x3 + cos x1 sin x2 cos x3 - (cos x1 cos x2 sin x3\n"
         "sin x1 cos x2 cos x3 + cos x1 sin x2 cos x3 - cos x1 cos x2 sin x3 + sin x1 sin x2 sin "
         "x3");
    QTest::keyClick(w.answerField(), Qt::Key_Return, Qt::ControlModifier);
    // Ctrl+Enter checks; it does not add a line to the working.
    EXPECT_EQ(w.answerField()->toPlainText().count(QLatin1Char('\n')), 3);
    EXPECT_EQ(names(w),
              (QStringList{"строка 1: верно, но не до конца раскрыто", "строка 2: неверно",
                           "строка 3: не прочитана", "строка 4: верно"}));
    const std::vector<QLabel*>& labels = w.verdictLabels();
    EXPECT_EQ(labels[1]->accessibleDescription(),
              "строка 2: неверно: неверный знак у слагаемого sin x₁ sin x₂ sin x₃ (первая ошибка)");
    EXPECT_EQ(labels[2]->accessibleDescription(),
              "строка 3: не прочитана: символ 68: ожидалась скобка");
    // The difference is set with subscripts, the first wrong line marked.
    EXPECT_TRUE(labels[1]->text().contains(
        QStringLiteral("sin x<sub>1</sub> sin x<sub>2</sub> sin x<sub>3</sub>")));
    EXPECT_TRUE(labels[1]->text().contains(QStringLiteral("первая ошибка")));
    EXPECT_FALSE(labels[3]->text().contains(QStringLiteral("первая ошибка")));
    EXPECT_FALSE(w.hintLabel()->isVisible());
    // Tab goes on from the last button to each verdict in turn.
    w.newTaskButton()->setFocus(Qt::TabFocusReason);
    for (QLabel* label : labels) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), label)
            << QApplication::focusWidget()->metaObject()->className() << " "
            << QApplication::focusWidget()->accessibleName().toStdString();
    }

    // Mended, and checked by the button: every line is right.
    w.answerField()->setPlainText(
        "sin x1 cos x2 cos x3 + cos x1 sin x2 cos x3 - cos x1 cos x2 sin x3 + sin x1 sin x2 sin "
        "x3");
    QTest::mouseClick(w.checkButton(), Qt::LeftButton);
    EXPECT_EQ(names(w), (QStringList{"строка 1: верно"}));

    // An empty working says so instead of judging nothing.
    w.answerField()->clear();
    QTest::keyClick(w.answerField(), Qt::Key_Enter, Qt::ControlModifier);
    EXPECT_TRUE(w.verdictLabels().empty());
    EXPECT_TRUE(w.messageLabel()->isVisible());
    EXPECT_EQ(w.messageLabel()->text(), "ответ пуст: напишите решение, по выражению в строке");
}

TEST_F(AnswerWindowTest, TheHintNamesTheStepTheFirstWrongLineNeeded) {
    AnswerWindow& w = open();
    w.setTask({telm::Function::Cos, "2", "X1-X2"});
    type(w, "cos x1 cos x2 - sin x1 sin x2");
    QTest::mouseClick(w.hintButton(), Qt::LeftButton);
    EXPECT_EQ(names(w), (QStringList{"строка 1: неверно"}));
    ASSERT_TRUE(w.hintLabel()->isVisible());
    const QString hint = w.hintLabel()->accessibleDescription();
    EXPECT_TRUE(hint.startsWith(QStringLiteral("подсказка к строке 1:\n"))) << hint.toStdString();
    EXPECT_TRUE(hint.contains(QStringLiteral("cos(A − B) = cos A cos B + sin A sin B")))
        << hint.toStdString();
    // cos(x1 - x2) has no minus before a bracket, so no rule for one.
    EXPECT_FALSE(hint.contains(QStringLiteral("минус перед скобкой"))) << hint.toStdString();
    EXPECT_FALSE(hint.contains(QStringLiteral("следующий шаг"))) << hint.toStdString();
    // Each further press for the same working shows one level more, up to three.
    QTest::mouseClick(w.hintButton(), Qt::LeftButton);
    const QString second = w.hintLabel()->accessibleDescription();
    EXPECT_TRUE(second.startsWith(hint + "\nследующий шаг: cos x₁ cos x₂ + sin x₁ sin x₂"))
        << second.toStdString();
    QTest::mouseClick(w.hintButton(), Qt::LeftButton);
    const QString third = w.hintLabel()->accessibleDescription();
    EXPECT_TRUE(
        third.contains(QStringLiteral("вывод:\ncos(x₁ − x₂)\n= cos x₁ cos x₂ + sin x₁ sin x₂")))
        << third.toStdString();
    QTest::mouseClick(w.hintButton(), Qt::LeftButton);
    EXPECT_EQ(w.hintLabel()->accessibleDescription(), third);

    w.answerField()->setPlainText("cos x1 cos x2 + sin x1 sin x2");
    QTest::mouseClick(w.hintButton(), Qt::LeftButton);
    EXPECT_EQ(w.hintLabel()->accessibleDescription(), "все строки верны: подсказка не нужна");
}

TEST_F(AnswerWindowTest, ShowsTheSolutionOnlyWhenAsked) {
    AnswerWindow& w = open();
    w.setTask({telm::Function::Tg, "3", "X1-X2+X3"});
    EXPECT_EQ(w.solutionWindow(), nullptr);
    EXPECT_EQ(windowsCaptioned(QStringLiteral("Вывод формулы")), 0);
    QTest::mouseClick(w.solutionButton(), Qt::LeftButton);
    DerivationWindow* solution = w.solutionWindow();
    ASSERT_NE(solution, nullptr);
    EXPECT_TRUE(solution->isVisible());
    const telm::Derivation* shown = solution->view().derivation();
    ASSERT_NE(shown, nullptr);
    const telm::ShownFormula result = *telm::runCommand(telm::Function::Tg, "3", "X1-X2+X3");
    EXPECT_EQ(shown->steps.back().expression.first, result.first);
    EXPECT_EQ(shown->steps.back().expression.second, result.second);
    solution->close();

    // A task the relation check rejects has no solution to show.
    w.relationField()->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(w.relationField(), Qt::Key_Backspace);
    EXPECT_EQ(w.relationField()->text(), "X1-X2+X");
    EXPECT_FALSE(w.solutionButton()->isEnabled());
    EXPECT_EQ(w.taskLabel()->accessibleDescription(),
              " неверная связь между аргументами или аргументы. ");
    QTest::mouseClick(w.checkButton(), Qt::LeftButton);
    EXPECT_EQ(w.messageLabel()->text(), "неверная связь между аргументами или аргументы.");
}

TEST_F(AnswerWindowTest, ANewTaskIsRandomAndEmptiesTheWorking) {
    AnswerWindow& w = open();
    type(w, "sin x1");
    QTest::mouseClick(w.checkButton(), Qt::LeftButton);
    ASSERT_FALSE(w.verdictLabels().empty());
    std::uint64_t next = 0;
    w.Random = [&next] { return next++; };
    for (std::uint64_t r = 0; r < 12; ++r) {
        SCOPED_TRACE(r);
        QTest::mouseClick(w.newTaskButton(), Qt::LeftButton);
        const telm::answer::PracticeTask expected = telm::answer::newPracticeTask(r);
        const telm::answer::PracticeTask task = w.task();
        EXPECT_EQ(task.function, expected.function);
        EXPECT_EQ(task.countText, expected.countText);
        EXPECT_EQ(task.relation, expected.relation);
        EXPECT_TRUE(w.answerField()->toPlainText().isEmpty());
        EXPECT_TRUE(w.verdictLabels().empty());
        EXPECT_TRUE(w.answerField()->hasFocus());
    }
}

TEST_F(AnswerWindowTest, ItsOwnFieldsSetTheTaskAndTabWalksTheControls) {
    AnswerWindow& w = open();
    // The function's buttons choose, the count offers its default relation.
    QTest::mouseClick(w.functionButton(telm::Function::Cos), Qt::LeftButton);
    w.countField()->setFocus(Qt::OtherFocusReason);
    w.countField()->selectAll();
    QTest::keyClicks(w.countField(), "3");
    EXPECT_EQ(w.relationField()->text(), "X1+X2+X3");
    EXPECT_EQ(w.taskLabel()->accessibleDescription(), "Разложите cos(x₁ + x₂ + x₃)");
    // The main window's fields did not follow.
    EXPECT_EQ(form.Edit1->Text(), "1");
    EXPECT_EQ(form.Edit2->Text(), "X1");

    // The four function buttons are one stop of the tab cycle, as a group
    // of choices is: Tab from the chosen one visits each other control once,
    // in order, and comes back to it.
    w.functionButton(telm::Function::Cos)->setFocus(Qt::TabFocusReason);
    const QWidget* expected[] = {w.countField(),    w.relationField(),
                                 w.answerField(),   w.checkButton(),
                                 w.hintButton(),    w.solutionButton(),
                                 w.newTaskButton(), w.functionButton(telm::Function::Cos)};
    for (const QWidget* next : expected) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), next)
            << next->accessibleName().toStdString() << " got "
            << QApplication::focusWidget()->metaObject()->className() << " "
            << QApplication::focusWidget()->accessibleName().toStdString();
    }
    // Within the group the arrow keys move and Space chooses.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    EXPECT_EQ(QApplication::focusWidget(), w.functionButton(telm::Function::Tg));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_TRUE(w.functionButton(telm::Function::Tg)->isChecked());
    EXPECT_EQ(w.taskLabel()->accessibleDescription(), "Разложите tg(x₁ + x₂ + x₃)");
    for (QWidget* control :
         {static_cast<QWidget*>(w.answerField()), static_cast<QWidget*>(w.countField()),
          static_cast<QWidget*>(w.relationField()), static_cast<QWidget*>(w.checkButton())}) {
        EXPECT_FALSE(control->accessibleName().isEmpty());
    }
    // Escape closes the window.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(form.answerWindow(), nullptr);
}

}  // namespace
