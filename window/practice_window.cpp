/*
 * Connects a practice session, which picks tasks and judges answers, to the widgets and to the
 * store that keeps its record. Checking passes the typed text to the session, replaces the old
 * verdict labels with new ones, and saves the record if the session says it changed. Asking for
 * the next task advances the session before the window is redrawn from it. The store's message is
 * shown at the start and again after each save attempt, which is how a failed save becomes
 * visible.
 */
#include "window/practice_window.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScrollArea>
#include <QShortcut>
#include <QVBoxLayout>

#include "answer/practice.h"
#include "window/practice_store.h"

namespace {

constexpr int kWindowWidth = 640;
constexpr int kWindowHeight = 520;

QString toQString(const std::string& text) {
    return QString::fromStdString(text);
}

// Rich text treats a newline as a plain space, so each becomes a <br>. This is done after
// markup(), so that the tag itself is not processed as text.
QString markupLines(const std::string& text) {
    return toQString(telm::answer::markup(text)).replace(QLatin1Char('\n'), QStringLiteral("<br>"));
}

QLabel* selectableLabel(QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::RichText);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // Setting the interaction flags also changes a label's focus policy, so this must come after
    // them; it lets Tab reach the label and the keyboard select its text.
    label->setFocusPolicy(Qt::StrongFocus);
    return label;
}

}  // namespace

// Members are initialised in the order the class declares them, so recordStore_ must stay declared
// before session_, which is built from the record the store has loaded.
PracticeWindow::PracticeWindow(QWidget* owner, std::optional<std::string> path)
    : QWidget(owner, Qt::Window),
      recordStore_(std::make_unique<PracticeStore>(std::move(path), PracticeStore::today(),
                                                   QRandomGenerator::global()->generate64())),
      session_(std::make_unique<telm::tasks::PracticeSession>(recordStore_->loaded().record,
                                                              PracticeStore::today())) {
    setWindowTitle(QStringLiteral("Тренировка"));
    setAccessibleName(QStringLiteral("Тренировка"));
    // The two show calls below write into labels that are created here, so the controls have to be
    // built first.
    buildControls();
    resize(kWindowWidth, kWindowHeight);
    showStoreMessage();
    showTask();
}

// Defined here, where PracticeStore is a complete type; the header only declares it, and
// unique_ptr needs the full type to delete it.
PracticeWindow::~PracticeWindow() = default;

void PracticeWindow::buildControls() {
    auto* layout = new QVBoxLayout(this);
    store_ = new QLabel(this);
    store_->setWordWrap(true);
    store_->setStyleSheet(QStringLiteral("color: #9a6700"));
    store_->setAccessibleName(QStringLiteral("запись тренировки"));
    store_->hide();
    layout->addWidget(store_);

    task_ = new QLabel(this);
    task_->setTextFormat(Qt::RichText);
    task_->setWordWrap(true);
    task_->setAccessibleName(QStringLiteral("задание"));
    QFont taskFont = task_->font();
    taskFont.setPointSizeF(taskFont.pointSizeF() * 1.25);
    task_->setFont(taskFont);
    layout->addWidget(task_);

    answerLabel_ = new QLabel(this);
    layout->addWidget(answerLabel_);
    answer_ = new QPlainTextEdit(this);
    answer_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // Tab leaves the field for the next control instead of typing a tab character.
    answer_->setTabChangesFocus(true);
    answer_->setLineWrapMode(QPlainTextEdit::NoWrap);
    answer_->setAccessibleName(QStringLiteral("решение"));
    answerLabel_->setBuddy(answer_);
    layout->addWidget(answer_, 2);

    auto* buttons = new QHBoxLayout;
    check_ = new QPushButton(QStringLiteral("Проверить"), this);
    check_->setToolTip(QStringLiteral("Ctrl+Enter"));
    hint_ = new QPushButton(QStringLiteral("Подсказка"), this);
    next_ = new QPushButton(QStringLiteral("Следующее"), this);
    for (QPushButton* b : {check_, hint_, next_}) {
        b->setAccessibleName(b->text());
        buttons->addWidget(b);
    }
    check_->setDefault(true);
    buttons->addStretch(1);
    layout->addLayout(buttons);

    message_ = new QLabel(this);
    message_->setStyleSheet(QStringLiteral("color: #cf222e"));
    message_->setAccessibleName(QStringLiteral("сообщение"));
    message_->setWordWrap(true);
    message_->hide();
    layout->addWidget(message_);

    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setAccessibleName(QStringLiteral("вердикты"));
    scroll->setFocusPolicy(Qt::NoFocus);
    auto* pane = new QWidget(scroll);
    verdictLayout_ = new QVBoxLayout(pane);
    // The stretch stays last in the layout and pushes the verdicts to the top; check() inserts its
    // labels ahead of it.
    verdictLayout_->addStretch(1);
    scroll->setWidget(pane);
    layout->addWidget(scroll, 2);

    hintLabel_ = selectableLabel(this);
    hintLabel_->setFrameShape(QFrame::StyledPanel);
    hintLabel_->setMargin(6);
    hintLabel_->setAccessibleName(QStringLiteral("подсказка"));
    hintLabel_->hide();
    layout->addWidget(hintLabel_);

    summary_ = new QLabel(this);
    summary_->setWordWrap(true);
    summary_->setAccessibleName(QStringLiteral("итоги"));
    layout->addWidget(summary_);

    // The keyboard path runs from the answer through the three buttons; check() extends it from
    // next_ to the verdicts.
    setTabOrder(answer_, check_);
    setTabOrder(check_, hint_);
    setTabOrder(hint_, next_);

    connect(check_, &QPushButton::clicked, this, &PracticeWindow::check);
    connect(hint_, &QPushButton::clicked, this, &PracticeWindow::showHint);
    connect(next_, &QPushButton::clicked, this, &PracticeWindow::nextTask);
    // The main Enter key and the one on the keypad are different keys to Qt, so each needs its own
    // shortcut.
    for (const QKeySequence& key :
         {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)}) {
        connect(new QShortcut(key, this), &QShortcut::activated, this, &PracticeWindow::check);
    }
}

