// The derivation window as a user meets it: opened from the formula's menu or
// by Ctrl+D, one window raised rather than a second one, the steps drawn
// with their reasons, scrolled by keys, broken anew when resized, copied as
// text or LaTeX, closed by Escape, and the main window left as it was.

#include "window/derivation_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QKeySequence>
#include <QMenu>
#include <QScrollBar>
#include <QTest>
#include <string>

#include "display/derivation_layout.h"
#include "display/line_breaker.h"
#include "engine/derivation.h"
#include "formats/derivation_formats.h"
#include "window_driver.h"

namespace {

using telm::gui::Command;
using telm::gui::functionOf;
const QString kCaption = QStringLiteral("Вывод формулы");
const QString kEntry = QStringLiteral("Показать вывод");

// The open windows captioned "Вывод формулы", once closed ones are gone.
int derivationWindows() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    int count = 0;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        count += widget->windowTitle() == kCaption ? 1 : 0;
    }
    return count;
}

// Rows of the image, from top up to bottom, with a pixel darker than the
// limit in every channel.
bool inkIn(const QImage& image, int top, int bottom, int limit) {
    for (int y = std::max(0, top); y < std::min(bottom, image.height()); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (qRed(p) < limit && qGreen(p) < limit && qBlue(p) < limit) return true;
        }
    }
    return false;
}

// What the derivation views paint, watched from outside them: before a
// view's first paint is handled, the filter hooks the view's listener, which
// then counts every paint and keeps the steps the last one drew.
class PaintWatch : public QObject {
  public:
    PaintWatch() { QCoreApplication::instance()->installEventFilter(this); }
    ~PaintWatch() override { QCoreApplication::instance()->removeEventFilter(this); }
    PaintWatch(const PaintWatch&) = delete;
    PaintWatch& operator=(const PaintWatch&) = delete;

    int paints = 0;
    std::size_t steps = 0;  // how many the last paint drew

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint) return false;
        auto* view = dynamic_cast<DerivationView*>(watched->parent());
        if (view && watched == view->viewport() && !view->OnPainted) {
            view->OnPainted = [this](std::size_t first, std::size_t last) {
                ++paints;
                steps = last - first;
            };
        }
        return false;
    }
};

class DerivationWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        telm::gui::showAndActivate(form);
        QGuiApplication::clipboard()->clear();
    }

    void command(const char* count, const char* relation, Command which) {
        telm::gui::runWith(form, count, relation, which);
    }

    QMenu* openFormulaMenu() { return telm::gui::openFormulaMenu(form); }

    static QAction* entry(QMenu* menu, const QString& caption) {
        for (QAction* action : menu->actions()) {
            if (action->text() == caption) return action;
        }
        return nullptr;
    }

    void openFromMenu() {
        QMenu* menu = openFormulaMenu();
        ASSERT_NE(menu, nullptr);
        QAction* action = entry(menu, kEntry);
        ASSERT_NE(action, nullptr);
        action->trigger();
        menu->close();
    }

    // Ctrl+D in the main window, made active again as a user's click would.
    void pressCtrlD() {
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        QTest::keyClick(&form, Qt::Key_D, Qt::ControlModifier);
    }

    DerivationWindow* window() { return form.derivationWindow(); }

    // Lets the window be shown and painted.
    static void settle() {
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    }

    PaintWatch watch;  // outlives the form and its windows
    TForm1 form;
};

// Opening ---------------------------------------------------------------------

enum class Opening { Menu, CtrlD, CtrlDInField };

struct OpenCase {
    const char* name;
    const char* count;
    const char* relation;
    Command command;
    Opening opening;
};

constexpr OpenCase kOpenCases[] = {
    {"sin of three from the menu", "3", "X1+X2-X3", Command::Sin, Opening::Menu},
    {"tg of two by Ctrl+D", "2", "X1+X2", Command::Tg, Opening::CtrlD},
    {"cos of four by Ctrl+D in a field", "4", "X1-X2+X3-X4", Command::Cos, Opening::CtrlDInField},
    {"ctg of three from the menu", "3", "X1-X2-X3", Command::Ctg, Opening::Menu},
    {"tg of one argument by Ctrl+D", "1", "X1", Command::Tg, Opening::CtrlD},
};

