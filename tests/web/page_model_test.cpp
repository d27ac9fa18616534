// The page's model of the window's handlers and its derivation pictures,
// natively on canvases in memory: the display state through the commands,
// the count's normalisation, rejected relations, scrolling, the panel's
// swap, and the steps laid out by the window's layout within the page's
// width.
#include "web/src/page_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/derivation.h"
#include "memory_canvas.h"
#include "promo/date_test.h"
#include "recording_canvas.h"
#include "web/src/step_picture.h"

using telm::Function;
using telm::web::PageModel;

namespace {

// One page for a test: two canvases and a model that draws on them. The model goes on drawing on
// both canvases after its construction, so they are declared before it; members are built in this
// order and destroyed in reverse.
struct Page {
    RecordingCanvas formula;
    MemoryCanvas portrait{51, 75};
    PageModel model{formula, portrait};

    // The count goes first because setting it rewrites the relation. With "3" the relation becomes
    // "X1+X2+X3", and only then can "X1+X2-X3" replace it; in the other order the caller's
    // relation would be lost.
    void enter(const std::string& count, const std::string& relation) {
        model.SetCountText(count);
        model.SetRelationText(relation);
    }
};

// The left positions of the first n characters drawn. When fewer were drawn the result is shorter,
// so a comparison with the expected list fails instead of reading past the end.
std::vector<int> xs(const RecordingCanvas& canvas, std::size_t n) {
    std::vector<int> out;
    for (std::size_t i = 0; i < std::min(n, canvas.chars.size()); ++i)
        out.push_back(canvas.chars[i].x);
    return out;
}

}  // namespace

TEST(PageModel, StartsWithTheWindowsTextsAndAClearedPicture) {
    Page page;
    EXPECT_EQ(page.model.CountText(), "1");
    EXPECT_EQ(page.model.RelationText(), "X1");
    EXPECT_FALSE(page.model.ErrorShown());
    // The one clear comes from the model's construction, as nothing has been drawn or commanded
    // yet.
    EXPECT_EQ(page.formula.clears, 1);
    EXPECT_FALSE(page.model.Shown().has_value());
    EXPECT_EQ(page.model.ScrollMax(), 100);
}

