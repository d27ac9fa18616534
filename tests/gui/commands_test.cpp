// The four commands and the scroll redraw as a user meets them: typed
// inputs, clicked buttons, scroll keys and drags on the shown window, and
// what the stores, the scroll bar, the display state and the formula picture
// hold afterwards.

#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>
#include <optional>
#include <string>
#include <vector>

#include "engine/relation.h"
#include "window_driver.h"

namespace telm::gui {
namespace {

// Drives the form through its fields, buttons and scroll bar and checks both the state it keeps
// and the pixels it shows. A command fills Edit3, a quotient command also Edit4, and sets the
// scroll range, the position and the button tags; a later scroll redraws from those stores.
// Expected pictures come from helpers such as plainPicture and quotientPicture, or from
// telm-expand, and are compared as whole images. Cases that need untouched tags or scroll state
// build a window of their own, while the others go through run() on the fixture's form, which
// carries its state from one case to the next.
class CommandsTest : public ::testing::Test {
  protected:
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test types or clicks
    // into a window that failed to show.
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(showAndActivate(form)); }

    // Runs the command on the inputs and checks that its relation passed.
    void run(Command command, std::string_view count, std::string_view relation) {
        enterInputs(form, count, relation);
        click(form, command);
        // A rejected relation leaves the old stores and picture in place, so later checks would
        // judge the previous formula. The assertion returns from run() only; callers wrap the call
        // in ASSERT_NO_FATAL_FAILURE to stop the test as well.
        ASSERT_FALSE(form.Label5->Visible()) << nameOf(command) << " rejected " << relation;
    }

    // Sends separate key presses, so the scroll bar passes through each position in between
    // instead of jumping to the last one. Zero presses leave it untouched.
    void pressTimes(Qt::Key key, int times) {
        for (int i = 0; i < times; ++i) pressScrollKey(*form.ScrollBar1, key);
    }

