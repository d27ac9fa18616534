#pragma once
// The page's counterpart of the desktop window's TForm1: the handlers of the
// two fields, the four commands, the scroll bar, the timer and the mouse, with
// the display state in the same Tags. The controls themselves are the page's
// HTML; this class holds their texts, visibility and positions as members and
// draws on the canvases it is given, by the same engine and typesetter.

#include <optional>
#include <string>
#include <string_view>

#include "model/shown_formula.h"
#include "toolkit/canvas.h"

namespace telm::web {

// The display state in the Tags of Button1 and Button3, as in the window.
inline constexpr int kNothingShown = 0;
inline constexpr int kPlainShown = 1;
inline constexpr int kQuotientBuilding = 1;
inline constexpr int kQuotientShown = 4;

class PageModel {
  public:
    // formula is the 433 × 209 formula picture; portrait the 51 × 75 picture
    // painted at the swap.
    PageModel(TCanvas& formula, TCanvas& portrait);

    // Fields: setting a different text runs the field's change handler, which
    // may set the texts again (nested), as the window's fields do.
    void SetCountText(std::string_view text);
    void SetRelationText(std::string_view text);
    const std::string& CountText() const { return edit1_; }
    const std::string& RelationText() const { return edit2_; }
    bool ErrorShown() const { return label5Visible_; }

    // The four commands: Button1Click to Button4Click.
    void Command(Function function);

    // The scroll bar: a position outside 0..ScrollMax is clamped into it; a
    // change of position redraws.
    void SetScrollPosition(int position);
    int ScrollPosition() const { return position_; }
    int ScrollMax() const { return max_; }
    // Draws the formula picture again as it stands, for a new pixel density
    // of its canvas: white, and the formula on show at the scroll position.
    void Redraw();

    // The timer's date test on a date text, and a mouse move over the page's
    // background; true when the move swapped the banner for the portrait.
    void TimerTick(std::string_view dateText);
    bool BackgroundMouseMove();
    int PromoState() const { return tag4_; }

    // The formula on the picture now, as the display state says, or nothing.
    std::optional<ShownFormula> Shown() const;
    // The command and inputs of the formula on show, for its derivation.
    Function ShownFunction() const { return shownFunction_; }
    const std::string& ShownCountText() const { return shownCount_; }
    const std::string& ShownRelationText() const { return shownRelation_; }

    int Tag1() const { return tag1_; }
    int Tag3() const { return tag3_; }

  private:
    void Edit1Change();
    void Edit2Change();
    void SetEdit1(std::string_view text);
    void SetEdit2(std::string_view text);
    void SetScrollMax(int max);
    void ScrollBar1Change();
    bool RelationAccepted();
    bool DenominatorShown() const;
    void PlainCommand(Function function);
    void QuotientCommand(Function function);

    TCanvas& formula_;
    TCanvas& portrait_;
    std::string edit1_ = "1";
    std::string edit2_ = "X1";
    std::string edit3_;  // the result store
    std::string edit4_;  // the numerator store
    bool label5Visible_ = false;
    int max_ = 100;
    int position_ = 0;
    int tag1_ = 0;
    int tag3_ = 0;
    int tag4_ = 0;
    Function shownFunction_ = Function::Sin;
    std::string shownCount_;
    std::string shownRelation_;
};

}  // namespace telm::web
