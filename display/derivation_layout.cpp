/*
 * Lays out derivation steps at a given width and draws those in view or within a page's band.
 * breakTo must run before a step's layout is read: it rebuilds steps_ in parallel with texts_,
 * stacking each step where the one before ended. Positions are kept in layout pixels and drawing
 * subtracts the view's left and top, so scrolling needs no new layout.
 */
#include "display/derivation_layout.h"

#include <algorithm>
#include <climits>

#include "display/formula.h"
#include "display/line_breaker.h"

namespace telm {

namespace {

// A fraction's texts with every "X" as "x": the fraction layout draws its
// letters as written, and the arguments should read as in the sums.
std::string lowered(std::string text) {
    std::replace(text.begin(), text.end(), 'X', 'x');
    return text;
}

// Must match the case the line was measured with, or characters would miss their measured places.
// Fraction texts were already lowered by the constructor.
LetterCase lettersOf(StepPart part) {
    return part == StepPart::Expression ? LetterCase::UpperXAsLower : LetterCase::AsWritten;
}

// finalX is the last character's left edge, so room for its glyph is added, as in the line
// breaker's own fit test.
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

int DerivationLayout::noteWidth(int width) {
    // The indent is 32 and the margin 8, so width 400 gives 360; below width 120 the result stays
    // at 80 and notes may reach past the width.
    return std::max(kNarrowestNote, width - kNoteIndent - kNoteRightMargin);
}

void DerivationLayout::breakTo(int width, TCanvas& measure) {
    width_ = width;
    // Fresh entries are needed because layOutStep appends lines and notes and only ever raises
    // right.
    steps_.assign(texts_.size(), {});
    int top = kDerivationTopMargin;
    contentWidth_ = width;
    for (std::size_t i = 0; i < texts_.size(); ++i) {
        layOutStep(i, top, width, measure);
        // Tops and bottoms therefore ascend with the index, which the searches in stepsIn rely on.
        top = steps_[i].bottom;
        contentWidth_ = std::max(contentWidth_, steps_[i].right);
    }
    contentHeight_ = top;
}

void DerivationLayout::layOutStep(std::size_t i, int top, int width, TCanvas& measure) {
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
        // y is now one pitch below the last numerator line, and the first denominator line takes
        // the same row: with a single numerator line at 6, bar and denominator stand at 30 and the
        // "=" at 20.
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
    // y has run one pitch past the last line. Lines at 6 and 30 leave it at 54, so they end at 50,
    // and without notes the step's bottom is 62.
    const int linesBottom = y - kDerivationLinePitch + kDerivationLineHeight;
    // Only a step with notes has the gap above them.
    step.reasonY = linesBottom + (text.notes.empty() ? 0 : kDerivationReasonGap);
    int noteTop = step.reasonY;
    for (const TypesetText& note : text.notes) {
        // At the first note noteTop still equals reasonY, so the gap goes only between notes.
        if (noteTop > step.reasonY) noteTop += kNoteGap;
        step.notes.push_back(LayOutTypesetText(note, noteWidth(width), measure));
        step.noteTops.push_back(noteTop);
        noteTop += step.notes.back().height;
        step.right = std::max(step.right, kNoteIndent + step.notes.back().width + kNoteRightMargin);
    }
    step.reasonHeight = noteTop - step.reasonY;
    step.bottom = step.reasonY + step.reasonHeight + kDerivationStepGap;
}

std::size_t DerivationLayout::lineCount() const {
    std::size_t count = 0;
    for (const DerivationStepLayout& step : steps_) count += step.lines.size();
    return count;
}

// A plain step keeps its expression in numerator. The view points into texts_ and must not outlive
// the layout.
std::string_view DerivationLayout::lineText(std::size_t step, const DerivationLine& line) const {
    const DerivationStepText& text = texts_[step];
    const std::string_view whole =
        line.part == StepPart::Denominator ? text.denominator : text.numerator;
    return whole.substr(line.begin, line.end - line.begin);
}

// With steps at 6..62 and 62..130, rows 62..100 give {1, 2}: a step ending at top is already out.
// The second search starts at first, so last is never before it.
DerivationLayout::StepRange DerivationLayout::stepsIn(int top, int bottom) const {
    const auto first =
        std::partition_point(steps_.begin(), steps_.end(),
                             [&](const DerivationStepLayout& s) { return s.bottom <= top; });
    const auto last = std::partition_point(
        first, steps_.end(), [&](const DerivationStepLayout& s) { return s.top < bottom; });
    return {static_cast<std::size_t>(first - steps_.begin()),
            static_cast<std::size_t>(last - steps_.begin())};
}

void DerivationLayout::drawStep(TCanvas& canvas, std::size_t i, int left, int top, int bandTop,
                                int bandBottom) const {
    const DerivationStepLayout& step = steps_[i];
    const int height = canvas.Height();
    // Whether rows from..to (to excluded) lie in the band and reach the canvas.
    const auto shown = [&](int from, int to) {
        // The band must hold the rows whole, while the canvas need only be touched by them.
        return from >= bandTop && to <= bandBottom && to - top > 0 && from - top < height;
    };
    // The formula lines change the font's height; it is the caller's again after them.
    const TFont font = canvas.Font;
    for (const DerivationLine& line : step.lines) {
        if (!shown(line.y, line.y + kDerivationLineHeight)) continue;
        DrawFormulaLine(canvas, lineText(i, line), 0, FormulaRowsAt(line.y - top),
                        lettersOf(line.part), line.x - left);
    }
    if (step.equals && shown(step.equalsY, step.equalsY + kDerivationLineHeight)) {
        // The "=" stands at the layout's left edge, in the room the indent leaves free.
        DrawFormulaLine(canvas, "=", 0, FormulaRowsAt(step.equalsY - top), LetterCase::AsWritten,
                        -left);
    }
    canvas.Font = font;
    if (step.bar && shown(step.barY, step.barY + 1)) {
        canvas.MoveTo(step.barStartX - left, step.barY - top);
        canvas.LineTo(step.barEnd - left, step.barY - top);
    }
    for (std::size_t n = 0; n < step.notes.size(); ++n) {
        const TypesetBlock& block = step.notes[n];
        // Line by line, so that a band ends between the lines of a note.
        for (const TypesetLine& line : block.lines) {
            const int lineTop = step.noteTops[n] + line.top;
            if (!shown(lineTop, lineTop + line.height)) continue;
            TypesetBlock one;
            one.lines.push_back(line);
            // lineTop already includes the line's own top, so the copy starts at 0.
            one.lines.back().top = 0;
            DrawTypesetText(canvas, texts_[i].notes[n], one, kNoteIndent - left, lineTop - top);
        }
    }
}

DerivationLayout::StepRange DerivationLayout::draw(TCanvas& canvas, int left, int top) const {
    const StepRange range = stepsIn(top, top + canvas.Height());
    for (std::size_t i = range.first; i < range.last; ++i) {
        // These limits switch the band test off, so pieces cut by the canvas edge are still drawn.
        drawStep(canvas, i, left, top, INT_MIN, INT_MAX);
    }
    return range;
}

void DerivationLayout::drawBand(TCanvas& canvas, int left, int top, int bottom) const {
    const StepRange range = stepsIn(top, bottom);
    for (std::size_t i = range.first; i < range.last; ++i) {
        // A piece crossing either edge of the band is left out whole.
        drawStep(canvas, i, left, top, top, bottom);
    }
}

std::vector<int> DerivationLayout::breakRows(std::size_t i) const {
    const DerivationStepLayout& step = steps_[i];
    std::vector<int> rows;
    for (const DerivationLine& line : step.lines) rows.push_back(line.y + kDerivationLineHeight);
    for (std::size_t n = 0; n < step.notes.size(); ++n) {
        for (const TypesetLine& line : step.notes[n].lines) {
            rows.push_back(step.noteTops[n] + line.top + line.height);
        }
    }
    // Two lines at 6 and 30 without notes give 26, 50 and 62.
    rows.push_back(step.bottom);
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

}  // namespace telm
