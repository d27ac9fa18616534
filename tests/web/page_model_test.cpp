// The page's model of the window's handlers and its derivation pictures,
// natively on canvases in memory: the display state through the commands,
// the count's normalisation, rejected relations, scrolling, the panel's
// swap, and steps laid out within the page's width.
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

struct Page {
    RecordingCanvas formula;
    MemoryCanvas portrait{51, 75};
    PageModel model{formula, portrait};

    void enter(const std::string& count, const std::string& relation) {
        model.SetCountText(count);
        model.SetRelationText(relation);
    }
};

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
    EXPECT_EQ(page.formula.clears, 1);
    EXPECT_FALSE(page.model.Shown().has_value());
    EXPECT_EQ(page.model.ScrollMax(), 100);
}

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
    EXPECT_EQ(page.model.ScrollMax(), 29);
    EXPECT_EQ(page.model.Shown()->first, "sin(X1)cos(X2)+cos(X1)sin(X2)");
    // The design's worked example: s, i, n, (, x, 1, ) of the plain layout.
    EXPECT_EQ(xs(page.formula, 7), (std::vector<int>{12, 22, 27, 37, 44, 52, 59}));

    page.formula.chars.clear();
    page.model.Command(Function::Tg);
    EXPECT_EQ(page.model.Tag1(), telm::web::kPlainShown);
    EXPECT_EQ(page.model.Tag3(), telm::web::kQuotientShown);
    EXPECT_EQ(page.model.ScrollMax(), 14);
    EXPECT_EQ(page.model.Shown()->first, "tn(x1)+tn(x2)");
    EXPECT_EQ(page.model.Shown()->second, "1-tn(x1)tn(x2)");
    ASSERT_EQ(page.formula.lines.size(), 1u);
    EXPECT_EQ(page.formula.lines[0], (DrawnLine{8, 50, 136, 50}));
}

TEST(PageModel, ARejectedRelationShowsTheLabelAndChangesNothingElse) {
    Page page;
    page.enter("2", "X1+X2");
    page.model.Command(Function::Cos);
    const auto shown = page.model.Shown();
    const std::size_t drawn = page.formula.chars.size();
    for (const char* relation : {"X1+X3", "X1*X2", "", "X1+X2+X3"}) {
        SCOPED_TRACE(relation);
        page.model.SetRelationText(relation);
        EXPECT_FALSE(page.model.ErrorShown());
        for (Function f : {Function::Sin, Function::Cos, Function::Tg, Function::Ctg}) {
            page.model.Command(f);
            EXPECT_TRUE(page.model.ErrorShown());
        }
        EXPECT_EQ(page.formula.chars.size(), drawn);
        EXPECT_EQ(page.model.Shown()->first, shown->first);
        EXPECT_EQ(page.model.ScrollMax(), 29);
    }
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
    page.model.SetCountText("1");
    page.model.Command(Function::Sin);
    EXPECT_EQ(page.model.ScrollMax(), 7);
    EXPECT_EQ(page.model.ScrollPosition(), 0);

    page.enter("2", "X1+X2");
    page.model.Command(Function::Sin);
    page.formula.chars.clear();
    page.model.SetScrollPosition(5);
    ASSERT_FALSE(page.formula.chars.empty());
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

    for (Function function : {Function::Sin, Function::Tg}) {
        page.enter("3", "X1+X2-X3");
        page.model.Command(function);
        page.formula.chars.clear();
        page.formula.lines.clear();
        page.model.SetScrollPosition(3);
        const std::vector<DrawnChar> chars = page.formula.chars;
        const std::vector<DrawnLine> lines = page.formula.lines;
        const int clears = page.formula.clears;
        page.formula.chars.clear();
        page.formula.lines.clear();
        page.model.Redraw();
        EXPECT_GT(page.formula.clears, clears);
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
        EXPECT_EQ(page.model.PromoState(), c.state);
        EXPECT_EQ(page.model.BackgroundMouseMove(), c.state == telm::kPromoArmed);
    }
    Page page;
    page.model.TimerTick("01.01.2010");
    ASSERT_TRUE(page.model.BackgroundMouseMove());
    EXPECT_EQ(page.model.PromoState(), telm::kPromoSwapped);
    EXPECT_NE(page.portrait.pixels()[0], clWhite);
    page.model.TimerTick("01.01.2010");
    EXPECT_EQ(page.model.PromoState(), telm::kPromoSwapped);
    EXPECT_FALSE(page.model.BackgroundMouseMove());
}

TEST(StepPicture, EveryStepFitsThePageWidthAndKeepsItsText) {
    const auto derivation = telm::deriveCommand(Function::Sin, "9", "X1+X2+X3+X4+X5+X6+X7+X8+X9");
    ASSERT_TRUE(derivation.has_value());
    for (int width : {200, 433, 1000}) {
        for (const telm::DerivationStep& step : derivation->steps) {
            SCOPED_TRACE(std::to_string(width) + " " + step.reason);
            const auto picture = telm::web::layOutStep(step.expression, width);
            EXPECT_LE(picture.width, width);
            std::string joined;
            char before = 0;
            for (const auto& line : picture.lines) {
                // A cut never parts an argument's "X" from its digit.
                if (!joined.empty()) {
                    EXPECT_NE(before, 'X');
                }
                joined += line.text;
                before = line.text.empty() ? before : line.text.back();
            }
            EXPECT_EQ(joined, step.expression.numerator + step.expression.denominator);
        }
    }
}

TEST(StepPicture, AFractionHasItsBarOverTheDenominatorsFirstLine) {
    const telm::StepExpression fraction{"tn(x1)+tn(x2)", "1-tn(x1)tn(x2)", true};
    const auto picture = telm::web::layOutStep(fraction, 433);
    ASSERT_EQ(picture.lines.size(), 2u);
    EXPECT_EQ(picture.barRow, picture.lines[1].row);
    EXPECT_EQ(picture.barEnd, 136);  // the denominator's last character at 126, plus 10
    RecordingCanvas canvas(picture.width, picture.height);
    telm::web::DrawStepPicture(canvas, picture);
    ASSERT_EQ(canvas.lines.size(), 1u);
    EXPECT_EQ(canvas.lines[0], (DrawnLine{8, picture.barRow, 136, picture.barRow}));
}
