/*
 * Turns a task into the words a pupil reads and works out its answer, as plain text or in Unicode.
 * The task holds no answer of its own: it is computed again at each call, through runCommand for
 * an expansion and through workValue, with the angles, for a value. The count goes to both as
 * text, the form they are given it in. An empty result means that no formula or no exact value
 * came out, and callers must test for it.
 */
#include "tasks/task.h"

#include <variant>

#include "engine/pipeline.h"
#include "formats/formula_formats.h"
#include "values/value_request.h"
#include "values/value_working.h"
#include "values/working_formats.h"

namespace telm::tasks {

namespace {

constexpr std::string_view kMinus = "\xE2\x88\x92";

std::string countText(const Task& task) {
    return std::to_string(task.count);
}

// "75°", "(−75°)": a negative angle in brackets after a function's name.
std::string angleAfterName(std::int64_t degrees) {
    const std::string magnitude = std::to_string(degrees < 0 ? -degrees : degrees) + "\xC2\xB0";
    if (degrees < 0) return "(" + std::string(kMinus) + magnitude + ")";
    return " " + magnitude;
}

std::string signedDegrees(std::int64_t degrees) {
    const std::string magnitude = std::to_string(degrees < 0 ? -degrees : degrees) + "\xC2\xB0";
    return degrees < 0 ? std::string(kMinus) + magnitude : magnitude;
}

// Converts the angles in order, x₁ first, and lets through only an exact value. A failure or a
// working of another kind gives nothing, so both answer functions can read the exact field without
// asking again.
std::optional<ValueWorking> working(const Task& task) {
    std::vector<Angle> angles;
    for (std::int64_t degrees : task.angles) angles.push_back(degreesAngle(degrees));
    ValueResult result = workValue(task.function, countText(task), task.relation, angles);
    ValueWorking* worked = std::get_if<ValueWorking>(&result);
    if (!worked || worked->kind != ValueKind::Exact) return std::nullopt;
    return std::move(*worked);
}

}  // namespace

std::int64_t combinedDegrees(const Task& task) {
    std::int64_t sum = 0;
    for (std::size_t i = 0; i < task.angles.size(); ++i) {
        // With one-digit indices and no blanks the sign before argument i stands at 3i − 1: in
        // "X1+X2-X3" at 2 and 5. Angles 45, 30 and 60 thus give 45 + 30 − 60 = 15. The first angle
        // is added as it is, and so is one whose sign would lie past the end.
        const bool subtracted =
            i > 0 && 3 * i - 1 < task.relation.size() && task.relation[3 * i - 1] == '-';
        sum += subtracted ? -task.angles[i] : task.angles[i];
    }
    return sum;
}

std::string statementText(const Task& task) {
    if (task.kind == TaskKind::Expand) {
        return "Разложите " + valueTaskText(task.function, countText(task), task.relation) + ".";
    }
    if (task.combinedAngle) {
        return "Вычислите " + std::string(functionName(task.function)) +
               angleAfterName(combinedDegrees(task)) + ".";
    }
    std::string text =
        "Вычислите " + valueTaskText(task.function, countText(task), task.relation) + " при ";
    for (std::size_t i = 0; i < task.angles.size(); ++i) {
        if (i > 0) text += ", ";
        text += argumentText(static_cast<int>(i), ValueNotation::Unicode) + " = " +
                signedDegrees(task.angles[i]);
    }
    return text + ".";
}

std::optional<std::string> answerText(const Task& task) {
    if (task.kind == TaskKind::Expand) {
        const std::optional<ShownFormula> formula =
            runCommand(task.function, countText(task), task.relation);
        if (!formula) return std::nullopt;
        return formula->isFraction() ? formula->first + "\n" + formula->second : formula->first;
    }
    const std::optional<ValueWorking> worked = working(task);
    if (!worked) return std::nullopt;
    return numberText(worked->exact, ValueNotation::Text);
}

std::optional<std::string> answerUnicode(const Task& task) {
    if (task.kind == TaskKind::Expand) {
        const std::optional<ShownFormula> formula =
            runCommand(task.function, countText(task), task.relation);
        if (!formula) return std::nullopt;
        // Copied because the formula is const and its layout must change: the split below relies
        // on a line break between numerator and denominator.
        ShownFormula shown = *formula;
        if (shown.isFraction()) shown.layout = FormulaLayout::Fraction;
        const std::string text = unicodeText(shown);
        if (!shown.isFraction()) return text;
        // The fraction on one line: (numerator)/(denominator).
        const std::size_t bar = text.find('\n');
        return "(" + text.substr(0, bar) + ")/(" + text.substr(bar + 1) + ")";
    }
    const std::optional<ValueWorking> worked = working(task);
    if (!worked) return std::nullopt;
    return numberText(worked->exact, ValueNotation::Unicode);
}

std::string_view kindName(TaskKind kind) {
    return kind == TaskKind::Expand ? "expand" : "value";
}

// Matches the two names exactly, case included; anything else gives nothing instead of a default
// kind.
std::optional<TaskKind> kindFromName(std::string_view name) {
    if (name == "expand") return TaskKind::Expand;
    if (name == "value") return TaskKind::Value;
    return std::nullopt;
}

}  // namespace telm::tasks
