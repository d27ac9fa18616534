/*
 * Shows a derivation as a scrolling column of typeset steps and lets the user copy, print or save
 * it. The view keeps its own copy of the derivation with a layout made from it: setDerivation
 * replaces both, relayout breaks the lines to the viewport's width, and paintEvent draws the
 * scrolled part on a bitmap and then on the screen. The window reads the derivation back from the
 * view for each copy, print and PDF, so what is exported is what is on show. A change of route is
 * merely reported by OnRouteChange; the new steps arrive through another call of showDerivation.
 */
#include "window/derivation_window.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFile>
#include <QFileDialog>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QRadioButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>
#include <climits>
#include <string>
#include <string_view>

#include "cli/file_output.h"
#include "display/derivation_layout.h"
#include "engine/derivation.h"
#include "formats/derivation_formats.h"
#include "formats/derivation_typeset.h"
#include "toolkit/bitmap_canvas.h"
#include "toolkit/print_dialog.h"
#include "toolkit/ui_text.h"
#include "toolkit/worksheet_pages.h"

namespace {

constexpr int kWindowWidth = 720;
constexpr int kWindowHeight = 520;
// Narrower than this the lines are broken as if the view were this wide.
constexpr int kNarrowestLayout = 120;
// Logical pixels that one press of Left or Right scrolls.
constexpr int kHorizontalStep = 20;

// The text is taken as UTF-8, which is what fromStdString decodes.
QString toQString(const std::string& text) {
    return QString::fromStdString(text);
}

}  // namespace

// The view ------------------------------------------------------------------

DerivationView::DerivationView(QWidget* parent)
    : QAbstractScrollArea(parent), layout_(std::make_unique<telm::DerivationLayout>()) {
    setFocusPolicy(Qt::StrongFocus);
    // Always there, so that the width the lines are broken to does not
    // depend on whether they need it.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Lines that cannot be broken (a level of the theorems is one group in
    // parentheses) are shown whole and reached by scrolling sideways.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    viewport()->setAutoFillBackground(false);
    // paintEvent fills the whole viewport, so Qt need not erase it first. A paint that left pixels
    // out would show leftovers there.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    setAccessibleName(TelmText::tr("вывод формулы"));
    verticalScrollBar()->setAccessibleName(TelmText::tr("прокрутка вывода"));
    horizontalScrollBar()->setAccessibleName(TelmText::tr("сдвиг вывода"));
}

// Defined here because the header only declares the types behind the unique_ptr members, and
// deleting them needs the full types.
DerivationView::~DerivationView() = default;

void DerivationView::setDerivation(const telm::Derivation* derivation) {
    // The caller's object may be a local that dies after the call. The copy is made before the old
    // one is freed, so even the view's own derivation() may be passed in.
    derivation_ = derivation ? std::make_unique<telm::Derivation>(*derivation) : nullptr;
    if (derivation_) {
        layout_ = std::make_unique<telm::DerivationLayout>(telm::typesetSteps(*derivation_),
                                                           telm::FormulaStyle::Textbook);
    } else {
        // An empty layout, never a null pointer: layout() and the scroll bar code dereference it
        // unchecked.
        layout_ = std::make_unique<telm::DerivationLayout>();
    }
    // Screen readers read every line of the derivation in its Unicode form.
    setAccessibleDescription(derivation_ ? toQString(telm::derivationUnicode(*derivation_))
                                         : QString());
    // The old offsets belong to the previous derivation; a new one starts at its first step.
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
    relayout();
    // relayout changes only the line breaks and the bars. If neither bar moves, nothing else would
    // ask for a repaint of the new steps.
    viewport()->update();
}

void DerivationView::relayout() {
    // A viewport 80 wide is laid out as 120, and the horizontal bar then reaches the part that
    // sticks out.
    const int width = std::max(kNarrowestLayout, viewport()->width());
    layout_->breakTo(width, surface(viewport()->size()));
    updateScrollBars();
}