TEST_F(DerivationWindowTest, OpensOnTheDerivationOfWhatIsOnShow) {
    for (const OpenCase& c : kOpenCases) {
        SCOPED_TRACE(c.name);
        command(c.count, c.relation, c.command);
        switch (c.opening) {
            case Opening::Menu:
                openFromMenu();
                break;
            case Opening::CtrlD:
                pressCtrlD();
                break;
            case Opening::CtrlDInField:
                form.activateWindow();
                ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
                form.Edit2->lineEdit()->setFocus(Qt::OtherFocusReason);
                QTest::keyClick(form.Edit2->lineEdit(), Qt::Key_D, Qt::ControlModifier);
                break;
        }
        settle();
        ASSERT_NE(window(), nullptr);
        EXPECT_TRUE(window()->isVisible());
        EXPECT_TRUE(window()->isWindow());
        EXPECT_EQ(window()->windowTitle(), kCaption);

        const auto expected = telm::deriveCommand(functionOf(c.command), c.count, c.relation);
        ASSERT_TRUE(expected.has_value());
        DerivationView& view = window()->view();
        ASSERT_NE(view.derivation(), nullptr);
        EXPECT_EQ(telm::derivationText(*view.derivation()), telm::derivationText(*expected));
        const telm::DerivationLayout& layout = view.layout();
        // The one-argument quotient is not restated as itself: its step
        // leaves only its condition, under the statement.
        std::size_t restated = 0;
        for (const telm::DerivationStep& step : expected->steps) {
            if (step.kind == telm::StepKind::ResultNotation) ++restated;
        }
        ASSERT_EQ(layout.stepCount(), expected->steps.size() - restated);
        if (restated > 0) {
            EXPECT_EQ(layout.text(0).notes.size(), 1u);
        }
        const telm::DerivationStepLayout& first = layout.step(0);
        ASSERT_EQ(first.lines.size(), 1u);
        EXPECT_EQ(layout.lineText(0, first.lines[0]), expected->steps[0].expression.first);
        EXPECT_FALSE(first.equals);
        for (std::size_t i = 1; i < layout.stepCount(); ++i) EXPECT_TRUE(layout.step(i).equals);
        EXPECT_EQ(view.accessibleDescription().toStdString(), telm::derivationUnicode(*expected));
        EXPECT_GT(watch.paints, 0);
        window()->close();
        EXPECT_EQ(derivationWindows(), 0);
    }
}

// Every step in view is drawn: black formula rows where its lines stand, grey
// words (never black) where its reason stands, and white between steps.
TEST_F(DerivationWindowTest, DrawsEachStepAndItsReason) {
    command("3", "X1+X2-X3", Command::Sin);
    pressCtrlD();
    settle();
    ASSERT_NE(window(), nullptr);
    DerivationView& view = window()->view();
    const QImage seen = view.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const telm::DerivationLayout& layout = view.layout();
    ASSERT_LT(layout.step(layout.stepCount() - 1).bottom, seen.height()) << "all steps in view";
    EXPECT_EQ(watch.steps, layout.stepCount());
    for (std::size_t i = 0; i < layout.stepCount(); ++i) {
        SCOPED_TRACE(i);
        const telm::DerivationStepLayout& step = layout.step(i);
        for (const telm::DerivationLine& line : step.lines) {
            EXPECT_TRUE(inkIn(seen, line.y, line.y + telm::kDerivationLineHeight, 40));
        }
        const int reasonEnd = step.reasonY + step.reasonHeight;
        if (i == 0) {
            EXPECT_EQ(step.reasonHeight, 0);
        } else {
            EXPECT_GT(step.reasonHeight, 0);
            EXPECT_TRUE(inkIn(seen, step.reasonY, reasonEnd, 0xC0));
            EXPECT_FALSE(inkIn(seen, step.reasonY, reasonEnd, 0x50));
        }
        EXPECT_FALSE(inkIn(seen, std::max(reasonEnd, step.reasonY + 1), step.bottom, 0xF0));
    }
}

