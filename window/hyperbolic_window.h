#pragma once
// "Гиперболические функции": a window of its own beside the main one, opened
// by Ctrl+H or from the formula's menu, with the main window's inputs (the
// count of arguments and their relation) and four buttons sh, ch, th and
// cth. A button expands its function of the relation by the hyperbolic
// addition theorems and shows the result drawn by the formula typesetter,
// wrapped to the window's width; a rejected relation shows the main
// window's error text instead.

#include <QWidget>
#include <optional>
#include <string>

#include "model/shown_formula.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;

class HyperbolicWindow : public QWidget {
  public:
    explicit HyperbolicWindow(QWidget* owner);

    QLineEdit* countField() const { return count_; }
    QLineEdit* relationField() const { return relation_; }
    QPushButton* button(telm::Function function) const;
    QLabel* errorLabel() const { return error_; }
    QLabel* picture() const { return picture_; }

    // What the picture shows: the last command's result, or nothing.
    const std::optional<telm::ShownFormula>& shown() const { return shown_; }

    // The button's work: sh, ch, th or cth of the relation in the fields.
    void command(telm::Function function);

    // The width the formula is wrapped to, in logical pixels.
    static constexpr int kWrapWidth = 760;

  private:
    void countChanged();
    void draw();

    QLineEdit* count_ = nullptr;
    QLineEdit* relation_ = nullptr;
    QPushButton* buttons_[4] = {};
    QLabel* error_ = nullptr;
    QLabel* picture_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    std::optional<telm::ShownFormula> shown_;
};
