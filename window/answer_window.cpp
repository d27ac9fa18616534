/*
 * Builds a window for practising trigonometric addition formulas: the user picks a function, a
 * count and a relation, types a working one expression a line, and has it checked, hinted at or
 * solved. The controls hold the task themselves; task() reads it back from them whenever it is
 * needed. Changes to the task end in taskChanged, which rewrites the task line and drops the
 * verdicts of the previous task. Checking and hinting both pass the working to checkWorking and
 * draw its report through showReport, while the solution goes to a separate derivation window. The
 * controls must be built before the signals are wired and the first task is set.
 */
#include "window/answer_window.h"

#include <QButtonGroup>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScrollArea>
#include <QShortcut>
#include <QVBoxLayout>
#include <algorithm>

#include "engine/derivation.h"
#include "engine/relation.h"
#include "toolkit/ui_text.h"
#include "window/derivation_window.h"

namespace {

constexpr int kWindowWidth = 640;
constexpr int kWindowHeight = 560;
// task() turns a button id into a function through this table, while setTask and functionButton go
// the other way by casting the enum to int. The order here must therefore follow the enum's
// numeric values, and kFunctionNames must keep the same order.
constexpr telm::Function kFunctions[] = {telm::Function::Sin, telm::Function::Cos,
                                         telm::Function::Tg, telm::Function::Ctg};
constexpr const char* kFunctionNames[] = {"sin", "cos", "tg", "ctg"};

QString toQString(const std::string& text) {
    return QString::fromStdString(text);
}

// The colour of a verdict: green when right, amber when right but not
// finished, red when wrong or unreadable.
const char* verdictColour(telm::answer::Verdict verdict) {
    switch (verdict) {
        case telm::answer::Verdict::Right:
            return "#1a7f37";
        case telm::answer::Verdict::RightUnfinished:
            return "#9a6700";
        // A verdict without a case of its own falls through to red, so a new kind that is not an
        // error needs its own case above.
        default:
            return "#cf222e";
    }
}

// One line's verdict as rich text: the heading, the mark of the first wrong
// line, and each detail indented under it.
QString verdictMarkup(const telm::answer::LineReport& line) {
    // The HTML is put together as UTF-8 in a std::string, translated text included, and decoded
    // once at the end. Heading and details go through markup; the tags around them do not.
    std::string html =
        "<p style=\"margin:0\"><span style=\"color:" + std::string(verdictColour(line.verdict)) +
        "\">" + telm::answer::markup(line.heading) + "</span>";
    if (line.firstWrong) html += " <b>— " + TelmText::tr("первая ошибка").toStdString() + "</b>";
    html += "</p>";
    for (const std::string& detail : line.details) {
        html += "<p style=\"margin:0 0 0 20px\">" + telm::answer::markup(detail) + "</p>";
    }
    return toQString(html);
}

// The breaks go in after markup has run, so that it sees plain line ends and not the tags.
QString linesMarkup(const std::string& text) {
    return toQString(telm::answer::markup(text)).replace(QLatin1Char('\n'), QStringLiteral("<br>"));
}

}  // namespace

// Qt::Window gives it a frame of its own although it has an owner, which still deletes it as its
// child. setTask comes last because it writes to the controls that buildControls creates, and it
// leaves a valid choice of function checked from the start.
AnswerWindow::AnswerWindow(QWidget* owner) : QWidget(owner, Qt::Window) {
    setWindowTitle(TelmText::tr("Проверка ответа"));
    setAccessibleName(TelmText::tr("Проверка ответа"));
    Random = [] { return QRandomGenerator::global()->generate64(); };
    buildControls();
    wireEvents();
    resize(kWindowWidth, kWindowHeight);
    setTask({telm::Function::Sin, "1", "X1"});
}