    // GoogleTest builds a new fixture for each TEST_F, so nothing in this window leaks between
    // tests. Loops inside one test do share it, including the tags and the scroll position.
    TForm1 form;
};

// Four products of 21 characters and three signs between them make 84 + 3 = 87 characters, which
// is the scroll maximum expected for this formula.
constexpr const char* kSin3 =
    "sin(X1)cos(X2)cos(X3)+cos(X1)sin(X2)cos(X3)+cos(X1)cos(X2)sin(X3)-sin(X1)sin(X2)sin(X3)";

// One command with its inputs and the state expected right after it.
struct StoreCase {
    const char* name;
    Command command;
    const char* count;
    const char* relation;
    // Expected text of Edit3: the whole formula for sin and cos, the denominator for tg and ctg.
    const char* resultStore;
    // Expected text of Edit4, the numerator. It stays empty for sin and cos here because each case
    // starts in a new window.
    const char* numeratorStore;
    // Length in characters of the longer stored line. For tg of X1+X2 the numerator has 13
    // characters and the denominator 14, so the maximum is 14; for ctg of X1-X2 the numerator is
    // longer, 16 against 15.
    int scrollMax;
    // Expected to be 1 after sin or cos; a quotient command does not set it, so it is still 0 in a
    // new window.
    int button1Tag;
    // Tells the two kinds of picture apart: 4 after tg or ctg, 0 after sin or cos.
    int button3Tag;
};

const StoreCase kStoreCases[] = {
    {"sin of one argument", Command::Sin, "1", "X1", "sin(X1)", "", 7, 1, 0},
    {"sin of a sum", Command::Sin, "2", "X1+X2", "sin(X1)cos(X2)+cos(X1)sin(X2)", "", 29, 1, 0},
    {"cos of a difference", Command::Cos, "2", "X1-X2", "cos(X1)cos(X2)+sin(X1)sin(X2)", "", 29, 1,
     0},
    {"sin of three arguments", Command::Sin, "3", "X1+X2+X3", kSin3, "", 87, 1, 0},
    {"tg of one argument", Command::Tg, "1", "X1", "1", "tn(x1)", 6, 0, 4},
    {"tg of a sum", Command::Tg, "2", "X1+X2", "1-tn(x1)tn(x2)", "tn(x1)+tn(x2)", 14, 0, 4},
    {"tg of three arguments, denominator longer", Command::Tg, "3", "X1+X2+X3",
     "1-tn(x1)tn(x2)-tn(x1)tn(x3)-tn(x2)tn(x3)", "tn(x1)+tn(x2)+tn(x3)-tn(x1)tn(x2)tn(x3)", 40, 0,
     4},
    {"ctg of one argument", Command::Ctg, "1", "X1", "1", "ctn(x1)", 7, 0, 4},
    {"ctg of a difference, numerator longer", Command::Ctg, "2", "X1-X2", "ctn(x2)-ctn(x1)",
     "ctn(x1)ctn(x2)+1", 16, 0, 4},
    {"ctg of three arguments", Command::Ctg, "3", "X1+X2+X3",
     "ctn(x2)ctn(x3)+ctn(x1)ctn(x3)+ctn(x1)ctn(x2)-1",
     "ctn(x1)ctn(x2)ctn(x3)-ctn(x3)-ctn(x2)-ctn(x1)", 46, 0, 4},
};

TEST_F(CommandsTest, CommandFillsTheStoresSetsTheScrollBarAndTheDisplayState) {
    for (const StoreCase& c : kStoreCases) {
        SCOPED_TRACE(c.name);
        // A new window for each case, since Edit4 and Button1's tag can outlive a command and
        // would otherwise carry over from the case before.
        TForm1 fresh;
        ASSERT_NO_FATAL_FAILURE(showAndActivate(fresh));
        // Away from 0 first, so that the command's reset of the position shows.
        pressScrollKey(*fresh.ScrollBar1, Qt::Key_End);
        // 100 is the scroll maximum of a window in which no command has run yet.
        ASSERT_EQ(fresh.ScrollBar1->Position(), 100);

        enterInputs(fresh, c.count, c.relation);
        click(fresh, c.command);

        EXPECT_FALSE(fresh.Label5->Visible());
        EXPECT_EQ(fresh.Edit3->Text(), c.resultStore);
        EXPECT_EQ(fresh.Edit4->Text(), c.numeratorStore);
        EXPECT_EQ(fresh.ScrollBar1->Max(), c.scrollMax);
        EXPECT_EQ(fresh.ScrollBar1->Position(), 0);
        EXPECT_EQ(fresh.Button1->Tag, c.button1Tag);
        EXPECT_EQ(fresh.Button3->Tag, c.button3Tag);
    }
}

// Button1's tag tells only whether a plain command has ever run in the window, so after sin and
// then tg the tags are 1 and 4 together. Code that picks the kind of picture must therefore not
// rely on Button1's tag alone.
TEST_F(CommandsTest, QuotientCommandKeepsButton1TagAsThePlainCommandLeftIt) {
    const struct {
        std::optional<Command> before;
        Command quotient;
        int button1Tag;
    } cases[] = {
        {std::nullopt, Command::Tg, 0},
        {std::nullopt, Command::Ctg, 0},
        {Command::Sin, Command::Tg, 1},
        {Command::Cos, Command::Ctg, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.before ? nameOf(*c.before) : "nothing") + " then " +
                     nameOf(c.quotient));
        TForm1 fresh;
        ASSERT_NO_FATAL_FAILURE(showAndActivate(fresh));
        enterInputs(fresh, "2", "X1+X2");
        if (c.before) click(fresh, *c.before);
        click(fresh, c.quotient);
        EXPECT_EQ(fresh.Button1->Tag, c.button1Tag);
        EXPECT_EQ(fresh.Button3->Tag, 4);
    }
}

