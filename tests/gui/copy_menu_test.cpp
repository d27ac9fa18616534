// Taking the formula away: the picture's context menu copies what is on show
// as text, LaTeX or a picture, and screen readers find every control named and
// the formula described.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <memory>
#include <string>

#include "display/formula.h"
#include "display/wrapped_picture.h"
#include "window/form1.h"
#include "window/formula_menu.h"

namespace {

class CopyMenu : public ::testing::Test {
  protected:
    void SetUp() override {
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        QGuiApplication::clipboard()->clear();
    }

    void command(const char* count, const char* relation, TButton* button) {
        form.Edit1->SetText(count);
        form.Edit2->SetText(relation);
        QTest::mouseClick(button->button(), Qt::LeftButton);
    }

    // Right-clicks the formula picture and returns the menu that pops up.
    QMenu* openMenu() {
        QWidget* picture = form.Image1->widget();
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(50, 50),
                                picture->mapToGlobal(QPoint(50, 50)));
        QApplication::sendEvent(picture, &event);
        return qobject_cast<QMenu*>(QApplication::activePopupWidget());
    }

    // Chooses the menu entry with the given caption.
    void choose(QMenu* menu, const QString& caption) {
        for (QAction* action : menu->actions()) {
            if (action->text() == caption) {
                action->trigger();
                menu->close();
                return;
            }
        }
        ADD_FAILURE() << "no entry " << caption.toStdString();
    }

    static QString clipboardText() { return QGuiApplication::clipboard()->text(); }

    TForm1 form;
};

TEST_F(CopyMenu, EntriesAreDisabledWhileNothingIsShown) {
    QMenu* menu = openMenu();
    ASSERT_NE(menu, nullptr);
    // The four copy entries, then a separator, "Проверить свой ответ…" and
    // "Тренировка…", which need no formula on show, and "Вычислить при
    // значениях…", a separator, "Кратный угол…" and "Гиперболические
    // функции", which have inputs of their own, then a separator and
    // "Показать вывод", and after a last separator "О программе…", which
    // needs no formula either.
    ASSERT_EQ(menu->actions().size(), 15);
    EXPECT_EQ(menu->actions()[0]->text(), "Копировать как текст");
    EXPECT_EQ(menu->actions()[1]->text(), "Копировать как LaTeX");
    EXPECT_EQ(menu->actions()[2]->text(), "Копировать рисунок");
    EXPECT_EQ(menu->actions()[3]->text(), "Копировать как SVG");
    EXPECT_TRUE(menu->actions()[4]->isSeparator());
    EXPECT_EQ(menu->actions()[5]->text(), "Проверить свой ответ…");
    EXPECT_EQ(menu->actions()[6]->text(), "Тренировка…");
    EXPECT_EQ(menu->actions()[7]->text(), "Вычислить при значениях…");
    EXPECT_TRUE(menu->actions()[8]->isSeparator());
    EXPECT_EQ(menu->actions()[9]->text(), "Кратный угол…");
    EXPECT_EQ(menu->actions()[10]->text(), "Гиперболические функции");
    EXPECT_TRUE(menu->actions()[11]->isSeparator());
    EXPECT_EQ(menu->actions()[12]->text(), "Показать вывод");
    EXPECT_TRUE(menu->actions()[13]->isSeparator());
    EXPECT_EQ(menu->actions()[14]->text(), "О программе…");
    for (QAction* action : menu->actions()) {
        if (action->isSeparator()) continue;
        const int at = static_cast<int>(menu->actions().indexOf(action));
        const bool needsNoFormula = at == 5 || at == 6 || at == 9 || at == 10 || at == 14;
        EXPECT_EQ(action->isEnabled(), needsNoFormula) << action->text().toStdString();
    }
    menu->close();
}

TEST_F(CopyMenu, CopiesThePlainFormulaInEveryForm) {
    command("2", "X1+X2", form.Button1);
    QMenu* menu = openMenu();
    ASSERT_NE(menu, nullptr);
    for (QAction* action : menu->actions()) EXPECT_TRUE(action->isEnabled());
    choose(menu, "Копировать как текст");
    EXPECT_EQ(clipboardText(), "sin(X1)cos(X2)+cos(X1)sin(X2)");

    choose(openMenu(), "Копировать как LaTeX");
    EXPECT_EQ(clipboardText(), R"(\sin x_{1}\cos x_{2}+\cos x_{1}\sin x_{2})");

    choose(openMenu(), "Копировать рисунок");
    const QImage copied = QGuiApplication::clipboard()->image();
    ASSERT_FALSE(copied.isNull());
    // The copy starts like the picture on show and is white where nothing is.
    const QImage shown = form.Image1->Canvas().image();
    for (int y = 0; y < copied.height(); ++y) {
        for (int x = 0; x < copied.width(); ++x) {
            ASSERT_EQ(copied.pixel(x, y) | 0xFF000000u, shown.pixel(x, y) | 0xFF000000u)
                << x << "," << y;
        }
    }
}

