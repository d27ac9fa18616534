#pragma once
// The program's window as data and handlers, without a toolkit: the texts of
// the two fields and the two stores, the error label, the scroll bar, the
// display state, the promotional panel and the command on show, and the
// handlers that change them. The desktop window (window/form1.h) and the page
// (web/src/bindings.cpp) are views of it: they pass their events here and
// show what it holds. It draws on the canvases its view provides, by the
// engine and the formula typesetter.
//
// Each member names what it is; the comment beside it names the control,
// property or handler of the window that it stands for.

#include <optional>
#include <string>
#include <string_view>

#include "model/shown_formula.h"
#include "promo/date_test.h"
#include "toolkit/canvas.h"

namespace telm {

// The display state in the Tags of Button1 and Button3: what the formula
// picture shows, and whether a quotient is being built.
inline constexpr int kNothingShown = 0;      // Button1 and Button3
inline constexpr int kPlainShown = 1;        // Button1: a plain formula was drawn
inline constexpr int kQuotientBuilding = 1;  // Button3: the plain commands only store
inline constexpr int kQuotientShown = 4;     // Button3: the fraction is on show

// The fields' texts and the scroll bar as the window starts.
inline constexpr std::string_view kStartCountText = "1";      // Edit1.Text
inline constexpr std::string_view kStartRelationText = "X1";  // Edit2.Text
inline constexpr int kStartScrollMax = 100;                   // ScrollBar1.Max

// The pictures the model draws on, as its view has them now: a view may
// replace a canvas (a new screen density), so each is asked for when drawn.
class WindowPictures {
  public:
    virtual TCanvas& formulaPicture() = 0;   // Image1.Canvas
    virtual TCanvas& portraitPicture() = 0;  // Image3.Canvas

  protected:
    ~WindowPictures() = default;
};

// The command whose result is on show, with the inputs it ran on.
struct ShownCommand {
    Function function = Function::Sin;
    std::string countText;
    std::string relationText;
};

class WindowModel {
  public:
    // Clears the formula picture, as the window does before it is shown.
    // The pictures outlive the model.
    explicit WindowModel(WindowPictures& pictures);

    // The fields. Setting a different text runs the field's change handler,
    // which may set the texts again (nested); setting the same text does
    // nothing, as with the toolkit's edit fields.
    const std::string& countText() const { return countText_; }        // Edit1.Text
    const std::string& relationText() const { return relationText_; }  // Edit2.Text
    void setCountText(std::string_view text);        // Edit1.Text, runs Edit1Change
    void setRelationText(std::string_view text);     // Edit2.Text, runs Edit2Change
    bool errorShown() const { return errorShown_; }  // Label5.Visible

    // The two hidden stores: the result (after tg or ctg the denominator)
    // and the numerator of the last fraction. Written by the commands; a
    // view whose store fields are written otherwise passes the text here.
    const std::string& resultStore() const { return resultStore_; }        // Edit3.Text
    const std::string& numeratorStore() const { return numeratorStore_; }  // Edit4.Text
    void setResultStore(std::string_view text) { resultStore_ = text; }
    void setNumeratorStore(std::string_view text) { numeratorStore_ = text; }

    // The four commands: sin, cos (the plain command) and tg, ctg (the
    // quotient command, which runs the plain commands silently).
    void command(Function function);  // Button1Click .. Button4Click

    // The scroll bar, from 0 to scrollMax. A position outside is clamped
    // into the range; a real change of position redraws the formula.
    int scrollMax() const { return scrollMax_; }            // ScrollBar1.Max
    int scrollPosition() const { return scrollPosition_; }  // ScrollBar1.Position
    void setScrollPosition(int position);  // ScrollBar1.Position, runs ScrollBar1Change
    // Draws the formula picture again on a new, white canvas: cleared, and
    // the formula on show at the scroll position.
    void redrawFormula();

    // The display state.
    int plainState() const { return plainState_; }        // Button1.Tag
    int quotientState() const { return quotientState_; }  // Button3.Tag
    // The formula on the picture now, as the display state says, or nothing.
    std::optional<ShownFormula> shownFormula() const;
    // The command that drew the formula on show, or nothing before the first.
    const std::optional<ShownCommand>& shownCommand() const { return shownCommand_; }

    // The promotional panel: the date test on each timer tick, and the swap
    // of the banner for the portrait on a mouse move over the background
    // once it is armed; true when the move swapped them.
    int panelState() const { return panelState_; }  // Button4.Tag
    // The portrait and its labels shown, the banner hidden: Image3 and
    // Label7 .. Label10 visible, Image2 not.
    bool portraitShown() const;
    void timerTick(std::string_view dateText);  // Timer1Timer
    bool backgroundMouseMove();                 // FormMouseMove
    // Paints the portrait into its picture.
    void paintPortrait();  // reclama2

  private:
    void countChanged();     // Edit1Change
    void relationChanged();  // Edit2Change
    bool relationAccepted();
    bool denominatorShown() const;
    void plainCommand(Function function);     // Button1Click, Button2Click
    void quotientCommand(Function function);  // Button3Click, Button4Click
    int quotientScrollMax() const;
    void resetScroll(int max);
    void setScrollMax(int max);
    void scrollChanged();  // ScrollBar1Change

    WindowPictures& pictures_;
    std::string countText_{kStartCountText};
    std::string relationText_{kStartRelationText};
    std::string resultStore_;
    std::string numeratorStore_;
    bool errorShown_ = false;
    int scrollMax_ = kStartScrollMax;
    int scrollPosition_ = 0;
    int plainState_ = kNothingShown;
    int quotientState_ = kNothingShown;
    int panelState_ = kPromoIdle;
    std::optional<ShownCommand> shownCommand_;
    // Set while a command resets the scroll bar before drawing its own
    // picture: the scroll redraw that the reset runs would be drawn over at
    // once, so it is left out and the picture is drawn once per command.
    bool scrollRedrawHeld_ = false;
};

}  // namespace telm
