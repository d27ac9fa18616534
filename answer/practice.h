#pragma once
// The check of a learner's working as both front ends show it, the window
// "Проверка ответа" and the page: a task (function, count text, relation),
// a random new task, and the report of a check, line by line, in words with
// a marked-up form of each (subscripts for the argument numbers). The
// reading and judging are answer/judge.h's; drawing them is the front ends'.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "answer/judge.h"
#include "model/shown_formula.h"

namespace telm::answer {

struct PracticeTask {
    Function function = Function::Sin;
    std::string countText;
    std::string relation;
};

// A task of 2 to 4 arguments with a random function and random signs, drawn
// from the number given (any number gives a task; the front ends pass a
// random one).
PracticeTask newPracticeTask(std::uint64_t random);

// The relation a count field offers when its text becomes a count of 1 to 9
// ("X1+X2+X3" for "3"), as the main window's count field does; nothing for
// any other text, which leaves the relation as it is.
std::optional<std::string> offeredRelation(std::string_view countText);

// What the task asks for, for example "Разложите sin(x₁ + x₂ − x₃)", or
// nothing when the relation is not accepted.
std::optional<std::string> practiceTaskText(const PracticeTask& task);

struct LineReport {
    int line = 0;  // 1-based, counting blank lines
    Verdict verdict = Verdict::Right;
    bool firstWrong = false;
    std::string heading;               // "строка 2: неверно"
    std::vector<std::string> details;  // the differences, or where reading stopped
    // The accessible description: the heading and the details in one sentence.
    std::string description;
};

struct CheckReport {
    // Empty when the working was judged; otherwise why not (a relation not
    // accepted, an empty or too long working).
    std::string message;
    std::vector<LineReport> lines;
    // Whether the last line is right and finished.
    bool solved = false;
    // The first wrong line's hint: its heading line and the reasons, one a
    // line; empty when every line is right.
    std::string hint;
    // The hint's levels, one a press: the rule (the same as hint), then the
    // next step written from the pupil's line, then the derivation; all
    // empty when no line needs a hint.
    std::vector<std::string> hints;
};

CheckReport checkWorking(const PracticeTask& task, std::string_view working);

// The hint for the judgement's first wrong line: "подсказка к строке N:",
// then the reasons one a line, each line ended; empty when every line is
// right or the relation is not accepted.
// Level 2 adds the next step from the pupil's own line ("следующий шаг:
// …"), level 3 the derivation of the task by the pupil's route, in the
// verdicts' notation.
inline constexpr int kHintLevels = 3;
std::string firstWrongHint(const PracticeTask& practice, const AnswerTask& task,
                           const Judgement& judgement, int level = 1);

// A text of this layer as rich text: "<", ">" and "&" escaped, and each
// subscript digit ₁..₉ written <sub>1</sub>, so that x₁ is set as the window
// sets it.
std::string markup(std::string_view text);

}  // namespace telm::answer
