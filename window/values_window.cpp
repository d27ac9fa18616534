/*
 * Carries a formula from its argument values to a written working in two windows. The dialog is
 * given a command by setCommand, makes one field for each argument, and on compute either shows an
 * error beside the fields or hands the working to the OnWorked callback. The result window takes a
 * working through showWorking, keeps a copy, and renders it as a value line above HTML steps. That
 * copy also feeds the clipboard commands, which write it again as text or LaTeX.
 */
#include "window/values_window.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <algorithm>

#include "toolkit/ui_text.h"
#include "values/quoted_text.h"
#include "values/value_request.h"
#include "values/value_working.h"
#include "values/working_formats.h"

namespace {

constexpr int kWindowWidth = 720;
constexpr int kWindowHeight = 520;
// The dialog's least width: a message quoting the first 40 characters of a
// value fits on its line.
constexpr int kDialogMinimumWidth = 440;
// The steps a little larger than the window's text, their reasons smaller
// and grey, as in the derivation window.
constexpr double kStepFontScale = 1.2;
constexpr double kReasonFontScale = 0.85;
const char* const kReasonColor = "#606060";
const QColor kErrorColor(0xB0, 0x00, 0x00);

QString toQString(const std::string& text) {
    return QString::fromStdString(text);
}

// pointSizeF() is -1 for a font sized in pixels, and scaling that would give a negative size. The
// fallback of 9 points gives steps of 10.8 and reasons of 7.65.
double pointSize(const QFont& font) {
    return font.pointSizeF() > 0 ? font.pointSizeF() : 9.0;
}

// The working's font: a sans serif face that has every sign it writes (√,
// −, ≈, π, °, the subscript digits), at the size of the window's text.
QFont workingFont() {
    QFont font = QApplication::font();
    font.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("sans-serif")});
    font.setStyleHint(QFont::SansSerif);
    return font;
}

// The working as the view's document: each step a paragraph, its reason a
// smaller grey one under it.
QString workingHtml(const telm::ValueWorking& working) {
    const QFont font = QApplication::font();
    const double step = pointSize(font) * kStepFontScale;
    const double reason = pointSize(font) * kReasonFontScale;
    QString html = QStringLiteral("<html><body>");
    for (const telm::WrittenStep& s : telm::writtenSteps(working, telm::ValueNotation::Unicode)) {
        QString line = toQString(s.lead);
        // The space is added only after a lead, so a step without one does not start with a blank.
        if (!line.isEmpty()) line += QLatin1Char(' ');
        line += toQString(s.expression);
        // A function and its angle stay on one line: "tg 60°", not "tg" and "60°".
        for (const QString& name :
             {QStringLiteral("sin "), QStringLiteral("cos "), QStringLiteral("tg ")}) {
            // The plain space becomes a no-break space. The "tg " entry also matches the end of
            // "ctg ", so the cotangent needs no entry of its own.
            line.replace(name, name.trimmed() + QChar(0x00A0));
        }
        // The text is the last argument on purpose: each arg() searches the string built so far,
        // so a percent sign with a digit in text inserted earlier could be taken for a
        // placeholder. Escaping keeps signs such as < from being read as tags.
        html +=
            QStringLiteral("<p style=\"margin-top:10px; margin-bottom:0px; font-size:%1pt\">%2</p>")
                .arg(step)
                .arg(line.toHtmlEscaped());
        if (!s.reason.empty()) {
            html += QStringLiteral(
                        "<p style=\"margin-top:1px; margin-bottom:0px; margin-left:24px; "
                        "color:%1; font-size:%2pt\">%3</p>")
                        .arg(QLatin1String(kReasonColor))
                        .arg(reason)
                        .arg(toQString(s.reason).toHtmlEscaped());
        }
    }
    html += QStringLiteral("</body></html>");
    return html;
}

}  // namespace

// The dialog -----------------------------------------------------------------

