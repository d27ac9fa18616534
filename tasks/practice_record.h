#pragma once
// A pupil's practice that lasts: each kind of task at each level is a card
// of a Leitner schedule (five boxes, due again after 1, 2, 4, 8 and 16
// days); a right answer moves the card up a box, a wrong one back to the
// first. The next task is drawn from the card most due; the level rises
// after three right answers in a row and falls after a wrong one. The
// record is written as JSON with a version field; where it is kept and how
// it is written whole is the front ends' (the XDG state folder, the page's
// local storage). Dates are days since 1970-01-01.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "tasks/task.h"

namespace telm::tasks {

inline constexpr int kRecordVersion = 1;
inline constexpr int kBoxes = 5;
inline constexpr std::array<int, kBoxes> kBoxDays = {1, 2, 4, 8, 16};
inline constexpr int kRightToRise = 3;

struct Card {
    TaskKind kind = TaskKind::Expand;
    int level = kMinLevel;
    int box = 1;           // 1 to kBoxes
    std::int64_t due = 0;  // the day it is due
    int done = 0;          // tasks answered
    int rightFirst = 0;    // of which right at the first check

    bool operator==(const Card&) const = default;
};

struct PracticeRecord {
    std::uint64_t seed = 0;   // chosen when the record starts
    std::uint64_t drawn = 0;  // tasks drawn so far; the next task's number
    int level = kMinLevel;    // the difficulty now
    int streak = 0;           // right answers in a row at this level
    std::vector<Card> cards;  // every kind at every level, due from the start

    bool operator==(const PracticeRecord&) const = default;
};

PracticeRecord freshRecord(std::uint64_t seed, std::int64_t today);

// The card the next task comes from: of the cards at the current level and
// below, the one due earliest; among equals the higher level, then
// expansions before values.
const Card& nextCard(const PracticeRecord& record);

// The next task, drawn from nextCard by the record's seed and count.
Task nextTask(const PracticeRecord& record);

// The first check of a task drawn by nextTask: moves its card, the level and
// the streak, and counts the task.
void recordAnswer(PracticeRecord& record, const Task& task, bool right, std::int64_t today);

struct KindSummary {
    TaskKind kind = TaskKind::Expand;
    int done = 0;
    int rightFirst = 0;
};

struct PracticeSummary {
    int done = 0;
    int rightFirst = 0;
    std::vector<KindSummary> kinds;  // expand, value
    int dueToday = 0;                // cards due today or before, at or below the level
    int level = kMinLevel;
};

PracticeSummary summarise(const PracticeRecord& record, std::int64_t today);

// The record as JSON text, ending with a line break.
std::string recordJson(const PracticeRecord& record);

enum class RecordProblem {
    Unreadable,  // not a record: damaged, cut short or of another program
    Newer,       // a record of a later version of Telm
};

std::variant<PracticeRecord, RecordProblem> readRecord(std::string_view text);

// The summary as JSON (telm-expand and the page's export).
std::string summaryJson(const PracticeSummary& summary);

// Days since 1970-01-01 of a civil date, and back; "2026-12-31".
std::int64_t dayNumber(int year, int month, int day);
std::string dateText(std::int64_t day);
std::optional<std::int64_t> readDate(std::string_view text);

// Where the record lives: $XDG_STATE_HOME/telm/practice.json, or
// $HOME/.local/state/telm/practice.json when XDG_STATE_HOME is unset, empty
// or not absolute (as the XDG base directory rules say); nothing without a
// usable HOME either.
std::optional<std::string> recordPath(const char* xdgStateHome, const char* home);

// The name a record that cannot be read is kept aside under, beside it:
// "practice.json" on 2026-12-31 becomes "practice.json.2026-12-31", with
// ".2", ".3", … after it when attempt is above 1.
std::string keptAsideName(const std::string& path, std::int64_t today, int attempt);

}  // namespace telm::tasks
