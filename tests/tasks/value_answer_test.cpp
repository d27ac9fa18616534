/*
 * Judges typed answers to value tasks against the exact value of a function at a sum or difference
 * of two angles. Each task goes to judgeValue with the answer's text, and the verdict and the
 * Russian message are compared together. The tasks are chosen for their values: a sum of two
 * roots, a whole number with a root, a negative fraction and a single root.
 */
#include "tasks/value_answer.h"

#include <gtest/gtest.h>

namespace telm::tasks {
namespace {

// Builds a task without a practice session. The count is fixed at 2, so the relation has to join
// exactly X1 and X2; the angles are in degrees.
Task valueTask(Function f, const char* relation, std::int64_t a, std::int64_t b) {
    Task t;
    t.kind = TaskKind::Value;
    t.function = f;
    t.relation = relation;
    t.count = 2;
    t.angles = {a, b};
    return t;
}

TEST(ValueAnswer, ValuesAreReadAsPupilsWriteThemAndJudgedExactly) {
    const Task sin75 = valueTask(Function::Sin, "X1+X2", 45, 30);   // (√6 + √2)/4
    const Task tg15 = valueTask(Function::Tg, "X1-X2", 45, 30);     // 2 − √3
    const Task cos120 = valueTask(Function::Cos, "X1+X2", 90, 30);  // −1/2
    const Task tg30 = valueTask(Function::Tg, "X1-X2", 60, 30);     // √3/3
    struct Case {
        const Task& task;
        const char* answer;
        ValueVerdict verdict;
        const char* message;
    };
    // The form of an answer matters as well as its value. √12/6 is right because √12 = 2√3 gives
    // √3/3, while 1/√3 has the same value but is unfinished. A decimal is at best approximate,
    // even −0,5, which equals −1/2 exactly. Positions in messages count characters from 1, not
    // bytes: "√3/" fails at 4, just past its three characters, although √ alone takes three bytes
    // in UTF-8.
    const Case cases[] = {
        {sin75, "(√6 + √2)/4", ValueVerdict::Right, "верно"},
        {sin75, "(sqrt(6)+sqrt(2))/4", ValueVerdict::Right, "верно"},
        {sin75, "(sqrt 6 + sqrt 2) / 4", ValueVerdict::Right, "верно"},
        {sin75, "√6/4 + √2/4", ValueVerdict::Right, "верно"},
        {sin75, "(√2·√3 + √2)/4", ValueVerdict::Right, "верно"},
        {sin75, "√2(√3 + 1)/4", ValueVerdict::Right, "верно"},
        {sin75, "(√6 − √2)/4", ValueVerdict::Wrong, "неверно"},
        {sin75, "−(√6 + √2)/4", ValueVerdict::Wrong, "неверно: знак не тот"},
        {sin75, "0.9659", ValueVerdict::Approximate, "верно приближённо, но нужно точное значение"},
        {sin75, "0,966", ValueVerdict::Approximate, "верно приближённо, но нужно точное значение"},
        {sin75, "0.9", ValueVerdict::Wrong, "неверно"},
        {tg15, "2 - √3", ValueVerdict::Right, "верно"},
        {tg15, "2−sqrt3", ValueVerdict::Right, "верно"},
        {tg15, "1/(2 + √3)", ValueVerdict::Unfinished,
         "верно, но не до конца упрощено: освободитесь от корня в знаменателе (2 − √3)"},
        {tg15, "(√3 − 1)/(√3 + 1)", ValueVerdict::Unfinished,
         "верно, но не до конца упрощено: освободитесь от корня в знаменателе (2 − √3)"},
        {cos120, "-1/2", ValueVerdict::Right, "верно"},
        {cos120, "--−1/2", ValueVerdict::Right, "верно"},
        {cos120, "−0,5", ValueVerdict::Approximate, "верно приближённо, но нужно точное значение"},
        {cos120, "1/2", ValueVerdict::Wrong, "неверно: знак не тот"},
        {tg30, "√3/3", ValueVerdict::Right, "верно"},
        {tg30, "1/√3", ValueVerdict::Unfinished,
         "верно, но не до конца упрощено: освободитесь от корня в знаменателе (√3/3)"},
        {tg30, "√12/6", ValueVerdict::Right, "верно"},
        {tg30, "√5", ValueVerdict::Wrong, "неверно"},
        {tg30, "", ValueVerdict::Unreadable, "не прочитано: символ 1: ответ пуст"},
        {tg30, "√3/", ValueVerdict::Unreadable, "не прочитано: символ 4: ожидалось число"},
        {tg30, "√3/0", ValueVerdict::Unreadable, "не прочитано: символ 5: деление на нуль"},
        {tg30, "(√3/3", ValueVerdict::Unreadable,
         "не прочитано: символ 6: ожидалась закрывающая скобка"},
        {tg30, "√3/3 x", ValueVerdict::Unreadable, "не прочитано: символ 6: лишний знак"},
        {tg30, "1234567890123456", ValueVerdict::Unreadable,
         "не прочитано: символ 16: слишком длинное число"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        const ValueJudgement j = judgeValue(c.task, c.answer);
        EXPECT_EQ(j.verdict, c.verdict);
        EXPECT_EQ(j.message, c.message);
    }
    // Deep brackets are refused rather than followed.
    EXPECT_EQ(judgeValue(tg30, std::string(100000, '(')).verdict, ValueVerdict::Unreadable);
    // An even number of minus signs cancels out, so the value is still √3/3. A long run of signs
    // is thus read through, unlike the run of brackets.
    EXPECT_EQ(judgeValue(tg30, std::string(100000, '-') + "√3/3").verdict, ValueVerdict::Right);
}

// The kind is left at its default while the relation and count are well formed, so the refusal
// comes from the task and not from the answer "1".
TEST(ValueAnswer, AnExpansionIsNoValueTask) {
    Task expand;
    expand.relation = "X1+X2";
    expand.count = 2;
    EXPECT_EQ(judgeValue(expand, "1").verdict, ValueVerdict::Unreadable);
}

}  // namespace
}  // namespace telm::tasks