void AnswerWindow::buildControls() {
    auto* layout = new QVBoxLayout(this);

    // The task: the function's four buttons, the count and the relation.
    auto* taskRow = new QHBoxLayout;
    functions_ = new QButtonGroup(this);
    functions_->setExclusive(true);
    auto* functionLabel = new QLabel(TelmText::tr("Функция:"), this);
    taskRow->addWidget(functionLabel);
    for (int i = 0; i < 4; ++i) {
        auto* button = new QPushButton(QString::fromLatin1(kFunctionNames[i]), this);
        button->setCheckable(true);
        button->setAccessibleName(TelmText::tr("функция ") +
                                  QString::fromLatin1(kFunctionNames[i]));
        button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        // The button's id is its index in kFunctions, which task() and functionButton rely on.
        functions_->addButton(button, i);
        taskRow->addWidget(button);
    }
    taskRow->addStretch(1);
    layout->addLayout(taskRow);

    // The count and the relation, as the main window's fields take them.
    auto* relationRow = new QHBoxLayout;
    auto* countLabel = new QLabel(TelmText::tr("Число аргументов:"), this);
    count_ = new QLineEdit(this);
    count_->setMaximumWidth(48);
    count_->setAccessibleName(TelmText::tr("число аргументов"));
    countLabel->setBuddy(count_);
    relationRow->addWidget(countLabel);
    relationRow->addWidget(count_);
    relationRow->addSpacing(12);
    auto* relationLabel = new QLabel(TelmText::tr("Связь между аргументами:"), this);
    relation_ = new QLineEdit(this);
    relation_->setAccessibleName(TelmText::tr("связь между аргументами"));
    relationLabel->setBuddy(relation_);
    relationRow->addWidget(relationLabel);
    relationRow->addWidget(relation_, 1);
    layout->addLayout(relationRow);

    taskLabel_ = new QLabel(this);
    taskLabel_->setTextFormat(Qt::RichText);
    taskLabel_->setAccessibleName(TelmText::tr("задание"));
    QFont taskFont = taskLabel_->font();
    taskFont.setPointSizeF(taskFont.pointSizeF() * 1.25);
    taskLabel_->setFont(taskFont);
    layout->addWidget(taskLabel_);

    auto* answerLabel = new QLabel(TelmText::tr("Ваше решение, по выражению в строке:"), this);
    layout->addWidget(answerLabel);
    answer_ = new QPlainTextEdit(this);
    answer_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // Tab moves on to the check button instead of putting a tab character into the working, so the
    // keyboard can leave the editor.
    answer_->setTabChangesFocus(true);
    answer_->setLineWrapMode(QPlainTextEdit::NoWrap);
    answer_->setAccessibleName(TelmText::tr("решение"));
    answer_->setAccessibleDescription(
        TelmText::tr("по выражению в строке, например sin x1 cos x2 + cos x1 sin x2"));
    answer_->setPlaceholderText(TelmText::tr("например: sin x1 cos x2 + cos x1 sin x2"));
    answerLabel->setBuddy(answer_);
    // The stretch of 2 here and of 3 on the verdict pane share out the window's spare height
    // between the two.
    layout->addWidget(answer_, 2);

    auto* buttons = new QHBoxLayout;
    check_ = new QPushButton(TelmText::tr("Проверить"), this);
    check_->setToolTip(QStringLiteral("Ctrl+Enter"));
    hint_ = new QPushButton(TelmText::tr("Подсказка"), this);
    solution_ = new QPushButton(TelmText::tr("Показать решение"), this);
    newTask_ = new QPushButton(TelmText::tr("Новое задание"), this);
    for (QPushButton* b : {check_, hint_, solution_, newTask_}) {
        b->setAccessibleName(b->text());
        buttons->addWidget(b);
    }
    check_->setDefault(true);
    buttons->addStretch(1);
    layout->addLayout(buttons);

    message_ = new QLabel(this);
    message_->setStyleSheet(QStringLiteral("color: #cf222e"));
    message_->setAccessibleName(TelmText::tr("сообщение"));
    message_->setWordWrap(true);
    message_->hide();
    layout->addWidget(message_);

    // The verdicts, one label a line, scrolled when there are many.
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setAccessibleName(TelmText::tr("вердикты"));
    // The verdicts themselves take the focus, one by one, not their pane.
    scroll->setFocusPolicy(Qt::NoFocus);
    auto* verdictPane = new QWidget(scroll);
    verdictLayout_ = new QVBoxLayout(verdictPane);
    // This stretch stays the last item: showReport inserts the labels before it, which keeps a few
    // verdicts packed at the top of the pane.
    verdictLayout_->addStretch(1);
    scroll->setWidget(verdictPane);
    layout->addWidget(scroll, 3);

    hintLabel_ = new QLabel(this);
    hintLabel_->setTextFormat(Qt::RichText);
    hintLabel_->setWordWrap(true);
    hintLabel_->setFrameShape(QFrame::StyledPanel);
    hintLabel_->setMargin(6);
    hintLabel_->setAccessibleName(TelmText::tr("подсказка"));
    hintLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    hintLabel_->setFocusPolicy(Qt::StrongFocus);
    hintLabel_->hide();
    layout->addWidget(hintLabel_);

    // The fixed part of the focus chain ends at newTask_; showReport continues it from there
    // through the verdicts to the hint.
    setTabOrder(functions_->button(0), functions_->button(1));
    setTabOrder(functions_->button(1), functions_->button(2));
    setTabOrder(functions_->button(2), functions_->button(3));
    setTabOrder(functions_->button(3), count_);
    setTabOrder(count_, relation_);
    setTabOrder(relation_, answer_);
    setTabOrder(answer_, check_);
    setTabOrder(check_, hint_);
    setTabOrder(hint_, solution_);
    setTabOrder(solution_, newTask_);
}

