#pragma once
// Drives the main window the way a user does: typing and pasting into the
// edit fields, clicking the buttons, pressing the scroll bar's keys and
// dragging its thumb. Every action goes through Qt's events to the real
// widgets, so the toolkit's event handling is part of what a test exercises.
// Also here: pictures drawn directly by the typesetter, to compare with what
// the window shows. What a test expects of the window is the test's own.

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QImage>
#include <QMenu>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "display/formula.h"
#include "display/formula_picture.h"
#include "model/shown_formula.h"
#include "toolkit/bitmap_canvas.h"
#include "window/form1.h"

namespace telm::gui {

inline constexpr int kPictureWidth = telm::kFormulaPictureWidth;
inline constexpr int kPictureHeight = telm::kFormulaPictureHeight;

inline QString toQString(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// Shows the form and waits until it is exposed and active, so that focus,
// keys and clicks reach its widgets on the offscreen platform.
inline void showAndActivate(TForm1& form) {
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
}

// Puts the keyboard focus into the field and selects its whole text, as
// Ctrl+A does.
inline void focusAndSelectAll(TEdit& edit) {
    QLineEdit* line = edit.lineEdit();
    line->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(line, Qt::Key_A, Qt::ControlModifier);
}

// Empties the field with Ctrl+A and Backspace.
inline void clearField(TEdit& edit) {
    focusAndSelectAll(edit);
    QTest::keyClick(edit.lineEdit(), Qt::Key_Backspace);
}

// One key press and release that enters the character c (a Unicode code
// point): ASCII with its own key code, anything else with the text alone.
inline void typeCharacter(QWidget* widget, char32_t c) {
    const QString text = QString::fromUcs4(&c, 1);
    const Qt::Key key = c < 0x80 ? QTest::asciiToKey(static_cast<char>(c)) : Qt::Key_unknown;
    QTest::sendKeyEvent(QTest::Click, widget, key, text, Qt::NoModifier);
}

// Appends the text at the end, one key press per character. The field's
// change handler runs after every character.
inline void typeKeys(TEdit& edit, std::string_view utf8) {
    QLineEdit* line = edit.lineEdit();
    line->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(line, Qt::Key_End);
    for (char32_t c : toQString(utf8).toUcs4()) typeCharacter(line, c);
}

// Clears the field, then types the text one key at a time.
inline void typeText(TEdit& edit, std::string_view utf8) {
    clearField(edit);
    typeKeys(edit, utf8);
}

// Empties the field with Backspace from its end, one change per key. The
// field's handler may rewrite the text while it shrinks, so the presses are
// bounded: a field that is still not empty after twice as many presses as it
// had characters fails the test instead of holding it up.
inline ::testing::AssertionResult eraseKeyByKey(TEdit& edit) {
    QLineEdit* line = edit.lineEdit();
    line->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(line, Qt::Key_End);
    const qsizetype limit = 2 * line->text().size() + 2;
    for (qsizetype presses = 0; !line->text().isEmpty(); ++presses) {
        if (presses == limit) {
            return ::testing::AssertionFailure()
                   << "the field still holds \"" << line->text().toStdString() << "\" after "
                   << limit << " presses of Backspace";
        }
        QTest::keyClick(line, Qt::Key_Backspace);
    }
    return ::testing::AssertionSuccess();
}

// Erases the field key by key, then types the text one key at a time: every
// key is a change of its own.
inline void retypeKeyByKey(TEdit& edit, std::string_view utf8) {
    ASSERT_TRUE(eraseKeyByKey(edit));
    typeKeys(edit, utf8);
}

// Replaces the field's whole text by the text pasted from the clipboard with
// Ctrl+V: one change of the field. Pasting nothing over the selection deletes
// it, as Backspace does.
inline void pasteText(TEdit& edit, std::string_view utf8) {
    QGuiApplication::clipboard()->setText(toQString(utf8));
    focusAndSelectAll(edit);
    const bool nothing = utf8.empty();
    QTest::keyClick(edit.lineEdit(), nothing ? Qt::Key_Backspace : Qt::Key_V,
                    nothing ? Qt::NoModifier : Qt::ControlModifier);
}

inline void click(TButton& button) {
    QTest::mouseClick(button.button(), Qt::LeftButton);
}

// The four commands and the buttons that run them.
enum class Command { Sin, Cos, Tg, Ctg };

inline const char* nameOf(Command command) {
    switch (command) {
        case Command::Sin:
            return "sin";
        case Command::Cos:
            return "cos";
        case Command::Tg:
            return "tg";
        case Command::Ctg:
            return "ctg";
    }
    return "?";
}

inline TButton& buttonFor(TForm1& form, Command command) {
    switch (command) {
        case Command::Sin:
            return *form.Button1;
        case Command::Cos:
            return *form.Button2;
        case Command::Tg:
            return *form.Button3;
        case Command::Ctg:
            break;
    }
    return *form.Button4;
}

inline void click(TForm1& form, Command command) {
    click(buttonFor(form, command));
}

// The function a command's button runs.
inline telm::Function functionOf(Command command) {
    switch (command) {
        case Command::Sin:
            return telm::Function::Sin;
        case Command::Cos:
            return telm::Function::Cos;
        case Command::Tg:
            return telm::Function::Tg;
        case Command::Ctg:
            break;
    }
    return telm::Function::Ctg;
}

// Sets both fields as a program would and clicks the command's button.
inline void runWith(TForm1& form, const char* count, const char* relation, Command command) {
    form.Edit1->SetText(count);
    form.Edit2->SetText(relation);
    click(form, command);
}

// Right-clicks the formula picture and returns the menu that popped up, or
// null when none did.
inline QMenu* openFormulaMenu(TForm1& form) {
    QWidget* picture = form.Image1->widget();
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(50, 50),
                            picture->mapToGlobal(QPoint(50, 50)));
    QApplication::sendEvent(picture, &event);
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

// Types the count and then the relation, which typing the count refilled.
inline void enterInputs(TForm1& form, std::string_view count, std::string_view relation) {
    typeText(*form.Edit1, count);
    typeText(*form.Edit2, relation);
}

// A key on the focused scroll bar: Right, Down and PageDown raise the
// position by one step, Left, Up and PageUp lower it, Home and End go to the
// ends.
inline void pressScrollKey(TScrollBar& bar, Qt::Key key) {
    QScrollBar* widget = bar.scrollBar();
    widget->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(widget, key);
}

// Where the style draws the thumb of the bar now, in the bar's coordinates.
inline QRect thumbRect(const TScrollBar& bar) {
    const QScrollBar* widget = bar.scrollBar();
    QStyleOptionSlider option;
    option.initFrom(widget);
    option.subControls = QStyle::SC_None;
    option.activeSubControls = QStyle::SC_None;
    option.orientation = widget->orientation();
    option.minimum = widget->minimum();
    option.maximum = widget->maximum();
    option.sliderPosition = widget->sliderPosition();
    option.sliderValue = widget->value();
    option.singleStep = widget->singleStep();
    option.pageStep = widget->pageStep();
    option.upsideDown = widget->invertedAppearance();
    if (widget->orientation() == Qt::Horizontal) option.state |= QStyle::State_Horizontal;
    return widget->style()->subControlRect(QStyle::CC_ScrollBar, &option,
                                           QStyle::SC_ScrollBarSlider, widget);
}

// Presses the left button on the middle of the thumb, moves the pointer
// along the bar by dx pixels in the given number of equal moves (clipped to
// the bar's width), and releases it there. afterEachMove, if set, runs after
// every move. Returns the position after each move.
inline std::vector<int> dragThumb(TScrollBar& bar, int dx, int moves,
                                  const std::function<void(int position)>& afterEachMove = {}) {
    QScrollBar* widget = bar.scrollBar();
    const QPoint start = thumbRect(bar).center();
    QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, start);
    std::vector<int> positions;
    QPoint at = start;
    for (int i = 1; i <= moves; ++i) {
        const int x = std::clamp(start.x() + dx * i / moves, 0, widget->width() - 1);
        at = QPoint(x, start.y());
        QTest::mouseMove(widget, at);
        positions.push_back(bar.Position());
        if (afterEachMove) afterEachMove(bar.Position());
    }
    QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, at);
    return positions;
}

