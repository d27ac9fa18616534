#include "toolkit/controls.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QPainter>
#include <QPalette>
#include <QSignalBlocker>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "toolkit/fonts.h"
#include "toolkit/qt_colors.h"

namespace {

QString toQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string toStdString(const QString& text) {
    return text.toUtf8().toStdString();
}

// A line edit lays its text out as it is made, in the application's font.
QLineEdit* newLineEdit(QWidget* parent) {
    AwaitFontConfiguration();
    return new QLineEdit(parent);
}

}  // namespace

void TControl::SetVisible(bool visible) {
    visible_ = visible;
    widget_->setVisible(visible);
}

// Labels ------------------------------------------------------------------

TLabel::TLabel(QWidget* parent) : TControl(new QLabel(parent)) {
    label_ = static_cast<QLabel*>(widget());
    label_->setAutoFillBackground(true);
    label_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label_->setContentsMargins(0, 0, 0, 0);
    label_->setMargin(0);
    label_->setWordWrap(false);
    label_->setTextFormat(Qt::PlainText);
    label_->setFocusPolicy(Qt::NoFocus);
}

std::string TLabel::Caption() const {
    return toStdString(label_->text());
}

void TLabel::SetCaption(std::string_view caption) {
    label_->setText(toQString(caption));
    fitToCaption();
}

void TLabel::SetFont(std::string_view face, int charHeight, TColor color) {
    label_->setFont(fontForCharHeight(face, charHeight));
    QPalette palette = label_->palette();
    palette.setColor(QPalette::WindowText, toQColor(color));
    label_->setPalette(palette);
    fitToCaption();
}

void TLabel::SetColor(TColor color) {
    QPalette palette = label_->palette();
    palette.setColor(QPalette::Window, toQColor(color));
    label_->setPalette(palette);
}

void TLabel::SetVisible(bool visible) {
    if (visible) settleSize();
    TControl::SetVisible(visible);
}

void TLabel::settleSize() const {
    if (!sizeStale_) return;
    sizeStale_ = false;
    AwaitFontConfiguration();
    const QFontMetrics metrics(label_->font());
    label_->resize(metrics.horizontalAdvance(label_->text()), metrics.height());
}

void TLabel::fitToCaption() {
    // A hidden label is measured when it is shown or its size is asked for:
    // shaping its caption is no part of the window's start-up.
    sizeStale_ = true;
    if (Visible()) settleSize();
}

// Edit fields -------------------------------------------------------------

TEdit::TEdit(QWidget* parent) : TControl(newLineEdit(parent)) {
    edit_ = static_cast<QLineEdit*>(widget());
    // Typing and pasting stop at the classic limit. The stores, whose longest
    // formulas have 16,383 characters, are hidden and set by the program only,
    // so the limit never cuts what they keep.
    edit_->setMaxLength(kMaxLength);
    QObject::connect(edit_, &QLineEdit::textChanged, events(), [this](const QString& text) {
        // Replacing a text by the same one (a paste over itself) is no change.
        std::string now = toStdString(text);
        if (now == text_) return;
        text_ = std::move(now);
        if (OnChange) OnChange(this);
    });
    QObject::connect(edit_, &QLineEdit::textEdited, events(), [this] { mergeFontsForTyping(); });
}

void TEdit::mergeFontsForTyping() {
    // The window's font draws the program's texts from its own face alone
    // (toolkit/fonts.h); what the user types or pastes may need other faces,
    // which the field takes in from the first edit on. The glyphs of the
    // field's own face stay as they were.
    QFont font = edit_->font();
    if (!(font.styleStrategy() & QFont::NoFontMerging)) return;
    font.setStyleStrategy(QFont::StyleStrategy(font.styleStrategy() & ~QFont::NoFontMerging));
    edit_->setFont(font);
}

void TEdit::SetText(std::string_view text) {
    if (text == text_) return;
    if (!Visible()) {
        text_ = text;
        widgetStale_ = true;
        if (OnChange) OnChange(this);
        return;
    }
    // The line edit reports the change, which updates text_ and runs OnChange.
    edit_->setText(toQString(text));
    showText();
}

void TEdit::SetVisible(bool visible) {
    if (visible && widgetStale_) {
        const QSignalBlocker quiet(edit_);
        edit_->setText(toQString(text_));
        widgetStale_ = false;
        showText();
    }
    TControl::SetVisible(visible);
}

