#pragma once
// The layout of a derivation's steps for the derivation window: each step's
// expression broken into lines by the line breaker at the view's width, a
// fraction's numerator and denominator around its bar, the "=" that opens
// every step after the first, and room under each step for its reason. It is
// given plain texts (never the engine's types) and draws the formula lines of
// the steps in view on any canvas; the reasons' words are the window's to
// measure and draw.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "display/advance_rule.h"
#include "toolkit/canvas.h"

namespace telm {

// One step's expression: a plain formula text, or a fraction.
struct DerivationStepText {
    std::string numerator;
    std::string denominator;  // fractions only
    bool fraction = false;
};

// Vertical rules of the layout, in pixels.
inline constexpr int kDerivationTopMargin = 6;
inline constexpr int kDerivationLinePitch = 24;   // from one line's main row to the next
inline constexpr int kDerivationLineHeight = 20;  // a line's cells, subscripts included
inline constexpr int kDerivationReasonGap = 2;    // between a step's last line and its reason
inline constexpr int kDerivationStepGap = 12;     // between a step's reason and the next step
// How far an expression after "=" stands to the right: the advance of "=";
// a fraction stands further, so that its bar starts clear of the "=".
inline constexpr int kEqualsIndent = 10;
inline constexpr int kFractionIndent = 20;
// The "=" before a fraction stands with its strokes about the bar's row.
inline constexpr int kEqualsAboveBar = 10;

// Which of a step's texts a line is cut from.
enum class StepPart { Expression, Numerator, Denominator };

// One typeset line: characters begin..end of the part's text, drawn with
// the typesetter's line operation shifted right by x, its main row at y
// (subscripts 10 below).
struct DerivationLine {
    StepPart part = StepPart::Expression;
    std::size_t begin = 0;
    std::size_t end = 0;
    int x = 0;
    int y = 0;
    int finalX = kLineStartX;  // as BrokenLine, before the shift by x
};

struct DerivationStepLayout {
    int top = 0;     // the step's first pixel row
    int bottom = 0;  // past the reason's room and the gap to the next step
    std::vector<DerivationLine> lines;
    bool equals = false;  // opened by "="
    int equalsY = 0;      // the main row of the "="
    bool bar = false;     // a fraction's bar from barStartX up to barEnd on row barY
    int barY = 0;
    int barStartX = 0;
    int barEnd = 0;
    int reasonY = 0;  // the reason's top row; its room runs to reasonY + reasonHeight
    int reasonHeight = 0;
    int right = 0;  // the rightmost pixel column the step's formula needs
};

// The reason's height, in pixels, for a step when its words are wrapped to
// the given width; 0 for a step without a reason.
using ReasonHeight = std::function<int(std::size_t step, int width)>;

class DerivationLayout {
  public:
    DerivationLayout() = default;
    // The texts of the steps in order; the first is the statement and takes
    // no "=". Every "X" is typeset as "x" with its digits as subscripts, in
    // fractions too, so that the arguments read alike in every step.
    explicit DerivationLayout(std::vector<DerivationStepText> steps);

    // Breaks every step to lines no wider than width where a sum allows it
    // (a stretch without a sign at depth 0 stays one wider line) and stacks
    // the steps with their reasons' room under them.
    void breakTo(int width, const ReasonHeight& reasonHeight);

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

    // Draws the formula lines, the "=" signs and the bars of the steps in
    // view on canvas, whose top-left pixel shows the layout's (left, top);
    // the canvas is not cleared first. Returns the steps drawn.
    StepRange draw(TCanvas& canvas, int left, int top) const;

  private:
    void layOutStep(std::size_t i, int top, int width, int reasonHeight);

    std::vector<DerivationStepText> texts_;
    std::vector<DerivationStepLayout> steps_;
    int width_ = 0;
    int contentWidth_ = 0;
    int contentHeight_ = 0;
};

}  // namespace telm
