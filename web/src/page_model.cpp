/*
 * Keeps the page's texts, scroll range and display tags, and redraws the formula picture from
 * them. A command checks the relation, expands it into edit3_ (and edit4_ for the numerator of a
 * quotient), then resets the scroll bar and draws. tag1_ and tag3_ record which kind of formula is
 * on show; the scroll handler and Shown() choose by them, so they must change in step with the
 * stores. The promotional state in tag4_ runs apart from the formula, moved on by timer ticks and
 * mouse moves.
 */
#include "web/src/page_model.h"

#include <algorithm>

#include "display/formula.h"
#include "display/formula_picture.h"
#include "engine/distribution.h"
#include "engine/expansion.h"
#include "engine/ordering.h"
#include "engine/pipeline.h"
#include "engine/quotient.h"
#include "engine/relation.h"
#include "promo/date_test.h"
#include "promo/pictures.h"

namespace telm::web {

PageModel::PageModel(TCanvas& formula, TCanvas& portrait) : formula_(formula), portrait_(portrait) {
    ClearFormulaPicture(formula_);
}

// Fields ---------------------------------------------------------------------

void PageModel::SetCountText(std::string_view text) {
    SetEdit1(text);
}
void PageModel::SetRelationText(std::string_view text) {
    SetEdit2(text);
}

void PageModel::SetEdit1(std::string_view text) {
    // Equal text ends here, which is what stops the nesting when Edit1Change() sets "1" over "1".
    if (edit1_ == text) return;
    edit1_ = text;
    Edit1Change();
}
void PageModel::SetEdit2(std::string_view text) {
    if (edit2_ == text) return;
    edit2_ = text;
    Edit2Change();
}

void PageModel::Edit1Change() {
    label5Visible_ = false;
    int v = readCount(edit1_);
    if (v < 2) v = 1;
    // Each setting below runs this handler once more, nested, on "1" or "9",
    // which ends in the same state as this run.
    if (!edit1_.empty() && v == 1) SetEdit1("1");
    // For "12" the nested run already sets the relation for nine arguments. This run then lowers v
    // to match, so its own SetEdit2() finds equal text and does nothing.
    if (v > kMaxArguments) {
        SetEdit1("9");
        v = kMaxArguments;
    }
    SetEdit2(defaultRelation(v));
}

void PageModel::Edit2Change() {
    label5Visible_ = false;
}

bool PageModel::RelationAccepted() {
    if (checkRelation(edit1_, edit2_)) return true;
    label5Visible_ = true;
    return false;
}

// Scroll bar -------------------------------------------------------------------

void PageModel::SetScrollMax(int max) {
    max_ = std::max(max, 0);
    // With the position at 40 and a new maximum of 25, the position becomes 25 and the picture is
    // redrawn once.
    if (position_ > max_) {
        position_ = max_;
        ScrollBar1Change();
    }
}

void PageModel::SetScrollPosition(int position) {
    position = std::clamp(position, 0, max_);
    if (position == position_) return;
    position_ = position;
    ScrollBar1Change();
}

void PageModel::Redraw() {
    // Needed although ScrollBar1Change() clears too: that handler returns before clearing when no
    // formula is on show.
    ClearFormulaPicture(formula_);
    ScrollBar1Change();
}

void PageModel::ScrollBar1Change() {
    if (tag1_ == kNothingShown && tag3_ == kNothingShown) return;
    ClearFormulaPicture(formula_);
    if (tag1_ == kPlainShown && tag3_ == kNothingShown) {
        DrawPlainFormula(formula_, edit3_, position_);
    }
    if (tag3_ == kQuotientShown) {
        // May move the position and redraw once more, nested; the picture
        // drawn below is the same.
        SetScrollMax(static_cast<int>(std::max(edit4_.size(), edit3_.size())));
        DrawQuotientFormula(formula_, edit4_, edit3_, position_, DenominatorShown());
    }
}

// Commands ---------------------------------------------------------------------

void PageModel::Command(Function function) {
    // The shown inputs change only on acceptance. A rejected command leaves them and the picture
    // alone, while the handler below raises the error label.
    const bool accepted = checkRelation(edit1_, edit2_).has_value();
    if (accepted) {
        shownFunction_ = function;
        shownCount_ = edit1_;
        shownRelation_ = edit2_;
    }
    const bool plain = function == Function::Sin || function == Function::Cos;
    plain ? PlainCommand(function) : QuotientCommand(function);
}

bool PageModel::DenominatorShown() const {
    return fractionLayout(edit1_) == FormulaLayout::Fraction;
}

void PageModel::PlainCommand(Function function) {
    if (!RelationAccepted()) return;
    if (tag3_ != kQuotientBuilding) tag1_ = kPlainShown;

    std::string text = expandAddition(functionName(function), edit2_);
    uproshenie(text);
    uproshenieS(text, readCount(edit1_));
    edit3_ = text;

    // Inside "tg" or "ctg" the result is only wanted in the store.
    if (tag3_ == kQuotientBuilding) return;
    // Set before the scroll calls, since either may redraw by the tags, and edit3_ already holds
    // the plain result.
    tag3_ = kNothingShown;
    SetScrollMax(static_cast<int>(edit3_.size()));
    SetScrollPosition(0);
    // SetScrollPosition(0) draws nothing when the position was already 0, so the formula is drawn
    // here.
    DrawPlainFormula(formula_, edit3_, 0);
}

void PageModel::QuotientCommand(Function function) {
    if (!RelationAccepted()) return;
    const bool tangent = function == Function::Tg;
    auto convert = tangent ? TangentForm : CotangentForm;

    // While this tag stands, PlainCommand() only fills edit3_, and a redraw clears the picture
    // without drawing either kind of formula.
    tag3_ = kQuotientBuilding;
    PlainCommand(tangent ? Function::Sin : Function::Cos);
    const std::string numerator = convert(edit3_);
    // Saved before the second PlainCommand() overwrites edit3_. For tg the sine goes on top and
    // the cosine below; for ctg the other way round.
    edit4_ = numerator;

    PlainCommand(tangent ? Function::Cos : Function::Sin);
    const std::string denominator = convert(edit3_);
    edit3_ = denominator;

    SetScrollMax(static_cast<int>(std::max(numerator.size(), denominator.size())));
    SetScrollPosition(0);
    DrawQuotientFormula(formula_, numerator, denominator, 0, DenominatorShown());
    tag3_ = kQuotientShown;
}

std::optional<ShownFormula> PageModel::Shown() const {
    if (tag3_ == kQuotientShown) return ShownFormula{edit4_, edit3_, fractionLayout(edit1_)};
    if (tag1_ == kPlainShown && tag3_ == kNothingShown) {
        return ShownFormula{edit3_, {}, FormulaLayout::Plain};
    }
    return std::nullopt;
}

// Promotional panel ------------------------------------------------------------

void PageModel::TimerTick(std::string_view dateText) {
    tag4_ = nextPromoState(tag4_, dateText);
}

bool PageModel::BackgroundMouseMove() {
    // Only the armed state reacts, and painting leaves it, so the next move does not paint again
    // unless the state is armed anew.
    if (tag4_ != kPromoArmed) return false;
    paintPortrait(portrait_);
    tag4_ = kPromoSwapped;
    return true;
}

}  // namespace telm::web
