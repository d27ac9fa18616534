/*
 * Drives one practice session through answers and hints and reads back what it records. A session
 * is built from a record and a day, so a test steers the first task by setting the cards' due days
 * beforehand. Checks then act on the current task until the session moves on, and the record is
 * read back through the session.
 */
#include "tasks/practice_session.h"

#include <gtest/gtest.h>

namespace telm::tasks {
namespace {

constexpr std::int64_t kToday = 20818;

TEST(PracticeSession, OnlyTheFirstAnsweredCheckOfATaskCounts) {
    PracticeSession session(freshRecord(1, kToday), kToday);
    ASSERT_EQ(session.task().kind, TaskKind::Expand);
    struct Case {
        const char* working;
        bool counted;
    };
    // Nothing written and a line that cannot be read are no answer yet.
    const Case cases[] = {{"", false},
                          {"   \n", false},
                          {"x1 sin", false},
                          {"sin x1", true},
                          {"sin x1 cos x2", false}};
    // All cases share one session, so their order matters: the last line goes uncounted because
    // the wrong answer before it was already counted.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.working);
        EXPECT_EQ(session.check(c.working).counted, c.counted);
        EXPECT_EQ(session.takeChanged(), c.counted);
    }
    EXPECT_EQ(session.record().drawn, 1u);
    EXPECT_EQ(session.record().cards[0].rightFirst, 0);  // the first answer was wrong
    session.next();
    EXPECT_EQ(session.task().number, 2);
}

TEST(PracticeSession, AValueTaskIsCheckedExactlyAndHintedWithItsSplit) {
    PracticeRecord record = freshRecord(2, kToday);
    // Only the value card is due today, which makes the session open with a value task.
    for (Card& c : record.cards) c.due = c.kind == TaskKind::Value ? kToday : kToday + 9;
    PracticeSession session(record, kToday);
    const Task task = session.task();
    ASSERT_EQ(task.kind, TaskKind::Value);
    EXPECT_FALSE(session.check("√").counted);  // unreadable
    const PracticeCheck right = session.check(*answerUnicode(task));
    EXPECT_TRUE(right.counted);
    EXPECT_TRUE(right.solved);
    ASSERT_EQ(right.lines.size(), 1u);
    EXPECT_EQ(right.lines[0].heading, "верно");
    EXPECT_EQ(session.record().cards[1].rightFirst, 1);
    const std::string hint = session.hint("");
    EXPECT_NE(hint.find("\xC2\xB0"), std::string::npos) << hint;  // the angles, in degrees
    EXPECT_NE(hint.find('\n'), std::string::npos) << hint;        // the split, then the formula
}

}  // namespace
}  // namespace telm::tasks
