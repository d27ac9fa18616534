// The window's model on canvases in memory: the count's normalisation on
// every change, the four commands and the display state they leave, rejected
// relations, scrolling and its clamping, drawing again on a new canvas, and
// the panel's swap once the date has armed it.
#include "form/window_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "memory_canvas.h"
#include "promo/date_test.h"
#include "promo/pictures.h"
#include "recording_canvas.h"

using telm::Function;
using telm::WindowModel;

namespace {

// Stands in for the form: it lends the model its two pictures and owns the model under test. The
// formula canvas records what is drawn on it, so tests compare characters, lines and clears, while
// the portrait is a real pixel buffer whose colours can be read.
struct Window : telm::WindowPictures {
    RecordingCanvas formula;
    MemoryCanvas portrait{telm::kPortraitAreaWidth, telm::kPortraitAreaHeight};
    // The canvas the model draws the formula on; a test may swap in another.
    TCanvas* formulaCanvas = &formula;
    // The model receives this Window while it is still under construction. Members are built in
    // the order of their declaration, so both canvases and formulaCanvas have to stand above this
    // line; moved below it, they would not exist yet when the model's constructor runs.
    WindowModel model{*this};

    // Going through the pointer lets a test redirect later drawing to another canvas without
    // building a new model, which would lose the shown formula and the scroll position.
    TCanvas& formulaPicture() override { return *formulaCanvas; }
    TCanvas& portraitPicture() override { return portrait; }

    // The count has to go first. A changed count rewrites the relation to its plain default, for
    // example "X1+X2+X3" for 3, and would wipe out a relation entered before it.
    void enter(const std::string& count, const std::string& relation) {
        model.setCountText(count);
        model.setRelationText(relation);
    }
    // Empties the record of the formula canvas so that the next expectations see just the drawing
    // that follows. The model's state stays as it was, and so does a canvas swapped in through
    // formulaCanvas.
    void forget() {
        formula.chars.clear();
        formula.lines.clear();
        formula.clears = 0;
    }
};

// Takes the x positions of the first n recorded characters. With fewer recorded, the result is
// shorter, so a comparison fails on its length instead of reading past the end.
std::vector<int> xs(const RecordingCanvas& canvas, std::size_t n) {
    std::vector<int> out;
    for (std::size_t i = 0; i < std::min(n, canvas.chars.size()); ++i)
        out.push_back(canvas.chars[i].x);
    return out;
}

const Function kFunctions[] = {Function::Sin, Function::Cos, Function::Tg, Function::Ctg};

}  // namespace

TEST(WindowModel, StartsWithTheWindowsTextsAndAClearedPicture) {
    Window window;
    EXPECT_EQ(window.model.countText(), "1");
    EXPECT_EQ(window.model.relationText(), "X1");
    EXPECT_FALSE(window.model.errorShown());
    EXPECT_EQ(window.formula.clears, 1);
    EXPECT_TRUE(window.formula.chars.empty());
    EXPECT_FALSE(window.model.shownFormula().has_value());
    EXPECT_FALSE(window.model.shownCommand().has_value());
    // This range holds until a command draws; after that the maximum follows the length of the
    // shown text.
    EXPECT_EQ(window.model.scrollMax(), 100);
    EXPECT_EQ(window.model.scrollPosition(), 0);
    EXPECT_EQ(window.model.plainState(), telm::kNothingShown);
    EXPECT_EQ(window.model.quotientState(), telm::kNothingShown);
    EXPECT_EQ(window.model.panelState(), telm::kPromoIdle);
}