TEST_F(CommandsTest, PlainCommandAfterAFractionLeavesTheNumeratorStore) {
    ASSERT_NO_FATAL_FAILURE(run(Command::Tg, "2", "X1+X2"));
    // Position 4 is within the fraction's maximum of 14, so the later check for position 0 sees a
    // real reset.
    pressTimes(Qt::Key_Right, 4);
    click(form, Command::Cos);

    // The numerator is left over from tg and no longer belongs to the picture; Button3's tag of 0
    // is what marks the formula on show as a plain one.
    EXPECT_EQ(form.Edit4->Text(), "tn(x1)+tn(x2)");
    EXPECT_EQ(form.Edit3->Text(), "cos(X1)cos(X2)-sin(X1)sin(X2)");
    EXPECT_EQ(form.ScrollBar1->Max(), 29);
    EXPECT_EQ(form.ScrollBar1->Position(), 0);
    EXPECT_EQ(form.Button1->Tag, 1);
    EXPECT_EQ(form.Button3->Tag, 0);
    EXPECT_TRUE(samePicture(shownPicture(form), plainPicture(form.Edit3->Text(), 0)));
}

// Rows at and below 46 lie under the numerator's cells (rows 26 to 45).
bool allWhiteFromRow(const TCanvas& canvas, int firstRow) {
    // Scans to the bottom edge and stops at the first pixel that is not white. Grey pixels count
    // as drawn too, as the comparison is with exact white.
    for (int y = firstRow; y < canvas.Height(); ++y) {
        for (int x = 0; x < canvas.Width(); ++x) {
            if (canvas.Pixels(x, y) != clWhite) return false;
        }
    }
    return true;
}

// With one argument Edit3 still holds the denominator "1", yet neither it nor the bar may be
// drawn. The row checks prove this without the drawing helpers, and the comparison at the end then
// covers the numerator's own pixels.
TEST_F(CommandsTest, FractionOfOneArgumentHasNoDenominatorAndNoBar) {
    for (Command command : {Command::Tg, Command::Ctg}) {
        SCOPED_TRACE(nameOf(command));
        ASSERT_NO_FATAL_FAILURE(run(command, "1", "X1"));
        ASSERT_EQ(form.Edit1->Text(), "1");
        const TCanvas& canvas = form.Image1->Canvas();

        for (int x = 0; x < canvas.Width(); ++x) {
            ASSERT_EQ(canvas.Pixels(x, kBarRow), clWhite) << "bar pixel at x = " << x;
        }
        EXPECT_TRUE(allWhiteFromRow(canvas, 46)) << "something drawn below the numerator";
        EXPECT_FALSE(allWhiteFromRow(canvas, 26)) << "the numerator is missing";
        EXPECT_TRUE(
            samePicture(shownPicture(form), quotientPicture(form.Edit4->Text(), "1", 0, false)));
    }
}