void TEdit::showText() {
    // A field set by the program shows its text from the start, unless the
    // user is typing in it.
    if (!edit_->hasFocus()) edit_->setCursorPosition(0);
}

// Buttons -----------------------------------------------------------------

TButton::TButton(QWidget* parent) : TControl(new QPushButton(parent)) {
    button_ = static_cast<QPushButton*>(widget());
    button_->setAutoDefault(false);
    QObject::connect(button_, &QPushButton::clicked, events(), [this] {
        if (OnClick) OnClick(this);
    });
}

std::string TButton::Caption() const {
    return toStdString(button_->text());
}

void TButton::SetCaption(std::string_view caption) {
    button_->setText(toQString(caption));
}

// Picture areas -----------------------------------------------------------

class TImage::View : public QWidget {
  public:
    View(QWidget* parent, TImage& owner) : QWidget(parent), owner_(&owner) {
        setFocusPolicy(Qt::NoFocus);
    }

    // The wrapper is going; from now on the area draws nothing.
    void detach() { owner_ = nullptr; }

    // Drawing marks the area once; the marks of the characters drawn after it
    // until the next repaint would change nothing.
    void markChanged() {
        if (repaintPending_) return;
        repaintPending_ = true;
        update();
    }

    TControl* wheelTarget() const { return owner_ ? owner_->WheelTarget() : nullptr; }

  protected:
    void wheelEvent(QWheelEvent* event) override {
        if (TControl* target = wheelTarget()) {
            QCoreApplication::sendEvent(target->widget(), event);
            return;
        }
        QWidget::wheelEvent(event);
    }

    bool event(QEvent* event) override {
        if (isScaleEvent(event->type())) scheduleCheck();
        return QWidget::event(event);
    }

    void paintEvent(QPaintEvent*) override {
        repaintPending_ = false;
        if (!owner_ || !owner_->HasPicture()) return;
        const TBitmapCanvas& canvas = owner_->Canvas();
        // A ratio that changed without an event of its own shows here first;
        // the new picture is drawn outside the paint.
        if (canvas.Scale() != owner_->WantedScale()) scheduleCheck();
        QPainter painter(this);
        if (owner_->GetDensity() == Density::PixelArt) {
            paintPixelArt(painter, canvas);
        } else {
            // The image's own ratio draws it at the area's logical size.
            painter.drawImage(0, 0, canvas.image());
        }
    }

  private:
    static bool isScaleEvent(QEvent::Type type) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
        if (type == QEvent::DevicePixelRatioChange) return true;
#endif
        return type == QEvent::ScreenChangeInternal;
    }

    void scheduleCheck() {
        if (checkPending_) return;
        checkPending_ = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                checkPending_ = false;
                if (owner_) owner_->CheckScale();
            },
            Qt::QueuedConnection);
    }

    // Pixel art fills the area: at a whole ratio each art pixel becomes a
    // square of ratio × ratio device pixels; at a fractional one it is first
    // magnified to the next whole factor and then smoothly reduced, which
    // keeps its edges even where plain magnification would make every few
    // rows and columns one device pixel wider than the others.
    void paintPixelArt(QPainter& painter, const TBitmapCanvas& canvas) const {
        const QRectF area(0, 0, canvas.Width(), canvas.Height());
        const double ratio = devicePixelRatioF();
        const int factor = static_cast<int>(std::ceil(ratio - 1e-6));
        if (factor <= 1 || std::abs(ratio - factor) < 1e-6) {
            painter.drawImage(area, canvas.image());
            return;
        }
        const QImage magnified = canvas.image().scaled(
            canvas.image().size() * factor, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(area, magnified);
    }

    TImage* owner_;
    bool repaintPending_ = false;
    bool checkPending_ = false;
};

TImage::TImage(QWidget* parent) : TControl(new View(parent, *this)) {
    view_ = static_cast<View*>(widget());
}

TImage::~TImage() {
    if (view_) view_->detach();
}

double TImage::screenRatio() const {
    return view_ ? view_->devicePixelRatioF() : 1.0;
}

double TImage::WantedScale() const {
    return density_ == Density::PixelArt ? 1.0 : screenRatio();
}

std::unique_ptr<TBitmapCanvas> TImage::newCanvas(double scale) {
    auto canvas = std::make_unique<TBitmapCanvas>(Width(), Height(), scale);
    canvas->OnChanged = [this] {
        if (view_) view_->markChanged();
    };
    return canvas;
}

