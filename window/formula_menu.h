#pragma once
// The formula picture's context menu: copies what is on show as text, as
// LaTeX, as a picture of the whole formula wrapped at kCopyWidth (at the
// screen's pixel density) or as an SVG of it. It reads the window's
// stores only through the function it is given and changes nothing in them.

#include <QObject>
#include <functional>
#include <optional>

#include "model/shown_formula.h"

class QImage;
class QMenu;
class QWidget;

class FormulaMenu : public QObject {
  public:
    using ShownSource = std::function<std::optional<telm::ShownFormula>()>;

    FormulaMenu(QWidget* picture, ShownSource shown);

    // The menu as it would pop up now: its entries disabled when nothing is
    // shown. The caller owns it.
    QMenu* buildMenu(QWidget* parent);

    void copyText();
    void copyLatex();
    void copyPicture();
    void copySvg();

    // The width at which copied pictures are wrapped, in logical pixels.
    static constexpr int kCopyWidth = 1600;

    // The picture "Копировать рисунок" puts on the clipboard: the formula
    // wrapped at kCopyWidth, drawn at the given device pixel ratio in grey
    // levels (it is black on white), a quarter of the memory of colour.
    static QImage copiedPicture(const telm::ShownFormula& formula, double ratio);

    // Opens the derivation of what is on show, for the menu's "Показать вывод".
    std::function<void()> OnShowDerivation;
    // Opens the check of the learner's own working, for the menu's last entry.
    std::function<void()> OnCheckAnswer;
    // Opens practice, for "Тренировка…".
    std::function<void()> OnPractice;
    // Asks for the values of the arguments, for "Вычислить при значениях…".
    std::function<void()> OnEvaluateAtValues;
    // Opens the window of the hyperbolic functions, "Гиперболические функции".
    std::function<void()> OnShowHyperbolic;
    // Opens the dialog of the multiple angles, "Кратный угол…".
    std::function<void()> OnShowMultiple;

  private:
    QWidget* picture_;
    ShownSource shown_;
};
