#pragma once
// The practice window, "Тренировка": the task the pupil's schedule gives,
// the working field, "Проверить", "Подсказка" and "Следующее", the verdicts
// and a summary of the practice so far. The schedule and the checking are
// tasks/practice_session.h's, the record's file practice_store.h's; this
// window only shows them and saves after every counted task.

#include <QWidget>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tasks/practice_session.h"

class PracticeStore;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;

class PracticeWindow : public QWidget {
  public:
    // A window of its own that goes with owner; the record is read from
    // path (PracticeStore::defaultPath() in the program).
    PracticeWindow(QWidget* owner, std::optional<std::string> path);
    ~PracticeWindow() override;

    void check();
    void showHint();
    void nextTask();

    const telm::tasks::PracticeSession& session() const { return *session_; }

    // The controls, for the tests.
    QLabel* taskLabel() const { return task_; }
    QPlainTextEdit* answerField() const { return answer_; }
    QPushButton* checkButton() const { return check_; }
    QPushButton* hintButton() const { return hint_; }
    QPushButton* nextButton() const { return next_; }
    QLabel* storeLabel() const { return store_; }
    QLabel* summaryLabel() const { return summary_; }
    QLabel* hintLabel() const { return hintLabel_; }
    const std::vector<QLabel*>& verdictLabels() const { return verdicts_; }

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void buildControls();
    void showTask();
    void showStoreMessage();
    void clearVerdicts();

    std::unique_ptr<PracticeStore> recordStore_;
    std::unique_ptr<telm::tasks::PracticeSession> session_;
    QLabel* store_ = nullptr;
    QLabel* task_ = nullptr;
    QLabel* answerLabel_ = nullptr;
    QPlainTextEdit* answer_ = nullptr;
    QPushButton* check_ = nullptr;
    QPushButton* hint_ = nullptr;
    QPushButton* next_ = nullptr;
    QLabel* message_ = nullptr;
    QVBoxLayout* verdictLayout_ = nullptr;
    std::vector<QLabel*> verdicts_;
    QLabel* hintLabel_ = nullptr;
    QLabel* summary_ = nullptr;
};
