// A long seeded run of random user actions on the shown window: typing and
// pasting counts, relations and junk into both fields, the four commands,
// scroll keys and thumb drags. After every action the window must agree with
// a model kept beside it from the engine's functions: the field texts and
// stores, the display state, the scroll bar's maximum and position, the
// error label and the formula picture.
//
// TELM_RANDOM_SEED and TELM_RANDOM_STEPS in the environment replace the
// default seed and length of the run; a failure names both and the step.

#include <gtest/gtest.h>

#include <QKeySequence>
#include <QTest>
#include <algorithm>
#include <cstdint>
#include <deque>
#include <random>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "engine/pipeline.h"
#include "engine/relation.h"
#include "window_driver.h"

namespace telm::gui {
namespace {

// AddressSanitizer makes every step about three times slower.
#if defined(__SANITIZE_ADDRESS__)
#define TELM_RANDOM_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TELM_RANDOM_UNDER_ASAN 1
#endif
#endif
#ifdef TELM_RANDOM_UNDER_ASAN
constexpr int kDefaultSteps = 1000;
#else
constexpr int kDefaultSteps = 3000;
#endif
constexpr std::uint32_t kDefaultSeed = 20091;

int environmentNumber(const char* name, int fallback) {
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok ? value : fallback;
}

// What the window should hold, updated the way its handlers update it.
class WindowModel {
  public:
    std::string countText = "1";
    std::string relation = "X1";
    std::string resultStore;
    std::string numeratorStore;
    int button1Tag = 0;
    int button3Tag = 0;
    int scrollMax = 100;
    int position = 0;
    bool errorShown = false;
    int commandsRun = 0;
    int commandsAccepted = 0;

    enum class Picture { White, Plain, Quotient };
    Picture picture = Picture::White;
    // The count text is read when the fraction is drawn; editing it later
    // changes nothing on the picture until the next redraw.
    bool drawnWithDenominator = false;

    void setCountText(const std::string& text) {
        if (text == countText) return;
        countText = text;
        countChanged();
    }

    void setRelation(const std::string& text) {
        if (text == relation) return;
        relation = text;
        errorShown = false;
    }

    // Key by key at the end of the text, the change handler after each.
    void typeCount(const std::string& utf8) {
        for (const std::string& c : characters(utf8)) setCountText(countText + c);
    }
    void typeRelation(const std::string& utf8) {
        for (const std::string& c : characters(utf8)) setRelation(relation + c);
    }

    void command(Command command) {
        const std::optional<ShownFormula> result =
            runCommand(toFunction(command), countText, relation);
        ++commandsRun;
        if (!result) {
            errorShown = true;
            return;
        }
        ++commandsAccepted;
        if (!result->isFraction()) {
            button1Tag = 1;
            resultStore = result->first;
            button3Tag = 0;
            scrollMax = static_cast<int>(resultStore.size());
            position = 0;
            picture = Picture::Plain;
            return;
        }
        numeratorStore = result->first;
        resultStore = result->second;
        scrollMax = static_cast<int>(std::max(numeratorStore.size(), resultStore.size()));
        position = 0;
        picture = Picture::Quotient;
        drawnWithDenominator = countText != "1";
        button3Tag = 4;
    }

    // A change of position by the user.
    void scrollTo(int target) {
        target = std::clamp(target, 0, scrollMax);
        if (target == position) return;
        position = target;
        if (button1Tag == 0 && button3Tag == 0) return;
        if (button3Tag == 4) {
            picture = Picture::Quotient;
            drawnWithDenominator = countText != "1";
        } else {
            picture = Picture::Plain;
        }
    }

    void scrollKey(Qt::Key key) {
        switch (key) {
            case Qt::Key_Right:
            case Qt::Key_Down:
            case Qt::Key_PageDown:
                return scrollTo(position + 1);
            case Qt::Key_Left:
            case Qt::Key_Up:
            case Qt::Key_PageUp:
                return scrollTo(position - 1);
            case Qt::Key_Home:
                return scrollTo(0);
            case Qt::Key_End:
                return scrollTo(scrollMax);
            default:
                return;
        }
    }

    QImage expectedPicture() const {
        // Most actions leave the picture alone; draw it again only when what
        // it shows has changed.
        const std::tuple key{picture, numeratorStore, resultStore, position, drawnWithDenominator};
        if (!cachedPicture_.isNull() && key == cachedKey_) return cachedPicture_;
        cachedKey_ = key;
        cachedPicture_ = drawExpected();
        return cachedPicture_;
    }

  private:
    QImage drawExpected() const {
        switch (picture) {
            case Picture::White:
                return whitePicture();
            case Picture::Plain:
                return plainPicture(resultStore, position);
            case Picture::Quotient:
                return quotientPicture(numeratorStore, resultStore, position, drawnWithDenominator);
        }
        return {};
    }