// Records the position at every run of the scroll bar's change handler,
// which still runs as before; the recording ends with the recorder.
class ScrollChangeRecorder {
  public:
    explicit ScrollChangeRecorder(TScrollBar& bar) : bar_(bar), handler_(bar.OnChange) {
        bar_.OnChange = [this](TObject* sender) {
            positions_.push_back(bar_.Position());
            if (handler_) handler_(sender);
        };
    }
    ~ScrollChangeRecorder() { bar_.OnChange = handler_; }
    ScrollChangeRecorder(const ScrollChangeRecorder&) = delete;
    ScrollChangeRecorder& operator=(const ScrollChangeRecorder&) = delete;

    const std::vector<int>& positions() const { return positions_; }
    void clear() { positions_.clear(); }

  private:
    TScrollBar& bar_;
    TNotifyEvent handler_;
    std::vector<int> positions_;
};

// Everything a command or a scroll redraw may change, taken at one moment.
struct WindowSnapshot {
    std::string countText, relation, resultStore, numeratorStore;
    int scrollMax = 0;
    int scrollPosition = 0;
    int button1Tag = 0;
    int button3Tag = 0;
    bool errorShown = false;
    QImage picture;
};

inline WindowSnapshot snapshot(TForm1& form) {
    return {form.Edit1->Text(),     form.Edit2->Text(),
            form.Edit3->Text(),     form.Edit4->Text(),
            form.ScrollBar1->Max(), form.ScrollBar1->Position(),
            form.Button1->Tag,      form.Button3->Tag,
            form.Label5->Visible(), form.Image1->Canvas().image().copy()};
}