// One window ------------------------------------------------------------------

TEST_F(DerivationWindowTest, AskingAgainRaisesTheOneWindowOnTheNewFormula) {
    command("3", "X1+X2-X3", Command::Sin);
    openFromMenu();
    settle();
    DerivationWindow* opened = window();
    ASSERT_NE(opened, nullptr);
    pressCtrlD();
    settle();
    EXPECT_EQ(window(), opened);
    EXPECT_EQ(derivationWindows(), 1);

    command("2", "X1-X2", Command::Ctg);
    pressCtrlD();
    settle();
    EXPECT_EQ(window(), opened);
    EXPECT_EQ(derivationWindows(), 1);
    const auto expected = telm::deriveCommand(telm::Function::Ctg, "2", "X1-X2");
    ASSERT_NE(window()->view().derivation(), nullptr);
    EXPECT_EQ(telm::derivationText(*window()->view().derivation()),
              telm::derivationText(*expected));
}

// A new derivation is read from its start: the view's scroll positions go
// back to the top and the left, wherever the last one was left.
TEST_F(DerivationWindowTest, ANewDerivationStartsAtTheTop) {
    command("9", "X1+X2+X3+X4+X5+X6+X7+X8+X9", Command::Sin);
    pressCtrlD();
    settle();
    ASSERT_NE(window(), nullptr);
    DerivationView& view = window()->view();
    view.resize(300, 200);
    settle();
    ASSERT_GT(view.verticalScrollBar()->maximum(), 0);
    view.verticalScrollBar()->setValue(view.verticalScrollBar()->maximum());
    view.horizontalScrollBar()->setValue(view.horizontalScrollBar()->maximum());
    ASSERT_GT(view.verticalScrollBar()->value(), 0);

    command("9", "X1-X2+X3-X4+X5-X6+X7-X8+X9", Command::Tg);
    openFromMenu();
    settle();
    EXPECT_EQ(window()->view().verticalScrollBar()->value(), 0);
    EXPECT_EQ(window()->view().horizontalScrollBar()->value(), 0);
    const auto inView = view.layout().stepsIn(0, view.viewport()->height());
    EXPECT_EQ(inView.first, 0u);
}