    mutable std::tuple<Picture, std::string, std::string, int, bool> cachedKey_;
    mutable QImage cachedPicture_;

    void countChanged() {
        errorShown = false;
        int v = readCount(countText);
        if (v < 2) v = 1;
        if (!countText.empty() && v == 1) setCountText("1");
        if (v > kMaxArguments) {
            setCountText("9");
            v = kMaxArguments;
        }
        setRelation(defaultRelation(v));
    }

    static std::vector<std::string> characters(const std::string& utf8) {
        std::vector<std::string> out;
        for (char32_t c : toQString(utf8).toUcs4()) {
            out.push_back(QString::fromUcs4(&c, 1).toUtf8().toStdString());
        }
        return out;
    }

    static Function toFunction(Command command) {
        switch (command) {
            case Command::Sin:
                return Function::Sin;
            case Command::Cos:
                return Function::Cos;
            case Command::Tg:
                return Function::Tg;
            case Command::Ctg:
                break;
        }
        return Function::Ctg;
    }
};

// Random inputs, reproducible from the seed: mt19937's sequence is the same
// on every platform, and only its raw numbers are used.
class Chooser {
  public:
    explicit Chooser(std::uint32_t seed) : engine_(seed) {}

    int below(int n) { return static_cast<int>(engine_() % static_cast<std::uint32_t>(n)); }
    bool chance(int percent) { return below(100) < percent; }
    template <class T, std::size_t N>
    const T& pick(const T (&items)[N]) {
        return items[below(static_cast<int>(N))];
    }

    // Mostly small counts, so that most commands stay cheap.
    int argumentCount() {
        static const int kCounts[] = {1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 5, 6, 7, 8, 9};
        return pick(kCounts);
    }

    std::string countText() {
        static const char* const kOdd[] = {
            "10",  "11", "12", "",   " 3",  "+7", "7 ",  "5a", "-5a", "$5",
            "0x3", "$A", "0",  "-3", "abc", "01", "три", "2д", "Х",
        };
        if (chance(70)) return std::to_string(argumentCount());
        return pick(kOdd);
    }

    std::string validRelation(int count) {
        std::string text = "X1";
        for (int i = 2; i <= count; ++i) {
            text += chance(50) ? '+' : '-';
            text += 'X';
            text += static_cast<char>('0' + i);
        }
        return text;
    }

    // "Х" in these texts is the Cyrillic letter, which looks like the X.
    std::string relation(const std::string& countText) {
        static const char* const kJunk[] = {
            "",         "X1+X3", "X2+X1", "x1+x2",  "X1*X2", "X1 +X2", "-X1",
            "X1+",      "X1+X2", "Х1",    "X1-Х2",  "sin",   "X10",    "X1++X2",
            "X1+X2+X3", "связь", "X1-X2", "X1+X2-", " X1",   "X",
        };
        const int v = readCount(countText);
        const int roll = below(100);
        if (roll < 55 && v >= 1 && v <= kMaxArguments) return validRelation(v);
        if (roll < 70) return validRelation(argumentCount());
        if (roll < 95) return pick(kJunk);
        std::string text;
        static const char kChars[] = "X123+-x $";
        for (int i = below(6); i > 0; --i) text += kChars[below(sizeof kChars - 1)];
        return text;
    }

    Qt::Key scrollKey() {
        static const Qt::Key kKeys[] = {
            Qt::Key_Right,    Qt::Key_Right,  Qt::Key_Left, Qt::Key_Down, Qt::Key_Up,
            Qt::Key_PageDown, Qt::Key_PageUp, Qt::Key_Home, Qt::Key_End,
        };
        return pick(kKeys);
    }

  private:
    std::mt19937 engine_;
};

class RandomUseTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(showAndActivate(form)); }

