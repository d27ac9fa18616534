// What a pupil is told for each working of a table, word for word: the
// differences in the pupil's own terms, the coefficient, the swapped
// fraction, the missing brackets, what an unfinished line still holds, the
// lines read as pupils write them (chains of equalities, multiples without
// brackets, a closing full stop, decimals), and the hint's three levels.

#include <gtest/gtest.h>

#include <string>

#include "answer/answer_text.h"
#include "answer/judge.h"
#include "answer/practice.h"

namespace telm::answer {
namespace {

// Checks the wording a pupil reads, from the task through judgeAnswer to the finished text. A
// table pairs a task and a working with the exact report, and the same route is used to test line
// ends. The hint tests pass the judgement on to firstWrongHint, together with the task in both its
// forms, PracticeTask and AnswerTask, which have to describe the same thing. Reports are compared
// in full, so a change of wording, spacing or number format in the code under test needs the same
// change here.
struct Working {
    Function function;
    // Written with single-digit arguments and one sign between them; countOf relies on that shape.
    const char* relation;
    const char* line;
    const char* report;  // exactly as telm-expand prints it
};

// Some expected numbers can be checked by hand. Symbol 42 in the unclosed chain counts from the
// start of the whole line, not of its second part. The missing brackets at 19–33 cover the 15
// characters of "1 - tg x1 tg x2". In the row ending "и ещё 7" there are 4 missing and 8 extra
// terms, because sin² x₁ becomes 1 − cos² x₁ and splits the first product in two; 5 of the 12 are
// listed and 7 counted.
const Working kWorkings[] = {
    {Function::Sin, "X1+X2", "sin x1 cos x2 + cos x1 sin x2 + sin^2 x2",
     "строка 1: неверно\n  лишнее слагаемое sin² x₂\n"},
    {Function::Sin, "X1+X2", "sin x1 cos x2 + cos x1 sin x2 + (sin x1)^2",
     "строка 1: неверно\n  лишнее слагаемое (sin x₁)²\n"},
    {Function::Sin, "X1+X2", "sin x1 cos x2 + 2 cos x1 sin x2",
     "строка 1: неверно\n  коэффициент 2 вместо 1 у слагаемого cos x₁ sin x₂\n"},
    {Function::Sin, "X1+X2", "sin x1 cos x2 - 3 cos x1 sin x2",
     "строка 1: неверно\n  коэффициент −3 вместо 1 у слагаемого cos x₁ sin x₂\n"},
    {Function::Sin, "X1+X2", "sin x1 cos x2 - cos x1 sin x2",
     "строка 1: неверно\n  неверный знак у слагаемого cos x₁ sin x₂\n"},
    {Function::Sin, "X1+X2", "sin(x1+x2) = sin x1 cos x2 + cos x1 sin x2", "строка 1: верно\n"},
    {Function::Sin, "X1+X2", "sin(x1+x2) = sin x1 cos x2 - cos x1 sin x2",
     "строка 1: неверно\n  часть 2 из 2 цепочки равенств\n  неверный знак у слагаемого cos x₁ sin "
     "x₂\n"},
    {Function::Sin, "X1+X2", "sin x1 cos x2 + cos x1 sin x2.", "строка 1: верно\n"},
    {Function::Sin, "X1+X2", "sin x1 cos x2 + cos x1 sin x2;", "строка 1: верно\n"},
    {Function::Sin, "X1+X2", "0.5 sin x1 cos x2 + 0,5 sin x1 cos x2 + cos x1 sin x2",
     "строка 1: верно, но не до конца раскрыто\n  остались подобные слагаемые 0,5 sin x₁ cos x₂ и "
     "0,5 sin x₁ cos x₂\n"},
    {Function::Sin, "X1+X2", "0,5 sin x1 cos x2 + cos x1 sin x2",
     "строка 1: неверно\n  выражение не равно sin(x₁ + x₂)\n"},
    {Function::Sin, "X1+X2", "sin x1 cos x2 · 1 + cos x1 sin x2",
     "строка 1: верно, но не до конца раскрыто\n  остался множитель 1: sin x₁ · cos x₂ · 1\n"},
    {Function::Sin, "X1+X2", "sin x1 cos x2 + cos x1 sin x2 / 1",
     "строка 1: верно, но не до конца раскрыто\n  остался множитель 1: cos x₁ · sin x₂ / 1\n"},
    {Function::Sin, "X1+X2", "sin 2x1",
     "строка 1: неверно\n  не хватает слагаемого sin x₁ cos x₂\n  не хватает слагаемого cos x₁ sin "
     "x₂\n  лишнее слагаемое 2 sin x₁ cos x₁\n"},
    {Function::Sin, "X1+X2", "sin2x1",
     "строка 1: неверно\n  не хватает слагаемого sin x₁ cos x₂\n  не хватает слагаемого cos x₁ sin "
     "x₂\n  лишнее слагаемое 2 sin x₁ cos x₁\n"},
    {Function::Cos, "X1+X2", "cos 3x_2",
     "строка 1: неверно\n  не хватает слагаемого cos x₁ cos x₂\n  не хватает слагаемого −sin x₁ "
     "sin x₂\n  лишнее слагаемое 4 cos³ x₂\n  лишнее слагаемое −3 cos x₂\n"},
    {Function::Sin, "X1+X2", "sin x1 cos x2 + cos x1 sin x2 = sin(x1+x2",
     "строка 1: не прочитана\n  символ 42: ожидалась скобка\n"},
    {Function::Sin, "X1+X2", "sin x1 cos x2 + cos x1 kos x2",
     "строка 1: не прочитана\n  символ 24: неизвестное обозначение: ожидались sin, cos, tg или "
     "ctg\n"},
    {Function::Sin, "X1+X2+X3", "sin(x1+x2)cos x3 + cos(x1+x2) sin x3",
     "строка 1: верно, но не до конца раскрыто\n  осталось sin(x₁ + x₂), cos(x₁ + x₂)\n"},
    {Function::Sin, "X1+X2+X3",
     "(sin x1 cos x2 + cos x1 sin x2) cos x3 + (cos x1 cos x2 - sin x1 sin x2) sin x3",
     "строка 1: верно, но не до конца раскрыто\n  осталась скобка (sin x₁ cos x₂ + cos x₁ sin "
     "x₂)\n"},
    {Function::Sin, "X1+X2", "sin x1 cos x2 + sin x1 cos x2 - sin x1 cos x2 + cos x1 sin x2",
     "строка 1: верно, но не до конца раскрыто\n  остались подобные слагаемые sin x₁ cos x₂ и sin "
     "x₁ cos x₂\n"},
    {Function::Sin, "X1+X2", "sin x1 cos x2 cos x2 / cos x2 + cos x1 sin x2",
     "строка 1: верно, но не до конца раскрыто\n  осталось не перемноженное произведение sin x₁ · "
     "cos x₂ · cos x₂ / cos x₂\n"},
    {Function::Cos, "X1-X2", "cos x1 cos x2 - sin x1 sin x2",
     "строка 1: неверно\n  неверный знак у слагаемого sin x₁ sin x₂\n"},
    {Function::Cos, "X1-X2", "cos x1 cos x2 + sin x1 sin x2", "строка 1: верно\n"},
    {Function::Cos, "X1-X2", "cos(x1 - x2)",
     "строка 1: верно, но не до конца раскрыто\n  осталось cos(x₁ − x₂)\n"},
    {Function::Tg, "X1+X2", "(tg x1 + tg x2)/(1 - tg x1 tg x2)", "строка 1: верно\n"},
    {Function::Tg, "X1+X2", "(2 tg x1 + 2 tg x2)/(2 - 2 tg x1 tg x2)",
     "строка 1: верно, но не до конца раскрыто\n  остался общий множитель 2 числителя и "
     "знаменателя\n"},
    {Function::Tg, "X1+X2",
     "(sin x1 / cos x1 + sin x2 / cos x2)/(1 - sin x1 sin x2/(cos x1 cos x2))",
     "строка 1: верно, но не до конца раскрыто\n  осталась дробь в дроби: sin x₁ / cos x₁\n"},
    {Function::Tg, "X1+X2", "(1 - tg x1 tg x2)/(tg x1 + tg x2)",
     "строка 1: неверно\n  числитель и знаменатель переставлены\n"},
    {Function::Tg, "X1+X2", "tg x1 + tg x2 / (1 - tg x1 tg x2)",
     "строка 1: неверно\n  не хватает скобок: (tg x1 + tg x2), символы 1–13\n"},
    {Function::Tg, "X1+X2", "(tg x1 + tg x2) / 1 - tg x1 tg x2",
     "строка 1: неверно\n  не хватает скобок: (1 - tg x1 tg x2), символы 19–33\n"},
    {Function::Tg, "X1+X2", "sin x1 cos x2 + cos x1 sin x2",
     "строка 1: неверно\n  записано только разложение sin(x₁ + x₂): не выполнено деление на cos(x₁ "
     "+ x₂)\n"},
    {Function::Tg, "X1+X2", "(sin x1 cos x2 + cos x1 sin x2)/(cos x1 cos x2 - sin x1 sin x2)",
     "строка 1: верно, но не до конца раскрыто\n  не выполнено деление числителя и знаменателя на "
     "cos x₁ cos x₂\n"},
    {Function::Tg, "X1+X2", "(tg x1 + tg x2)/(1 + tg x1 tg x2)",
     "строка 1: неверно\n  знаменатель: неверный знак у слагаемого tg x₁ tg x₂\n"},
    {Function::Tg, "X1+X2", "(tg x1 + tg x2)/(1 - tg x1 tg x2) = tg(x1+x2)",
     "строка 1: верно, но не до конца раскрыто\n  часть 2 из 2 цепочки равенств\n  осталось tg(x₁ "
     "+ x₂)\n"},
    {Function::Tg, "X1+X2", "sin(x1+x2)/cos(x1+x2)",
     "строка 1: верно, но не до конца раскрыто\n  осталось sin(x₁ + x₂), cos(x₁ + x₂)\n"},
    {Function::Ctg, "X1+X2", "1/((tg x1 + tg x2)/(1 - tg x1 tg x2))",
     "строка 1: верно, но не до конца раскрыто\n  осталась дробь в дроби: (tg x₁ + tg x₂) / (1 − "
     "tg x₁ tg x₂)\n"},
    {Function::Ctg, "X1+X2", "(1/tg x1 · 1/tg x2 - 1)/(1/tg x1 + 1/tg x2)",
     "строка 1: верно, но не до конца раскрыто\n  осталась дробь в дроби: 1 / tg x₁ · 1 / tg x₂\n"},
    {Function::Ctg, "X1+X2", "(ctg x1 ctg x2 - 1)/(ctg x1 + ctg x2)", "строка 1: верно\n"},
    {Function::Ctg, "X1+X2", "(ctg x1 + ctg x2)/(ctg x1 ctg x2 - 1)",
     "строка 1: неверно\n  числитель и знаменатель переставлены\n"},
    {Function::Ctg, "X1+X2", "cos x1 cos x2 - sin x1 sin x2",
     "строка 1: неверно\n  записано только разложение cos(x₁ + x₂): не выполнено деление на sin(x₁ "
     "+ x₂)\n"},
    {Function::Sin, "X1+X2-X3",
     "sin x1 sin x1 cos x2 cos x3 + 2 sin x2 + 3 sin x3 + 4 cos x3 + 5 cos x1 + 6 cos x2 + 7 sin "
     "x1 sin x2",
     "строка 1: неверно\n  не хватает слагаемого sin x₁ cos x₂ cos x₃\n  не хватает слагаемого cos "
     "x₁ sin x₂ cos x₃\n  не хватает слагаемого −cos x₁ cos x₂ sin x₃\n  не хватает слагаемого sin "
     "x₁ sin x₂ sin x₃\n  лишнее слагаемое cos x₂ cos x₃\n  и ещё 7\n"},
    {Function::Sin, "X1+X2", "x1 + sin x2",
     "строка 1: не прочитана\n  символ 1: аргумент без функции: ожидались sin, cos, tg или ctg\n"},
    {Function::Sin, "X1+X2", "sin x1 cos x2 + cos x1 sin x2 =",
     "строка 1: не прочитана\n  символ 32: ожидалось выражение\n"},
};

std::string countOf(const char* relation) {
    // Each argument takes two characters and all but the first bring a sign, so adding one makes
    // the length a multiple of three: "X1+X2-X3" gives (8 + 1) / 3 = 3. An argument with two
    // digits would break this.
    return std::to_string((std::string(relation).size() + 1) / 3);
}

TEST(Tutor, EachWorkingGetsItsExactMessage) {
    // Stops the build if the table is cut below forty rows.
    static_assert(std::size(kWorkings) >= 40);
    for (const Working& w : kWorkings) {
        // The rows share one test, so the trace names the relation and the line of the row that
        // failed.
        SCOPED_TRACE(std::string(w.relation) + ": " + w.line);
        // The count is worked out from the relation, so a row cannot fail merely because its count
        // and relation disagree.
        const std::optional<AnswerTask> task =
            makeTask(w.function, countOf(w.relation), w.relation);
        // Fatal, because the task is dereferenced next; a mistyped relation in the table stops the
        // test here.
        ASSERT_TRUE(task.has_value());
        // Equality of the whole text also fixes the two-space indent, the order of the differences
        // and the final line break.
        EXPECT_EQ(reportText(*task, judgeAnswer(*task, w.line), TermFormat::Unicode), w.report);
    }
}

TEST(Tutor, LinesEndAtLfCrOrCrLfAndAByteOrderMarkIsSkipped) {
    const std::optional<AnswerTask> task = makeTask(Function::Sin, "2", "X1+X2");
    ASSERT_TRUE(task.has_value());
    for (const char* working : {"sin(x1+x2)\nsin x1 cos x2 + cos x1 sin x2\n",
                                "sin(x1+x2)\rsin x1 cos x2 + cos x1 sin x2\r",
                                "sin(x1+x2)\r\nsin x1 cos x2 + cos x1 sin x2\r\n",
                                "\xEF\xBB\xBFsin(x1+x2)\r\nsin x1 cos x2 + cos x1 sin x2"}) {
        SCOPED_TRACE(working);
        EXPECT_EQ(reportText(*task, judgeAnswer(*task, working), TermFormat::Unicode),
                  "строка 1: верно, но не до конца раскрыто\n  осталось sin(x₁ + x₂)\n"
                  "строка 2: верно\n");
    }
}

// One climb through the hint's levels for a single working. The rule and the derivation are
// searched for as fragments, while the next step has to match its whole line.
struct Ladder {
    Function function;
    const char* relation;
    // May hold several lines; the tangent case through sine and cosine needs the first line to
    // show which route the pupil took.
    const char* working;
    const char* rule;        // a part of level 1
    const char* next;        // level 2's last line
    const char* derivation;  // a part of level 3
};

TEST(Tutor, TheHintClimbsFromTheRuleToTheNextStepToTheDerivation) {
    // The two tangent cases share a task but not a hint: a line in tg gets the tangent formula, a
    // line with sine over cosine the formulas for those two. In the latter the pupil wrote + in
    // the denominator, and the next step shows the same fraction with −.
    const Ladder ladders[] = {
        {Function::Sin, "X1+X2", "sin x1 cos x2 - cos x1 sin x2",
         "формула синуса суммы: sin(A + B) = sin A cos B + cos A sin B, где A = x₁, B = x₂",
         "следующий шаг: sin x₁ cos x₂ + cos x₁ sin x₂",
         "вывод:\nsin(x₁ + x₂)\n= sin x₁ cos x₂ + cos x₁ sin x₂"},
        // tg by the tangent formula: the hint follows that route.
        {Function::Tg, "X1+X2", "(tg x1 + tg x2)/(1 + tg x1 tg x2)",
         "формула тангенса суммы: tg(A + B) = (tg A + tg B) / (1 − tg A tg B)",
         "следующий шаг: (tg x₁ + tg x₂) / (1 − tg x₁ tg x₂)",
         "вывод:\ntg(x₁ + x₂)\n= (tg x₁ + tg x₂) / (1 − tg x₁ tg x₂)"},
        // tg through sine and cosine: the next step from the pupil's own line.
        {Function::Tg, "X1+X2",
         "sin(x1+x2)/cos(x1+x2)\n(sin x1 cos x2 + cos x1 sin x2)/(cos x1 cos x2 + sin x1 sin x2)",
         "формулы синуса и косинуса суммы: sin(A + B) = sin A cos B + cos A sin B; cos(A + B) = "
         "cos A cos B − sin A sin B",
         "следующий шаг: (sin x₁ cos x₂ + cos x₁ sin x₂) / (cos x₁ cos x₂ − sin x₁ sin x₂)",
         "вывод:\ntg(x₁ + x₂)\n= sin(x₁ + x₂) / cos(x₁ + x₂)"},
        // An unfinished last line is the one the hint is for.
        {Function::Sin, "X1+X2-X3", "sin(x1+x2)cos x3 - cos(x1+x2) sin x3",
         "формулы синуса и косинуса суммы: sin(A + B) = sin A cos B + cos A sin B",
         "следующий шаг: (sin x₁ cos x₂ + cos x₁ sin x₂) cos x₃ − (cos x₁ cos x₂ − sin x₁ sin x₂) "
         "sin x₃",
         "вывод:\nsin(x₁ + x₂ − x₃)\n"},
    };
    for (const Ladder& l : ladders) {
        SCOPED_TRACE(l.working);
        // firstWrongHint takes the task in both forms, so both are built from the same function,
        // count and relation.
        const PracticeTask practice{l.function, countOf(l.relation), l.relation};
        const std::optional<AnswerTask> task = makeTask(l.function, practice.countText, l.relation);
        ASSERT_TRUE(task.has_value());
        // Judged once and used for the three levels, so they differ in nothing but the level asked
        // for.
        const Judgement j = judgeAnswer(*task, l.working);
        const std::string one = firstWrongHint(practice, *task, j, 1);
        const std::string two = firstWrongHint(practice, *task, j, 2);
        const std::string three = firstWrongHint(practice, *task, j, 3);
        EXPECT_NE(one.find(l.rule), std::string::npos) << one;
        // Level 1 names the rule without giving the step away.
        EXPECT_EQ(one.find("следующий шаг"), std::string::npos) << one;
        // Level 2 is level 1 plus exactly one line, so nothing may be reworded or inserted between
        // the levels.
        EXPECT_EQ(two, one + l.next + "\n");
        // Level 3 likewise keeps the text of level 2 at its start and adds the derivation after
        // it.
        EXPECT_TRUE(three.starts_with(two)) << three;
        EXPECT_NE(three.find(l.derivation), std::string::npos) << three;
        // The verdicts' notation: no engine names (X1, tn, sin(A)) in any level.
        for (const char* engine : {"X1", "tn(", "sin(A)"}) {
            // Searching level 3 covers the lower levels as well, since it begins with them. The
            // needle "sin(A)" has its closing bracket, so the "sin(A + B)" of the formulas does
            // not match it.
            EXPECT_EQ(three.find(engine), std::string::npos) << engine << "\n" << three;
        }
    }
}

// For a line that is right but unfinished the rule is the one for what it
// still holds, not the theorems it has already applied; a wrong line may have
// gone wrong in any of them.
TEST(Tutor, TheRuleForAnUnfinishedLineIsForWhatIsLeft) {
    // The expansion has two stages: first the difference with A = x₁ + x₂ and B = x₃, then the
    // sums sin(x₁ + x₂) and cos(x₁ + x₂) that this leaves.
    const PracticeTask practice{Function::Sin, "3", "X1+X2-X3"};
    const std::optional<AnswerTask> task = makeTask(Function::Sin, "3", "X1+X2-X3");
    ASSERT_TRUE(task.has_value());
    // The rule of the first stage. The pupil's unfinished line has applied it already.
    const std::string outer = "sin(A − B) = sin A cos B − cos A sin B";
    // The rule of the second stage, still needed while sin(x₁ + x₂) stands in the line.
    const std::string inner = "sin(A + B) = sin A cos B + cos A sin B";
    // No level is passed here, so the hint comes at the level firstWrongHint uses by itself.
    const std::string unfinished =
        firstWrongHint(practice, *task, judgeAnswer(*task, "sin(x1+x2)cos x3 - cos(x1+x2) sin x3"));
    // Naming the difference formula would send the pupil back to a step already done correctly.
    EXPECT_EQ(unfinished.find(outer), std::string::npos) << unfinished;
    EXPECT_NE(unfinished.find(inner), std::string::npos) << unfinished;
    // The second line turns the minus between the products into a plus. That is a mistake in the
    // first stage, so the difference formula has to appear again.
    const std::string wrong = firstWrongHint(
        practice, *task,
        judgeAnswer(*task,
                    "sin(x1+x2)cos x3 - cos(x1+x2) sin x3\nsin(x1+x2)cos x3 + cos(x1+x2) sin x3"));
    EXPECT_NE(wrong.find(outer), std::string::npos) << wrong;
}

}  // namespace
}  // namespace telm::answer