void DerivationView::updateScrollBars() {
    const QSize view = viewport()->size();
    QScrollBar* vertical = verticalScrollBar();
    // The range is what does not fit: content 1300 high in a view of 500 scrolls from 0 to 800,
    // and content that fits gives 0. Qt pulls the current value back into a range that has shrunk.
    vertical->setRange(0, std::max(0, layout_->contentHeight() - view.height()));
    vertical->setPageStep(std::max(1, view.height()));
    vertical->setSingleStep(telm::kDerivationLinePitch);
    QScrollBar* horizontal = horizontalScrollBar();
    horizontal->setRange(0, std::max(0, layout_->contentWidth() - view.width()));
    horizontal->setPageStep(std::max(1, view.width()));
    horizontal->setSingleStep(kHorizontalStep);
}

void DerivationView::resizeEvent(QResizeEvent*) {
    // A horizontal bar coming or going changes the height alone, which
    // needs no new breaks.
    if (std::max(kNarrowestLayout, viewport()->width()) != layout_->width()) {
        relayout();
    } else {
        // Also taken when the width changes below the minimum: from 100 to 80 both count as 120.
        // New ranges can show or hide the horizontal bar and so cause another resize, which ends
        // here because the width is unchanged.
        updateScrollBars();
    }
}

// Returns the one bitmap used for both measuring and painting, remade only when the size or
// density differs. A remake frees the old bitmap, so do not keep the reference across calls. An
// empty size becomes 1 by 1, so relayout has a surface to measure on even before the view has a
// size.
TBitmapCanvas& DerivationView::surface(QSize size) {
    // Drawn at the screen's density, with positions in logical pixels; the
    // notes are measured on the same surface.
    size = size.expandedTo(QSize(1, 1));
    // Asked for on each call, so a window moved to a screen of another density gets a new bitmap
    // at its next paint.
    const double ratio = viewport()->devicePixelRatioF();
    if (!canvas_ || canvas_->Width() != size.width() || canvas_->Height() != size.height() ||
        canvas_->Scale() != ratio) {
        canvas_ = std::make_unique<TBitmapCanvas>(size.width(), size.height(), ratio);
    }
    return *canvas_;
}

void DerivationView::paintEvent(QPaintEvent*) {
    const QSize size = viewport()->size();
    if (size.isEmpty()) return;
    surface(size);
    // The bitmap survives from paint to paint, so the previous picture has to be wiped before the
    // steps are drawn.
    canvas_->Brush.Color = clWhite;
    canvas_->FillRect(0, 0, size.width(), size.height());
    const int left = horizontalScrollBar()->value();
    const int top = verticalScrollBar()->value();
    const telm::DerivationLayout::StepRange range = layout_->draw(*canvas_, left, top);

    QPainter painter(viewport());
    painter.drawImage(0, 0, canvas_->image());
    // Calling an empty std::function would throw.
    if (OnPainted) OnPainted(range.first, range.last);
}

void DerivationView::keyPressEvent(QKeyEvent* event) {
    QScrollBar* vertical = verticalScrollBar();
    QScrollBar* horizontal = horizontalScrollBar();
    switch (event->key()) {
        case Qt::Key_Up:
            vertical->triggerAction(QAbstractSlider::SliderSingleStepSub);
            break;
        case Qt::Key_Down:
            vertical->triggerAction(QAbstractSlider::SliderSingleStepAdd);
            break;
        case Qt::Key_PageUp:
            vertical->triggerAction(QAbstractSlider::SliderPageStepSub);
            break;
        case Qt::Key_PageDown:
            vertical->triggerAction(QAbstractSlider::SliderPageStepAdd);
            break;
        case Qt::Key_Home:
            vertical->triggerAction(QAbstractSlider::SliderToMinimum);
            break;
        case Qt::Key_End:
            vertical->triggerAction(QAbstractSlider::SliderToMaximum);
            break;
        case Qt::Key_Left:
            horizontal->triggerAction(QAbstractSlider::SliderSingleStepSub);
            break;
        case Qt::Key_Right:
            horizontal->triggerAction(QAbstractSlider::SliderSingleStepAdd);
            break;
        default:
            // Escape and the rest go on to the window.
            event->ignore();
            return;
    }
    // A handled key stops here even when the bar is already at its end.
    event->accept();
}

// The window ----------------------------------------------------------------