TEST_F(CommandsTest, FractionOfSeveralArgumentsHasTheBarUnderTheLongerLine) {
    const struct {
        Command command;
        const char* count;
        const char* relation;
    } cases[] = {
        {Command::Tg, "2", "X1+X2"},
        {Command::Ctg, "2", "X1-X2"},
        {Command::Tg, "4", "X1-X2+X3-X4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(nameOf(c.command)) + " " + c.relation);
        ASSERT_NO_FATAL_FAILURE(run(c.command, c.count, c.relation));
        const std::string numerator = form.Edit4->Text();
        const std::string denominator = form.Edit3->Text();
        // The bar ends 10 pixels past the end of the longer line, measured from offset 0 because
        // the command has just reset the position.
        const int end = std::max(FormulaLineEnd(numerator, 0, LetterCase::AsWritten),
                                 FormulaLineEnd(denominator, 0, LetterCase::AsWritten)) +
                        10;
        const TCanvas& canvas = form.Image1->Canvas();
        // The end is cut to the canvas width, as a long formula can run past the right edge. This
        // loop finds only gaps; a bar that is too long shows up in the picture comparison below.
        for (int x = kBarStartX; x < std::min(end, canvas.Width()); ++x) {
            ASSERT_EQ(canvas.Pixels(x, kBarRow), clBlack) << "gap in the bar at x = " << x;
        }
        EXPECT_TRUE(
            samePicture(shownPicture(form), quotientPicture(numerator, denominator, 0, true)));
    }
}

// With both tags at 0 there is no formula to redraw, so scrolling may move the thumb but must
// leave the picture white. The steps also fix the page keys at one position each, the same as the
// arrow keys.
TEST_F(CommandsTest, ScrollingBeforeAnyCommandMovesThePositionAndDrawsNothing) {
    ScrollChangeRecorder recorder(*form.ScrollBar1);
    const struct {
        Qt::Key key;
        int position;
    } steps[] = {
        {Qt::Key_Right, 1}, {Qt::Key_PageDown, 2}, {Qt::Key_End, 100},
        {Qt::Key_Left, 99}, {Qt::Key_PageUp, 98},  {Qt::Key_Home, 0},
    };
    for (const auto& step : steps) {
        pressScrollKey(*form.ScrollBar1, step.key);
        ASSERT_EQ(form.ScrollBar1->Position(), step.position) << "key " << step.key;
        ASSERT_TRUE(samePicture(shownPicture(form), whitePicture())) << "key " << step.key;
    }
    const std::vector<int> dragged = dragThumb(*form.ScrollBar1, 150, 10);
    EXPECT_GT(form.ScrollBar1->Position(), 0);
    EXPECT_EQ(form.ScrollBar1->Position(), dragged.back());
    EXPECT_TRUE(samePicture(shownPicture(form), whitePicture()));

    // The handler ran for every change and left everything as it was.
    EXPECT_GE(recorder.positions().size(), std::size(steps) + 1);
    EXPECT_EQ(form.Button1->Tag, 0);
    EXPECT_EQ(form.Button3->Tag, 0);
    EXPECT_EQ(form.Edit3->Text(), "");
    EXPECT_EQ(form.Edit4->Text(), "");
    EXPECT_EQ(form.ScrollBar1->Max(), 100);
}

// One offset, counted in characters, applies to both lines of the fraction. The three cases use
// different keys, each of which moves by one, so three presses end at position 3.
TEST_F(CommandsTest, ScrolledFractionDrawsBothLinesFromTheOffset) {
    const struct {
        Command command;
        const char* count;
        const char* relation;
        Qt::Key key;
    } cases[] = {
        {Command::Tg, "2", "X1+X2", Qt::Key_Right},
        {Command::Ctg, "3", "X1+X2+X3", Qt::Key_PageDown},
        {Command::Tg, "3", "X1-X2-X3", Qt::Key_Down},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(nameOf(c.command)) + " " + c.relation);
        ASSERT_NO_FATAL_FAILURE(run(c.command, c.count, c.relation));
        const std::string numerator = form.Edit4->Text();
        const std::string denominator = form.Edit3->Text();
        pressTimes(c.key, 3);

        ASSERT_EQ(form.ScrollBar1->Position(), 3);
        EXPECT_TRUE(
            samePicture(shownPicture(form), quotientPicture(numerator, denominator, 3, true)));
        // Guards the match above: if offset 3 looked the same as offset 0, a scroll that redrew
        // nothing would pass.
        EXPECT_FALSE(
            samePicture(shownPicture(form), quotientPicture(numerator, denominator, 0, true)));
        // Both lines were drawn from their fourth character, from the stores.
        EXPECT_TRUE(
            samePicture(shownPicture(form),
                        quotientPicture(numerator.substr(3), denominator.substr(3), 0, true)));
    }
}

// The maximum equals the length of the longer line, so at that position both lines have run out of
// characters. The shorter one is already passed: for tg of X1+X2 the position is 14 and the
// numerator has 13 characters. Drawing has to accept an offset beyond the end of a line.
TEST_F(CommandsTest, AtTheMaximumOnlyTheShortBarRemains) {
    const struct {
        Command command;
        const char* count;
        const char* relation;
        bool bar;
    } cases[] = {
        {Command::Tg, "2", "X1+X2", true},   {Command::Ctg, "3", "X1-X2+X3", true},
        {Command::Tg, "1", "X1", false},     {Command::Ctg, "1", "X1", false},
        {Command::Sin, "2", "X1+X2", false}, {Command::Cos, "3", "X1+X2+X3", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(nameOf(c.command)) + " " + c.relation);
        ASSERT_NO_FATAL_FAILURE(run(c.command, c.count, c.relation));
        pressScrollKey(*form.ScrollBar1, Qt::Key_End);
        ASSERT_EQ(form.ScrollBar1->Position(), form.ScrollBar1->Max());

        const TCanvas& canvas = form.Image1->Canvas();
        for (int y = 0; y < canvas.Height(); ++y) {
            for (int x = 0; x < canvas.Width(); ++x) {
                // What is left of the bar is four pixels, x = 8 to 11, and only for fractions of
                // several arguments.
                const bool barPixel = c.bar && y == kBarRow && x >= 8 && x < 12;
                ASSERT_EQ(canvas.Pixels(x, y), barPixel ? clBlack : clWhite)
                    << "at (" << x << ", " << y << ")";
            }
        }
    }
}

