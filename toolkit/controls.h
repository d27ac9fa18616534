#pragma once
// The controls a form is built from: labels, edit fields, buttons, picture
// areas, a horizontal scroll bar and a timer, each a thin layer over a Qt
// widget that behaves the way the program's handlers expect. Layout, wiring
// and the program's state belong to the form that owns them, not here.

#include <QLabel>
#include <QLineEdit>
#include <QObject>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "toolkit/bitmap_canvas.h"
#include "toolkit/colors.h"

// A wrapper is tied to its Qt objects and to the handlers that captured it,
// so it is neither copied nor moved. Its connections to Qt signals use
// events() as their context and so end with the wrapper, even when the Qt
// object lives on (a form's widgets outlive its controls' wrappers).
class TObject {
  public:
    TObject() = default;
    virtual ~TObject() = default;
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;

  protected:
    QObject* events() { return &events_; }

  private:
    QObject events_;
};

using TNotifyEvent = std::function<void(TObject* Sender)>;

// Base of everything placed on a form. Tag is free for the program's use.
class TControl : public TObject {
  public:
    int Tag = 0;

    int Left() const { return widget_->x(); }
    int Top() const { return widget_->y(); }
    int Width() const {
        settleSize();
        return widget_->width();
    }
    int Height() const {
        settleSize();
        return widget_->height();
    }
    void SetBounds(int left, int top, int width, int height) {
        widget_->setGeometry(left, top, width, height);
    }

    // The control's own visibility, whether or not its form is on screen yet.
    bool Visible() const { return visible_; }
    virtual void SetVisible(bool visible);

    QWidget* widget() const { return widget_; }

  protected:
    explicit TControl(QWidget* widget) : widget_(widget) {}
    // Brings a size that follows the control's content up to date.
    virtual void settleSize() const {}

  private:
    QWidget* widget_;
    bool visible_ = true;
};

// One left-aligned line of text on an opaque background, sized to its caption.
class TLabel : public TControl {
  public:
    explicit TLabel(QWidget* parent);

    std::string Caption() const;
    void SetCaption(std::string_view caption);
    // The font by its character height in pixels (the em, without leading).
    void SetFont(std::string_view face, int charHeight, TColor color);
    void SetColor(TColor color);
    void SetVisible(bool visible) override;

  protected:
    void settleSize() const override;

  private:
    void fitToCaption();
    QLabel* label_;
    // The caption or font changed while the label was hidden.
    mutable bool sizeStale_ = false;
};

// A single-line edit field. Like a classic edit control it holds at most
// kMaxLength characters of typed or pasted text.
class TEdit : public TControl {
  public:
    static constexpr int kMaxLength = 32767;

    explicit TEdit(QWidget* parent);
    void SetVisible(bool visible) override;

    // The text as UTF-8. Setting a different text runs OnChange before the
    // setter returns; setting the same text does nothing.
    std::string Text() const { return text_; }
    void SetText(std::string_view text);

    TNotifyEvent OnChange;

    QLineEdit* lineEdit() const { return edit_; }

  private:
    void showText();
    void mergeFontsForTyping();

    QLineEdit* edit_;
    // The text itself. A hidden field, which the program uses as a store for
    // long formulas, keeps it here only: laying a 16,383-character text out
    // in a line edit that nobody sees would cost milliseconds per command.
    std::string text_;
    bool widgetStale_ = false;
};

class TButton : public TControl {
  public:
    explicit TButton(QWidget* parent);

    std::string Caption() const;
    void SetCaption(std::string_view caption);

    TNotifyEvent OnClick;

    QPushButton* button() const { return button_; }

  private:
    QPushButton* button_;
};

// A picture area. It holds no picture until its canvas is first asked for;
// until then it draws nothing and what lies beneath shows through.
//
// A drawing is held at the pixel density of the screen the area is on (the
// widget's device pixel ratio). When that ratio changes (the window moved to
// another screen, the screen's scale changed) the area gets a new white
// canvas at the new ratio and runs OnRescale, whose handler draws the
// picture again; until then the old one is shown stretched. Pixel art is
// held at one device pixel a logical pixel and shown magnified to the area:
// by whole ratios exactly, by fractional ones smoothly from the next whole
// factor, so that its pixels stay square and even.
class TImage : public TControl {
  public:
    enum class Density { Screen, PixelArt };

    explicit TImage(QWidget* parent);
    ~TImage() override;

    // The picture's drawing surface; the first call gives the area a new white
    // bitmap of its own size, at the screen's ratio for a drawing.
    TBitmapCanvas& Canvas();
    bool HasPicture() const { return canvas_ != nullptr; }
    // The mouse wheel over the area goes to target, as if over it.
    void SetWheelTarget(TControl* target) { wheelTarget_ = target; }
    TControl* WheelTarget() const { return wheelTarget_; }

    Density GetDensity() const { return density_; }
    // Pixel art that is already drawn keeps its pixels: each logical pixel of
    // a drawing at another ratio is read back at its top-left device pixel.
    void SetDensity(Density density);

    // The ratio the canvas should have now: the screen's for a drawing, 1 for
    // pixel art.
    double WantedScale() const;
    // Compares the canvas with WantedScale and, when they differ, replaces it
    // and runs OnRescale. The area calls it itself when Qt reports a change
    // of screen or ratio, and before painting.
    void CheckScale();

    TNotifyEvent OnRescale;

  protected:
    // The device pixel ratio of the screen the area is on.
    virtual double screenRatio() const;

  private:
    class View;
    std::unique_ptr<TBitmapCanvas> newCanvas(double scale);

    QPointer<View> view_;
    Density density_ = Density::Screen;
    std::unique_ptr<TBitmapCanvas> canvas_;
    TControl* wheelTarget_ = nullptr;
};

// A horizontal scroll bar whose position writes run OnChange inside the write,
// and only when the position really changes.
class TScrollBar : public TControl {
  public:
    explicit TScrollBar(QWidget* parent);

    int Min() const;
    int Max() const;
    int Position() const;
    // A maximum below the position moves the position to it (a change).
    void SetMax(int max);
    void SetMin(int min);
    void SetPosition(int position);
    void SetSmallChange(int step);
    void SetLargeChange(int step);

    TNotifyEvent OnChange;

    QScrollBar* scrollBar() const;

  private:
    class Bar;
    Bar* bar_;
};

// Fires OnTimer every Interval milliseconds while Enabled.
class TTimer : public TObject {
  public:
    explicit TTimer(QObject* parent);

    int Tag = 0;

    int Interval() const { return timer_->interval(); }
    void SetInterval(int ms);
    bool Enabled() const { return timer_->isActive(); }
    void SetEnabled(bool enabled);

    TNotifyEvent OnTimer;

  private:
    QTimer* timer_;
};
