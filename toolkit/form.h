#pragma once
// A top-level window that owns its controls. It raises OnMouseMove only while
// the pointer moves over its bare background: every visible control takes the
// moves over itself. What the window shows and does is its subclass's.

#include <QIcon>
#include <QPoint>
#include <QRect>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/colors.h"
#include "toolkit/controls.h"

struct TShiftState {
    bool shift = false;
    bool alt = false;
    bool ctrl = false;
    bool left = false;
    bool right = false;
    bool middle = false;
};

using TMouseMoveEvent = std::function<void(TObject* Sender, TShiftState Shift, int X, int Y)>;

class TForm : public QWidget, public TObject {
  public:
    TForm();
    ~TForm() override;

    void SetCaption(std::string_view caption);
    std::string Caption() const;
    // Position of the outer frame on the screen, and the client area's size.
    void SetPosition(int left, int top);
    void SetClientSize(int width, int height);
    void SetColor(TColor color);
    // The font every control uses unless it sets its own: face and
    // character height in pixels.
    void SetFont(std::string_view face, int charHeight);
    // The window's icon, made by load once the window is on the screen:
    // reading an icon theme and decoding its pictures is no part of the
    // start-up, and nothing in the window's client area depends on it.
    void SetIconWhenShown(std::function<QIcon()> load);

    TMouseMoveEvent OnMouseMove;

    // Creates a control of kind T on this form; the form owns it.
    template <class T>
    T* Create() {
        auto control = std::make_unique<T>(this);
        T* raw = control.get();
        controls_.push_back(std::move(control));
        return raw;
    }
    TTimer* CreateTimer();

    // The tab cycle in this order; hidden controls are skipped by it.
    void SetTabOrder(const std::vector<TControl*>& order);
    // Gives the focus to the first visible control of the tab order.
    void FocusFirstControl();

    // Where a window of that geometry goes on a screen of that available
    // area: its own position where it fits, else moved just onto it. The
    // window does so when it is first shown.
    static QPoint placeOnScreen(const QRect& window, const QRect& screen);

  protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void loadIconSoon();
    void moveOntoScreen();

    bool shownOnce_ = false;
    std::function<QIcon()> loadIcon_;
    std::vector<std::unique_ptr<TObject>> controls_;
    std::vector<TControl*> tabOrder_;
};