// Uses EXPECT rather than ASSERT so that one run reports each field that differs. The error label
// is not compared, because showing it is the one change a rejected command makes.
void expectSameWindow(const WindowSnapshot& seen, const WindowSnapshot& before) {
    EXPECT_EQ(seen.countText, before.countText);
    EXPECT_EQ(seen.relation, before.relation);
    EXPECT_EQ(seen.resultStore, before.resultStore);
    EXPECT_EQ(seen.numeratorStore, before.numeratorStore);
    EXPECT_EQ(seen.scrollMax, before.scrollMax);
    EXPECT_EQ(seen.scrollPosition, before.scrollPosition);
    EXPECT_EQ(seen.button1Tag, before.button1Tag);
    EXPECT_EQ(seen.button3Tag, before.button3Tag);
    EXPECT_TRUE(samePicture(seen.picture, before.picture));
}

// A command has to check the relation before it touches any store, tag, scroll value or pixel.
// Each of the four commands is tried over each kind of picture, so a change made too early shows
// in at least one combination.
TEST_F(CommandsTest, RejectedCommandShowsTheLabelAndChangesNothingElse) {
    const struct {
        const char* name;
        std::optional<Command> before;
    } priors[] = {
        {"nothing shown", std::nullopt},
        {"plain formula scrolled", Command::Sin},
        {"fraction scrolled", Command::Tg},
    };
    for (const auto& prior : priors) {
        for (Command rejected : {Command::Tg, Command::Ctg, Command::Sin, Command::Cos}) {
            SCOPED_TRACE(std::string(prior.name) + ", then " + nameOf(rejected));
            TForm1 fresh;
            ASSERT_NO_FATAL_FAILURE(showAndActivate(fresh));
            enterInputs(fresh, "2", "X1+X2");
            if (prior.before) click(fresh, *prior.before);
            // Two steps put the position at 2, so a rejected command that still reset the scroll
            // bar would be noticed.
            pressScrollKey(*fresh.ScrollBar1, Qt::Key_Right);
            pressScrollKey(*fresh.ScrollBar1, Qt::Key_Right);
            // X3 does not fit a count of 2, which makes the relation invalid. The snapshot is
            // taken after this edit, so the new text is part of the state to be kept.
            typeText(*fresh.Edit2, "X1+X3");
            ASSERT_FALSE(fresh.Label5->Visible());
            const WindowSnapshot before = snapshot(fresh);

            click(fresh, rejected);

            EXPECT_TRUE(fresh.Label5->Visible());
            // Qt reports a widget as visible only when its parents are shown too, so this checks
            // the label on the real window and not just the wrapper's property.
            EXPECT_TRUE(fresh.Label5->widget()->isVisible());
            EXPECT_EQ(fresh.Label5->Caption(), kRelationErrorText);
            expectSameWindow(snapshot(fresh), before);

            // A second command without an edit is rejected too; the first
            // keystroke in a field hides the label.
            click(fresh, Command::Cos);
            EXPECT_TRUE(fresh.Label5->Visible());
            typeKeys(*fresh.Edit2, "+");
            EXPECT_FALSE(fresh.Label5->Visible());
            EXPECT_FALSE(fresh.Label5->widget()->isVisible());
        }
    }
}

