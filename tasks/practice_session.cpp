/*
 * Runs one task at a time over a record it owns. The constructor and next() set task_ from the
 * record; check() judges a working and, the first time it holds a real answer, passes the result
 * to recordAnswer and raises two flags: checked_, which stops a second count until next(), and
 * changed_, which takeChanged() reads and lowers. Expansions are judged line by line, values as
 * one answer. hint() and summaryText() leave the session as it is.
 */
#include "tasks/practice_session.h"

#include <variant>

#include "answer/practice.h"
#include "tasks/value_answer.h"
#include "values/value_working.h"
#include "values/working_formats.h"

namespace telm::tasks {

namespace {

answer::PracticeTask expandTask(const Task& task) {
    return {task.function, std::to_string(task.count), task.relation};
}

std::string ofTotal(int right, int done) {
    return std::to_string(right) + " из " + std::to_string(done);
}

}  // namespace

// Members are set in the order the class declares them, so record_ is filled before nextTask reads
// it. today_ stays the same for the whole session, also past midnight.
PracticeSession::PracticeSession(PracticeRecord record, std::int64_t today)
    : record_(std::move(record)), today_(today), task_(nextTask(record_)) {}

bool PracticeSession::takeChanged() {
    const bool changed = changed_;
    changed_ = false;
    return changed;
}

PracticeCheck PracticeSession::check(std::string_view working) {
    PracticeCheck out;
    bool answered = true;
    if (task_.kind == TaskKind::Expand) {
        const answer::CheckReport report = answer::checkWorking(expandTask(task_), working);
        out.message = report.message;
        for (const answer::LineReport& line : report.lines) {
            // One line without a verdict keeps the whole working from being counted, whatever the
            // other lines got.
            if (line.verdict == answer::Verdict::Unreadable ||
                line.verdict == answer::Verdict::Unjudged) {
                answered = false;
            }
            out.lines.push_back({line.heading, line.details,
                                 line.verdict == answer::Verdict::Right ||
                                     line.verdict == answer::Verdict::RightUnfinished});
        }
        out.solved = report.solved;
    } else {
        const ValueJudgement j = judgeValue(task_, working);
        // An Unfinished value is shown as right but leaves solved false, so a first check with it
        // is recorded as not right.
        out.lines.push_back(
            {j.message,
             {},
             j.verdict == ValueVerdict::Right || j.verdict == ValueVerdict::Unfinished});
        out.solved = j.verdict == ValueVerdict::Right;
        answered = j.verdict != ValueVerdict::Unreadable;
        // An empty answer is no answer yet: it says so and counts nothing.
        if (working.find_first_not_of(" \t\r\n") == std::string_view::npos) {
            out.lines.clear();
            out.message = "ответ пуст: напишите значение";
        }
    }
    // checked_ stays false after an unreadable or empty answer, so the next try can still count as
    // the first. Once counted, a corrected working changes nothing in the record.
    if (!checked_ && answered && out.message.empty()) {
        recordAnswer(record_, task_, out.solved, today_);
        checked_ = true;
        changed_ = true;
        out.counted = true;
    }
    return out;
}

std::string PracticeSession::hint(std::string_view working) const {
    if (task_.kind == TaskKind::Expand) {
        const answer::CheckReport report = answer::checkWorking(expandTask(task_), working);
        if (!report.hint.empty()) return report.hint;
        return report.solved ? "все строки верны: подсказка не нужна"
                             : "начните с формулы сложения для первых двух аргументов";
    }
    std::vector<Angle> angles;
    for (std::int64_t a : task_.angles) angles.push_back(degreesAngle(a));
    const ValueResult result =
        workValue(task_.function, std::to_string(task_.count), task_.relation, angles);
    const ValueWorking* w = std::get_if<ValueWorking>(&result);
    if (!w) return {};
    // The split and the formula with the angles put in: the first two rows.
    std::string out;
    const std::vector<WrittenStep> steps = writtenSteps(*w, ValueNotation::Unicode);
    for (std::size_t i = 0; i < steps.size() && i < 2; ++i) {
        if (i > 0) out += "\n";
        if (!steps[i].lead.empty()) out += steps[i].lead + " ";
        out += steps[i].expression;
    }
    return out;
}

// Until an answer is counted the record is unchanged, so this gives the same task again.
void PracticeSession::next() {
    task_ = nextTask(record_);
    checked_ = false;
}

std::string PracticeSession::summaryText() const {
    const PracticeSummary s = summarise(record_, today_);
    std::string text = "Задач сделано: " + std::to_string(s.done) +
                       ", верно с первой попытки: " + std::to_string(s.rightFirst);
    // Before the first answer the split by kind would show only zeros, so it is left out.
    if (s.done > 0) {
        text += " (разложения: " + ofTotal(s.kinds[0].rightFirst, s.kinds[0].done) +
                ", значения: " + ofTotal(s.kinds[1].rightFirst, s.kinds[1].done) + ")";
    }
    return text + ". Уровень " + std::to_string(s.level) +
           ", на сегодня карточек: " + std::to_string(s.dueToday) + ".";
}

}  // namespace telm::tasks