DerivationWindow::DerivationWindow(QWidget* owner) : QWidget(owner, Qt::Window) {
    setWindowTitle(TelmText::tr("Вывод формулы"));
    setAccessibleName(TelmText::tr("Вывод формулы"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    routeBar_ = new QWidget(this);
    auto* routes = new QHBoxLayout(routeBar_);
    routes->setContentsMargins(8, 4, 8, 4);
    // Both buttons have routeBar_ as parent, which makes them exclusive: checking one unchecks the
    // other.
    sineCosine_ = new QRadioButton(TelmText::tr("через синус и косинус"), routeBar_);
    tangent_ = new QRadioButton(TelmText::tr("через формулу тангенса"), routeBar_);
    sineCosine_->setChecked(true);
    routes->addWidget(sineCosine_);
    routes->addWidget(tangent_);
    routes->addStretch();
    routeBar_->hide();
    // One button is enough: tangent_ toggles on every change in either direction, so the owner is
    // told once per change. Connecting both would ask for each derivation twice.
    connect(tangent_, &QRadioButton::toggled, this, [this] {
        if (OnRouteChange) OnRouteChange();
    });
    layout->addWidget(routeBar_);
    view_ = new DerivationView(this);
    layout->addWidget(view_);
    // The owner calls setFocus on the window; the proxy passes it to the view, where the scrolling
    // keys are handled.
    setFocusProxy(view_);
    resize(kWindowWidth, kWindowHeight);
    // Ctrl+P prints from anywhere in the window, the menu shows it.
    printAction_ = new QAction(TelmText::tr("Печать…"), this);
    printAction_->setShortcut(QKeySequence::Print);
    printAction_->setShortcutContext(Qt::WindowShortcut);
    connect(printAction_, &QAction::triggered, this, &DerivationWindow::print);
    // The shortcut works only while the action belongs to a widget, and the menu exists only while
    // it is open.
    addAction(printAction_);
}

void DerivationWindow::showDerivation(const telm::Derivation* derivation) {
    view_->setDerivation(derivation);
    const bool quotient = derivation && (derivation->function == telm::Function::Tg ||
                                         derivation->function == telm::Function::Ctg);
    if (quotient) {
        // Only the label follows the function. Setting it does not toggle the button, so an owner
        // that calls showDerivation from OnRouteChange starts no loop.
        tangent_->setText(derivation->function == telm::Function::Tg
                              ? TelmText::tr("через формулу тангенса")
                              : TelmText::tr("через формулу котангенса"));
    }
    routeBar_->setVisible(quotient);
}

// Read from the button even while the bar is hidden, so the choice outlasts a sin or cos shown in
// between.
telm::Route DerivationWindow::route() const {
    return tangent_->isChecked() ? telm::Route::Tangent : telm::Route::SineCosine;
}

// Goes through the buttons, so a route that differs from the current one also calls OnRouteChange;
// setting the same route does nothing.
void DerivationWindow::setRoute(telm::Route route) {
    (route == telm::Route::Tangent ? tangent_ : sineCosine_)->setChecked(true);
}

QMenu* DerivationWindow::buildMenu(QWidget* parent) {
    auto* menu = new QMenu(parent);
    // The state is taken as the menu is built. The copy and save handlers test for a derivation
    // again themselves.
    const bool shown = view_->derivation() != nullptr;
    menu->addAction(TelmText::tr("Копировать как текст"), this, &DerivationWindow::copyText)
        ->setEnabled(shown);
    menu->addAction(TelmText::tr("Копировать как LaTeX"), this, &DerivationWindow::copyLatex)
        ->setEnabled(shown);
    menu->addSeparator();
    printAction_->setEnabled(shown);
    // The window owns this action and the menu merely lists it, so deleting the menu leaves Ctrl+P
    // in place.
    menu->addAction(printAction_);
    menu->addAction(TelmText::tr("Сохранить PDF…"), this, &DerivationWindow::savePdf)
        ->setEnabled(shown);
    return menu;
}

bool DerivationWindow::printOn(QPagedPaintDevice& device) const {
    const telm::Derivation* derivation = view_->derivation();
    return derivation && PaintWorksheet(device, telm::worksheetText(*derivation));
}

// Needs a derivation with at least one step, since both are dereferenced unchecked. The job's
// functions hold this window and the failure pointer, so both must outlive the job.
PrintJob DerivationWindow::printJob(QString* failure) const {
    // Printing to a file is a save, through the same writer.
    return {TelmText::tr("Печать"), toQString(view_->derivation()->steps.front().expression.first),
            [this](QPagedPaintDevice& printer) { return printOn(printer); },
            [this, failure](const QString& file) {
                const QString error = writePdf(file);
                if (!error.isEmpty() && failure) *failure = notWritten(file, error);
                return error.isEmpty();
            }};
}

void DerivationWindow::print() {
    if (!view_->derivation()) return;
    QString failure;
    // failure is declared before the job, whose save function writes to it.
    const PrintJob job = printJob(&failure);
    QString why;
    switch (PrintWithDialog(this, job, &why)) {
        case PrintOutcome::Printed:
        case PrintOutcome::Cancelled:
            break;
        case PrintOutcome::NotPainted:
            QMessageBox::warning(this, TelmText::tr("Печать"),
                                 TelmText::tr("Вывод формулы не удалось напечатать."));
            break;
        case PrintOutcome::Unavailable:
            QMessageBox::warning(this, TelmText::tr("Печать"),
                                 TelmText::tr("Печать недоступна: %1.").arg(why));
            break;
        case PrintOutcome::NotSaved:
            // The text was put into failure by the job's save function and already names the file
            // and the reason.
            QMessageBox::warning(this, QStringLiteral("Печать"), failure);
            break;
    }
}

QString DerivationWindow::notWritten(const QString& file, const QString& error) {
    // The two-argument arg() replaces both marks in one pass. With chained calls a file named
    // "a%2.pdf" would have the error inserted into its name.
    return TelmText::tr("Файл %1 не записан: %2").arg(file, error);
}

QString DerivationWindow::writePdf(const QString& file) const {
    const telm::Derivation* derivation = view_->derivation();
    if (!derivation) return TelmText::tr("Нет вывода формулы.");
    // The whole PDF is made in memory first, so pages that cannot be drawn leave the target file
    // untouched.
    const QByteArray bytes = WorksheetPdf(telm::worksheetText(*derivation));
    if (bytes.isEmpty()) return TelmText::tr("Страницы не удалось нарисовать.");
    // Whole or not at all, by telm-expand's writer: the file appears only
    // once every byte is written, and a FIFO, a device or a folder is refused.
    std::string error;
    if (!telm::cli::writeFileWhole(
            QFile::encodeName(file).toStdString(),
            std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), error)) {
        // The writer's message is read as text in the system's local encoding.
        return QString::fromLocal8Bit(error);
    }
    return {};
}

void DerivationWindow::savePdf() {
    if (!view_->derivation()) return;
    const QString file = QFileDialog::getSaveFileName(this, TelmText::tr("Сохранить PDF"),
                                                      TelmText::tr("вывод формулы.pdf"),
                                                      QStringLiteral("PDF (*.pdf)"));
    // An empty name means the dialog was cancelled, which needs no message.
    if (file.isEmpty()) return;
    const QString error = writePdf(file);
    if (!error.isEmpty()) {
        QMessageBox::warning(this, TelmText::tr("Сохранить PDF"), notWritten(file, error));
    }
}

void DerivationWindow::copyText() {
    // Without a derivation the clipboard keeps what it had.
    if (const telm::Derivation* derivation = view_->derivation()) {
        QGuiApplication::clipboard()->setText(toQString(telm::derivationText(*derivation)));
    }
}

void DerivationWindow::copyLatex() {
    if (const telm::Derivation* derivation = view_->derivation()) {
        QGuiApplication::clipboard()->setText(toQString(telm::derivationLatex(*derivation)));
    }
}

void DerivationWindow::keyPressEvent(QKeyEvent* event) {
    // Escape arrives here because the view ignores it. TForm1 sets WA_DeleteOnClose, so closing
    // also discards the window and its chosen route.
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void DerivationWindow::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = buildMenu(this);
    // popup() returns at once, so the menu has to outlive this call and delete itself when it
    // closes; otherwise each right click would leave one more menu behind until the window goes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}
