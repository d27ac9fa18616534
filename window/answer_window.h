#pragma once
// The check window, "Проверка ответа": a learner sets a task (a function and
// a relation with its count), types their working line by line and learns
// which line is wrong and which terms, signs or factors differ; on request a
// hint for the first wrong line, the derivation of the task, or a new random
// task. The reading, judging and words are answer/practice.h's; this window
// only shows them. It never touches the main window's controls or stores:
// its owner gives it a task to start from.

#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "answer/practice.h"

class DerivationWindow;
class QAbstractButton;
class QButtonGroup;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;

class AnswerWindow : public QWidget {
  public:
    // A top-level window of its own that goes with owner.
    explicit AnswerWindow(QWidget* owner);

    // Sets the task (function, count and relation fields) and empties the
    // verdicts; the working stays as it is.
    void setTask(const telm::answer::PracticeTask& task);
    telm::answer::PracticeTask task() const;

    // "Проверить": judges the working and shows a verdict for each line.
    void check();
    // "Подсказка": the hint for the first wrong line (checking first).
    void showHint();
    // "Показать решение": the derivation of the task in a window of its own.
    void showSolution();
    // "Новое задание": a random task of 2 to 4 arguments, the working emptied.
    void newTask();

    // The source of random numbers for new tasks; tests put their own here.
    std::function<std::uint64_t()> Random;

    // The controls, for the tests.
    QPlainTextEdit* answerField() const { return answer_; }
    QLineEdit* countField() const { return count_; }
    QLineEdit* relationField() const { return relation_; }
    QAbstractButton* functionButton(telm::Function function) const;
    QPushButton* checkButton() const { return check_; }
    QPushButton* hintButton() const { return hint_; }
    QPushButton* solutionButton() const { return solution_; }
    QPushButton* newTaskButton() const { return newTask_; }
    QLabel* taskLabel() const { return taskLabel_; }
    QLabel* messageLabel() const { return message_; }
    QLabel* hintLabel() const { return hintLabel_; }
    // One label a judged line, in the order of the lines.
    const std::vector<QLabel*>& verdictLabels() const { return verdicts_; }
    // The derivation window "Показать решение" opened, while it is open.
    DerivationWindow* solutionWindow() const;

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void buildControls();
    void wireEvents();
    void taskChanged();
    void clearVerdicts();
    void showReport(const telm::answer::CheckReport& report);

    QButtonGroup* functions_ = nullptr;
    QLineEdit* count_ = nullptr;
    QLineEdit* relation_ = nullptr;
    QLabel* taskLabel_ = nullptr;
    QPlainTextEdit* answer_ = nullptr;
    QPushButton* check_ = nullptr;
    QPushButton* hint_ = nullptr;
    QPushButton* solution_ = nullptr;
    QPushButton* newTask_ = nullptr;
    QLabel* message_ = nullptr;
    QLabel* hintLabel_ = nullptr;
    QVBoxLayout* verdictLayout_ = nullptr;
    std::vector<QLabel*> verdicts_;
    QPointer<DerivationWindow> solutionWindow_;
    // The hint's level shown last, and for which task and working: each
    // press on "Подсказка" for the same working shows the next level.
    int hintLevel_ = 0;
    std::string hintedFor_;
};