// The window explains only the formula on show: its last step is that
// formula, text and layout, or it shows nothing. A count edited to "1"
// after a tangent's command shows the numerator alone, which the command's
// derivation, ending on the whole fraction, does not explain.
TEST_F(DerivationWindowTest, ItsLastStepIsTheFormulaOnShow) {
    struct Case {
        const char* name;
        const char* count;
        const char* relation;
        Command command;
        const char* laterCount;  // typed into the count field afterwards, or null
        bool explained;
    };
    const Case cases[] = {
        {"tg of two", "2", "X1+X2", Command::Tg, nullptr, true},
        {"ctg of one, count 01", "01", "X1", Command::Ctg, nullptr, true},
        {"sin of three", "3", "X1-X2+X3", Command::Sin, nullptr, true},
        {"tg of two, count then 1", "2", "X1+X2", Command::Tg, "1", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        command(c.count, c.relation, c.command);
        if (c.laterCount) form.Edit1->SetText(c.laterCount);
        pressCtrlD();
        settle();
        ASSERT_NE(window(), nullptr);
        const auto shown = form.shownFormula();
        ASSERT_TRUE(shown.has_value());
        const telm::Derivation* derivation = window()->view().derivation();
        EXPECT_EQ(derivation != nullptr, c.explained);
        if (derivation) {
            ASSERT_FALSE(derivation->steps.empty());
            const telm::StepExpression& last = derivation->steps.back().expression;
            EXPECT_EQ(last.first, shown->first);
            EXPECT_EQ(last.layout, shown->layout);
            if (shown->denominatorShown()) {
                EXPECT_EQ(last.second, shown->second);
            }
        }
        window()->close();
    }
}

TEST_F(DerivationWindowTest, EscapeClosesIt) {
    command("2", "X1+X2", Command::Sin);
    pressCtrlD();
    settle();
    ASSERT_NE(window(), nullptr);
    QTest::keyClick(&window()->view(), Qt::Key_Escape);
    EXPECT_EQ(derivationWindows(), 0);
    EXPECT_EQ(window(), nullptr);
    // And it opens again afterwards.
    pressCtrlD();
    settle();
    EXPECT_EQ(derivationWindows(), 1);
}

// Nothing shown -----------------------------------------------------------------

TEST_F(DerivationWindowTest, NothingToShowBeforeAnyCommand) {
    QMenu* menu = openFormulaMenu();
    ASSERT_NE(menu, nullptr);
    // The entry follows a separator; "О программе…" ends the menu after it.
    const QList<QAction*> actions = menu->actions();
    const qsizetype at = actions.indexOf(entry(menu, kEntry));
    ASSERT_GE(at, 1);
    EXPECT_TRUE(actions[at - 1]->isSeparator());
    EXPECT_FALSE(actions[at]->isEnabled());
    menu->close();
    pressCtrlD();
    settle();
    EXPECT_EQ(window(), nullptr);
    EXPECT_EQ(derivationWindows(), 0);

    // A rejected relation shows nothing either.
    command("2", "X1+X2+X3", Command::Tg);
    pressCtrlD();
    EXPECT_EQ(derivationWindows(), 0);

    command("2", "X1+X2", Command::Tg);
    menu = openFormulaMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(entry(menu, kEntry)->isEnabled());
    menu->close();
}

// The command as it ran ---------------------------------------------------------

// Edits of the fields after the command do not change what is explained, and
// opening the window changes nothing in the main window.
TEST_F(DerivationWindowTest, ExplainsTheCommandAsItRanAndLeavesTheMainWindowAlone) {
    struct Case {
        const char* name;
        Command command;
        const char* count;
        const char* relation;
        const char* laterRelation;
    };
    const Case cases[] = {
        {"sin, relation edited", Command::Sin, "3", "X1+X2-X3", "X1-X2-X3"},
        {"tg, relation edited", Command::Tg, "2", "X1-X2", "X1+X2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        command(c.count, c.relation, c.command);
        form.Edit2->SetText(c.laterRelation);
        const telm::gui::WindowSnapshot before = telm::gui::snapshot(form);
        pressCtrlD();
        settle();
        ASSERT_NE(window(), nullptr);
        ASSERT_NE(window()->view().derivation(), nullptr);
        const auto expected = telm::deriveCommand(functionOf(c.command), c.count, c.relation);
        EXPECT_EQ(telm::derivationText(*window()->view().derivation()),
                  telm::derivationText(*expected));
        const telm::gui::WindowSnapshot after = telm::gui::snapshot(form);
        EXPECT_EQ(after.countText, before.countText);
        EXPECT_EQ(after.relation, before.relation);
        EXPECT_EQ(after.resultStore, before.resultStore);
        EXPECT_EQ(after.numeratorStore, before.numeratorStore);
        EXPECT_EQ(after.scrollMax, before.scrollMax);
        EXPECT_EQ(after.scrollPosition, before.scrollPosition);
        EXPECT_EQ(after.button1Tag, before.button1Tag);
        EXPECT_EQ(after.button3Tag, before.button3Tag);
        EXPECT_TRUE(telm::gui::samePicture(after.picture, before.picture));
        window()->close();
    }
}

// Copying -------------------------------------------------------------------------

TEST_F(DerivationWindowTest, CopiesTheWholeDerivation) {
    struct Case {
        const char* entry;
        std::string (*format)(const telm::Derivation&);
    };
    const Case cases[] = {
        {"Копировать как текст", telm::derivationText},
        {"Копировать как LaTeX", telm::derivationLatex},
    };
    command("3", "X1+X2-X3", Command::Tg);
    pressCtrlD();
    settle();
    ASSERT_NE(window(), nullptr);
    const auto expected = telm::deriveCommand(telm::Function::Tg, "3", "X1+X2-X3");
    QWidget* viewport = window()->view().viewport();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        QGuiApplication::clipboard()->clear();
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(40, 40),
                                viewport->mapToGlobal(QPoint(40, 40)));
        QApplication::sendEvent(viewport, &event);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        ASSERT_EQ(menu->actions().size(), 5);
        QAction* action = entry(menu, QString::fromUtf8(c.entry));
        ASSERT_NE(action, nullptr);
        EXPECT_TRUE(action->isEnabled());
        action->trigger();
        menu->close();
        EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), c.format(*expected));
    }
}