// A count above 9 becomes 9, while "0" and text that is no number become 1. An empty field stays
// empty, yet the relation falls back to that of one variable; "$2" keeps its typed form but counts
// as 2.
TEST(PageModel, CountIsNormalisedOnEveryChange) {
    struct Case {
        const char* typed;
        const char* count;
        const char* relation;
    };
    const Case cases[] = {
        {"3", "3", "X1+X2+X3"}, {"12", "9", "X1+X2+X3+X4+X5+X6+X7+X8+X9"},
        {"0", "1", "X1"},       {"abc", "1", "X1"},
        {"", "", "X1"},         {"$2", "$2", "X1+X2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Page page;
        // Starting from 5 makes the relation a sum of five terms, so an expected "X1" has to come
        // from the change under test and can't be left over from the initial state.
        page.model.SetCountText("5");
        page.model.SetCountText(c.typed);
        EXPECT_EQ(page.model.CountText(), c.count);
        EXPECT_EQ(page.model.RelationText(), c.relation);
    }
}

TEST(PageModel, CommandsMoveTheDisplayStateAsTheWindowsDo) {
    Page page;
    page.enter("2", "X1+X2");
    page.model.Command(Function::Sin);
    EXPECT_EQ(page.model.Tag1(), telm::web::kPlainShown);
    EXPECT_EQ(page.model.Tag3(), telm::web::kNothingShown);
    // The scroll range is counted in characters: two products of 14 and the plus between them make
    // 29.
    EXPECT_EQ(page.model.ScrollMax(), 29);
    EXPECT_EQ(page.model.Shown()->first, "sin(X1)cos(X2)+cos(X1)sin(X2)");
    // The design's worked example: s, i, n, (, x, 1, ) of the plain layout.
    EXPECT_EQ(xs(page.formula, 7), (std::vector<int>{12, 22, 27, 37, 44, 52, 59}));

    page.formula.chars.clear();
    page.model.Command(Function::Tg);
    EXPECT_EQ(page.model.Tag1(), telm::web::kPlainShown);
    EXPECT_EQ(page.model.Tag3(), telm::web::kQuotientShown);
    // For a quotient the longer part sets the range: the numerator has 13 characters, the
    // denominator 14.
    EXPECT_EQ(page.model.ScrollMax(), 14);
    EXPECT_EQ(page.model.Shown()->first, "tn(x1)+tn(x2)");
    EXPECT_EQ(page.model.Shown()->second, "1-tn(x1)tn(x2)");
    ASSERT_EQ(page.formula.lines.size(), 1u);
    EXPECT_EQ(page.formula.lines[0], (DrawnLine{8, 50, 136, 50}));
}

// The count stays 2 for all the rejected texts, so even "X1+X2+X3", which a count of 3 would fill
// in by itself, is refused. The cosine formula drawn beforehand is the baseline that must survive.
TEST(PageModel, ARejectedRelationShowsTheLabelAndChangesNothingElse) {
    Page page;
    page.enter("2", "X1+X2");
    page.model.Command(Function::Cos);
    const auto shown = page.model.Shown();
    const std::size_t drawn = page.formula.chars.size();
    for (const char* relation : {"X1+X3", "X1*X2", "", "X1+X2+X3"}) {
        SCOPED_TRACE(relation);
        page.model.SetRelationText(relation);
        // From the second relation on, the label is still up from the commands before, so this
        // shows that editing the relation hides it. Only the next command checks the text and
        // brings the label back.
        EXPECT_FALSE(page.model.ErrorShown());
        for (Function f : {Function::Sin, Function::Cos, Function::Tg, Function::Ctg}) {
            page.model.Command(f);
            EXPECT_TRUE(page.model.ErrorShown());
        }
        EXPECT_EQ(page.formula.chars.size(), drawn);
        EXPECT_EQ(page.model.Shown()->first, shown->first);
        EXPECT_EQ(page.model.ScrollMax(), 29);
    }
    // A new count hides the label as well, without a command in between.
    page.model.SetCountText("3");
    EXPECT_FALSE(page.model.ErrorShown());
}

TEST(PageModel, ScrollingRedrawsFromTheNewOffsetAndClampsToTheRange) {
    Page page;
    page.model.SetScrollPosition(5);  // before any command: moves, draws nothing
    EXPECT_EQ(page.model.ScrollPosition(), 5);
    EXPECT_EQ(page.formula.clears, 1);

    page.enter("3", "X1+X2+X3");
    page.model.Command(Function::Tg);
    page.model.SetScrollPosition(4);
    // The old position 4 would still fit the new range of 7, the length of "sin(X1)", so the 0
    // expected below shows that the position is reset and not merely clamped.
    page.model.SetCountText("1");
    page.model.Command(Function::Sin);
    EXPECT_EQ(page.model.ScrollMax(), 7);
    EXPECT_EQ(page.model.ScrollPosition(), 0);

    page.enter("2", "X1+X2");
    page.model.Command(Function::Sin);
    page.formula.chars.clear();
    page.model.SetScrollPosition(5);
    ASSERT_FALSE(page.formula.chars.empty());
    // Offset 5 skips "sin(X", so the "1" is the first character drawn, and it stands at 12, where
    // the "s" stands when the offset is 0.
    EXPECT_EQ(page.formula.chars[0], (DrawnChar{'1', 12, 20, 20}));
    page.model.SetScrollPosition(1000);
    EXPECT_EQ(page.model.ScrollPosition(), 29);
    page.model.SetScrollPosition(-3);
    EXPECT_EQ(page.model.ScrollPosition(), 0);
}

TEST(PageModel, RedrawDrawsTheShownFormulaAgainAtItsScrollPosition) {
    Page page;
    page.model.Redraw();  // nothing shown yet: the picture stays white
    EXPECT_TRUE(page.formula.chars.empty());
    EXPECT_GE(page.formula.clears, 2);

    // Sine gives a plain formula and tangent a quotient with a bar, so both kinds of picture are
    // redrawn.
    for (Function function : {Function::Sin, Function::Tg}) {
        page.enter("3", "X1+X2-X3");
        page.model.Command(function);
        // The command has already drawn from offset 0; emptying the records leaves just the
        // scrolled drawing as the reference.
        page.formula.chars.clear();
        page.formula.lines.clear();
        page.model.SetScrollPosition(3);
        // Copies, because the canvas's own lists are emptied before the redraw they are compared
        // with.
        const std::vector<DrawnChar> chars = page.formula.chars;
        const std::vector<DrawnLine> lines = page.formula.lines;
        const int clears = page.formula.clears;
        page.formula.chars.clear();
        page.formula.lines.clear();
        page.model.Redraw();
        EXPECT_GT(page.formula.clears, clears);
        // Without this, two empty lists would compare equal and the test would pass with nothing
        // drawn.
        ASSERT_FALSE(page.formula.chars.empty());
        EXPECT_EQ(page.formula.chars, chars);
        EXPECT_EQ(page.formula.lines, lines);
        EXPECT_EQ(page.model.ScrollPosition(), 3);
    }
}

TEST(PageModel, PanelSwapsOnceArmedByTheDate) {
    struct Case {
        const char* date;
        int state;
    };
    const Case cases[] = {
        {"31.12.2009", 0}, {"01.01.2010", 8}, {"01.01.2100", 0}, {"6/15/2010", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.date);
        Page page;
        page.model.TimerTick(c.date);
        // Read before the mouse move, which itself changes an armed state.
        EXPECT_EQ(page.model.PromoState(), c.state);
        EXPECT_EQ(page.model.BackgroundMouseMove(), c.state == telm::kPromoArmed);
    }
    // The full course on a fresh page: the tick arms the panel, the first mouse move swaps it and
    // paints the portrait, and from then on neither another tick nor another move has an effect.
    Page page;
    page.model.TimerTick("01.01.2010");
    ASSERT_TRUE(page.model.BackgroundMouseMove());
    EXPECT_EQ(page.model.PromoState(), telm::kPromoSwapped);
    EXPECT_NE(page.portrait.pixels()[0], clWhite);
    page.model.TimerTick("01.01.2010");
    EXPECT_EQ(page.model.PromoState(), telm::kPromoSwapped);
    EXPECT_FALSE(page.model.BackgroundMouseMove());
}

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

// Expressions hold a capital "X" where the canvas receives "x", so the expected text is converted
// before comparing.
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
    // Serves the layout for measuring only; each step is drawn on a canvas of its own, sized to
    // its picture.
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
                // The numerator's characters are expected before the denominator's, and a
                // denominator that isn't shown must leave no characters behind.
                EXPECT_EQ(drawnText(canvas),
                          asDrawn(e.first + (e.denominatorShown() ? e.second : std::string())));
                const auto equals = std::find_if(canvas.chars.begin(), canvas.chars.end(),
                                                 [](const DrawnChar& d) { return d.c == '='; });
                // An assertion, since the comparison below dereferences the iterator found here.
                ASSERT_EQ(equals != canvas.chars.end(), i > 0);
                if (i == 0) continue;
                for (const DrawnChar& d : canvas.chars) {
                    if (d.c != '=') {
                        // Holds for wrapped lines too: none may start under the equals sign.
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
        // The equals sign stands left of the fraction, outside the bar's extent, and belongs to
        // neither part.
        if (d.c == '=') continue;
        (d.y < bar.fromY ? above : below) += 1;
        EXPECT_GE(d.x, bar.fromX);
        EXPECT_LE(d.x, bar.toX);
    }
    // Comparing both counts catches a character on the wrong side of the bar as well as a missing
    // or repeated one.
    EXPECT_EQ(above, static_cast<int>(e.first.size()));
    EXPECT_EQ(below, static_cast<int>(e.second.size()));
}

}  // namespace
