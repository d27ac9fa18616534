#include "display/derivation_layout.h"

#include <algorithm>

#include "display/formula.h"
#include "display/line_breaker.h"

namespace telm {

namespace {

// The widest character cell the typesetter draws; a character this far left
// of the canvas leaves no pixel on it.
constexpr int kWidestCell = 32;

// A canvas that passes everything on to another one shifted right by dx, so
// that the typesetter's line operation, which always starts at kLineStartX,
// draws a line anywhere. Characters wholly left of the target are skipped;
// the typesetter itself skips those beyond its right edge.
class ShiftedCanvas : public TCanvas {
  public:
    ShiftedCanvas(TCanvas& target, int dx) : target_(target), dx_(dx) {
        Font = target.Font;
        Brush = target.Brush;
        Pen = target.Pen;
    }

    int Width() const override { return target_.Width() - dx_; }
    int Height() const override { return target_.Height(); }

    void TextOut(int x, int y, std::string_view text) override {
        if (x + dx_ + kWidestCell * static_cast<int>(text.size()) < 0) return;
        target_.Font = Font;
        target_.Brush = Brush;
        target_.TextOut(x + dx_, y, text);
    }
    void FillRect(int left, int top, int right, int bottom) override {
        target_.Brush = Brush;
        target_.FillRect(left + dx_, top, right + dx_, bottom);
    }
    void LineTo(int x, int y) override {
        target_.Pen = Pen;
        target_.MoveTo(penX_ + dx_, penY_);
        target_.LineTo(x + dx_, y);
        penX_ = x;
        penY_ = y;
    }

  protected:
    TColor pixel(int x, int y) const override { return target_.Pixels(x + dx_, y); }
    void setPixel(int x, int y, TColor c) override { target_.Pixels(x + dx_, y) = c; }

  private:
    TCanvas& target_;
    int dx_;
};

// A fraction's texts with every "X" as "x": the fraction layout draws its
// letters as written, and the arguments should read as in the sums.
std::string lowered(std::string text) {
    std::replace(text.begin(), text.end(), 'X', 'x');
    return text;
}

LetterCase lettersOf(StepPart part) {
    return part == StepPart::Expression ? LetterCase::UpperXAsLower : LetterCase::AsWritten;
}

int lineRight(const DerivationLine& line) {
    return line.x + line.finalX + kLastCharacterRoom;
}

}  // namespace

DerivationLayout::DerivationLayout(std::vector<DerivationStepText> steps)
    : texts_(std::move(steps)) {
    for (DerivationStepText& text : texts_) {
        if (!text.fraction) continue;
        text.numerator = lowered(std::move(text.numerator));
        text.denominator = lowered(std::move(text.denominator));
    }
}

void DerivationLayout::breakTo(int width, const ReasonHeight& reasonHeight) {
    width_ = width;
    steps_.assign(texts_.size(), {});
    int top = kDerivationTopMargin;
    contentWidth_ = width;
    for (std::size_t i = 0; i < texts_.size(); ++i) {
        layOutStep(i, top, width, reasonHeight ? reasonHeight(i, width) : 0);
        top = steps_[i].bottom;
        contentWidth_ = std::max(contentWidth_, steps_[i].right);
    }
    contentHeight_ = top;
}

void DerivationLayout::layOutStep(std::size_t i, int top, int width, int reasonHeight) {
    const DerivationStepText& text = texts_[i];
    DerivationStepLayout& step = steps_[i];
    step.top = top;
    step.equals = i > 0;
    const int indent = !step.equals ? 0 : text.fraction ? kFractionIndent : kEqualsIndent;
    int y = top;
    const auto addLines = [&](StepPart part, const std::vector<BrokenLine>& lines) {
        for (const BrokenLine& line : lines) {
            step.lines.push_back({part, line.begin, line.end, indent, y, line.finalX});
            step.right = std::max(step.right, lineRight(step.lines.back()));
            y += kDerivationLinePitch;
        }
    };
    if (text.fraction) {
        const BrokenFraction broken =
            BreakFraction(text.numerator, text.denominator, width - indent);
        addLines(StepPart::Numerator, broken.numerator);
        step.bar = true;
        step.barY = y;
        step.barStartX = kBarStartX + indent;
        step.barEnd = broken.barEnd + indent;
        step.equalsY = y - kEqualsAboveBar;
        addLines(StepPart::Denominator, broken.denominator);
        step.right = std::max(step.right, step.barEnd);
    } else {
        addLines(StepPart::Expression,
                 BreakFormulaLines(text.numerator, width - indent, LetterCase::UpperXAsLower));
        step.equalsY = top;
    }
    const int linesBottom = y - kDerivationLinePitch + kDerivationLineHeight;
    step.reasonY = linesBottom + (reasonHeight > 0 ? kDerivationReasonGap : 0);
    step.reasonHeight = reasonHeight;
    step.bottom = step.reasonY + reasonHeight + kDerivationStepGap;
}

std::size_t DerivationLayout::lineCount() const {
    std::size_t count = 0;
    for (const DerivationStepLayout& step : steps_) count += step.lines.size();
    return count;
}

std::string_view DerivationLayout::lineText(std::size_t step, const DerivationLine& line) const {
    const DerivationStepText& text = texts_[step];
    const std::string_view whole =
        line.part == StepPart::Denominator ? text.denominator : text.numerator;
    return whole.substr(line.begin, line.end - line.begin);
}

DerivationLayout::StepRange DerivationLayout::stepsIn(int top, int bottom) const {
    const auto first =
        std::partition_point(steps_.begin(), steps_.end(),
                             [&](const DerivationStepLayout& s) { return s.bottom <= top; });
    const auto last = std::partition_point(
        first, steps_.end(), [&](const DerivationStepLayout& s) { return s.top < bottom; });
    return {static_cast<std::size_t>(first - steps_.begin()),
            static_cast<std::size_t>(last - steps_.begin())};
}

DerivationLayout::StepRange DerivationLayout::draw(TCanvas& canvas, int left, int top) const {
    const int height = canvas.Height();
    const StepRange range = stepsIn(top, top + height);
    for (std::size_t i = range.first; i < range.last; ++i) {
        const DerivationStepLayout& step = steps_[i];
        for (const DerivationLine& line : step.lines) {
            const int y = line.y - top;
            if (y + kDerivationLineHeight <= 0 || y >= height) continue;
            ShiftedCanvas shifted(canvas, line.x - left);
            DrawFormulaLine(shifted, lineText(i, line), 0, {y, y + 10}, lettersOf(line.part));
        }
        if (step.equals) {
            ShiftedCanvas shifted(canvas, -left);
            const int y = step.equalsY - top;
            DrawFormulaLine(shifted, "=", 0, {y, y + 10}, LetterCase::AsWritten);
        }
        if (step.bar) {
            canvas.MoveTo(step.barStartX - left, step.barY - top);
            canvas.LineTo(step.barEnd - left, step.barY - top);
        }
    }
    return range;
}

}  // namespace telm
