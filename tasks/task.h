#pragma once
// A task as data: what a pupil is asked (expand a function of a relation, or
// compute a value at angles), at which level of difficulty, with its
// statement and its answer worked out by the engine and the values. The
// generator (tasks/generator.h) makes tasks; practice (tasks/practice.h)
// schedules them; how a task or a test is written out is
// tasks/task_formats.h's. Nothing here reads or judges a pupil's working:
// that is the answer check's.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/shown_formula.h"

namespace telm::tasks {

enum class TaskKind {
    Expand,  // expand F(R) by the addition theorems
    Value,   // the exact value of F(R) at given angles, or of F at one angle
};

inline constexpr int kMinLevel = 1;
inline constexpr int kMaxLevel = 4;

struct Task {
    int number = 1;   // 1-based place in a test or a practice
    int variant = 0;  // the test's variant, 1-based; 0 outside a test
    TaskKind kind = TaskKind::Expand;
    int level = kMinLevel;
    Function function = Function::Sin;
    std::string relation;  // as typed into the window: "X1+X2-X3"
    int count = 0;
    // Value tasks: each argument's angle in degrees, x₁ first.
    std::vector<std::int64_t> angles;
    // Value tasks: whether the statement names the one combined angle
    // ("sin 75°", the split left to the pupil) rather than the arguments
    // ("sin(x₁ + x₂) при x₁ = 45°, x₂ = 30°").
    bool combinedAngle = false;

    bool operator==(const Task&) const = default;
};

// The combined angle of a value task in degrees: x₁ ± x₂ ± … by the signs of
// the relation.
std::int64_t combinedDegrees(const Task& task);

// What the task asks, in Unicode: "Разложите tg(x₁ + x₂ − x₃).",
// "Вычислите sin 75°.", "Вычислите cos(x₁ − x₂) при x₁ = 60°, x₂ = 30°."
std::string statementText(const Task& task);

// The answer for scripts: an expansion is the window's result text (for tg
// and ctg the numerator and the denominator on two lines, joined by a
// newline); a value is the exact number as text ("(sqrt(6)+sqrt(2))/4").
// Nothing when the task has no answer (a relation the check refuses, an
// undefined value), which the generator never makes.
std::optional<std::string> answerText(const Task& task);

// The same answer for people, in Unicode: "sin x₁ cos x₂ + …",
// "tg 75° = 2 + √3".
std::optional<std::string> answerUnicode(const Task& task);

// The name of a kind in the JSON and the practice record: "expand", "value".
std::string_view kindName(TaskKind kind);
std::optional<TaskKind> kindFromName(std::string_view name);

}  // namespace telm::tasks
