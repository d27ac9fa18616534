#pragma once
// "Кратный угол…" from the formula's menu: a dialog that asks for K (2 to 9),
// the function (sin, cos, tg or ctg) and the form, and shows sin Kx … by the
// addition theorem with like terms collected, in Unicode, with its
// derivation step by step when asked for. A form the function has not is
// not offered.

#include <QDialog>

#include "engine/multiple_angle.h"

class QCheckBox;
class QComboBox;
class QSpinBox;
class QTextBrowser;

class MultipleDialog : public QDialog {
  public:
    explicit MultipleDialog(QWidget* owner);

    QSpinBox* multipleField() const { return multiple_; }
    QComboBox* functionField() const { return function_; }
    QComboBox* formField() const { return form_; }
    QCheckBox* derivationField() const { return derivation_; }
    QTextBrowser* output() const { return output_; }

    // The function, K and form the fields hold.
    telm::Function function() const;
    telm::MultipleForm form() const;

    // Shows the multiple angle the fields ask for.
    void show();

  private:
    void fillForms();
    void showResult();

    QSpinBox* multiple_ = nullptr;
    QComboBox* function_ = nullptr;
    QComboBox* form_ = nullptr;
    QCheckBox* derivation_ = nullptr;
    QTextBrowser* output_ = nullptr;
};