// The new formula is much shorter than the fraction before it: the maximum falls from 40 to 7.
// After the End key the old position, 40, lies far outside the new range, and keeping it would
// leave nothing of sin(X1) to see.
TEST_F(CommandsTest, SinOfOneArgumentAfterAScrolledFractionStartsAfresh) {
    const struct {
        const char* name;
        Qt::Key key;
        int presses;
    } scrolls[] = {
        {"one step", Qt::Key_Right, 1},
        {"five steps", Qt::Key_PageDown, 5},
        {"to the end", Qt::Key_End, 1},
    };
    for (const auto& scroll : scrolls) {
        SCOPED_TRACE(scroll.name);
        ASSERT_NO_FATAL_FAILURE(run(Command::Tg, "3", "X1+X2+X3"));
        pressTimes(scroll.key, scroll.presses);
        ASSERT_GT(form.ScrollBar1->Position(), 0);

        typeText(*form.Edit1, "1");
        // Typing the count alone replaces the relation, so X1+X2+X3 is gone before the click and
        // the test does not type a relation itself.
        ASSERT_EQ(form.Edit2->Text(), "X1");
        click(form, Command::Sin);

        EXPECT_EQ(form.Edit3->Text(), "sin(X1)");
        EXPECT_EQ(form.ScrollBar1->Max(), 7);
        EXPECT_EQ(form.ScrollBar1->Position(), 0);
        EXPECT_EQ(form.Button1->Tag, 1);
        EXPECT_EQ(form.Button3->Tag, 0);
        EXPECT_TRUE(samePicture(shownPicture(form), plainPicture("sin(X1)", 0)));
    }
}

// After sin and then tg both tags are set, 1 and 4, and Edit3 holds a denominator instead of a
// whole formula. The scroll redraw must then follow Button3's tag; going by Button1's would draw
// the denominator alone as a plain line.
TEST_F(CommandsTest, ScrollRedrawOfAFractionNeverDrawsTheResultStoreAsAFormula) {
    const struct {
        std::optional<Command> before;
        Command quotient;
    } cases[] = {
        {std::nullopt, Command::Tg},
        {Command::Sin, Command::Tg},
        {Command::Cos, Command::Ctg},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.before ? nameOf(*c.before) : "nothing") + " then " +
                     nameOf(c.quotient));
        TForm1 fresh;
        ASSERT_NO_FATAL_FAILURE(showAndActivate(fresh));
        enterInputs(fresh, "2", "X1+X2");
        if (c.before) click(fresh, *c.before);
        click(fresh, c.quotient);
        pressScrollKey(*fresh.ScrollBar1, Qt::Key_Right);

        const std::string denominator = fresh.Edit3->Text();
        EXPECT_EQ(denominator.find("sin"), std::string::npos);
        EXPECT_EQ(denominator.find("cos"), std::string::npos);
        EXPECT_TRUE(samePicture(shownPicture(fresh),
                                quotientPicture(fresh.Edit4->Text(), denominator, 1, true)));
        EXPECT_FALSE(samePicture(shownPicture(fresh), plainPicture(denominator, 1)));
    }
}

TEST_F(CommandsTest, DraggingTheThumbRedrawsAtEveryPositionItPasses) {
    ASSERT_NO_FATAL_FAILURE(run(Command::Sin, "3", "X1+X2+X3"));
    const std::string result = form.Edit3->Text();
    ScrollChangeRecorder recorder(*form.ScrollBar1);

    for (int dx : {300, -120, -1000}) {
        SCOPED_TRACE(dx);
        recorder.clear();
        // Each drag starts where the last one ended, so the starting position has to be read
        // before the thumb moves.
        int previous = form.ScrollBar1->Position();
        std::vector<int> changes;
        // The callback compares the picture while the drag is still going on, which a check after
        // the drag could not do. Its ASSERT leaves only the callback, and the drag carries on.
        const std::vector<int> positions = dragThumb(*form.ScrollBar1, dx, 40, [&](int position) {
            ASSERT_TRUE(samePicture(shownPicture(form), plainPicture(result, position)))
                << "at position " << position;
        });
        for (int position : positions) {
            // Several mouse steps can land on the same position, while the recorder is expected to
            // hold changes only. Starting from 0, positions 0, 2, 2, 5 reduce to the changes 2, 5.
            if (position != previous) changes.push_back(position);
            previous = position;
        }
        EXPECT_EQ(recorder.positions(), changes);
        EXPECT_GE(changes.size(), 5u) << "the drag hardly moved the thumb";
        EXPECT_EQ(form.ScrollBar1->Position(), positions.back());
    }
    // The last drag, 1000 pixels to the left, is far longer than the way back, so the thumb must
    // stop at the minimum.
    EXPECT_EQ(form.ScrollBar1->Position(), 0);
}