    // One random action on the window and the same on the model; returns
    // what it did, for the failure messages.
    std::string act(Chooser& choose) {
        const int roll = choose.below(100);
        std::ostringstream did;
        if (roll < 22) {
            const std::string text = choose.countText();
            if (choose.chance(50) || !pasteChanges(model.countText, text)) {
                typeText(*form.Edit1, text);
                model.setCountText("");
                model.typeCount(text);
                did << "typed count \"" << text << "\"";
            } else {
                pasteText(*form.Edit1, text);
                model.setCountText(text);
                did << "pasted count \"" << text << "\"";
            }
        } else if (roll < 44) {
            const std::string text = choose.relation(model.countText);
            const int how = choose.below(10);
            if (how < 4 || (how < 9 && !pasteChanges(model.relation, text))) {
                typeText(*form.Edit2, text);
                model.setRelation("");
                model.typeRelation(text);
                did << "typed relation \"" << text << "\"";
            } else if (how < 9) {
                pasteText(*form.Edit2, text);
                model.setRelation(text);
                did << "pasted relation \"" << text << "\"";
            } else {
                static const char* const kTails[] = {"+X2", "-", "X", "3", "д"};
                const std::string tail = choose.pick(kTails);
                typeKeys(*form.Edit2, tail);
                model.typeRelation(tail);
                did << "appended \"" << tail << "\" to the relation";
            }
        } else if (roll < 70) {
            static const Command kCommands[] = {Command::Sin, Command::Cos, Command::Tg,
                                                Command::Ctg};
            const Command command = choose.pick(kCommands);
            click(form, command);
            model.command(command);
            did << "clicked " << nameOf(command);
        } else if (roll < 94) {
            const Qt::Key key = choose.scrollKey();
            pressScrollKey(*form.ScrollBar1, key);
            model.scrollKey(key);
            did << "scroll key "
                << QKeySequence(key).toString(QKeySequence::NativeText).toStdString() << " (" << key
                << ")";
        } else {
            const int dx = choose.below(801) - 400;
            const int moves = 1 + choose.below(20);
            drag(dx, moves);
            did << "dragged the thumb by " << dx << " in " << moves << " moves";
        }
        return did.str();
    }

    // Pasting a text over the same text is left out: the line edit reports
    // the replacement as a change although the text stays as it was.
    static bool pasteChanges(const std::string& current, const std::string& pasted) {
        return current != pasted;
    }

    // A drag lands where the style's pixel mapping puts it; the model
    // follows every position the change handler was given, and those must be
    // exactly the changes the moves made.
    void drag(int dx, int moves) {
        ScrollChangeRecorder recorder(*form.ScrollBar1);
        int previous = form.ScrollBar1->Position();
        std::vector<int> changes;
        for (int position : dragThumb(*form.ScrollBar1, dx, moves)) {
            if (position != previous) changes.push_back(position);
            previous = position;
        }
        dragMatched_ = recorder.positions() == changes;
        for (int position : recorder.positions()) model.scrollTo(position);
    }

    void expectModel(int step) {
        ASSERT_TRUE(dragMatched_) << "a drag's changes did not all reach the handler";
        ASSERT_EQ(form.Edit1->Text(), model.countText);
        ASSERT_EQ(form.Edit2->Text(), model.relation);
        ASSERT_EQ(form.Edit3->Text(), model.resultStore);
        ASSERT_EQ(form.Edit4->Text(), model.numeratorStore);
        ASSERT_EQ(form.Button1->Tag, model.button1Tag);
        ASSERT_EQ(form.Button3->Tag, model.button3Tag);
        ASSERT_EQ(form.ScrollBar1->Max(), model.scrollMax);
        ASSERT_EQ(form.ScrollBar1->Position(), model.position);
        ASSERT_LE(0, form.ScrollBar1->Position());
        ASSERT_EQ(form.Label5->Visible(), model.errorShown);
        ASSERT_EQ(form.Label5->widget()->isVisible(), model.errorShown);

        // A wrong picture does not put the model off, so the run goes on and
        // reports the first such step and how many there were.
        const ::testing::AssertionResult same =
            samePicture(shownPicture(form), model.expectedPicture());
        if (!same && pictureMismatches_++ == 0) {
            ADD_FAILURE() << "first wrong picture at step " << step << ": " << same.message();
        }
    }

    TForm1 form;
    WindowModel model;
    int pictureMismatches_ = 0;

  private:
    bool dragMatched_ = true;
};

TEST_F(RandomUseTest, WindowAgreesWithTheModelAfterEveryAction) {
    const auto seed = static_cast<std::uint32_t>(
        environmentNumber("TELM_RANDOM_SEED", static_cast<int>(kDefaultSeed)));
    const int steps = environmentNumber("TELM_RANDOM_STEPS", kDefaultSteps);
    Chooser choose(seed);
    std::deque<std::string> recent;

    ASSERT_NO_FATAL_FAILURE(expectModel(0));
    for (int step = 1; step <= steps; ++step) {
        recent.push_back(act(choose));
        if (recent.size() > 6) recent.pop_front();

        std::ostringstream trace;
        trace << "seed " << seed << ", step " << step << "; the last actions:";
        for (const std::string& action : recent) trace << "\n  " << action;
        SCOPED_TRACE(trace.str());
        ASSERT_NO_FATAL_FAILURE(expectModel(step));
    }
    EXPECT_EQ(pictureMismatches_, 0) << "steps with a wrong picture (seed " << seed << ")";

    // The run must have exercised both outcomes of the commands.
    EXPECT_GT(model.commandsAccepted, model.commandsRun / 5) << "too few accepted commands";
    EXPECT_LT(model.commandsAccepted, model.commandsRun) << "no rejected command";
}

}  // namespace
}  // namespace telm::gui
