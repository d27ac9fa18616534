#pragma once
// A pupil's answer to a value task read and judged: an exact number as
// pupils write it ("(√6 + √2)/4", "(sqrt(6)+sqrt(2))/4", "2 − √3",
// "-1/2", "√3/3", "1/√3") compared exactly with the task's value. A decimal
// number is read too, to tell "approximately right" from wrong; a right
// value with a root left in a denominator is right but unfinished, as a
// textbook asks for a rational denominator.

#include <optional>
#include <string>
#include <string_view>

#include "tasks/task.h"

namespace telm::tasks {

enum class ValueVerdict {
    Right,
    Unfinished,   // equal, but a root stands in a denominator
    Approximate,  // a decimal close to the value; an exact one is asked for
    Wrong,
    Unreadable,
};

struct ValueJudgement {
    ValueVerdict verdict = ValueVerdict::Unreadable;
    // In Russian, for the pupil: "верно", "неверно: …", "символ 4: …".
    std::string message;
};

// The value task's answer judged; any other task is Unreadable.
ValueJudgement judgeValue(const Task& task, std::string_view answer);

}  // namespace telm::tasks
