#pragma once
// One sitting of practice, as the window and the page run it: the task the
// schedule gives, the pupil's working checked (an expansion line by line by
// the answer check, a value exactly), the first check of each task counted
// in the record, a hint, and the next task. Where the record is kept is the
// front end's; this only changes it and says when it changed.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tasks/practice_record.h"
#include "tasks/task.h"

namespace telm::tasks {

struct PracticeLine {
    std::string heading;               // "строка 2: неверно", "верно"
    std::vector<std::string> details;  // what differs, or where reading stopped
    bool right = false;                // right (finished or not)
};

struct PracticeCheck {
    std::string message;  // why nothing was judged ("ответ пуст: …"), else empty
    std::vector<PracticeLine> lines;
    bool solved = false;  // the last line right and finished
    // This was the task's first check, now in the record; a working with a
    // line that cannot be read is no answer yet and is not counted.
    bool counted = false;
};

class PracticeSession {
  public:
    PracticeSession(PracticeRecord record, std::int64_t today);

    const Task& task() const { return task_; }
    const PracticeRecord& record() const { return record_; }
    // Whether the record changed since the front end last took it.
    bool takeChanged();

    // Checks the working; the first check of a task moves its card.
    PracticeCheck check(std::string_view working);
    // The hint for the working: the rule of the first wrong line, or for a
    // value the split and the formula it needs.
    std::string hint(std::string_view working) const;
    // The next task of the schedule.
    void next();

    // "Задач сделано: 5, верно с первой попытки: 3 …", for the window's summary.
    std::string summaryText() const;

  private:
    PracticeRecord record_;
    std::int64_t today_;
    Task task_;
    bool checked_ = false;
    bool changed_ = false;
};

}  // namespace telm::tasks
