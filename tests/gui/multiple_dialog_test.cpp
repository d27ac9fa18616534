// "Кратный угол…" from the formula's menu: one dialog raised rather than a
// second, the forms offered by function, each K, function and form showing
// the textbook result, and the derivation when asked for.

#include "window/multiple_dialog.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QMenu>
#include <QSpinBox>
#include <QTextBrowser>

#include "window_driver.h"

namespace {

class MultipleDialogTest : public ::testing::Test {
  protected:
    void SetUp() override { telm::gui::showAndActivate(form); }
    void TearDown() override {
        if (MultipleDialog* d = form.multipleDialog()) d->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    MultipleDialog& openFromMenu() {
        QMenu* menu = telm::gui::openFormulaMenu(form);
        EXPECT_NE(menu, nullptr);
        QAction* entry = nullptr;
        for (QAction* action : menu->actions()) {
            if (action->text() == QStringLiteral("Кратный угол…")) entry = action;
        }
        EXPECT_NE(entry, nullptr);
        entry->trigger();
        menu->close();
        EXPECT_NE(form.multipleDialog(), nullptr);
        return *form.multipleDialog();
    }

    TForm1 form;
};

TEST_F(MultipleDialogTest, ShowsTheTextbookForms) {
    MultipleDialog& d = openFromMenu();
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Кратный угол"));
    struct Case {
        int k;
        int function;  // sin, cos, tg, ctg
        int form;      // the index among the function's forms
        const char* shown;
    };
    const Case kCases[] = {
        {3, 0, 1, "sin 3x = 3 sin x − 4 sin³ x"},       {3, 1, 1, "cos 3x = 4 cos³ x − 3 cos x"},
        {2, 1, 0, "cos 2x = cos² x − sin² x"},          {2, 2, 1, "tg 2x = (2 tg x) / (1 − tg² x)"},
        {2, 3, 1, "ctg 2x = (ctg² x − 1) / (2 ctg x)"},
    };
    for (const Case& c : kCases) {
        d.functionField()->setCurrentIndex(c.function);
        d.multipleField()->setValue(c.k);
        d.formField()->setCurrentIndex(c.form);
        EXPECT_EQ(d.output()->toPlainText().toStdString(), c.shown);
    }
    // tg has no Chebyshev form to offer, sin none by the tangent.
    d.functionField()->setCurrentIndex(2);
    EXPECT_EQ(d.formField()->count(), 2);
    EXPECT_EQ(d.form(), telm::MultipleForm::SineCosine);
    d.functionField()->setCurrentIndex(0);
    EXPECT_EQ(d.formField()->count(), 2);
    EXPECT_EQ(d.formField()->findData(static_cast<int>(telm::MultipleForm::Tangent)), -1);
    // The spin box holds K within 2 to 9.
    d.multipleField()->setValue(12);
    EXPECT_EQ(d.multipleField()->value(), 9);
}

TEST_F(MultipleDialogTest, ShowsTheDerivationAndOpensOnce) {
    MultipleDialog& d = openFromMenu();
    d.functionField()->setCurrentIndex(0);
    d.multipleField()->setValue(3);
    d.formField()->setCurrentIndex(1);
    d.derivationField()->setChecked(true);
    const QString text = d.output()->toPlainText();
    EXPECT_TRUE(text.startsWith(QStringLiteral("sin 3x\n= sin(2x + x)  [3x = 2x + x]")));
    EXPECT_TRUE(text.contains(QStringLiteral("[cos² x = 1 − sin² x]")));
    EXPECT_TRUE(text.trimmed().endsWith(QStringLiteral("(форма Чебышёва)]")));
    MultipleDialog* first = &d;
    EXPECT_EQ(&openFromMenu(), first);
}

}  // namespace