// Only signals of user action are used: idClicked is not emitted by setChecked, nor textEdited by
// setText. Code can thus fill the fields without running taskChanged for each one. Nothing is
// connected to the answer's edits, so verdicts stay on view while the working is being corrected.
void AnswerWindow::wireEvents() {
    connect(functions_, &QButtonGroup::idClicked, this, [this](int) { taskChanged(); });
    // A count of 1 to 9 typed into its field offers its default relation, as
    // in the main window.
    connect(count_, &QLineEdit::textEdited, this, [this](const QString& text) {
        // With no relation on offer for the typed count, the relation field keeps its text.
        // Filling it by setText does not emit textEdited, so taskChanged runs once, below, with
        // both fields already in place.
        if (const std::optional<std::string> offered =
                telm::answer::offeredRelation(text.toStdString())) {
            relation_->setText(toQString(*offered));
        }
        taskChanged();
    });
    connect(relation_, &QLineEdit::textEdited, this, [this] { taskChanged(); });
    connect(check_, &QPushButton::clicked, this, &AnswerWindow::check);
    connect(hint_, &QPushButton::clicked, this, &AnswerWindow::showHint);
    connect(solution_, &QPushButton::clicked, this, &AnswerWindow::showSolution);
    connect(newTask_, &QPushButton::clicked, this, &AnswerWindow::newTask);
    // Qt tells the main Return key from the keypad's Enter, so each needs its own shortcut.
    for (const QKeySequence& key :
         {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)}) {
        auto* shortcut = new QShortcut(key, this);
        connect(shortcut, &QShortcut::activated, this, &AnswerWindow::check);
    }
}

QAbstractButton* AnswerWindow::functionButton(telm::Function function) const {
    return functions_->button(static_cast<int>(function));
}

// All three controls are filled before the single call of taskChanged, so no mixture of the old
// and the new task is ever evaluated. The relation is taken as given and not replaced by the one
// offered for the count.
void AnswerWindow::setTask(const telm::answer::PracticeTask& task) {
    functions_->button(static_cast<int>(task.function))->setChecked(true);
    count_->setText(toQString(task.countText));
    relation_->setText(toQString(task.relation));
    taskChanged();
}

telm::answer::PracticeTask AnswerWindow::task() const {
    // checkedId is -1 when no button is checked; the first function, sin, then stands in, which
    // keeps the index within the table.
    const int id = functions_->checkedId();
    return {kFunctions[id < 0 ? 0 : id], count_->text().toStdString(),
            relation_->text().toStdString()};
}

// Without a task text the error takes its place in red and the solution button is disabled. The
// verdicts go in either case, since they judged the working against the previous task. The working
// itself and the hint level are left alone.
void AnswerWindow::taskChanged() {
    const std::optional<std::string> text = telm::answer::practiceTaskText(task());
    if (text) {
        taskLabel_->setText(toQString(telm::answer::markup(*text)));
        taskLabel_->setAccessibleDescription(toQString(*text));
    } else {
        taskLabel_->setText(QStringLiteral("<span style=\"color:#cf222e\">") +
                            toQString(telm::answer::markup(std::string(telm::kRelationErrorText))) +
                            QStringLiteral("</span>"));
        taskLabel_->setAccessibleDescription(toQString(std::string(telm::kRelationErrorText)));
    }
    solution_->setEnabled(text.has_value());
    clearVerdicts();
}

void AnswerWindow::clearVerdicts() {
    // Deleting a label also takes it out of the pane's layout, so the stretch is back at index 0
    // for the next report. The list must be cleared straight after, as its pointers are dead by
    // then.
    for (QLabel* label : verdicts_) delete label;
    verdicts_.clear();
    message_->hide();
    message_->clear();
    hintLabel_->hide();
    hintLabel_->clear();
}

