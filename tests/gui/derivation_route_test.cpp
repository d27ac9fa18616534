// The derivation window's route switch for tg and ctg: shown for those two
// only, captioned for each, switching the steps to the tangent (cotangent)
// formula and back, ending at the formula on show either way, and kept as
// chosen while the window is open, even for the next command.

#include <gtest/gtest.h>

#include <QApplication>
#include <QRadioButton>
#include <QTest>

#include "engine/derivation.h"
#include "formats/derivation_formats.h"
#include "window/derivation_window.h"
#include "window_driver.h"

namespace {

using telm::gui::Command;

class DerivationRouteTest : public ::testing::Test {
  protected:
    void SetUp() override { telm::gui::showAndActivate(form); }

    DerivationWindow* open(const char* count, const char* relation, Command which) {
        form.Edit1->SetText(count);
        form.Edit2->SetText(relation);
        telm::gui::click(form, which);
        // What Ctrl+D and the formula's menu entry run.
        form.showDerivation();
        QCoreApplication::processEvents();
        return form.derivationWindow();
    }

    static QList<QRadioButton*> choices(DerivationWindow* window) {
        return window->routeSwitch()->findChildren<QRadioButton*>();
    }

    // The window shows the derivation of the command by route.
    static void expectShown(DerivationWindow* window, telm::Function function, const char* count,
                            const char* relation, telm::Route route) {
        const auto expected = telm::deriveCommand(function, count, relation, route);
        ASSERT_TRUE(expected.has_value());
        const telm::Derivation* shown = window->view().derivation();
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->route, route);
        EXPECT_EQ(telm::derivationText(*shown), telm::derivationText(*expected));
    }

    TForm1 form;
};

TEST_F(DerivationRouteTest, OnlyTgAndCtgOfferTheTwoRoutes) {
    const struct Case {
        const char* relation;
        Command command;
        bool offered;
        const char* second;
    } cases[] = {
        {"X1+X2+X3", Command::Tg, true, "через формулу тангенса"},
        {"X1-X2+X3", Command::Ctg, true, "через формулу котангенса"},
        {"X1+X2+X3", Command::Sin, false, ""},
        {"X1-X2", Command::Cos, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.relation);
        const char* count = c.relation[2] == '\0' ? "1" : (c.relation[5] == '\0' ? "2" : "3");
        DerivationWindow* window = open(count, c.relation, c.command);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->routeSwitch()->isVisibleTo(window), c.offered);
        if (c.offered) {
            const auto buttons = choices(window);
            ASSERT_EQ(buttons.size(), 2);
            EXPECT_EQ(buttons[0]->text(), QStringLiteral("через синус и косинус"));
            EXPECT_EQ(buttons[1]->text(), QString::fromUtf8(c.second));
            EXPECT_TRUE(buttons[0]->isChecked()) << "the route through sine and cosine first";
        }
        window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(DerivationRouteTest, AClickSwitchesTheRouteAndTheWindowKeepsItWhileOpen) {
    DerivationWindow* window = open("3", "X1+X2+X3", Command::Tg);
    ASSERT_NE(window, nullptr);
    expectShown(window, telm::Function::Tg, "3", "X1+X2+X3", telm::Route::SineCosine);
    const int stepsBefore = static_cast<int>(window->view().derivation()->steps.size());

    QTest::mouseClick(choices(window)[1], Qt::LeftButton);
    expectShown(window, telm::Function::Tg, "3", "X1+X2+X3", telm::Route::Tangent);
    EXPECT_EQ(window->route(), telm::Route::Tangent);
    EXPECT_NE(static_cast<int>(window->view().derivation()->steps.size()), stepsBefore);
    // Either way the last step is the formula on show.
    EXPECT_EQ(window->view().derivation()->steps.back().expression.first, form.Edit4->Text());
    EXPECT_EQ(window->view().derivation()->steps.back().expression.second, form.Edit3->Text());

    // The next command, asked for while the window is open, keeps the route.
    window = open("3", "X1-X2+X3", Command::Ctg);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->routeSwitch()->isVisibleTo(window), true);
    expectShown(window, telm::Function::Ctg, "3", "X1-X2+X3", telm::Route::Tangent);
    EXPECT_EQ(choices(window)[1]->text(), QStringLiteral("через формулу котангенса"));

    // And back.
    QTest::mouseClick(choices(window)[0], Qt::LeftButton);
    expectShown(window, telm::Function::Ctg, "3", "X1-X2+X3", telm::Route::SineCosine);

    // A window opened anew starts on the route through sine and cosine.
    QTest::mouseClick(choices(window)[1], Qt::LeftButton);
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(form.derivationWindow(), nullptr);
    window = open("3", "X1+X2+X3", Command::Tg);
    ASSERT_NE(window, nullptr);
    expectShown(window, telm::Function::Tg, "3", "X1+X2+X3", telm::Route::SineCosine);
}

}  // namespace