// Scrolling and resizing ------------------------------------------------------

TEST_F(DerivationWindowTest, KeysScrollTheStepsAndOnlyThoseInViewArePainted) {
    command("9", "X1+X2+X3+X4+X5+X6+X7+X8+X9", Command::Sin);
    pressCtrlD();
    settle();
    ASSERT_NE(window(), nullptr);
    DerivationView& view = window()->view();
    QScrollBar* bar = view.verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    EXPECT_LT(watch.steps, view.layout().stepCount());
    EXPECT_GT(watch.steps, 0u);

    struct Case {
        Qt::Key key;
        int from;
        int expected;
    };
    const int page = bar->pageStep();
    const int line = telm::kDerivationLinePitch;
    const Case cases[] = {
        {Qt::Key_End, 0, bar->maximum()},
        {Qt::Key_Home, bar->maximum(), 0},
        {Qt::Key_Down, 0, line},
        {Qt::Key_Up, 3 * line, 2 * line},
        {Qt::Key_PageDown, 0, page},
        {Qt::Key_PageUp, 2 * page, page},
        {Qt::Key_Up, 0, 0},
    };
    for (const Case& c : cases) {
        // QTest::toString hands back memory it never frees; the key sequence does not.
        SCOPED_TRACE(QKeySequence(c.key).toString().toStdString());
        bar->setValue(c.from);
        settle();
        const int paints = watch.paints;
        QTest::keyClick(&view, c.key);
        settle();
        EXPECT_EQ(bar->value(), c.expected);
        if (c.expected != c.from) {
            EXPECT_GT(watch.paints, paints);
        }
    }
    // The steps at the end are the ones painted there.
    bar->setValue(bar->maximum());
    view.viewport()->repaint();
    const auto inView =
        view.layout().stepsIn(bar->value(), bar->value() + view.viewport()->height());
    EXPECT_EQ(inView.last, view.layout().stepCount());
    EXPECT_EQ(watch.steps, inView.last - inView.first);
}

TEST_F(DerivationWindowTest, ResizingBreaksTheLinesAnew) {
    command("4", "X1+X2-X3+X4", Command::Sin);
    pressCtrlD();
    settle();
    ASSERT_NE(window(), nullptr);
    DerivationView& view = window()->view();
    struct Case {
        int width;
    };
    const Case cases[] = {{780}, {400}};
    std::size_t previousLines = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        window()->resize(c.width, 400);
        settle();
        const telm::DerivationLayout& layout = view.layout();
        EXPECT_EQ(layout.width(), view.viewport()->width());
        const std::size_t lastLines = layout.step(layout.stepCount() - 1).lines.size();
        EXPECT_GT(lastLines, previousLines) << "at a view width of " << layout.width();
        previousLines = lastLines;
        // The last step is a sum of terms and fits the width on every line.
        for (const telm::DerivationLine& line : layout.step(layout.stepCount() - 1).lines) {
            EXPECT_LE(line.x + line.finalX + telm::kLastCharacterRoom, layout.width());
        }
        // The unbroken groups reach beyond it, and the view scrolls sideways.
        EXPECT_EQ(view.horizontalScrollBar()->maximum(),
                  std::max(0, layout.contentWidth() - view.viewport()->width()));
    }
}

}  // namespace
