#pragma once
// The values at angles as the window and the page ask for them: the texts of
// the fields, one for each argument of the command on show, read and worked
// through, with what went wrong said in Russian, naming the field and the
// value ("x₂: не удаётся прочитать значение «4x5»: …").

#include <string>
#include <string_view>
#include <vector>

#include "model/shown_formula.h"
#include "values/value_working.h"

namespace telm {

struct ValueAnswer {
    // The working, when every field was read and the exact numbers fit;
    // an undefined value is a working too (its kind says so).
    std::optional<ValueWorking> working;
    std::string error;
};

// How many fields the command has: the arguments the relation check accepts
// for the count text, or 0 for a relation it rejects.
int valueFieldCount(std::string_view countText, std::string_view relation);

// What the values are asked for, "tg(x₁ + x₂ − x₃)", or "" for a relation
// the check rejects.
std::string valueTaskText(Function function, std::string_view countText, std::string_view relation);

ValueAnswer answerValues(Function function, std::string_view countText, std::string_view relation,
                         const std::vector<std::string>& fieldTexts);

}  // namespace telm
