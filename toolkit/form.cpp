#include "toolkit/form.h"

#include <QMouseEvent>
#include <QPalette>
#include <QScreen>
#include <QTimer>
#include <algorithm>
#include <utility>

#include "toolkit/fonts.h"
#include "toolkit/qt_colors.h"

TForm::TForm() {
    // Without tracking, Qt reports moves only while a button is held.
    setMouseTracking(true);
    setAutoFillBackground(true);
}

TForm::~TForm() {
    // The wrappers go first while their widgets still exist; the widgets are
    // then deleted by QWidget as this form's children.
    controls_.clear();
}

void TForm::SetCaption(std::string_view caption) {
    setWindowTitle(QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size())));
}

std::string TForm::Caption() const {
    return windowTitle().toUtf8().toStdString();
}

void TForm::SetPosition(int left, int top) {
    move(left, top);
}

void TForm::SetClientSize(int width, int height) {
    resize(width, height);
}

void TForm::SetColor(TColor color) {
    QPalette p = palette();
    p.setColor(QPalette::Window, toQColor(color));
    p.setColor(QPalette::Button, toQColor(color));
    setPalette(p);
}

void TForm::SetFont(std::string_view face, int charHeight) {
    setFont(fontForCharHeight(face, charHeight));
}

// A window already visible may get no further show event, so the load is queued here.
void TForm::SetIconWhenShown(std::function<QIcon()> load) {
    loadIcon_ = std::move(load);
    if (isVisible()) loadIconSoon();
}

void TForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!shownOnce_) {
        shownOnce_ = true;
        moveOntoScreen();
        // The frame's size is known only once the window is on its way to
        // the screen; the fit is checked again with it.
        QTimer::singleShot(0, this, [this] { moveOntoScreen(); });
    }
    loadIconSoon();
}

QPoint TForm::placeOnScreen(const QRect& window, const QRect& screen) {
    // Where the window fits from its own position it stays there; otherwise
    // it moves in just as far as it must, and a window wider or taller than
    // the screen starts at the screen's left or top edge.
    const auto fit = [](int start, int length, int first, int room) {
        if (length >= room) return first;
        return std::clamp(start, first, first + room - length);
    };
    return {fit(window.x(), window.width(), screen.x(), screen.width()),
            fit(window.y(), window.height(), screen.y(), screen.height())};
}

void TForm::moveOntoScreen() {
    const QScreen* shownOn = screen();
    if (!shownOn || !isWindow()) return;
    // The frame's place, as SetPosition gives it; where the frame's size is
    // not yet known it is the client area's.
    const QRect frame = frameGeometry();
    const QPoint place = placeOnScreen(frame, shownOn->availableGeometry());
    if (place != frame.topLeft()) move(pos() + (place - frame.topLeft()));
}

void TForm::loadIconSoon() {
    // The exchange below empties loadIcon_, so showing the window again stops here and each loader
    // runs at most once.
    if (!loadIcon_) return;
    // The show event comes before the window is mapped; the icon follows
    // from the event loop, after the map request has gone out.
    QTimer::singleShot(0, this,
                       [this, load = std::exchange(loadIcon_, nullptr)] { setWindowIcon(load()); });
}

TTimer* TForm::CreateTimer() {
    auto timer = std::make_unique<TTimer>(this);
    TTimer* raw = timer.get();
    controls_.push_back(std::move(timer));
    return raw;
}

void TForm::SetTabOrder(const std::vector<TControl*>& order) {
    tabOrder_ = order;
    // Links neighbours: a, b, c gives (a, b), then (b, c). A list of one or none links nothing.
    for (std::size_t i = 1; i < order.size(); ++i) {
        QWidget::setTabOrder(order[i - 1]->widget(), order[i]->widget());
    }
}

void TForm::FocusFirstControl() {
    for (TControl* control : tabOrder_) {
        // Visible() is the control's own flag, so this works before the form is shown.
        if (control->Visible() && control->widget()->isEnabled()) {
            control->widget()->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

void TForm::mouseMoveEvent(QMouseEvent* event) {
    QWidget::mouseMoveEvent(event);
    if (!OnMouseMove) return;
    const Qt::KeyboardModifiers mods = event->modifiers();
    // buttons() gives those held during the move; button() is always NoButton for move events.
    const Qt::MouseButtons buttons = event->buttons();
    TShiftState shift{mods.testFlag(Qt::ShiftModifier),   mods.testFlag(Qt::AltModifier),
                      mods.testFlag(Qt::ControlModifier), buttons.testFlag(Qt::LeftButton),
                      buttons.testFlag(Qt::RightButton),  buttons.testFlag(Qt::MiddleButton)};
    const QPoint pos = event->position().toPoint();
    OnMouseMove(this, shift, pos.x(), pos.y());
}
