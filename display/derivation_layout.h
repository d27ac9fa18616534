#pragma once
// The layout of a derivation's steps for the derivation window: each step's
// expression broken into lines by the line breaker at the view's width, a
// fraction's numerator and denominator around its bar, the "=" that opens
// every step after the first, and under each step its notes (the reason, then
// each condition) typeset by display/typeset_text.h. It is given plain texts
// (never the engine's types) and draws the steps in view on any canvas: the
// window's, the worksheet's pages and the page's. Lines break by the one
// line rule of display/line_breaker.h. The formulas are drawn in the main
// window's cell font (the page) or in the textbook style of
// display/textbook_formula.h (the derivation window and the worksheet).

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "display/advance_rule.h"
#include "display/textbook_formula.h"
#include "display/typeset_text.h"
#include "model/derivation_text.h"
#include "toolkit/canvas.h"

namespace telm {

// Vertical rules of the layout, in pixels.
inline constexpr int kDerivationTopMargin = 6;
inline constexpr int kDerivationLinePitch = 24;   // from one line's main row to the next
inline constexpr int kDerivationLineHeight = 20;  // a line's cells, subscripts included
inline constexpr int kDerivationReasonGap = 2;    // between a step's last line and its reason
inline constexpr int kDerivationStepGap = 12;     // between a step's reason and the next step
// How far an expression after "=" stands to the right: the advance of "="
// and a blank's room, so that a line beginning with a letter stands clear of
// it; a fraction as far, so that its bar starts clear of the "=" too.
inline constexpr int kEqualsIndent = 20;
inline constexpr int kFractionIndent = 20;
// The "=" before a fraction stands with its strokes about the bar's row.
inline constexpr int kEqualsAboveBar = 10;
// Notes start under the step's expression, after the "=", and keep this
// far from the right edge.
inline constexpr int kNoteIndent = kLineStartX + 10 + kEqualsIndent;
inline constexpr int kNoteRightMargin = 8;
inline constexpr int kNarrowestNote = 80;

// Which of a step's texts a line is cut from.
enum class StepPart { Expression, Numerator, Denominator };

// One typeset line: characters begin..end of the part's text, drawn with
// the typesetter's line operation shifted right by x, its main row at y
// (subscripts kSubscriptDrop below).
struct DerivationLine {
    StepPart part = StepPart::Expression;
    std::size_t begin = 0;
    std::size_t end = 0;
    int x = 0;
    int y = 0;
    int finalX = kLineStartX;  // as BrokenLine, before the shift by x
    // The textbook style: the line as set, drawn with its origin at
    // (x + textX, y + baseline); it reaches from row y - above to y +
    // kDerivationLineHeight + below.
    TextbookBox box;
    int textX = 0;
    int baseline = 0;
    int above = 0;
    int below = 0;
};

struct DerivationStepLayout {
    int top = 0;     // the step's first pixel row
    int bottom = 0;  // past the reason's room and the gap to the next step
    std::vector<DerivationLine> lines;
    bool equals = false;     // opened by "="
    int equalsY = 0;         // the main row of the "="
    int equalsBaseline = 0;  // the textbook style: the "=" on this row's baseline
    TextbookBox equalsBox;
    bool bar = false;  // a fraction's bar from barStartX up to barEnd on row barY
    int barY = 0;
    int barStartX = 0;
    int barEnd = 0;
    int reasonY = 0;  // the notes' top row; they run to reasonY + reasonHeight
    int reasonHeight = 0;
    std::vector<TypesetBlock> notes;  // each at x kNoteIndent
    std::vector<int> noteTops;
    int right = 0;  // the rightmost pixel column the step needs
};

class DerivationLayout {
  public:
    DerivationLayout() = default;
    // The texts of the steps in order; the first is the statement and takes
    // no "=". Every "X" is typeset as "x" with its digits as subscripts, in
    // fractions too, so that the arguments read alike in every step.
    explicit DerivationLayout(std::vector<DerivationStepText> steps,
                              FormulaStyle style = FormulaStyle::Cells);
    FormulaStyle style() const { return style_; }

    // Breaks every step to lines no wider than width where the line rule
    // allows it and stacks the steps with their notes under them; measure
    // measures the notes' words (its font is put back).
    void breakTo(int width, TCanvas& measure);
    // The width the notes are wrapped to for a layout width.
    static int noteWidth(int width);

    int width() const { return width_; }  // the width last broken to
    // The width every line needs: at least width(), more when a line cannot
    // be broken.
    int contentWidth() const { return contentWidth_; }
    int contentHeight() const { return contentHeight_; }
    std::size_t stepCount() const { return texts_.size(); }
    const DerivationStepLayout& step(std::size_t i) const { return steps_[i]; }
    std::size_t lineCount() const;
    // The text of a line, as it is drawn.
    std::string_view lineText(std::size_t step, const DerivationLine& line) const;

    // The steps that reach into rows top..bottom (bottom excluded): first
    // up to (not including) last.
    struct StepRange {
        std::size_t first = 0;
        std::size_t last = 0;
    };
    StepRange stepsIn(int top, int bottom) const;

    // Draws the formula lines, the "=" signs, the bars and the notes of the
    // steps in view on canvas, whose top-left pixel shows the layout's
    // (left, top); the canvas is not cleared first. Returns the steps drawn.
    StepRange draw(TCanvas& canvas, int left, int top) const;
    // Draws what lies wholly within rows top..bottom (bottom excluded) of the
    // layout: each formula line, "=", bar and note line whose cells fit in
    // the band; canvas row 0 shows layout row top.
    void drawBand(TCanvas& canvas, int left, int top, int bottom) const;

    // The rows where the band of a page may end inside a step: below each of
    // its formula lines and note lines, up to the step's bottom.
    std::vector<int> breakRows(std::size_t step) const;
    const DerivationStepText& text(std::size_t step) const { return texts_[step]; }

  private:
    void layOutStep(std::size_t i, int top, int width, TCanvas& measure);
    void drawStep(TCanvas& canvas, std::size_t i, int left, int top, int bandTop,
                  int bandBottom) const;

    int layOutTextbookLines(std::size_t i, int top, int width, int indent, TCanvas& measure);

    std::vector<DerivationStepText> texts_;
    FormulaStyle style_ = FormulaStyle::Cells;
    std::vector<DerivationStepLayout> steps_;
    int width_ = 0;
    int contentWidth_ = 0;
    int contentHeight_ = 0;
};

}  // namespace telm