TEST_F(CommandsTest, SinDrawsTheArgumentDigitAsASubscript) {
    ASSERT_NO_FATAL_FAILURE(run(Command::Sin, "1", "X1"));
    const TCanvas& canvas = form.Image1->Canvas();
    // "sin(x1)": the digit's small cell starts at (52, 30).
    int dark = 0;
    // Counts dark pixels in a box 6 wide and 8 high. Requiring more than two keeps a stray pixel
    // or two from passing as a digit.
    for (int y = 30; y <= 37; ++y) {
        for (int x = 52; x <= 57; ++x) dark += isDark(canvas.Pixels(x, y)) ? 1 : 0;
    }
    EXPECT_GT(dark, 2);
    EXPECT_TRUE(samePicture(shownPicture(form), plainPicture("sin(X1)", 0)));
    // Without the digit and the closing bracket the picture must differ, which shows that the
    // comparison notices the end of the formula.
    EXPECT_FALSE(samePicture(shownPicture(form), plainPicture("sin(X", 0)));
}

// The picture telm-expand writes for the same command, count and offset.
QImage expandPicture(const QStringList& arguments, const QString& file) {
    QProcess process;
    process.start(TELM_EXPAND_PATH, QStringList{"--png", file} + arguments);
    // Covers a program that does not start, one that runs longer than 30 seconds and one that
    // reports an error. ASSERT macros cannot be used in a function that returns a value, so the
    // failure is recorded and a null image returned for the caller to stop on.
    if (!process.waitForFinished(30000) || process.exitCode() != 0) {
        ADD_FAILURE() << "telm-expand " << arguments.join(' ').toStdString()
                      << " failed: " << process.readAllStandardError().toStdString();
        return {};
    }
    return QImage(file);
}

TEST_F(CommandsTest, PictureMatchesTheOneTelmExpandWrites) {
    const struct {
        Command command;
        const char* count;
        const char* relation;
        Qt::Key key;
        // Presses and offset are separate because End reaches 46 with a single press, while Right
        // needs one press for each position.
        int presses;
        int offset;
    } cases[] = {
        {Command::Sin, "1", "X1", Qt::Key_Right, 0, 0},
        {Command::Cos, "3", "X1+X2-X3", Qt::Key_Right, 0, 0},
        {Command::Sin, "2", "X1-X2", Qt::Key_Right, 5, 5},
        {Command::Tg, "2", "X1+X2", Qt::Key_Right, 3, 3},
        {Command::Tg, "1", "X1", Qt::Key_Right, 0, 0},
        {Command::Ctg, "1", "X1", Qt::Key_Right, 2, 2},
        {Command::Ctg, "3", "X1-X2-X3", Qt::Key_End, 1, 46},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    int index = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(nameOf(c.command)) + " " + c.relation + " at " +
                     std::to_string(c.offset));
        ASSERT_NO_FATAL_FAILURE(run(c.command, c.count, c.relation));
        pressTimes(c.key, c.presses);
        ASSERT_EQ(form.ScrollBar1->Position(), c.offset);

        // A new file name for each case keeps a failed run from being compared with the picture of
        // an earlier one. The directory and its files are removed when dir goes out of scope.
        const QString file = dir.filePath(QString("picture%1.png").arg(index++));
        const QImage expected =
            expandPicture({"--count", c.count, "--offset", QString::number(c.offset),
                           nameOf(c.command), c.relation},
                          file);
        ASSERT_FALSE(expected.isNull());
        EXPECT_TRUE(samePicture(shownPicture(form), expected));
    }
}

}  // namespace
}  // namespace telm::gui