TBitmapCanvas& TImage::Canvas() {
    if (!canvas_) {
        canvas_ = newCanvas(WantedScale());
        view_->update();
    }
    return *canvas_;
}

void TImage::SetDensity(Density density) {
    if (density == density_) return;
    density_ = density;
    if (!canvas_ || canvas_->Scale() == WantedScale()) return;
    auto art = newCanvas(WantedScale());
    for (int y = 0; y < canvas_->Height(); ++y) {
        for (int x = 0; x < canvas_->Width(); ++x)
            art->Pixels(x, y) = static_cast<TColor>(canvas_->Pixels(x, y));
    }
    canvas_ = std::move(art);
    if (view_) view_->update();
}

void TImage::CheckScale() {
    if (!canvas_ || canvas_->Scale() == WantedScale()) return;
    canvas_ = newCanvas(WantedScale());
    if (view_) view_->update();
    if (OnRescale) OnRescale(this);
}

// Scroll bar --------------------------------------------------------------

class TScrollBar::Bar : public QScrollBar {
  public:
    explicit Bar(QWidget* parent) : QScrollBar(Qt::Horizontal, parent) {
        setFocusPolicy(Qt::StrongFocus);
    }

  protected:
    // With the focus the bar shows a focus frame, as other controls do.
    void paintEvent(QPaintEvent* event) override {
        QScrollBar::paintEvent(event);
        if (!hasFocus()) return;
        // A frame in the highlight colour, which every style has; the styles'
        // own focus frames show only after a key press, or not on a bar.
        QPainter painter(this);
        painter.setPen(QPen(palette().color(QPalette::Highlight), 1));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    void focusInEvent(QFocusEvent* event) override {
        QScrollBar::focusInEvent(event);
        update();
    }
    void focusOutEvent(QFocusEvent* event) override {
        QScrollBar::focusOutEvent(event);
        update();
    }

    // Right and Down raise the position, Left and Up lower it, by the small
    // step; the page keys by the large step; Home and End go to the ends.
    void keyPressEvent(QKeyEvent* event) override {
        switch (event->key()) {
            case Qt::Key_Right:
            case Qt::Key_Down:
                setValue(value() + singleStep());
                break;
            case Qt::Key_Left:
            case Qt::Key_Up:
                setValue(value() - singleStep());
                break;
            case Qt::Key_PageDown:
                setValue(value() + pageStep());
                break;
            case Qt::Key_PageUp:
                setValue(value() - pageStep());
                break;
            case Qt::Key_Home:
                setValue(minimum());
                break;
            case Qt::Key_End:
                setValue(maximum());
                break;
            default:
                QScrollBar::keyPressEvent(event);
                return;
        }
        event->accept();
    }
};

TScrollBar::TScrollBar(QWidget* parent) : TControl(new Bar(parent)) {
    bar_ = static_cast<Bar*>(widget());
    bar_->setTracking(true);
    QObject::connect(bar_, &QScrollBar::valueChanged, events(), [this] {
        if (OnChange) OnChange(this);
    });
}

QScrollBar* TScrollBar::scrollBar() const {
    return bar_;
}
int TScrollBar::Min() const {
    return bar_->minimum();
}
int TScrollBar::Max() const {
    return bar_->maximum();
}
int TScrollBar::Position() const {
    return bar_->value();
}
void TScrollBar::SetMax(int max) {
    bar_->setMaximum(max);
}
void TScrollBar::SetMin(int min) {
    bar_->setMinimum(min);
}
void TScrollBar::SetPosition(int position) {
    bar_->setValue(position);
}
void TScrollBar::SetSmallChange(int step) {
    bar_->setSingleStep(step);
}
void TScrollBar::SetLargeChange(int step) {
    bar_->setPageStep(step);
}

// Timer -------------------------------------------------------------------

TTimer::TTimer(QObject* parent) : timer_(new QTimer(parent)) {
    timer_->setTimerType(Qt::PreciseTimer);
    QObject::connect(timer_, &QTimer::timeout, events(), [this] {
        if (OnTimer) OnTimer(this);
    });
}

void TTimer::SetInterval(int ms) {
    timer_->setInterval(ms);
}

void TTimer::SetEnabled(bool enabled) {
    if (enabled) {
        timer_->start();
    } else {
        timer_->stop();
    }
}
