#pragma once
// The formula at given angles in the window. "Вычислить при значениях…" in
// the formula's menu opens ValuesDialog, a small dialog with one field for
// each argument of the command on show; "Вычислить" shows the value and the
// working that leads to it in ValuesWindow, "Значение формулы", a window of
// its own in the derivation window's style: each step on a line of its own,
// its reason under it in small grey words. The dialog stays open, so that
// other values can be tried; what is wrong with a value is said under the
// fields, and nothing else changes.

#include <QDialog>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/shown_formula.h"

class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTextBrowser;
class QVBoxLayout;

namespace telm {
struct ValueWorking;
}

class ValuesDialog : public QDialog {
  public:
    explicit ValuesDialog(QWidget* owner);
    ~ValuesDialog() override;

    // The command whose values are asked for. The fields are made anew for
    // another number of arguments; the texts typed stay for the same number.
    void setCommand(telm::Function function, const std::string& countText,
                    const std::string& relation);

    int fieldCount() const { return static_cast<int>(fields_.size()); }
    QLineEdit* field(int index) const { return fields_[static_cast<std::size_t>(index)]; }
    QLabel* errorLabel() const { return error_; }
    QPushButton* computeButton() const { return compute_; }

    // Reads the fields and works the value: on success OnWorked gets the
    // working, otherwise the error label says what is wrong.
    void compute();
    std::function<void(const telm::ValueWorking&)> OnWorked;

  private:
    void makeFields(int count);

    telm::Function function_ = telm::Function::Sin;
    std::string countText_;
    std::string relation_;
    QLabel* task_ = nullptr;
    QWidget* fieldArea_ = nullptr;
    std::vector<QLineEdit*> fields_;
    QLabel* error_ = nullptr;
    QPushButton* compute_ = nullptr;
};

class ValuesWindow : public QWidget {
  public:
    explicit ValuesWindow(QWidget* owner);
    ~ValuesWindow() override;

    void showWorking(const telm::ValueWorking& working);
    // The working on show, or nullptr.
    const telm::ValueWorking* working() const;
    QTextBrowser* view() const { return view_; }
    // The value line at the top: "sin 75° = (√6 + √2)/4".
    QLabel* valueLabel() const { return value_; }

    // The context menu as it would pop up now; the caller owns it.
    QMenu* buildMenu(QWidget* parent);
    void copyText();
    void copyLatex();

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

  private:
    QLabel* value_ = nullptr;
    QTextBrowser* view_ = nullptr;
    std::unique_ptr<telm::ValueWorking> working_;
};