void AnswerWindow::check() {
    showReport(telm::answer::checkWorking(task(), answer_->toPlainText().toStdString()));
}

// A report with a message shows that message alone, and its lines are not drawn. The earlier
// verdicts, message and hint are removed first, so reports never pile up.
void AnswerWindow::showReport(const telm::answer::CheckReport& report) {
    clearVerdicts();
    if (!report.message.empty()) {
        message_->setText(toQString(report.message));
        message_->setAccessibleDescription(toQString(report.message));
        message_->show();
        return;
    }
    for (const telm::answer::LineReport& line : report.lines) {
        auto* label = new QLabel(verdictMarkup(line));
        label->setTextFormat(Qt::RichText);
        // Selectable by keyboard too, so that Tab reaches each verdict and a
        // screen reader reads its description.
        label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        label->setFocusPolicy(Qt::StrongFocus);
        label->setAccessibleName(toQString(line.heading));
        label->setAccessibleDescription(line.firstWrong ? toQString(line.description) + " (" +
                                                              TelmText::tr("первая ошибка") + ")"
                                                        : toQString(line.description));
        // The index is the number of verdicts already in, which places the label just before the
        // stretch: the third line goes in at 2 and pushes the stretch to 3. The label has no
        // parent until this call, and setTabOrder needs both widgets in the same window, so the
        // insertion comes first.
        verdictLayout_->insertWidget(static_cast<int>(verdicts_.size()), label);
        // After the buttons, the verdicts in the order of the lines.
        setTabOrder(verdicts_.empty() ? static_cast<QWidget*>(newTask_) : verdicts_.back(), label);
        verdicts_.push_back(label);
        // Shown now, not once the event loop comes round, so that the verdicts
        // are there to be reached as soon as the check returns.
        label->show();
    }
    if (!verdicts_.empty()) setTabOrder(verdicts_.back(), hintLabel_);
}

// Runs a full check first, so the hint appears beneath up-to-date verdicts; showReport hides the
// old hint, which is why the new one is set after it. A report with a message ends here and leaves
// the hint level as it was.
void AnswerWindow::showHint() {
    const std::string working = answer_->toPlainText().toStdString();
    const telm::answer::CheckReport report = telm::answer::checkWorking(task(), working);
    showReport(report);
    if (!report.message.empty()) return;
    // The key joins the task and the working. Pressing again with both unchanged raises the level,
    // so the first press shows hints[0] and the second hints[1], up to kHintLevels; a change to
    // either starts again at 1.
    const std::string key = telm::answer::practiceTaskText(task()).value_or("") + "\n" + working;
    hintLevel_ = key == hintedFor_ ? std::min(hintLevel_ + 1, telm::answer::kHintLevels) : 1;
    hintedFor_ = key;
    // A list that is not empty must hold at least hintLevel_ entries, since the index is not
    // checked against its size.
    const std::string hint =
        report.hints.empty() ? TelmText::tr("все строки верны: подсказка не нужна").toStdString()
                             : report.hints[static_cast<std::size_t>(hintLevel_ - 1)];
    hintLabel_->setText(linesMarkup(hint));
    hintLabel_->setAccessibleDescription(toQString(hint));
    hintLabel_->show();
}

void AnswerWindow::showSolution() {
    const telm::answer::PracticeTask t = task();
    const std::optional<telm::Derivation> derivation =
        telm::deriveCommand(t.function, t.countText, t.relation);
    if (!derivation) return;
    if (!solutionWindow_) {
        // The window deletes itself on closing, so solutionWindow_ has to read as null again by
        // the next press, when a new one is built. While it stays open, the same window is filled
        // with the new derivation and brought to the front.
        solutionWindow_ = new DerivationWindow(this);
        solutionWindow_->setAttribute(Qt::WA_DeleteOnClose);
    }
    solutionWindow_->showDerivation(&*derivation);
    solutionWindow_->show();
    solutionWindow_->raise();
    solutionWindow_->activateWindow();
}

DerivationWindow* AnswerWindow::solutionWindow() const {
    return solutionWindow_.data();
}

// setTask clears the verdicts and the hint of the old task; the old working is cleared separately,
// because taskChanged does not touch it. The focus then goes to the editor, ready for typing.
void AnswerWindow::newTask() {
    setTask(telm::answer::newPracticeTask(Random()));
    answer_->clear();
    answer_->setFocus(Qt::OtherFocusReason);
}

// Escape closes the window when the focused control has not used the key itself; other keys go on
// to the base class.
void AnswerWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}
