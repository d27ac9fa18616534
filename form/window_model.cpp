/*
 * Keeps the window's state and reacts to its events. An edit of the count refills the relation; a
 * command checks both, runs the engine, fills the stores, resets the scroll bar and draws. Later
 * redraws use the stores alone, without running the engine again. Two state values, one for plain
 * formulas and one for fractions, decide together what is drawn. The promotional panel has its own
 * state, independent of the formula.
 */
#include "form/window_model.h"

#include <algorithm>

#include "display/formula.h"
#include "display/formula_picture.h"
#include "engine/distribution.h"
#include "engine/expansion.h"
#include "engine/ordering.h"
#include "engine/pipeline.h"
#include "engine/quotient.h"
#include "engine/relation.h"
#include "promo/pictures.h"

namespace telm {

WindowModel::WindowModel(WindowPictures& pictures) : pictures_(pictures) {
    ClearFormulaPicture(pictures_.formulaPicture());
}

// Count and relation fields ------------------------------------------------

void WindowModel::setCountText(std::string_view text) {
    // Besides saving work, this ends the nesting: countChanged may set "1" or "9" again, and the
    // second attempt stops here.
    if (countText_ == text) return;
    countText_ = text;
    countChanged();
}

void WindowModel::setRelationText(std::string_view text) {
    if (relationText_ == text) return;
    relationText_ = text;
    relationChanged();
}

void WindowModel::countChanged() {
    errorShown_ = false;
    // The field may keep a text that is not a plain number: "3a" reads as 3 and stays as typed,
    // "abc" reads as 0 and becomes "1", and "12" becomes "9". An empty field stays empty, so that
    // it can be retyped, while the relation falls back to "X1".
    int v = readCount(countText_);
    if (v < 2) v = 1;
    // Each setting below runs this handler once more, nested, on "1" or "9",
    // which ends in the same state as this run.
    if (!countText_.empty() && v == 1) setCountText("1");
    if (v > kMaxArguments) {
        setCountText("9");
        v = kMaxArguments;
    }
    setRelationText(defaultRelation(v));
}

void WindowModel::relationChanged() {
    errorShown_ = false;
}

// Not a pure query: a rejection also turns the error label on, and it stays on until one of the
// two texts changes.
bool WindowModel::relationAccepted() {
    if (checkRelation(countText_, relationText_)) return true;
    errorShown_ = true;
    return false;
}

// Commands ------------------------------------------------------------------

void WindowModel::command(Function function) {
    const bool plain = function == Function::Sin || function == Function::Cos;
    plain ? plainCommand(function) : quotientCommand(function);
}

bool WindowModel::denominatorShown() const {
    return fractionLayout(countText_) == FormulaLayout::Fraction;
}

void WindowModel::plainCommand(Function function) {
    if (!relationAccepted()) return;
    // A quotient under construction leaves plainState_ alone, since its intermediate sums are not
    // shown.
    if (quotientState_ != kQuotientBuilding) plainState_ = kPlainShown;

    std::string text = expandAddition(functionName(function), relationText_);
    uproshenie(text);
    uproshenieS(text, readCount(countText_));
    resultStore_ = text;

    // Inside "tg" or "ctg" the result is only wanted in the store.
    if (quotientState_ == kQuotientBuilding) return;
    // A plain formula counts as shown only while this is kNothingShown, so an earlier fraction has
    // to be retired here.
    quotientState_ = kNothingShown;
    resetScroll(static_cast<int>(resultStore_.size()));
    DrawPlainFormula(pictures_.formulaPicture(), resultStore_, 0);
    shownCommand_ = ShownCommand{function, countText_, relationText_};
}

void WindowModel::quotientCommand(Function function) {
    if (!relationAccepted()) return;
    const bool tangent = function == Function::Tg;
    auto convert = tangent ? TangentForm : CotangentForm;

    // Set only after the relation is accepted, so a rejected command leaves the earlier display
    // state intact. The plain commands below check the same unchanged texts again.
    quotientState_ = kQuotientBuilding;
    plainCommand(tangent ? Function::Sin : Function::Cos);
    // Has to be saved before the next plain command overwrites resultStore_ with the denominator's
    // sum.
    numeratorStore_ = convert(resultStore_);

    plainCommand(tangent ? Function::Cos : Function::Sin);
    resultStore_ = convert(resultStore_);

    // Both rows must be in their stores by now, because the range is taken from the longer one.
    resetScroll(quotientScrollMax());
    DrawQuotientFormula(pictures_.formulaPicture(), numeratorStore_, resultStore_, 0,
                        denominatorShown());
    quotientState_ = kQuotientShown;
    shownCommand_ = ShownCommand{function, countText_, relationText_};
}

// Scroll bar ----------------------------------------------------------------

// A fraction scrolls as far as its longer row is long.
int WindowModel::quotientScrollMax() const {
    return static_cast<int>(std::max(numeratorStore_.size(), resultStore_.size()));
}

void WindowModel::resetScroll(int max) {
    scrollRedrawHeld_ = true;
    setScrollMax(max);
    setScrollPosition(0);
    scrollRedrawHeld_ = false;
}

// Lowering the range below the current position pulls the position along and redraws; otherwise
// the picture is left as it is.
void WindowModel::setScrollMax(int max) {
    scrollMax_ = std::max(max, 0);
    if (scrollPosition_ > scrollMax_) {
        scrollPosition_ = scrollMax_;
        scrollChanged();
    }
}

void WindowModel::setScrollPosition(int position) {
    position = std::clamp(position, 0, scrollMax_);
    if (position == scrollPosition_) return;
    scrollPosition_ = position;
    scrollChanged();
}

void WindowModel::redrawFormula() {
    // scrollChanged returns without clearing when no formula is on show, so a new canvas is
    // cleared here first.
    ClearFormulaPicture(pictures_.formulaPicture());
    scrollChanged();
}

void WindowModel::scrollChanged() {
    if (scrollRedrawHeld_) return;
    if (plainState_ == kNothingShown && quotientState_ == kNothingShown) return;
    TCanvas& canvas = pictures_.formulaPicture();
    ClearFormulaPicture(canvas);
    if (plainState_ == kPlainShown && quotientState_ == kNothingShown) {
        DrawPlainFormula(canvas, resultStore_, scrollPosition_);
    }
    // The range is derived again because the store setters can change a row's length without
    // touching the scroll bar. With the position at 100 and a longer row of 60, the position drops
    // to 60 before the fraction is drawn.
    if (quotientState_ == kQuotientShown) {
        // May move the position and redraw once more, nested; the picture
        // drawn below is the same.
        setScrollMax(quotientScrollMax());
        DrawQuotientFormula(canvas, numeratorStore_, resultStore_, scrollPosition_,
                            denominatorShown());
    }
}

// What is on show ------------------------------------------------------------

std::optional<ShownFormula> WindowModel::shownFormula() const {
    if (quotientState_ == kQuotientShown) {
        return ShownFormula{numeratorStore_, resultStore_, fractionLayout(countText_)};
    }
    // plainState_ can still be kPlainShown from before a fraction, so it proves nothing without
    // the quotient state.
    if (plainState_ == kPlainShown && quotientState_ == kNothingShown) {
        return ShownFormula{resultStore_, {}, FormulaLayout::Plain};
    }
    return std::nullopt;
}

// Promotional panel ----------------------------------------------------------

bool WindowModel::portraitShown() const {
    return panelState_ == kPromoSwapped;
}

void WindowModel::timerTick(std::string_view dateText) {
    panelState_ = nextPromoState(panelState_, dateText);
}

bool WindowModel::backgroundMouseMove() {
    // Leaving the armed state below makes further mouse moves return false, so the portrait is not
    // repainted on each one.
    if (panelState_ != kPromoArmed) return false;
    paintPortrait();
    panelState_ = kPromoSwapped;
    return true;
}

void WindowModel::paintPortrait() {
    // The qualification is needed: inside the class the bare name finds this member, not the free
    // function that takes a canvas.
    telm::paintPortrait(pictures_.portraitPicture());
}

}  // namespace telm
