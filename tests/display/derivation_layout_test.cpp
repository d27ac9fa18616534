// The layout of a derivation's steps without Qt: lines broken to the width
// where a sum allows, a fraction around its bar, "=" before every step after
// the first, the reasons' room, the steps in a band of rows, and what is
// drawn for a band on a recording canvas.

#include "display/derivation_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/formula.h"
#include "display/line_breaker.h"
#include "recording_canvas.h"

namespace {

using telm::DerivationLayout;
using telm::DerivationStepText;

const std::string kSum =
    "sin(X1)cos(X2)cos(X3)+cos(X1)sin(X2)cos(X3)-cos(X1)cos(X2)sin(X3)+sin(X1)sin(X2)sin(X3)";

// One line of words under each step but the first.
const std::vector<telm::TypesetText> kReason = {{telm::wordsPiece("раскрытие скобок")}};

DerivationLayout sinOfThree() {
    return DerivationLayout({{"sin(X1+X2-X3)", "", false},
                             {"(sin(X1+X2)cos(X3)-cos(X1+X2)sin(X3))", "", false, kReason},
                             {kSum, "", false, kReason}});
}

// Measures words at half the font's height a character.
RecordingCanvas gMeasure;

TEST(DerivationLayout, BreaksSumsToTheWidthAndGroupsAtTheirInnerSigns) {
    struct Case {
        int width;
        std::size_t sumLines;
    };
    const Case cases[] = {{2000, 1}, {500, 2}, {250, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        DerivationLayout layout = sinOfThree();
        layout.breakTo(c.width, gMeasure);
        const auto& sum = layout.step(2);
        ASSERT_EQ(sum.lines.size(), c.sumLines);
        std::string joined;
        for (const auto& line : sum.lines) {
            EXPECT_LE(line.x + line.finalX + telm::kLastCharacterRoom, c.width);
            EXPECT_EQ(line.x, telm::kEqualsIndent);
            joined += layout.lineText(2, line);
        }
        EXPECT_EQ(joined, kSum);
        // The group in parentheses breaks only at the sign inside it.
        const auto& group = layout.step(1);
        const std::string groupText = "(sin(X1+X2)cos(X3)-cos(X1+X2)sin(X3))";
        ASSERT_EQ(group.lines.size(), c.width >= 500 ? 1u : 2u);
        if (group.lines.size() == 2) {
            EXPECT_EQ(group.lines[1].begin, groupText.find('-'));
        }
        EXPECT_GE(layout.contentWidth(), layout.step(1).right);
        EXPECT_GE(layout.contentWidth(), c.width);
    }
}

TEST(DerivationLayout, StacksLinesStepsAndReasons) {
    DerivationLayout layout = sinOfThree();
    layout.breakTo(250, gMeasure);
    int previousBottom = telm::kDerivationTopMargin;
    for (std::size_t i = 0; i < layout.stepCount(); ++i) {
        SCOPED_TRACE(i);
        const auto& step = layout.step(i);
        EXPECT_EQ(step.top, previousBottom);
        EXPECT_EQ(step.equals, i > 0);
        for (std::size_t k = 0; k < step.lines.size(); ++k) {
            EXPECT_EQ(step.lines[k].y, step.top + static_cast<int>(k) * telm::kDerivationLinePitch);
        }
        const int linesEnd = step.lines.back().y + telm::kDerivationLineHeight;
        EXPECT_EQ(step.reasonHeight, i == 0 ? 0 : telm::kNoteLineHeight);
        // The gap above the notes only where there are notes.
        EXPECT_EQ(step.reasonY, linesEnd + (i == 0 ? 0 : telm::kDerivationReasonGap));
        EXPECT_EQ(step.bottom, step.reasonY + step.reasonHeight + telm::kDerivationStepGap);
        previousBottom = step.bottom;
    }
    EXPECT_EQ(layout.contentHeight(), previousBottom);
}

// The statement has no reason, so nothing stands between its line and the
// next step but the gap between steps: the first step's line at the top
// margin, the second step right under it.
TEST(DerivationLayout, TheFirstLineTakesNoGapMeantForAReason) {
    DerivationLayout layout = sinOfThree();
    layout.breakTo(2000, gMeasure);
    ASSERT_EQ(layout.step(0).lines.size(), 1u);
    EXPECT_EQ(layout.step(0).top, telm::kDerivationTopMargin);
    EXPECT_EQ(layout.step(0).lines[0].y, telm::kDerivationTopMargin);
    EXPECT_EQ(layout.step(0).reasonHeight, 0);
    const int second =
        telm::kDerivationTopMargin + telm::kDerivationLineHeight + telm::kDerivationStepGap;
    EXPECT_EQ(layout.step(1).top, second);
    EXPECT_EQ(layout.step(1).lines[0].y, second);
    // The reason right under its line, and the next step under the reason.
    EXPECT_EQ(layout.step(1).reasonY,
              second + telm::kDerivationLineHeight + telm::kDerivationReasonGap);
    EXPECT_EQ(layout.step(2).top,
              layout.step(1).reasonY + telm::kNoteLineHeight + telm::kDerivationStepGap);
    // Drawn from the top, the statement's first character on the margin's row.
    RecordingCanvas canvas(600, 400);
    layout.draw(canvas, 0, 0);
    ASSERT_FALSE(canvas.chars.empty());
    EXPECT_EQ(canvas.chars[0].c, 's');
    EXPECT_EQ(canvas.chars[0].y, telm::kDerivationTopMargin);
}

TEST(DerivationLayout, PutsAFractionAroundItsBar) {
    DerivationLayout layout({{"tg(X1+X2)", "", false}, {"sin(X1+X2)", "cos(X1+X2)", true}});
    layout.breakTo(400, gMeasure);
    const auto& step = layout.step(1);
    ASSERT_EQ(step.lines.size(), 2u);
    EXPECT_EQ(step.lines[0].part, telm::StepPart::Numerator);
    EXPECT_EQ(step.lines[1].part, telm::StepPart::Denominator);
    EXPECT_TRUE(step.bar);
    EXPECT_EQ(step.barY, step.lines[0].y + telm::kDerivationLinePitch);
    EXPECT_EQ(step.lines[1].y, step.barY);
    EXPECT_EQ(step.equalsY, step.barY - telm::kEqualsAboveBar);
    EXPECT_EQ(step.barStartX, telm::kBarStartX + telm::kFractionIndent);
    // Fractions read their arguments as the sums do: lower-case x.
    EXPECT_EQ(layout.lineText(1, step.lines[0]), "sin(x1+x2)");
    EXPECT_EQ(layout.lineText(0, layout.step(0).lines[0]), "tg(X1+X2)");
}

TEST(DerivationLayout, FindsTheStepsInABandOfRows) {
    DerivationLayout layout = sinOfThree();
    layout.breakTo(250, gMeasure);
    const int secondTop = layout.step(1).top;
    struct Case {
        int top, bottom;
        std::size_t first, last;
    };
    const Case cases[] = {
        {0, telm::kDerivationTopMargin, 0, 0},  // the margin above the first step
        {0, telm::kDerivationTopMargin + 1, 0, 1},
        {0, layout.contentHeight(), 0, 3},
        {secondTop, secondTop + 1, 1, 2},
        {secondTop - 1, secondTop + 1, 0, 2},
        {layout.contentHeight(), layout.contentHeight() + 100, 3, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.top);
        const auto range = layout.stepsIn(c.top, c.bottom);
        EXPECT_EQ(range.first, c.first);
        EXPECT_EQ(range.last, c.last);
    }
}

// Drawn from a scrolled position: the characters of the steps in the band
// only, shifted by the scroll, with "=" at the line start and the bar.
TEST(DerivationLayout, DrawsTheStepsInViewShifted) {
    DerivationLayout layout({{"tg(X1+X2)", "", false}, {"sin(X1+X2)", "cos(X1+X2)", true}});
    layout.breakTo(400, gMeasure);
    const auto& step = layout.step(1);
    RecordingCanvas canvas(300, 200);
    const int left = 5;
    const int top = step.top;
    const auto drawn = layout.draw(canvas, left, top);
    EXPECT_EQ(drawn.first, 1u);
    EXPECT_EQ(drawn.last, 2u);
    ASSERT_FALSE(canvas.chars.empty());
    // The "=" first, at the line start less the scroll.
    // After the numerator's and the denominator's ten characters each.
    ASSERT_EQ(canvas.chars.size(), 21u);
    const auto& equals = canvas.chars[20];
    EXPECT_EQ(equals.c, '=');
    EXPECT_EQ(equals.x, 12 - left);
    EXPECT_EQ(equals.y, step.equalsY - top);
    // The numerator's first character after the fraction's indent.
    EXPECT_EQ(canvas.chars[0].c, 's');
    EXPECT_EQ(canvas.chars[0].x, 12 + telm::kFractionIndent - left);
    EXPECT_EQ(canvas.chars[0].y, step.lines[0].y - top);
    ASSERT_EQ(canvas.lines.size(), 1u);
    EXPECT_EQ(canvas.lines[0].fromX, step.barStartX - left);
    EXPECT_EQ(canvas.lines[0].toX, step.barEnd - left);
    EXPECT_EQ(canvas.lines[0].fromY, step.barY - top);
}

}  // namespace
