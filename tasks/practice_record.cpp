/*
 * Keeps a pupil's schedule of cards and turns it into tasks, totals and text. nextTask picks a
 * card with nextCard and draws from the record's seed and count, so the same record gives the same
 * task until recordAnswer moves it on. recordAnswer changes the card, the level and the streak,
 * and keeps the counts within the limits that readRecord checks. Days are plain integers
 * throughout and become dates only in the text, through dateText and readDate.
 */
#include "tasks/practice_record.h"

#include <algorithm>
#include <tuple>

#include "tasks/generator.h"
#include "tasks/json.h"

namespace telm::tasks {

namespace {

constexpr TaskKind kKinds[] = {TaskKind::Expand, TaskKind::Value};

// Seeds and counts stay below 2^53, so that the page's JavaScript, whose
// numbers are doubles, reads and writes the same record.
constexpr std::int64_t kLargestNumber = (std::int64_t{1} << 53) - 1;
constexpr int kLargestCount = 1'000'000'000;

// The pointer leads into record.cards and holds only until a card is added.
Card* cardOf(PracticeRecord& record, TaskKind kind, int level) {
    for (Card& card : record.cards) {
        if (card.kind == kind && card.level == level) return &card;
    }
    return nullptr;
}

// Both bounds are allowed values. A missing key, a value of another type and a number out of range
// all come back as nothing, so callers need one test.
std::optional<std::int64_t> member(const JsonObject& object, std::string_view key, std::int64_t low,
                                   std::int64_t high) {
    const auto it = object.find(key);
    if (it == object.end()) return std::nullopt;
    const std::int64_t* n = it->second.integer();
    if (!n || *n < low || *n > high) return std::nullopt;
    return *n;
}

const std::string* textMember(const JsonObject& object, std::string_view key) {
    const auto it = object.find(key);
    return it == object.end() ? nullptr : it->second.string();
}

std::optional<Card> readCard(const JsonValue& value) {
    const JsonObject* object = value.object();
    if (!object) return std::nullopt;
    const std::string* kindText = textMember(*object, "kind");
    const std::string* dueText = textMember(*object, "due");
    if (!kindText || !dueText) return std::nullopt;
    const std::optional<TaskKind> kind = kindFromName(*kindText);
    const std::optional<std::int64_t> due = readDate(*dueText);
    const auto level = member(*object, "level", kMinLevel, kMaxLevel);
    const auto box = member(*object, "box", 1, kBoxes);
    const auto done = member(*object, "done", 0, kLargestCount);
    // With done 5, a right_first of 6 is refused. When done itself is bad the bound falls to 0,
    // and the test below refuses the card anyway.
    const auto rightFirst = member(*object, "right_first", 0, done.value_or(0));
    if (!kind || !due || !level || !box || !done || !rightFirst) return std::nullopt;
    return Card{*kind, static_cast<int>(*level), static_cast<int>(*box),
                *due,  static_cast<int>(*done),  static_cast<int>(*rightFirst)};
}

}  // namespace

PracticeRecord freshRecord(std::uint64_t seed, std::int64_t today) {
    PracticeRecord record;
    // Keeps the low 53 bits: 2^53 + 5 becomes 5, a seed that readRecord accepts.
    record.seed = seed & static_cast<std::uint64_t>(kLargestNumber);
    for (int level = kMinLevel; level <= kMaxLevel; ++level) {
        for (TaskKind kind : kKinds) record.cards.push_back(Card{kind, level, 1, today, 0, 0});
    }
    return record;
}

// Today plays no part: when nothing is due yet, the card due soonest is still given. The reference
// points into record.cards, which must not be empty.
const Card& nextCard(const PracticeRecord& record) {
    const Card* best = nullptr;
    for (const Card& card : record.cards) {
        if (card.level > record.level) continue;
        const auto key = [](const Card& c) {
            // Tuples compare from the left and the smaller wins, so the level is negated to put
            // the higher first. In a fresh record at level 2 all due days are equal, and -2 comes
            // before -1.
            return std::make_tuple(c.due, -c.level, static_cast<int>(c.kind));
        };
        if (!best || key(card) < key(*best)) best = &card;
    }
    // A record always holds the first level's cards, which are never above it.
    return best ? *best : record.cards.front();
}

Task nextTask(const PracticeRecord& record) {
    const Card& card = nextCard(record);
    TaskRandom mix(record.seed);
    // The product wraps at 64 bits; the multiplier is odd, so two different counts never give the
    // same seed within one record.
    const std::uint64_t seed = mix.next() ^ (record.drawn * 0x9E3779B97F4A7C15ull);
    Task task = drawTask(card.kind, card.level, seed);
    task.number = static_cast<int>(record.drawn + 1);
    return task;
}

// The streak and the level move with every answer, also with one to a card below the current
// level.
void recordAnswer(PracticeRecord& record, const Task& task, bool right, std::int64_t today) {
    if (Card* card = cardOf(record, task.kind, task.level)) {
        card->box = right ? std::min(card->box + 1, kBoxes) : 1;
        // The days follow from the new box: a card in box 2 answered right on day 100 goes to box
        // 3 and is due on day 104; answered wrong, it goes to box 1 and is due on day 101.
        card->due = today + kBoxDays[static_cast<std::size_t>(card->box - 1)];
        // Counts stop where the record's reader stops reading them.
        if (card->done < kLargestCount) ++card->done;
        // Tested after done has moved, so rightFirst never passes done, even once done stands at
        // its limit.
        if (right && card->rightFirst < card->done) ++card->rightFirst;
    }
    if (record.drawn < static_cast<std::uint64_t>(kLargestNumber)) ++record.drawn;
    if (right) {
        // At the top level the streak stays one short of a rise, as the
        // record's reader expects of every streak.
        if (++record.streak >= kRightToRise) {
            if (record.level < kMaxLevel) {
                ++record.level;
                record.streak = 0;
            } else {
                record.streak = kRightToRise - 1;
            }
        }
    } else {
        record.streak = 0;
        record.level = std::max(kMinLevel, record.level - 1);
    }
}

PracticeSummary summarise(const PracticeRecord& record, std::int64_t today) {
    PracticeSummary summary;
    summary.level = record.level;
    for (TaskKind kind : kKinds) summary.kinds.push_back(KindSummary{kind, 0, 0});
    for (const Card& card : record.cards) {
        summary.done += card.done;
        summary.rightFirst += card.rightFirst;
        KindSummary& k = summary.kinds[card.kind == TaskKind::Expand ? 0 : 1];
        k.done += card.done;
        k.rightFirst += card.rightFirst;
        // The same level limit as in nextCard; the totals above also take in cards over the level,
        // which may have answers from before it fell.
        if (card.level <= record.level && card.due <= today) ++summary.dueToday;
    }
    return summary;
}

std::string recordJson(const PracticeRecord& record) {
    std::string out = "{\n  \"version\": " + std::to_string(kRecordVersion) +
                      ",\n  \"seed\": " + std::to_string(record.seed) +
                      ",\n  \"drawn\": " + std::to_string(record.drawn) +
                      ",\n  \"level\": " + std::to_string(record.level) +
                      ",\n  \"streak\": " + std::to_string(record.streak) + ",\n  \"cards\": [";
    for (std::size_t i = 0; i < record.cards.size(); ++i) {
        const Card& c = record.cards[i];
        out += i ? ",\n    " : "\n    ";
        out += "{\"kind\": " + jsonString(kindName(c.kind)) +
               ", \"level\": " + std::to_string(c.level) + ", \"box\": " + std::to_string(c.box) +
               ", \"due\": " + jsonString(dateText(c.due)) +
               ", \"done\": " + std::to_string(c.done) +
               ", \"right_first\": " + std::to_string(c.rightFirst) + "}";
    }
    return out + "\n  ]\n}\n";
}

std::variant<PracticeRecord, RecordProblem> readRecord(std::string_view text) {
    const std::optional<JsonValue> document = readJson(text);
    const JsonObject* object = document ? document->object() : nullptr;
    if (!object) return RecordProblem::Unreadable;
    const auto version = member(*object, "version", 1, kLargestNumber);
    if (!version) return RecordProblem::Unreadable;
    // Settled before the other fields are read, so a later version with different fields is
    // reported as Newer, not as damaged.
    if (*version > kRecordVersion) return RecordProblem::Newer;

    const auto seed = member(*object, "seed", 0, kLargestNumber);
    const auto drawn = member(*object, "drawn", 0, kLargestNumber);
    const auto level = member(*object, "level", kMinLevel, kMaxLevel);
    const auto streak = member(*object, "streak", 0, kRightToRise - 1);
    const auto cards = object->find("cards");
    if (!seed || !drawn || !level || !streak || cards == object->end() || !cards->second.array()) {
        return RecordProblem::Unreadable;
    }
    PracticeRecord record;
    record.seed = static_cast<std::uint64_t>(*seed);
    record.drawn = static_cast<std::uint64_t>(*drawn);
    record.level = static_cast<int>(*level);
    record.streak = static_cast<int>(*streak);
    for (const JsonValue& value : *cards->second.array()) {
        std::optional<Card> card = readCard(value);
        // Each card is within readCard's limits and no pair of kind and level comes twice, so the
        // count after the loop is enough to show that none is missing.
        if (!card || cardOf(record, card->kind, card->level)) return RecordProblem::Unreadable;
        record.cards.push_back(*card);
    }
    // Every kind at every level, each once.
    if (record.cards.size() != std::size(kKinds) * kMaxLevel) return RecordProblem::Unreadable;
    return record;
}

std::string summaryJson(const PracticeSummary& summary) {
    std::string out = "{\"done\": " + std::to_string(summary.done) +
                      ", \"right_first\": " + std::to_string(summary.rightFirst) +
                      ", \"level\": " + std::to_string(summary.level) +
                      ", \"due_today\": " + std::to_string(summary.dueToday) + ", \"kinds\": [";
    for (std::size_t i = 0; i < summary.kinds.size(); ++i) {
        const KindSummary& k = summary.kinds[i];
        if (i) out += ", ";
        out += "{\"kind\": " + jsonString(kindName(k.kind)) +
               ", \"done\": " + std::to_string(k.done) +
               ", \"right_first\": " + std::to_string(k.rightFirst) + "}";
    }
    return out + "]}\n";
}

// The civil calendar's days, by the usual count in eras of 400 years.
std::int64_t dayNumber(int year, int month, int day) {
    // The year is taken to begin in March, which puts the leap day at its end; January and
    // February belong to the year before.
    const std::int64_t y = year - (month <= 2 ? 1 : 0);
    // Integer division rounds towards zero, so negative years are shifted first: year -1 gives
    // -400 / 400 = -1, not era 0.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yearOfEra = y - era * 400;
    // The fraction gives the days before a month, counted from March as 0: April is 1 and 155 / 5
    // = 31, May is 2 and 308 / 5 = 61.
    const std::int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // For 1970-01-01 the era is 4 and the day in it 135080: 584388 + 135080 - 719468 = 0.
    return era * 146097 + dayOfEra - 719468;
}

std::string dateText(std::int64_t days) {
    const std::int64_t z = days + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t dayOfEra = z - era * 146097;
    // Leap days are taken out before the division by 365. The last term matters on an era's last
    // day: 146096 - 100 + 4 - 1 = 145999 gives year 399, where 146000 would give 400.
    const std::int64_t yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // Undoes the month sum of dayNumber: day 306 gives 1532 / 153 = 10, which is January, and then
    // 306 - 306 + 1 = 1.
    const std::int64_t mp = (5 * dayOfYear + 2) / 153;
    const std::int64_t day = dayOfYear - (153 * mp + 2) / 5 + 1;
    const std::int64_t month = mp < 10 ? mp + 3 : mp - 9;
    const std::int64_t year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
    const auto two = [](std::int64_t n) { return (n < 10 ? "0" : "") + std::to_string(n); };
    return std::to_string(year) + "-" + two(month) + "-" + two(day);
}

std::optional<std::int64_t> readDate(std::string_view text) {
    // YYYY-MM-DD exactly, of a day that exists.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    int parts[3] = {0, 0, 0};
    const std::size_t starts[3] = {0, 5, 8};
    const std::size_t lengths[3] = {4, 2, 2};
    for (int p = 0; p < 3; ++p) {
        for (std::size_t i = 0; i < lengths[p]; ++i) {
            const char c = text[starts[p] + i];
            if (c < '0' || c > '9') return std::nullopt;
            parts[p] = parts[p] * 10 + (c - '0');
        }
    }
    if (parts[1] < 1 || parts[1] > 12 || parts[2] < 1 || parts[2] > 31) return std::nullopt;
    const std::int64_t day = dayNumber(parts[0], parts[1], parts[2]);
    // dayNumber runs on past the end of a month, so that date comes back as 2026-03-02 and no
    // longer matches the text.
    if (dateText(day) != text) return std::nullopt;  // 2026-02-30 and the like
    return day;
}

std::optional<std::string> recordPath(const char* xdgStateHome, const char* home) {
    if (xdgStateHome && xdgStateHome[0] == '/') {
        return std::string(xdgStateHome) + "/telm/practice.json";
    }
    if (home && home[0] == '/') return std::string(home) + "/.local/state/telm/practice.json";
    return std::nullopt;
}

// The disk is not looked at, so whether the name is free is for the caller to find out.
std::string keptAsideName(const std::string& path, std::int64_t today, int attempt) {
    std::string name = path + "." + dateText(today);
    if (attempt > 1) name += "." + std::to_string(attempt);
    return name;
}

}  // namespace telm::tasks