TEST_F(CopyMenu, CopiesTheFractionAndThePictureIsNotCut) {
    command("9", "X1+X2+X3+X4+X5+X6+X7+X8+X9", form.Button3);
    const std::string numerator = form.Edit4->Text();
    const std::string denominator = form.Edit3->Text();

    choose(openMenu(), "Копировать как текст");
    EXPECT_EQ(clipboardText().toStdString(), "(" + numerator + ")/(" + denominator + ")");

    command("2", "X1+X2", form.Button3);
    choose(openMenu(), "Копировать как LaTeX");
    EXPECT_EQ(clipboardText(), R"(\frac{\operatorname{tg} x_{1}+\operatorname{tg} x_{2}})"
                               R"({1-\operatorname{tg} x_{1}\operatorname{tg} x_{2}})");
    command("2", "X1+X2", form.Button4);
    choose(openMenu(), "Копировать как LaTeX");
    EXPECT_TRUE(clipboardText().startsWith(R"(\frac{\operatorname{ctg} x_{1}\operatorname{ctg})"))
        << clipboardText().toStdString();

    command("9", "X1+X2+X3+X4+X5+X6+X7+X8+X9", form.Button3);
    choose(openMenu(), "Копировать рисунок");
    const QImage copied = QGuiApplication::clipboard()->image();
    // Wrapped at 1,600 pixels: as wide as the widest line needs, and tall.
    const telm::PictureSize size = telm::wrappedPictureSize(
        {numerator, denominator, telm::FormulaLayout::Fraction}, FormulaMenu::kCopyWidth);
    EXPECT_EQ(copied.width(), size.width);
    EXPECT_EQ(copied.height(), size.height);
    EXPECT_LE(copied.width(), 1600);
    EXPECT_GT(copied.height(), 200);
    // The bar runs below the numerator's lines, from 8 to 10 past the widest
    // line's last character (the picture leaves 24 after it).
    int barRow = -1;
    for (int y = 51; y < copied.height() && barRow < 0; ++y) {
        if ((copied.pixel(8, y) | 0xFF000000u) == qRgb(0, 0, 0) &&
            (copied.pixel(copied.width() - 15, y) | 0xFF000000u) == qRgb(0, 0, 0)) {
            barRow = y;
        }
    }
    ASSERT_GT(barRow, 50);
    EXPECT_EQ((barRow - 50) % telm::kWrappedLinePitch, 0);
    EXPECT_EQ(copied.pixel(7, barRow) | 0xFF000000u, qRgb(255, 255, 255));
    EXPECT_EQ(copied.pixel(copied.width() - 14, barRow) | 0xFF000000u, qRgb(255, 255, 255));
}

TEST_F(CopyMenu, CopiesAnSvgBesideTheTextForms) {
    command("3", "X1+X2-X3", form.Button3);
    choose(openMenu(), "Копировать как SVG");
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    const QByteArray svg = data->data("image/svg+xml");
    EXPECT_TRUE(svg.contains("<svg")) << svg.left(200).toStdString();
    EXPECT_TRUE(svg.contains("Liberation Sans, sans-serif"));
    // One text for each baseline and size: the numerator's and the
    // denominator's letters and their indices.
    EXPECT_EQ(svg.count("<text "), 4);
    EXPECT_TRUE(svg.contains(">t</tspan>"));
    EXPECT_EQ(data->text().toStdString(),
              "(" + form.Edit4->Text() + ")/(" + form.Edit3->Text() + ")");
    EXPECT_TRUE(data->data("text/x-tex").startsWith(R"(\frac{\operatorname{tg})"));
}

TEST_F(CopyMenu, OneArgumentFractionCopiesTheNumeratorOnShow) {
    command("1", "X1", form.Button3);
    choose(openMenu(), "Копировать как текст");
    EXPECT_EQ(clipboardText(), "tn(x1)");
    choose(openMenu(), "Копировать как LaTeX");
    EXPECT_EQ(clipboardText(), R"(\operatorname{tg} x_{1})");
}

TEST_F(CopyMenu, ControlsAreNamedAndTheFormulaIsDescribed) {
    for (QWidget* widget : form.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (qobject_cast<QMenu*>(widget)) continue;
        EXPECT_FALSE(widget->accessibleName().isEmpty()) << widget->metaObject()->className();
    }
    EXPECT_EQ(form.Edit1->widget()->accessibleName(), "число аргументов");
    EXPECT_EQ(form.Edit2->widget()->accessibleName(), "связь между аргументами");
    EXPECT_EQ(form.Button3->widget()->accessibleName(), "tg");
    EXPECT_TRUE(form.Image1->widget()->accessibleDescription().isEmpty());

    command("2", "X1+X2", form.Button1);
    EXPECT_EQ(form.Image1->widget()->accessibleDescription(), "sin x₁ cos x₂ + cos x₁ sin x₂");
    // A fraction is read as one, its numerator and its denominator named.
    const QString fraction = "дробь: числитель tg x₁ + tg x₂; знаменатель 1 − tg x₁ tg x₂";
    command("2", "X1+X2", form.Button3);
    EXPECT_EQ(form.Image1->widget()->accessibleDescription(), fraction);
    // A rejected command leaves the picture, and so its description, alone.
    command("3", "X1+X2", form.Button1);
    EXPECT_EQ(form.Image1->widget()->accessibleDescription(), fraction);
    // With the count text 1 the window shows the numerator alone, and so it reads.
    command("1", "X1", form.Button3);
    EXPECT_EQ(form.Image1->widget()->accessibleDescription(), "tg x₁");
}

}  // namespace
