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

int lineRight(const DerivationLine& line, FormulaStyle style) {
    if (style == FormulaStyle::Textbook) return line.x + line.textX + line.box.width + kLineStartX;
    return line.x + line.finalX + kLastCharacterRoom;
}

DerivationLine lineAt(StepPart part, const BrokenLine& broken, int x, int y) {
    DerivationLine line;
    line.part = part;
    line.begin = broken.begin;
    line.end = broken.end;
    line.x = x;
    line.y = y;
    line.finalX = broken.finalX;
    return line;
}

// The textbook style: where a line's glyphs begin after its shift, about
// where the cell font's first character stands; the bar's overhang on each
// side; the room between a fraction's lines and its bar.
constexpr int kTextbookLineX = 12;
constexpr int kTextbookBarOverhang = 3;
constexpr int kTextbookBarGap = 3;

}  // namespace

DerivationLayout::DerivationLayout(std::vector<DerivationStepText> steps, FormulaStyle style)
    : texts_(std::move(steps)), style_(style) {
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
    if (style_ == FormulaStyle::Textbook) {
        y = layOutTextbookLines(i, top, width, indent, measure);
    }
    const auto addLines = [&](StepPart part, const std::vector<BrokenLine>& lines) {
        for (const BrokenLine& line : lines) {
            step.lines.push_back(lineAt(part, line, indent, y));
            step.right = std::max(step.right, lineRight(step.lines.back(), style_));
            y += kDerivationLinePitch;
        }
    };
    if (style_ == FormulaStyle::Textbook) {
        // Laid out above.
    } else if (text.fraction) {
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
    // Only a step with notes has the gap above them.
    step.reasonY = linesBottom + (text.notes.empty() ? 0 : kDerivationReasonGap);
    int noteTop = step.reasonY;
    for (const TypesetText& note : text.notes) {
        if (noteTop > step.reasonY) noteTop += kNoteGap;
        step.notes.push_back(LayOutTypesetText(note, noteWidth(width), measure, style_));
        step.noteTops.push_back(noteTop);
        noteTop += step.notes.back().height;
        step.right = std::max(step.right, kNoteIndent + step.notes.back().width + kNoteRightMargin);
    }
    step.reasonHeight = noteTop - step.reasonY;
    step.bottom = step.reasonY + step.reasonHeight + kDerivationStepGap;
}

// The width the line rule first breaks a textbook line to: a fraction
// inside a line, which the rule measures flat, takes much less room set as
// a fraction, so such a text is tried wider first.
static int firstWidth(std::string_view text, int width) {
    return text.find(")/(") == std::string_view::npos ? width : 3 * width;
}

// The textbook style: the lines broken by the one line rule, each set in
// the serif face and given room for what stands above or below its cells
// (a fraction inside it); a fraction's lines centred over its bar where
// each has one. Returns the row below the last line, as the cell layout's
// lines leave it.
int DerivationLayout::layOutTextbookLines(std::size_t i, int top, int width, int indent,
                                          TCanvas& measure) {
    const DerivationStepText& text = texts_[i];
    DerivationStepLayout& step = steps_[i];
    const TextbookBox plain = SetTextbookFormula("x", kDerivationLineHeight, measure);
    const int ascent = plain.ascent;
    // The room a line's glyphs have, and the lines of a part set.
    const int room = width - indent - kTextbookLineX - kLineStartX;
    struct SetLine {
        BrokenLine broken;
        TextbookBox box;
    };
    const auto set = [&](std::string_view whole, const std::vector<BrokenLine>& lines) {
        std::vector<SetLine> out;
        for (const BrokenLine& broken : lines) {
            out.push_back(
                {broken, SetTextbookFormula(whole.substr(broken.begin, broken.end - broken.begin),
                                            kDerivationLineHeight, measure)});
        }
        return out;
    };
    const auto fits = [&](const std::vector<SetLine>& lines) {
        return std::all_of(lines.begin(), lines.end(), [&](const SetLine& line) {
            return line.box.width <= room || line.broken.end - line.broken.begin <= 1;
        });
    };
    int y = top;
    int widest = 0;
    const auto addLines = [&](StepPart part, const std::vector<SetLine>& lines) {
        const std::size_t first = step.lines.size();
        for (const SetLine& set : lines) {
            DerivationLine line = lineAt(part, set.broken, indent, y);
            line.box = set.box;
            line.above = std::max(0, line.box.ascent - ascent);
            line.below = std::max(0, line.box.descent - plain.descent);
            line.y = y + line.above;
            line.baseline = ascent;
            line.textX = kTextbookLineX;
            widest = std::max(widest, line.box.width);
            y = line.y + kDerivationLinePitch + line.below;
            step.lines.push_back(std::move(line));
        }
        return first;
    };
    // The line rule measures by the cells; where a set line is wider than
    // the room, the part is broken again to a narrower width.
    constexpr int kTries = 16;
    step.equalsBox = SetTextbookFormula("=", kDerivationLineHeight, measure);
    if (!text.fraction) {
        const std::string whole = lowered(text.numerator);
        std::vector<SetLine> lines;
        for (int k = 0, w = firstWidth(text.numerator, width - indent); k < kTries;
             ++k, w = w * 9 / 10) {
            lines = set(whole, BreakFormulaLines(text.numerator, w, LetterCase::UpperXAsLower));
            if (fits(lines)) break;
        }
        addLines(StepPart::Expression, lines);
        step.equalsY = step.lines.empty() ? top : step.lines.front().y;
        step.equalsBaseline = step.equalsY + ascent;
    } else {
        std::vector<SetLine> upper;
        std::vector<SetLine> lower;
        const int start = std::max(firstWidth(text.numerator, width - indent),
                                   firstWidth(text.denominator, width - indent));
        for (int k = 0, w = start; k < kTries; ++k, w = w * 9 / 10) {
            const BrokenFraction broken = BreakFraction(text.numerator, text.denominator, w);
            upper = set(text.numerator, broken.numerator);
            lower = set(text.denominator, broken.denominator);
            if (fits(upper) && fits(lower)) break;
        }
        const std::size_t topFirst = addLines(StepPart::Numerator, upper);
        // The bar below the numerator's glyphs, the denominator below it.
        const DerivationLine& lastTop = step.lines.back();
        step.bar = true;
        step.barY = lastTop.y + ascent + plain.descent + lastTop.below + kTextbookBarGap;
        y = step.barY + kTextbookBarGap;
        const std::size_t bottomFirst = addLines(StepPart::Denominator, lower);
        step.barStartX = indent + kTextbookLineX - kTextbookBarOverhang;
        step.barEnd = indent + kTextbookLineX + widest + kTextbookBarOverhang;
        // One line over one line: each centred over the bar.
        if (upper.size() == 1 && lower.size() == 1) {
            for (const std::size_t k : {topFirst, bottomFirst}) {
                step.lines[k].textX += (widest - step.lines[k].box.width) / 2;
            }
        }
        // The "=" on the math axis, where the bar is.
        const int axis = ascent / 3;
        step.equalsBaseline = step.barY + axis;
        step.equalsY = step.equalsBaseline - ascent;
        step.right = std::max(step.right, step.barEnd + kTextbookBarOverhang);
    }
    for (const DerivationLine& line : step.lines) {
        step.right = std::max(step.right, lineRight(line, style_));
    }
    return y;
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
        return from >= bandTop && to <= bandBottom && to - top > 0 && from - top < height;
    };
    // The formula lines change the font's height; it is the caller's again after them.
    const TFont font = canvas.Font;
    const bool textbook = style_ == FormulaStyle::Textbook;
    const bool equalsShown =
        step.equals && shown(step.equalsY, step.equalsY + kDerivationLineHeight);
    // The textbook style draws in reading order, the "=" before the lines it
    // opens, so that a PDF's text reads as the formula does.
    if (textbook && equalsShown) {
        DrawTextbookBox(canvas, step.equalsBox, kTextbookLineX - left, step.equalsBaseline - top);
    }
    for (const DerivationLine& line : step.lines) {
        if (!shown(line.y - line.above, line.y + kDerivationLineHeight + line.below)) continue;
        if (textbook) {
            DrawTextbookBox(canvas, line.box, line.x + line.textX - left,
                            line.y + line.baseline - top);
            continue;
        }
        DrawFormulaLine(canvas, lineText(i, line), 0, FormulaRowsAt(line.y - top),
                        lettersOf(line.part), line.x - left);
    }
    if (!textbook && equalsShown) {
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
            one.style = block.style;
            one.lines.push_back(line);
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
    for (const DerivationLine& line : step.lines) {
        rows.push_back(line.y + kDerivationLineHeight + line.below);
    }
    for (std::size_t n = 0; n < step.notes.size(); ++n) {
        for (const TypesetLine& line : step.notes[n].lines) {
            rows.push_back(step.noteTops[n] + line.top + line.height);
        }
    }
    rows.push_back(step.bottom);
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

}  // namespace telm