ValuesDialog::ValuesDialog(QWidget* owner) : QDialog(owner) {
    setWindowTitle(TelmText::tr("Вычислить при значениях"));
    setAccessibleName(windowTitle());
    setMinimumWidth(kDialogMinimumWidth);
    auto* layout = new QVBoxLayout(this);
    task_ = new QLabel(this);
    layout->addWidget(task_);
    fieldArea_ = new QWidget(this);
    // makeFields casts this widget's layout to QFormLayout without a check, so the type must stay
    // the same.
    new QFormLayout(fieldArea_);
    layout->addWidget(fieldArea_);
    auto* hint =
        new QLabel(TelmText::tr("в градусах (45, 45°) или радианах (pi/4, π/6, 0.7)"), this);
    hint->setStyleSheet(QStringLiteral("color: %1").arg(QLatin1String(kReasonColor)));
    layout->addWidget(hint);
    error_ = new QLabel(this);
    error_->setWordWrap(true);
    // The message wraps at the width the fields give the dialog rather than
    // widening it.
    error_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    QPalette palette = error_->palette();
    palette.setColor(QPalette::WindowText, kErrorColor);
    error_->setPalette(palette);
    error_->setAccessibleName(TelmText::tr("ошибка"));
    error_->hide();
    layout->addWidget(error_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    compute_ = new QPushButton(TelmText::tr("Вычислить"), this);
    compute_->setDefault(true);
    auto* close = new QPushButton(TelmText::tr("Закрыть"), this);
    buttons->addWidget(compute_);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    connect(compute_, &QPushButton::clicked, this, &ValuesDialog::compute);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
}

ValuesDialog::~ValuesDialog() = default;

void ValuesDialog::setCommand(telm::Function function, const std::string& countText,
                              const std::string& relation) {
    // Kept because compute runs later, on a button press, and has to use the same command the
    // fields were made for.
    function_ = function;
    countText_ = countText;
    relation_ = relation;
    const int count = telm::valueFieldCount(countText, relation);
    task_->setText(toQString(telm::valueTaskText(function, countText, relation)) +
                   TelmText::tr(" при значениях"));
    // The fields are rebuilt only when their number changes, so values already typed survive a
    // change of function or of a relation with as many arguments.
    if (count != fieldCount()) makeFields(count);
    error_->hide();
    error_->clear();
}

void ValuesDialog::makeFields(int count) {
    auto* form = static_cast<QFormLayout*>(fieldArea_->layout());
    while (form->rowCount() > 0) form->removeRow(0);
    // removeRow() has deleted the edits, so the old pointers must go before new ones are added.
    fields_.clear();
    for (int i = 0; i < count; ++i) {
        auto* edit = new QLineEdit(fieldArea_);
        // The same name heads the field here and is looked for in compute's error text, so both
        // must come from argumentText with the same notation.
        const QString name = toQString(telm::argumentText(i, telm::ValueNotation::Unicode));
        edit->setAccessibleName(name);
        form->addRow(name + QStringLiteral(" ="), edit);
        fields_.push_back(edit);
    }
    // With a count of zero there is no field to focus, and front() on an empty vector would be
    // undefined.
    if (!fields_.empty()) fields_.front()->setFocus(Qt::OtherFocusReason);
    adjustSize();
}

void ValuesDialog::compute() {
    std::vector<std::string> texts;
    // The texts go in field order, so the position in the list tells the engine which argument
    // each belongs to.
    for (const QLineEdit* edit : fields_) texts.push_back(edit->text().toStdString());
    const telm::ValueAnswer answer = telm::answerValues(function_, countText_, relation_, texts);
    if (!answer.working) {
        // A value of thousands of characters is quoted by its beginning,
        // so that the message keeps the dialog's size and its buttons.
        error_->setText(toQString(telm::shortenQuotedText(answer.error)));
        error_->show();
        adjustSize();
        // The field that is wrong gets the focus, for correcting it.
        const std::string& e = answer.error;
        for (int i = 0; i < fieldCount(); ++i) {
            // The colon stops a name from matching a longer one that begins with it, as x1 would
            // match x10. If no field is named, the focus stays where it was.
            if (e.starts_with(telm::argumentText(i, telm::ValueNotation::Unicode) + ":")) {
                field(i)->setFocus(Qt::OtherFocusReason);
                field(i)->selectAll();
            }
        }
        return;
    }
    error_->hide();
    error_->clear();
    // The dialog stays open, so other values can be tried. The answer is local to this call, so a
    // receiver that needs the working later has to copy it, as showWorking does.
    if (OnWorked) OnWorked(*answer.working);
}

// The window -----------------------------------------------------------------

ValuesWindow::ValuesWindow(QWidget* owner) : QWidget(owner, Qt::Window) {
    setWindowTitle(TelmText::tr("Значение формулы"));
    setAccessibleName(windowTitle());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    value_ = new QLabel(this);
    QFont font = workingFont();
    // The value stands out above the steps: 1.2 times 1.15 is 1.38, so a 10 point font becomes
    // 13.8.
    font.setPointSizeF(pointSize(font) * kStepFontScale * 1.15);
    font.setBold(true);
    value_->setFont(font);
    value_->setWordWrap(true);
    value_->setMargin(10);
    value_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    value_->setAccessibleName(TelmText::tr("значение"));
    value_->setStyleSheet(QStringLiteral("background: white"));
    layout->addWidget(value_);
    view_ = new QTextBrowser(this);
    view_->setFrameShape(QFrame::NoFrame);
    view_->setAccessibleName(TelmText::tr("вычисление по шагам"));
    // With its own menu off, the view leaves a right click to its parent, and contextMenuEvent
    // below opens the copy menu instead.
    view_->setContextMenuPolicy(Qt::NoContextMenu);
    view_->document()->setDocumentMargin(10);
    view_->document()->setDefaultFont(workingFont());
    layout->addWidget(view_);
    // Focus given to the window goes to the view, so the keyboard can scroll the steps at once.
    setFocusProxy(view_);
    resize(kWindowWidth, kWindowHeight);
}

ValuesWindow::~ValuesWindow() = default;

void ValuesWindow::showWorking(const telm::ValueWorking& working) {
    // A copy is held because the caller's working may not outlive this call. It replaces the
    // previous one, so a pointer got earlier from working() is no longer valid.
    working_ = std::make_unique<telm::ValueWorking>(working);
    value_->setText(toQString(telm::valueLine(working, telm::ValueNotation::Unicode)));
    view_->setHtml(workingHtml(working));
}

// Null until showWorking has been called for the first time.
const telm::ValueWorking* ValuesWindow::working() const {
    return working_.get();
}

// The copy actions are greyed out while there is no working. The menu belongs to parent, and the
// caller decides whether it goes sooner.
QMenu* ValuesWindow::buildMenu(QWidget* parent) {
    auto* menu = new QMenu(parent);
    const bool shown = working_ != nullptr;
    menu->addAction(TelmText::tr("Копировать как текст"), this, &ValuesWindow::copyText)
        ->setEnabled(shown);
    menu->addAction(TelmText::tr("Копировать как LaTeX"), this, &ValuesWindow::copyLatex)
        ->setEnabled(shown);
    return menu;
}

void ValuesWindow::copyText() {
    // The disabled action is not the only guard, since this can also be called directly with no
    // working held.
    if (!working_) return;
    QGuiApplication::clipboard()->setText(
        toQString(telm::workingText(*working_, telm::ValueNotation::Unicode)));
}

void ValuesWindow::copyLatex() {
    if (!working_) return;
    // The steps are written afresh from the held working, so the LaTeX does not depend on the HTML
    // in the view.
    QGuiApplication::clipboard()->setText(
        toQString(telm::workingText(*working_, telm::ValueNotation::Latex)));
}

void ValuesWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void ValuesWindow::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = buildMenu(this);
    // popup() returns at once while the menu is still open, so the menu cannot be deleted here.
    // Without this attribute each right click would leave another menu behind until the window
    // goes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}
