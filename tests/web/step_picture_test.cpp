// The page's derivation pictures, natively on canvases in memory: the steps
// laid out by the window's layout within the page's width.
#include "web/src/step_picture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/derivation.h"
#include "recording_canvas.h"

using telm::Function;

namespace {

// The characters a step's picture shows, in order, "=" left out, each "X"
// as drawn ("x").
std::string drawnText(const RecordingCanvas& canvas) {
    std::string text;
    for (const DrawnChar& c : canvas.chars) {
        if (c.c != '=') text += c.c;
    }
    return text;
}

std::string asDrawn(std::string text) {
    std::replace(text.begin(), text.end(), 'X', 'x');
    return text;
}

// The page's steps come from the window's own layout: every step's picture
// within the page's width (the one line rule never cuts inside a name or
// between an x and its digit), every character of the step drawn once, and
// an "=" at the left before every step after the first.
TEST(PageDerivation, EveryStepFitsThePageWidthKeepsItsTextAndFollowsAnEquals) {
    const struct Case {
        Function function;
        const char* count;
        const char* relation;
    } cases[] = {
        {Function::Sin, "9", "X1+X2+X3+X4+X5+X6+X7+X8+X9"},
        {Function::Tg, "3", "X1+X2-X3"},
        {Function::Ctg, "5", "X1-X2+X3-X4+X5"},
    };
    RecordingCanvas measure;
    for (const Case& c : cases) {
        const auto derivation = telm::deriveCommand(c.function, c.count, c.relation);
        ASSERT_TRUE(derivation.has_value());
        for (int width : {200, 433, 1000}) {
            SCOPED_TRACE(std::string(c.relation) + " at " + std::to_string(width));
            telm::web::PageDerivation pictures;
            pictures.layOut(*derivation, width, measure);
            ASSERT_EQ(pictures.stepCount(), derivation->steps.size());
            for (std::size_t i = 0; i < pictures.stepCount(); ++i) {
                SCOPED_TRACE(i);
                EXPECT_LE(pictures.width(i), width);
                RecordingCanvas canvas(pictures.width(i), pictures.height(i));
                pictures.draw(i, canvas);
                const telm::StepExpression& e = derivation->steps[i].expression;
                EXPECT_EQ(drawnText(canvas),
                          asDrawn(e.first + (e.denominatorShown() ? e.second : std::string())));
                const auto equals = std::find_if(canvas.chars.begin(), canvas.chars.end(),
                                                 [](const DrawnChar& d) { return d.c == '='; });
                ASSERT_EQ(equals != canvas.chars.end(), i > 0);
                if (i == 0) continue;
                for (const DrawnChar& d : canvas.chars) {
                    if (d.c != '=') {
                        EXPECT_GT(d.x, equals->x);
                    }
                }
                // Everything within the picture.
                for (const DrawnChar& d : canvas.chars) {
                    EXPECT_GE(d.y, 0);
                    EXPECT_LT(d.y, pictures.height(i));
                }
            }
        }
    }
}

TEST(PageDerivation, AFractionHasItsBarBetweenItsNumeratorAndDenominator) {
    const auto derivation = telm::deriveCommand(Function::Tg, "2", "X1+X2");
    ASSERT_TRUE(derivation.has_value());
    RecordingCanvas measure;
    telm::web::PageDerivation pictures;
    pictures.layOut(*derivation, 433, measure);
    const std::size_t last = pictures.stepCount() - 1;
    RecordingCanvas canvas(pictures.width(last), pictures.height(last));
    pictures.draw(last, canvas);
    ASSERT_EQ(canvas.lines.size(), 1u);
    const DrawnLine bar = canvas.lines[0];
    EXPECT_EQ(bar.fromY, bar.toY);
    const telm::StepExpression& e = derivation->steps[last].expression;
    int above = 0;
    int below = 0;
    for (const DrawnChar& d : canvas.chars) {
        if (d.c == '=') continue;
        (d.y < bar.fromY ? above : below) += 1;
        EXPECT_GE(d.x, bar.fromX);
        EXPECT_LE(d.x, bar.toX);
    }
    EXPECT_EQ(above, static_cast<int>(e.first.size()));
    EXPECT_EQ(below, static_cast<int>(e.second.size()));
}

}  // namespace