// Pictures drawn by the typesetter on a fresh canvas of the formula
// picture's size.
inline QImage whitePicture() {
    TBitmapCanvas canvas(kPictureWidth, kPictureHeight);
    ClearFormulaPicture(canvas);
    return canvas.image();
}

inline QImage plainPicture(std::string_view text, int offset) {
    TBitmapCanvas canvas(kPictureWidth, kPictureHeight);
    DrawPlainFormula(canvas, text, offset);
    return canvas.image();
}

inline QImage quotientPicture(std::string_view numerator, std::string_view denominator, int offset,
                              bool withDenominator) {
    TBitmapCanvas canvas(kPictureWidth, kPictureHeight);
    DrawQuotientFormula(canvas, numerator, denominator, offset, withDenominator);
    return canvas.image();
}

// What the window's formula picture holds now.
inline QImage shownPicture(TForm1& form) {
    return form.Image1->Canvas().image();
}

// Pixel-exact equality, naming the first differing pixel and how many differ.
inline ::testing::AssertionResult samePicture(const QImage& seen, const QImage& expected) {
    if (seen.size() != expected.size()) {
        return ::testing::AssertionFailure()
               << "size " << seen.width() << "x" << seen.height() << ", expected "
               << expected.width() << "x" << expected.height();
    }
    const QImage a = seen.convertToFormat(QImage::Format_RGB32);
    const QImage b = expected.convertToFormat(QImage::Format_RGB32);
    if (a == b) return ::testing::AssertionSuccess();
    int differing = 0;
    int firstX = -1;
    int firstY = -1;
    for (int y = 0; y < a.height(); ++y) {
        const auto* rowA = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* rowB = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            if (rowA[x] == rowB[x]) continue;
            if (differing++ == 0) {
                firstX = x;
                firstY = y;
            }
        }
    }
    if (differing == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << differing << " pixels differ, the first at (" << firstX << ", " << firstY
           << "): seen #" << std::hex << (a.pixel(firstX, firstY) & 0xFFFFFFu) << ", expected #"
           << (b.pixel(firstX, firstY) & 0xFFFFFFu) << std::dec;
}

// A glyph's pixel: every channel below half, antialiased edges included.
inline bool isDark(TColor c) {
    return redOf(c) < 128 && greenOf(c) < 128 && blueOf(c) < 128;
}

}  // namespace telm::gui
