/*
 * Checks the practice record: how answers move its cards and level, which card comes next, what
 * the summary counts, and how the record is written, read back, dated and placed on disk. The
 * schedule tests start from freshRecord and pass tasks to recordAnswer, which changes the record
 * in place; nextCard, nextTask and summarise are then asked about the result. The file tests send
 * records through recordJson and readRecord, whose result holds either a record or a
 * RecordProblem. The day is passed in as a number, so no test depends on the clock.
 */
#include "tasks/practice_record.h"

#include <gtest/gtest.h>

#include <string>

namespace telm::tasks {
namespace {

constexpr std::int64_t kToday = 20818;  // 2026-12-31

// Returns a copy, so later answers do not show in it. A fatal assertion cannot be used in a
// function that returns a value, hence the recorded failure and the default card.
Card cardOf(const PracticeRecord& record, TaskKind kind, int level) {
    for (const Card& c : record.cards) {
        if (c.kind == kind && c.level == level) return c;
    }
    ADD_FAILURE() << "no card";
    return {};
}

// Sets only the kind and level, by which these tests tell one card from another; the other fields
// keep their defaults.
Task taskOf(TaskKind kind, int level) {
    Task t;
    t.kind = kind;
    t.level = level;
    return t;
}

TEST(PracticeSchedule, ACardMovesUpABoxWhenRightAndBackToTheFirstWhenWrong) {
    struct Case {
        int box;
        bool right;
        int newBox;
        int dueInDays;
    };
    // The wait doubles with the new box: 1 day in box 1, 2 in box 2, 4 in box 3 and 16 in box 5.
    // So a right answer in box 2 moves the card to box 3, due in 4 days.
    const Case cases[] = {
        {1, true, 2, 2},  {2, true, 3, 4},
        {4, true, 5, 16}, {5, true, 5, 16},  // the last box keeps its interval
        {1, false, 1, 1}, {5, false, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("box " + std::to_string(c.box) + (c.right ? " right" : " wrong"));
        PracticeRecord record = freshRecord(1, kToday);
        record.cards[0].box = c.box;
        // A copy, because recordAnswer changes the card inside the record.
        const Card before = record.cards[0];
        recordAnswer(record, taskOf(before.kind, before.level), c.right, kToday);
        const Card after = cardOf(record, before.kind, before.level);
        EXPECT_EQ(after.box, c.newBox);
        EXPECT_EQ(after.due, kToday + c.dueInDays);
        EXPECT_EQ(after.done, 1);
        EXPECT_EQ(after.rightFirst, c.right ? 1 : 0);
    }
}

TEST(PracticeSchedule, TheLevelRisesAfterThreeRightInARowAndFallsAfterAWrongOne) {
    PracticeRecord record = freshRecord(1, kToday);
    // The wrong third answer breaks the run of two, so the level first rises at answer 6, then at
    // 9 and 12. Answers 13 to 15 cannot go past level 4, and the two wrong ones at the end step
    // down to 3 and 2.
    const std::string answers = "RRWRRRRRRRRRRRRWW";
    const int levels[] = {1, 1, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 4, 3, 2};
    for (std::size_t i = 0; i < answers.size(); ++i) {
        SCOPED_TRACE("answer " + std::to_string(i + 1));
        const Task task = nextTask(record);
        EXPECT_LE(task.level, record.level);
        recordAnswer(record, task, answers[i] == 'R', kToday);
        EXPECT_EQ(record.level, levels[i]);
        EXPECT_EQ(record.drawn, i + 1);
    }
    // Never below the first level.
    for (int i = 0; i < 5; ++i) recordAnswer(record, nextTask(record), false, kToday);
    EXPECT_EQ(record.level, kMinLevel);
}

TEST(PracticeSchedule, RightAnswersAtTheTopLevelKeepTheRecordReadable) {
    PracticeRecord record = freshRecord(2, kToday);
    record.level = kMaxLevel;
    for (int i = 0; i < 5; ++i) recordAnswer(record, nextTask(record), true, kToday);
    EXPECT_EQ(record.level, kMaxLevel);
    // The reader refuses a streak of 3, as the test of damaged records shows. At the top level
    // there is no rise to reset the streak, so it has to stop one short or the saved record could
    // not be read again.
    EXPECT_EQ(record.streak, kRightToRise - 1);
    EXPECT_TRUE(std::holds_alternative<PracticeRecord>(readRecord(recordJson(record))));
}

TEST(PracticeSchedule, TheNextTaskComesFromTheCardMostDueAtOrBelowTheLevel) {
    PracticeRecord record = freshRecord(3, kToday);
    record.level = 2;
    // Moves every card well into the future, so that only the three dates set below decide.
    for (Card& c : record.cards) c.due = kToday + 10;
    record.cards[2].due = kToday + 1;  // expand, level 2
    record.cards[1].due = kToday + 1;  // value, level 1: equal, lower level
    record.cards[7].due = kToday - 5;  // value, level 4: above the level
    // Cards 1 and 2 are due on the same day, and the tie goes to the higher level. Card 7 is the
    // most overdue but lies above level 2, so it is passed over.
    EXPECT_EQ(nextCard(record), record.cards[2]);
    const Task task = nextTask(record);
    EXPECT_EQ(task.kind, TaskKind::Expand);
    EXPECT_EQ(task.level, 2);
    record.cards[1].due = kToday;  // now the earliest
    EXPECT_EQ(nextCard(record), record.cards[1]);

    const PracticeSummary summary = summarise(record, kToday);
    // Card 1, due today, is the one counted; card 2 is due tomorrow.
    EXPECT_EQ(summary.dueToday, 1);  // level 4's overdue card is not counted at level 2
}

TEST(PracticeSchedule, TheSummaryCountsTasksAndFirstTriesByKind) {
    PracticeRecord record = freshRecord(9, kToday);
    recordAnswer(record, taskOf(TaskKind::Expand, 1), true, kToday);
    recordAnswer(record, taskOf(TaskKind::Value, 1), false, kToday);
    // The same card again on the same day: both answers count as done and only this one as right,
    // which gives the value kind 2 done and 1 right.
    recordAnswer(record, taskOf(TaskKind::Value, 1), true, kToday);
    const PracticeSummary s = summarise(record, kToday);
    EXPECT_EQ(s.done, 3);
    EXPECT_EQ(s.rightFirst, 2);
    ASSERT_EQ(s.kinds.size(), 2u);
    EXPECT_EQ(s.kinds[0].done, 1);
    EXPECT_EQ(s.kinds[1].done, 2);
    EXPECT_EQ(s.kinds[1].rightFirst, 1);
    EXPECT_EQ(s.dueToday, 0);  // both first-level cards are due later now
    // The text is compared whole, so the order of the keys, the spacing and the closing line end
    // are all fixed.
    EXPECT_EQ(summaryJson(s),
              "{\"done\": 3, \"right_first\": 2, \"level\": 1, \"due_today\": 0, \"kinds\": "
              "[{\"kind\": \"expand\", \"done\": 1, \"right_first\": 1}, {\"kind\": \"value\", "
              "\"done\": 2, \"right_first\": 1}]}\n");
}

TEST(PracticeRecordFile, ARecordReadsBackAsItWasWritten) {
    PracticeRecord record = freshRecord(123456789, kToday);
    // Two right answers and then a wrong one, in turn over seven days, so the record holds mixed
    // boxes, dates and counts.
    for (int i = 0; i < 7; ++i) recordAnswer(record, nextTask(record), i % 3 != 2, kToday + i);
    const std::string text = recordJson(record);
    const auto read = readRecord(text);
    ASSERT_TRUE(std::holds_alternative<PracticeRecord>(read));
    EXPECT_EQ(std::get<PracticeRecord>(read), record);
    EXPECT_NE(text.find("\"version\": 1"), std::string::npos);
    // Matches a due date from 1 to 9 January, so the test does not hang on which cards were drawn.
    EXPECT_NE(text.find("\"due\": \"2027-01-0"), std::string::npos);
}

TEST(PracticeRecordFile, ADamagedOrNewerRecordIsNeverTakenForOne) {
    const std::string good = recordJson(freshRecord(5, kToday));
    // Cut short at every length: never read as a record.
    for (std::size_t n = 0; n < good.size() - 1; ++n) {
        // A cut that takes off only blanks and line ends leaves a complete record, so it is
        // skipped.
        if (good.substr(n).find_first_not_of(" \n") == std::string::npos) continue;
        SCOPED_TRACE("cut at " + std::to_string(n));
        // If a record came back instead, std::get would throw and fail the test.
        EXPECT_EQ(std::get<RecordProblem>(readRecord(good.substr(0, n))),
                  RecordProblem::Unreadable);
    }
    // Changes the first match only, in a copy of the good text. The check that the match exists
    // keeps a case from testing nothing after the written form changes.
    const auto replaced = [&](std::string_view from, std::string_view to) {
        std::string text = good;
        const std::size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return text.replace(at, from.size(), to);
    };
    struct Case {
        std::string text;
        RecordProblem problem;
    };
    // Each case spoils one thing in a good record. Turning level 2 into 1 leaves two cards of the
    // same kind and level, right_first 1 stands against no tasks done, and February has no 30th.
    // Only a higher version is reported as Newer; version 0 is Unreadable.
    const Case cases[] = {
        {replaced("\"version\": 1", "\"version\": 2"), RecordProblem::Newer},
        {replaced("\"version\": 1", "\"version\": 0"), RecordProblem::Unreadable},
        {replaced("\"version\": 1", "\"version\": \"1\""), RecordProblem::Unreadable},
        {replaced("\"box\": 1", "\"box\": 6"), RecordProblem::Unreadable},
        {replaced("\"box\": 1", "\"box\": 0"), RecordProblem::Unreadable},
        {replaced("\"level\": 1, \"box\"", "\"level\": 5, \"box\""), RecordProblem::Unreadable},
        {replaced("\"level\": 2, \"box\"", "\"level\": 1, \"box\""), RecordProblem::Unreadable},
        {replaced("\"streak\": 0", "\"streak\": 3"), RecordProblem::Unreadable},
        {replaced("\"due\": \"2026-12-31\"", "\"due\": \"2026-02-30\""), RecordProblem::Unreadable},
        {replaced("\"right_first\": 0", "\"right_first\": 1"), RecordProblem::Unreadable},
        {replaced("\"seed\": 5", "\"seed\": 9007199254740992"), RecordProblem::Unreadable},
        {replaced("\"kind\": \"value\"", "\"kind\": \"values\""), RecordProblem::Unreadable},
        {good + "x", RecordProblem::Unreadable},
        {"", RecordProblem::Unreadable},
        {"[]", RecordProblem::Unreadable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto read = readRecord(c.text);
        ASSERT_TRUE(std::holds_alternative<RecordProblem>(read));
        EXPECT_EQ(std::get<RecordProblem>(read), c.problem);
    }
    // The largest seed the page can hold is still a record.
    EXPECT_TRUE(std::holds_alternative<PracticeRecord>(
        readRecord(replaced("\"seed\": 5", "\"seed\": 9007199254740991"))));
}

TEST(PracticeRecordFile, DatesAreCivilDaysSince1970) {
    struct Case {
        const char* text;
        std::int64_t day;
    };
    // For 2000-03-01: 30 years of 365 days and 7 leap days make 10957, and January and February
    // add 31 + 29, giving 11017. The year 2400 has a 29 February because it divides by 400.
    const Case cases[] = {{"1970-01-01", 0},
                          {"1969-12-31", -1},
                          {"2000-03-01", 11017},
                          {"2026-12-31", 20818},
                          {"2400-02-29", 157113}};
    for (const Case& c : cases) {
        EXPECT_EQ(dateText(c.day), c.text);
        EXPECT_EQ(readDate(c.text), c.day);
    }
    // Runs from late 1967 to 2188, across 1970 and across 2100, which is not a leap year.
    for (std::int64_t d = -800; d < 80000; d += 37) EXPECT_EQ(readDate(dateText(d)), d);
    for (const char* bad : {"2026-02-29", "2026-13-01", "2026-00-10", "2026-1-01", "2026-01-01 ",
                            "20261231", "2026/12/31"}) {
        EXPECT_FALSE(readDate(bad)) << bad;
    }
}

TEST(PracticeRecordFile, TheRecordLivesInTheXdgStateFolder) {
    struct Case {
        const char* xdg;
        const char* home;
        std::optional<std::string> path;
    };
    // A null pointer stands for a variable that is not set. An empty or relative XDG path is
    // passed over for the home folder, and without either there is no path; an absolute one is
    // enough without a home.
    const Case cases[] = {
        {"/state", "/home/u", "/state/telm/practice.json"},
        {"", "/home/u", "/home/u/.local/state/telm/practice.json"},
        {"relative/state", "/home/u", "/home/u/.local/state/telm/practice.json"},
        {nullptr, "/home/u", "/home/u/.local/state/telm/practice.json"},
        {nullptr, "", std::nullopt},
        {nullptr, nullptr, std::nullopt},
        {"/state", nullptr, "/state/telm/practice.json"},
    };
    for (const Case& c : cases) EXPECT_EQ(recordPath(c.xdg, c.home), c.path);
    // Number 1 adds only the date; a higher number is added after it, so several files kept aside
    // on one day get different names.
    EXPECT_EQ(keptAsideName("/s/telm/practice.json", kToday, 1),
              "/s/telm/practice.json.2026-12-31");
    EXPECT_EQ(keptAsideName("/s/telm/practice.json", kToday, 3),
              "/s/telm/practice.json.2026-12-31.3");
}

}  // namespace
}  // namespace telm::tasks
