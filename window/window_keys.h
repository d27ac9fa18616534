#pragma once
// The keys a desktop user expects of the window beyond its own controls:
// Ctrl+C copies the formula on show as text unless an edit field has a
// selection to copy, and Shift+F10 or the Menu key opens the formula's
// context menu wherever the focus is. In every window of the program Ctrl+Q
// quits, Ctrl+W closes a secondary window and F1 opens "О программе…". It
// reads the window only through the function it is given.

#include <QObject>
#include <functional>
#include <optional>

#include "model/shown_formula.h"

class QWidget;

class WindowKeys : public QObject {
  public:
    using ShownSource = std::function<std::optional<telm::ShownFormula>()>;

    // Installs the keys on window; picture is the formula picture, whose
    // context menu the menu keys open.
    WindowKeys(QWidget* window, QWidget* picture, ShownSource shown);

    void copy();
    void openFormulaMenu();

  protected:
    // An edit field without a selection leaves Ctrl+C to the window.
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void installApplicationKeys(QWidget* window);

    QWidget* picture_;
    ShownSource shown_;
};