// A successful save leaves the message as it was, so a notice about a record kept aside stays on
// view; an empty message hides the label.
void PracticeWindow::showStoreMessage() {
    const std::string& message = recordStore_->message();
    store_->setText(toQString(message));
    store_->setAccessibleDescription(toQString(message));
    store_->setVisible(!message.empty());
}

// Redraws everything that depends on the current task but leaves the answer field's text alone;
// nextTask clears that itself.
void PracticeWindow::showTask() {
    const telm::tasks::Task& task = session_->task();
    const std::string statement =
        std::to_string(task.number) + ". " + telm::tasks::statementText(task);
    task_->setText(toQString(telm::answer::markup(statement)));
    task_->setAccessibleDescription(toQString(statement));
    const bool value = task.kind == telm::tasks::TaskKind::Value;
    answerLabel_->setText(value ? QStringLiteral("Значение:")
                                : QStringLiteral("Ваше решение, по выражению в строке:"));
    answer_->setPlaceholderText(
        value ? QStringLiteral("например: (√6 + √2)/4 или (sqrt 6 + sqrt 2)/4")
              : QStringLiteral("например: sin x1 cos x2 + cos x1 sin x2"));
    summary_->setText(toQString(session_->summaryText()));
    clearVerdicts();
}

void PracticeWindow::clearVerdicts() {
    // Deleting a label also takes it out of its layout and parent. The list is emptied straight
    // after, so no pointer to a deleted label remains.
    for (QLabel* label : verdicts_) delete label;
    verdicts_.clear();
    message_->hide();
    hintLabel_->hide();
}

// Old verdicts, message and hint are removed before the new report is shown, so a check that
// returns no lines leaves none from the last one. The typed answer is kept for correcting.
void PracticeWindow::check() {
    const telm::tasks::PracticeCheck report = session_->check(answer_->toPlainText().toStdString());
    clearVerdicts();
    if (!report.message.empty()) {
        message_->setText(toQString(report.message));
        message_->show();
    }
    for (const telm::tasks::PracticeLine& line : report.lines) {
        std::string html = "<p style=\"margin:0\"><span style=\"color:" +
                           std::string(line.right ? "#1a7f37" : "#cf222e") + "\">" +
                           telm::answer::markup(line.heading) + "</span></p>";
        // Screen readers get the verdict as plain text without markup: a heading H with details a
        // and b reads "H; a; b".
        std::string description = line.heading;
        for (const std::string& detail : line.details) {
            html += "<p style=\"margin:0 0 0 20px\">" + telm::answer::markup(detail) + "</p>";
            description += "; " + detail;
        }
        QLabel* label = selectableLabel(nullptr);
        label->setText(toQString(html));
        label->setAccessibleName(toQString(line.heading));
        label->setAccessibleDescription(toQString(description));
        // The count of labels so far is the row just before the stretch: with two verdicts in rows
        // 0 and 1, the third goes into row 2. Inserting also gives the label its parent, so it
        // must come before setTabOrder, which needs both widgets in one window.
        verdictLayout_->insertWidget(static_cast<int>(verdicts_.size()), label);
        setTabOrder(verdicts_.empty() ? static_cast<QWidget*>(next_) : verdicts_.back(), label);
        verdicts_.push_back(label);
        label->show();
    }
    // The result of save is not tested here, because a failure changes the store's message, which
    // is shown next.
    if (session_->takeChanged()) {
        recordStore_->save(session_->record());
        showStoreMessage();
    }
    summary_->setText(toQString(session_->summaryText()));
}

// The hint is made from the text as it stands in the field, and the verdicts already on view are
// left in place.
void PracticeWindow::showHint() {
    const std::string hint = session_->hint(answer_->toPlainText().toStdString());
    hintLabel_->setText(markupLines(hint));
    hintLabel_->setAccessibleDescription(toQString(hint));
    hintLabel_->show();
}

void PracticeWindow::nextTask() {
    // The session moves on first, since showTask reads the task from it.
    session_->next();
    answer_->clear();
    showTask();
    answer_->setFocus(Qt::OtherFocusReason);
}

// Escape closes the window; other keys keep the base class's handling.
void PracticeWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}