TEST(WindowModel, CountIsNormalisedOnEveryChange) {
    struct Case {
        const char* typed;
        const char* count;
        const char* relation;
    };
    const Case cases[] = {
        {"3", "3", "X1+X2+X3"},
        {"12", "9", "X1+X2+X3+X4+X5+X6+X7+X8+X9"},
        {"9", "9", "X1+X2+X3+X4+X5+X6+X7+X8+X9"},
        {"0", "1", "X1"},
        {"abc", "1", "X1"},
        {"", "", "X1"},
        {"$2", "$2", "X1+X2"},
        {"1", "1", "X1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Window window;
        // Starting from "5" makes every typed text a real change. A fresh window already holds
        // "1", so without this step the row that types "1" would run no handler and prove nothing.
        // The rows show that a number above 9 becomes "9", that "0" and "abc" become "1", and that
        // an empty field stays empty while the relation falls back to "X1". "$2" keeps its
        // spelling and counts as 2.
        window.model.setCountText("5");
        window.model.setCountText(c.typed);
        EXPECT_EQ(window.model.countText(), c.count);
        EXPECT_EQ(window.model.relationText(), c.relation);
    }
}

TEST(WindowModel, TheSameTextRunsNoHandler) {
    Window window;
    window.enter("2", "X1+X3");
    // Two arguments have to be numbered X1 and X2, so "X1+X3" is rejected and the label appears.
    window.model.command(Function::Sin);
    ASSERT_TRUE(window.model.errorShown());
    // Neither field changes, so the error label stays.
    window.model.setCountText("2");
    window.model.setRelationText("X1+X3");
    EXPECT_TRUE(window.model.errorShown());
    EXPECT_EQ(window.model.relationText(), "X1+X3");
    // A text that does differ runs the handler, which hides the label before any command is given.
    window.model.setRelationText("X1+X2");
    EXPECT_FALSE(window.model.errorShown());
}

TEST(WindowModel, CommandsMoveTheDisplayStateAndFillTheStores) {
    Window window;
    window.enter("2", "X1+X2");
    window.model.command(Function::Sin);
    EXPECT_EQ(window.model.plainState(), telm::kPlainShown);
    EXPECT_EQ(window.model.quotientState(), telm::kNothingShown);
    EXPECT_EQ(window.model.resultStore(), "sin(X1)cos(X2)+cos(X1)sin(X2)");
    // The range is the text's length in characters: four factors of 7 and one sign give 4 * 7 + 1
    // = 29.
    EXPECT_EQ(window.model.scrollMax(), 29);
    EXPECT_EQ(window.model.scrollPosition(), 0);
    EXPECT_EQ(window.model.shownFormula()->first, window.model.resultStore());
    EXPECT_EQ(window.model.shownFormula()->layout, telm::FormulaLayout::Plain);
    // The worked example: s, i, n, (, x, 1, ) of the plain layout.
    EXPECT_EQ(xs(window.formula, 7), (std::vector<int>{12, 22, 27, 37, 44, 52, 59}));

    window.forget();
    window.model.command(Function::Tg);
    // The tangent does not take back the plain state left by the sine before it. The two states
    // are kept apart, and here both are set.
    EXPECT_EQ(window.model.plainState(), telm::kPlainShown);
    EXPECT_EQ(window.model.quotientState(), telm::kQuotientShown);
    EXPECT_EQ(window.model.numeratorStore(), "tn(x1)+tn(x2)");
    EXPECT_EQ(window.model.resultStore(), "1-tn(x1)tn(x2)");
    // For a fraction the longer text sets the range: the numerator has 6 + 1 + 6 = 13 characters,
    // the denominator 2 + 6 + 6 = 14.
    EXPECT_EQ(window.model.scrollMax(), 14);
    EXPECT_EQ(window.model.shownFormula()->first, "tn(x1)+tn(x2)");
    EXPECT_EQ(window.model.shownFormula()->second, "1-tn(x1)tn(x2)");
    ASSERT_EQ(window.formula.lines.size(), 1u);
    EXPECT_EQ(window.formula.lines[0], (DrawnLine{8, 50, 136, 50}));

    // A plain command leaves the numerator store alone.
    window.model.command(Function::Cos);
    // In this direction the state is taken back: a sine or cosine after a quotient returns the
    // quotient state to nothing, although the numerator's text survives in its store.
    EXPECT_EQ(window.model.quotientState(), telm::kNothingShown);
    EXPECT_EQ(window.model.numeratorStore(), "tn(x1)+tn(x2)");
    EXPECT_EQ(window.model.shownFormula()->first, window.model.resultStore());
}

// The counterpart of the previous test. With no sine or cosine run beforehand, the plain state is
// still at its starting value, which shows that a quotient does not set it.
TEST(WindowModel, AQuotientFirstLeavesThePlainStateAtNothing) {
    for (Function function : {Function::Tg, Function::Ctg}) {
        Window window;
        window.enter("2", "X1+X2");
        window.model.command(function);
        EXPECT_EQ(window.model.plainState(), telm::kNothingShown);
        EXPECT_EQ(window.model.quotientState(), telm::kQuotientShown);
    }
}

// The window starts with count "1" and relation "X1", so the command needs no input. The
// denominator is the bare "1", and the picture leaves out both it and the bar.
TEST(WindowModel, OneArgumentsQuotientShowsItsNumeratorAlone) {
    struct Case {
        Function function;
        const char* numerator;
    };
    for (const Case& c : {Case{Function::Tg, "tn(x1)"}, Case{Function::Ctg, "ctn(x1)"}}) {
        SCOPED_TRACE(c.numerator);
        Window window;
        window.model.command(c.function);
        EXPECT_EQ(window.model.numeratorStore(), c.numerator);
        EXPECT_EQ(window.model.resultStore(), "1");
        // The scroll range is the numerator's length, 6 for "tn(x1)" and 7 for "ctn(x1)", both
        // longer than the stored "1".
        EXPECT_EQ(window.model.scrollMax(), static_cast<int>(std::string(c.numerator).size()));
        EXPECT_EQ(window.model.shownFormula()->layout, telm::FormulaLayout::NumeratorOnly);
        EXPECT_TRUE(window.formula.lines.empty());
    }
}

// A command clears and draws its picture once, even when it moves the scroll
// position back to 0.
TEST(WindowModel, ACommandDrawsItsPictureOnce) {
    for (Function function : kFunctions) {
        SCOPED_TRACE(static_cast<int>(function));
        Window window;
        window.enter("3", "X1+X2+X3");
        window.model.command(Function::Sin);
        // A position other than 0 is needed here, because the command under test then has to move
        // it back. If that move drew the picture as well as the command itself, the clear count
        // below would be 2.
        window.model.setScrollPosition(4);
        window.forget();
        window.model.command(function);
        EXPECT_EQ(window.model.scrollPosition(), 0);
        EXPECT_EQ(window.formula.clears, 1);
        RecordingCanvas fresh;
        const auto shown = window.model.shownFormula();
        ASSERT_TRUE(shown.has_value());
        fresh.clears = 0;
        // Draws the same formula again on an empty canvas and compares. A character or bar that
        // the command had drawn twice would make its record longer than this one.
        window.formulaCanvas = &fresh;
        window.model.redrawFormula();
        EXPECT_EQ(window.formula.chars, fresh.chars);
        EXPECT_EQ(window.formula.lines, fresh.lines);
    }
}

// The shown command carries the function together with the field texts of the moment it drew. They
// are no live view of the fields, as the later edits here demonstrate.
TEST(WindowModel, TheShownCommandIsTheLastThatDrew) {
    Window window;
    window.enter("2", "X1-X2");
    window.model.command(Function::Ctg);
    ASSERT_TRUE(window.model.shownCommand().has_value());
    EXPECT_EQ(window.model.shownCommand()->function, Function::Ctg);
    EXPECT_EQ(window.model.shownCommand()->countText, "2");
    EXPECT_EQ(window.model.shownCommand()->relationText, "X1-X2");
    // A rejected command and new field texts leave it as it was.
    window.model.setRelationText("X1*X2");
    window.model.command(Function::Sin);
    EXPECT_EQ(window.model.shownCommand()->function, Function::Ctg);
    EXPECT_EQ(window.model.shownCommand()->relationText, "X1-X2");
}

TEST(WindowModel, ARejectedRelationShowsTheLabelAndChangesNothingElse) {
    Window window;
    window.enter("2", "X1+X2");
    window.model.command(Function::Cos);
    // Snapshots taken before the rejected commands. What is shown, stored and drawn must still
    // equal them after each attempt.
    const auto shown = window.model.shownFormula();
    const std::string result = window.model.resultStore();
    const std::size_t drawn = window.formula.chars.size();
    // Four ways to be rejected while the count is 2: a skipped number, an operator other than plus
    // or minus, no text, and more arguments than the count.
    for (const char* relation : {"X1+X3", "X1*X2", "", "X1+X2+X3"}) {
        SCOPED_TRACE(relation);
        window.model.setRelationText(relation);
        // Each entry differs from the text before it, so setting it hides the label left by the
        // previous round. The first command of this round therefore has to raise it anew.
        EXPECT_FALSE(window.model.errorShown());
        for (Function f : kFunctions) {
            window.model.command(f);
            EXPECT_TRUE(window.model.errorShown());
        }
        EXPECT_EQ(window.formula.chars.size(), drawn);
        EXPECT_EQ(window.model.shownFormula(), shown);
        EXPECT_EQ(window.model.resultStore(), result);
        // The one successful command so far is a cosine, which does not write this store. A
        // rejected tangent or cotangent that stored its numerator too early would show up here.
        EXPECT_TRUE(window.model.numeratorStore().empty());
        EXPECT_EQ(window.model.scrollMax(), 29);
        EXPECT_EQ(window.model.plainState(), telm::kPlainShown);
        EXPECT_EQ(window.model.quotientState(), telm::kNothingShown);
    }
    // A later command that succeeds leaves the label; a new count hides it.
    window.model.setRelationText("X1+X3");
    window.model.command(Function::Sin);
    window.model.setRelationText("X1+X2");
    window.model.command(Function::Sin);
    window.model.setCountText("3");
    EXPECT_FALSE(window.model.errorShown());
}

TEST(WindowModel, ScrollingRedrawsFromTheNewOffsetAndClampsToTheRange) {
    Window window;
    window.model.setScrollPosition(5);  // before any command: moves, draws nothing
    EXPECT_EQ(window.model.scrollPosition(), 5);
    EXPECT_EQ(window.formula.clears, 1);
    EXPECT_TRUE(window.formula.chars.empty());

    window.enter("3", "X1+X2+X3");
    window.model.command(Function::Tg);
    window.model.setScrollPosition(4);
    window.model.setCountText("1");
    window.model.command(Function::Sin);
    // The new count reset the relation to "X1", so the result is "sin(X1)" with 7 characters. The
    // position 4 left from the tangent is gone, as a command starts its text at 0.
    EXPECT_EQ(window.model.scrollMax(), 7);
    EXPECT_EQ(window.model.scrollPosition(), 0);

    window.enter("2", "X1+X2");
    window.model.command(Function::Sin);
    window.forget();
    window.model.setScrollPosition(5);
    EXPECT_GT(window.formula.clears, 0);
    ASSERT_FALSE(window.formula.chars.empty());
    // The position counts characters, not pixels. Skipping the five characters "sin(X" leaves '1'
    // as the first one drawn, and it takes the x position 12 where 's' stood before.
    EXPECT_EQ(window.formula.chars[0], (DrawnChar{'1', 12, 20, 20}));
    // The same position again draws nothing.
    window.forget();
    window.model.setScrollPosition(5);
    EXPECT_EQ(window.formula.clears, 0);
    // Values outside the range are moved to its nearest end: 1000 becomes 29, the text's length,
    // and -3 becomes 0.
    window.model.setScrollPosition(1000);
    EXPECT_EQ(window.model.scrollPosition(), 29);
    window.model.setScrollPosition(-3);
    EXPECT_EQ(window.model.scrollPosition(), 0);
}

TEST(WindowModel, AFractionScrolledToItsEndShowsOnlyTheBarsStart) {
    Window window;
    window.enter("2", "X1+X2");
    window.model.command(Function::Tg);
    window.forget();
    // At position 14 both texts are used up, as the longer one has 14 characters. The bar keeps
    // its left end at 8, while its right end, 136 at position 0, has shrunk to 12.
    window.model.setScrollPosition(window.model.scrollMax());
    EXPECT_EQ(window.model.scrollPosition(), 14);
    EXPECT_TRUE(window.formula.chars.empty());
    ASSERT_EQ(window.formula.lines.size(), 1u);
    EXPECT_EQ(window.formula.lines[0], (DrawnLine{8, 50, 12, 50}));
}

// The stores written from outside are what the scroll redraw reads, and the
// fraction's range follows its longer text.
TEST(WindowModel, TheScrollRedrawReadsTheStores) {
    Window window;
    window.enter("2", "X1+X2");
    window.model.command(Function::Tg);
    // Valid for the present range of 14, but beyond the range of the shorter texts set next.
    window.model.setScrollPosition(10);
    window.model.setNumeratorStore("tn(x1)");
    window.model.setResultStore("1-tn(x1)");
    window.forget();
    window.model.redrawFormula();
    // The new texts have 6 and 8 characters, so the range becomes 8 and the position is pulled
    // from 10 down to 8. Nothing of either text is left to draw there, just the start of the bar.
    EXPECT_EQ(window.model.scrollMax(), 8);
    EXPECT_EQ(window.model.scrollPosition(), 8);
    EXPECT_EQ(window.model.shownFormula()->first, "tn(x1)");
    EXPECT_EQ(window.model.shownFormula()->second, "1-tn(x1)");
    EXPECT_TRUE(window.formula.chars.empty());
    EXPECT_FALSE(window.formula.lines.empty());
}

TEST(WindowModel, RedrawDrawsTheShownFormulaAgainAtItsScrollPosition) {
    Window window;
    window.model.redrawFormula();  // nothing shown yet: the picture stays white
    EXPECT_TRUE(window.formula.chars.empty());
    // One clear belongs to the window's start, the second to this redraw. With nothing shown,
    // redrawing still clears the picture.
    EXPECT_EQ(window.formula.clears, 2);

    for (Function function : {Function::Sin, Function::Tg}) {
        window.enter("3", "X1+X2-X3");
        window.model.command(function);
        window.forget();
        // The command has put the position back to 0, so this is a change in both passes of the
        // loop and does draw. Had the 3 of the first pass remained, the second pass would record
        // nothing to compare with.
        window.model.setScrollPosition(3);
        const std::vector<DrawnChar> chars = window.formula.chars;
        const std::vector<DrawnLine> lines = window.formula.lines;
        // On a new canvas, as after a change of screen density.
        RecordingCanvas dense;
        dense.clears = 0;
        window.formulaCanvas = &dense;
        window.model.redrawFormula();
        EXPECT_GT(dense.clears, 0);
        ASSERT_FALSE(dense.chars.empty());
        EXPECT_EQ(dense.chars, chars);
        EXPECT_EQ(dense.lines, lines);
        EXPECT_EQ(window.model.scrollPosition(), 3);
        // The window outlives this pass of the loop, but dense does not. Without this line the
        // model would draw on a destroyed canvas in the next pass.
        window.formulaCanvas = &window.formula;
    }
}

TEST(WindowModel, PanelSwapsOnceArmedByTheDate) {
    struct Case {
        const char* date;
        int state;
    };
    // The first of January 2010 arms the panel, while the day before and the year 2100 do not. A
    // date written as month/day/year with slashes does not arm it either.
    const Case cases[] = {
        {"31.12.2009", 0}, {"01.01.2010", 8}, {"01.01.2100", 0}, {"6/15/2010", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.date);
        Window window;
        window.model.timerTick(c.date);
        EXPECT_EQ(window.model.panelState(), c.state);
        EXPECT_FALSE(window.model.portraitShown());
        // The return value tells whether this move made the swap. The tick alone just arms the
        // panel, so the portrait is still hidden until the mouse moves.
        EXPECT_EQ(window.model.backgroundMouseMove(), c.state == telm::kPromoArmed);
        EXPECT_EQ(window.model.portraitShown(), c.state == telm::kPromoArmed);
    }
    Window window;
    // A move before any tick does nothing, and the first portrait pixel is still white. It changes
    // with the swap, which shows that the picture has been painted and not merely made visible.
    EXPECT_FALSE(window.model.backgroundMouseMove());
    EXPECT_EQ(window.portrait.pixels()[0], clWhite);
    window.model.timerTick("01.01.2010");
    ASSERT_TRUE(window.model.backgroundMouseMove());
    EXPECT_EQ(window.model.panelState(), telm::kPromoSwapped);
    EXPECT_NE(window.portrait.pixels()[0], clWhite);
    // The swap is final: another tick with an arming date does not bring the armed state back, and
    // a further move reports false with the portrait still shown.
    window.model.timerTick("01.01.2010");
    EXPECT_EQ(window.model.panelState(), telm::kPromoSwapped);
    EXPECT_FALSE(window.model.backgroundMouseMove());
    EXPECT_TRUE(window.model.portraitShown());
}
