// The check as the window and the page show it: new tasks, the report of a
// working line by line with its accessible descriptions and hint, and the
// rich-text form of the words.

#include "answer/practice.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace telm::answer {
namespace {

// Drives the practice layer from a task to its report. newPracticeTask turns a number into a
// function, a count and a relation, practiceTaskText words that task, and checkWorking judges a
// working of several lines into headings, descriptions, a solved flag and a hint. A working that
// cannot be judged gives a message and no lines instead. offeredRelation and markup are plain text
// helpers, tested separately from the rest. The tests share no state, so their order does not
// matter.
TEST(Practice, NewTasksCoverEveryFunctionAndTwoToFourArguments) {
    std::set<std::pair<int, std::string>> seen;
    // There are 96 consecutive numbers for 56 distinct tasks, so some tasks come up more than
    // once; the set below absorbs the repeats.
    for (std::uint64_t r = 0; r < 4 * 3 * 8; ++r) {
        const PracticeTask task = newPracticeTask(r);
        SCOPED_TRACE(task.relation);
        const int count = std::stoi(task.countText);
        EXPECT_GE(count, 2);
        EXPECT_LE(count, 4);
        // An argument takes two characters and the signs stand between them: three arguments give
        // "X1+X2+X3", which is 3 · 3 − 1 = 8.
        EXPECT_EQ(task.relation.size(), static_cast<std::size_t>(3 * count - 1));
        EXPECT_TRUE(practiceTaskText(task).has_value());
        seen.insert({static_cast<int>(task.function), task.relation});
    }
    // Every function with every relation of 2, 3 and 4 arguments: 4 × (2 + 4 + 8).
    EXPECT_EQ(seen.size(), 4u * 14u);
    // A large random number gives a task as well.
    EXPECT_TRUE(practiceTaskText(newPracticeTask(~std::uint64_t{0})).has_value());
}

TEST(Practice, ReportsEachLineWithItsDescriptionAndTheHint) {
    const PracticeTask task{Function::Cos, "2", "X1-X2"};
    EXPECT_EQ(*practiceTaskText(task), "Разложите cos(x₁ − x₂)");
    const CheckReport report = checkWorking(task,
                                            "cos(x1 - x2)\n"
                                            "cos x1 cos x2 - sin x1 sin x2\n"
                                            "cos x1 cos x2 + (sin x1 sin x2\n"
                                            "cos x1 cos x2 + sin x1 sin x2");
    EXPECT_EQ(report.message, "");
    // Fatal on purpose: the loop below indexes four lines and would run past the end of a shorter
    // report.
    ASSERT_EQ(report.lines.size(), 4u);
    const struct {
        const char* heading;
        bool firstWrong;
        const char* description;
    } expected[] = {
        {"строка 1: верно, но не до конца раскрыто", false,
         "строка 1: верно, но не до конца раскрыто: осталось cos(x₁ − x₂)"},
        {"строка 2: неверно", true, "строка 2: неверно: неверный знак у слагаемого sin x₁ sin x₂"},
        {"строка 3: не прочитана", false, "строка 3: не прочитана: символ 31: ожидалась скобка"},
        {"строка 4: верно", false, "строка 4: верно"},
    };
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(report.lines[i].heading, expected[i].heading);
        EXPECT_EQ(report.lines[i].firstWrong, expected[i].firstWrong);
        EXPECT_EQ(report.lines[i].description, expected[i].description);
    }
    // The working is solved because its last line is right, in spite of the wrong and the
    // unreadable line before it.
    EXPECT_TRUE(report.solved);
    // The hint is still given for a solved working, and it is tied to the first wrong line, not to
    // the last one.
    EXPECT_TRUE(report.hint.starts_with("подсказка к строке 2:\n")) << report.hint;
    EXPECT_NE(report.hint.find("формула косинуса разности"), std::string::npos) << report.hint;
}

TEST(Practice, SaysWhyAWorkingIsNotJudged) {
    // The cases are a count of 3 against a relation of two arguments, a working of nothing but
    // white space, and one character more than the 100000 allowed.
    const struct {
        PracticeTask task;
        std::string working;
        const char* message;
    } cases[] = {
        {{Function::Sin, "3", "X1+X2"},
         "sin x1",
         "неверная связь между аргументами или аргументы."},
        {{Function::Sin, "2", "X1+X2"},
         " \n\t\n",
         "ответ пуст: напишите решение, по выражению в строке"},
        {{Function::Sin, "2", "X1+X2"},
         std::string(100001, 'x'),
         "ответ длиннее 100000 символов: такой ответ не проверяется"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        const CheckReport report = checkWorking(c.task, c.working);
        EXPECT_EQ(report.message, c.message);
        // A refusal concerns the whole working, so there is a message but no verdict for a line.
        EXPECT_TRUE(report.lines.empty());
        EXPECT_FALSE(report.solved);
    }
    // One argument is accepted when the task is given by hand, though newPracticeTask starts at
    // two. With nothing to expand, "tg x1" is already the answer.
    const CheckReport right = checkWorking({Function::Tg, "1", "X1"}, "tg x1");
    EXPECT_TRUE(right.solved);
    EXPECT_EQ(right.hint, "");
}

TEST(Practice, ACountOfOneToNineOffersItsRelation) {
    EXPECT_EQ(offeredRelation("3"), "X1+X2+X3");
    // A space before the digit is tolerated, and so is the dollar sign in the next check.
    EXPECT_EQ(offeredRelation(" 9"), "X1+X2+X3+X4+X5+X6+X7+X8+X9");
    EXPECT_EQ(offeredRelation("$2"), "X1+X2");
    EXPECT_FALSE(offeredRelation("").has_value());
    EXPECT_FALSE(offeredRelation("0").has_value());
    // Refused as a whole: the leading 1 must not be taken as a count with the 0 dropped.
    EXPECT_FALSE(offeredRelation("10").has_value());
}

TEST(Practice, MarkupSetsSubscriptsAndEscapes) {
    // In UTF-8 the minus is E2 88 92 and the subscript one is E2 82 81, so the first byte is not
    // enough to recognise a subscript.
    EXPECT_EQ(markup("−cos x₁ cos x₂ sin x₉"),
              "−cos x<sub>1</sub> cos x<sub>2</sub> sin x<sub>9</sub>");
    // The ampersand has to be escaped before or together with the angle brackets; escaped after
    // them, "&lt;" would turn into "&amp;lt;".
    EXPECT_EQ(markup("a<b & c>d"), "a&lt;b &amp; c&gt;d");
    // Other characters of the same lead bytes pass unchanged.
    EXPECT_EQ(markup("x² − y"), "x² − y");
}

}  // namespace
}  // namespace telm::answer
