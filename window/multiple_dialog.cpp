/*
 * Keeps one text pane in step with four inputs, with no button to press. A change to the multiple,
 * the function, the form or the derivation box runs showResult, which asks the engine for the
 * angle and rewrites the pane as plain text. When the function changes, fillForms first refills
 * the form box, because showResult reads the form back from that box.
 */
#include "window/multiple_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <algorithm>

#include "engine/pipeline.h"
#include "formats/multiple_formats.h"

namespace {

// The function box is filled in this order and function() indexes this array by the box's row, so
// row 2 is Tg.
constexpr telm::Function kFunctions[] = {telm::Function::Sin, telm::Function::Cos,
                                         telm::Function::Tg, telm::Function::Ctg};

struct FormName {
    telm::MultipleForm form;
    const char* caption;
};

// The forms with their captions; a function is offered those it has.
constexpr FormName kForms[] = {
    {telm::MultipleForm::SineCosine, "через sin x и cos x"},
    {telm::MultipleForm::Chebyshev, "по степеням одной функции (форма Чебышёва)"},
    {telm::MultipleForm::Tangent, "через tg x (ctg x)"},
};

}  // namespace

MultipleDialog::MultipleDialog(QWidget* owner) : QDialog(owner) {
    setWindowTitle(QStringLiteral("Кратный угол"));
    setAccessibleName(QStringLiteral("Кратный угол"));
    auto* layout = new QVBoxLayout(this);
    auto* fields = new QFormLayout;
    multiple_ = new QSpinBox(this);
    multiple_->setRange(telm::kMinMultiple, telm::kMaxMultiple);
    multiple_->setValue(3);
    multiple_->setAccessibleName(QStringLiteral("кратность K"));
    function_ = new QComboBox(this);
    for (const telm::Function f : kFunctions) {
        function_->addItem(QString::fromUtf8(telm::functionName(f).data()));
    }
    function_->setAccessibleName(QStringLiteral("функция"));
    form_ = new QComboBox(this);
    form_->setAccessibleName(QStringLiteral("вид"));
    derivation_ = new QCheckBox(QStringLiteral("с выводом"), this);
    fields->addRow(QStringLiteral("K:"), multiple_);
    fields->addRow(QStringLiteral("Функция:"), function_);
    fields->addRow(QStringLiteral("Вид:"), form_);
    fields->addRow(derivation_);
    layout->addLayout(fields);
    output_ = new QTextBrowser(this);
    output_->setAccessibleName(QStringLiteral("кратный угол"));
    layout->addWidget(output_, 1);
    // The function box must have its items by now, since fillForms asks function() which forms
    // fit. The signals are connected afterwards, so this filling does not run showResult.
    fillForms();
    connect(function_, &QComboBox::currentIndexChanged, this, [this] {
        fillForms();
        showResult();
    });
    connect(multiple_, &QSpinBox::valueChanged, this, [this] { showResult(); });
    connect(form_, &QComboBox::currentIndexChanged, this, [this] { showResult(); });
    connect(derivation_, &QCheckBox::toggled, this, [this] { showResult(); });
    resize(720, 420);
    showResult();
}

telm::Function MultipleDialog::function() const {
    // currentIndex() is -1 when nothing is selected; max turns that into row 0, Sin, instead of an
    // index before the array.
    return kFunctions[std::max(function_->currentIndex(), 0)];
}

telm::MultipleForm MultipleDialog::form() const {
    // The form travels as the item's data, not as its row, because rows shift when a form is left
    // out.
    return static_cast<telm::MultipleForm>(form_->currentData().toInt());
}

void MultipleDialog::fillForms() {
    // Clearing and refilling move the current row, and without the blocker showResult would run
    // while the box is empty. Row 0 is current afterwards, so a change of function returns to the
    // first form that fits.
    const QSignalBlocker blocker(form_);
    form_->clear();
    for (const FormName& name : kForms) {
        if (telm::formFits(function(), name.form)) {
            form_->addItem(QString::fromUtf8(name.caption), static_cast<int>(name.form));
        }
    }
}

void MultipleDialog::show() {
    showResult();
    QDialog::show();
}

void MultipleDialog::showResult() {
    const std::optional<telm::MultipleAngle> angle =
        telm::multipleAngle(function(), multiple_->value(), form());
    if (!angle) {
        output_->clear();
        return;
    }
    // A fraction is joined as (first)/(second) before the conversion to Unicode, so it is
    // converted as one text. If the conversion gives nothing, the part after the equals sign stays
    // empty.
    const std::string text =
        derivation_->isChecked()
            ? telm::multipleStepsText(*angle, telm::Notation::Unicode)
            : telm::multipleStatement(*angle, telm::Notation::Unicode) + " = " +
                  (angle->isFraction()
                       ? telm::multipleTextIn(
                             "(" + telm::powerSumText(angle->first, angle->function, angle->form) +
                                 ")/(" +
                                 telm::powerSumText(angle->second, angle->function, angle->form) +
                                 ")",
                             telm::Notation::Unicode)
                             .value_or(std::string())
                       : telm::multipleTextIn(
                             telm::powerSumText(angle->first, angle->function, angle->form),
                             telm::Notation::Unicode)
                             .value_or(std::string()));
    output_->setPlainText(QString::fromStdString(text));
}
