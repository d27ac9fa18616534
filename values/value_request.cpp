/*
 * Turns the field texts into angles and the angles into a working, or into one Russian error
 * message. The checks run in order: the relation, the number of fields, each field's text, then
 * the calculation. The first one that fails ends the request, so working and error are not both
 * filled.
 */
#include "values/value_request.h"

#include "engine/pipeline.h"
#include "engine/relation.h"
#include "values/working_formats.h"

namespace telm {

int valueFieldCount(std::string_view countText, std::string_view relation) {
    // 0 is free to mean a rejected relation, since callers treat it as having no arguments at all.
    return checkRelation(countText, relation).value_or(0);
}

std::string valueTaskText(Function function, std::string_view countText,
                          std::string_view relation) {
    const int count = valueFieldCount(countText, relation);
    if (count == 0) return {};
    std::string text(functionName(function));
    text += "(";
    for (int i = 0; i < count; ++i) {
        if (i > 0) {
            // The relation has the form "X1+X2-X3", with one digit to each argument, so the sign
            // before argument i is at 3i − 1: index 2, then 5. The escaped bytes are the minus
            // sign U+2212 in UTF-8.
            text += relation[static_cast<std::size_t>(3 * i - 1)] == '-' ? " \xE2\x88\x92 " : " + ";
        }
        text += argumentText(i, ValueNotation::Unicode);
    }
    return text + ")";
}

ValueAnswer answerValues(Function function, std::string_view countText, std::string_view relation,
                         const std::vector<std::string>& fieldTexts) {
    ValueAnswer answer;
    const int count = valueFieldCount(countText, relation);
    if (count == 0) {
        // The window's message without the blanks that pad it on its label.
        std::string_view text = kRelationErrorText;
        while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
        while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
        answer.error = std::string(text);
        return answer;
    }
    if (fieldTexts.size() != static_cast<std::size_t>(count)) {
        answer.error = "нужно по одному значению на аргумент, аргументов " + std::to_string(count);
        return answer;
    }
    std::vector<Angle> angles;
    for (std::size_t i = 0; i < fieldTexts.size(); ++i) {
        const AngleReading reading = readAngle(fieldTexts[i]);
        if (const auto* wrong = std::get_if<AngleError>(&reading)) {
            // Reading stops at the first bad field, and only that one is reported.
            answer.error = argumentText(static_cast<int>(i), ValueNotation::Unicode) + ": " +
                           angleErrorRussian(*wrong, fieldTexts[i]);
            return answer;
        }
        angles.push_back(std::get<Angle>(reading));
    }
    ValueResult result = workValue(function, countText, relation, angles);
    if (auto* working = std::get_if<ValueWorking>(&result)) {
        answer.working = std::move(*working);
    } else {
        // The relation and the number of angles were checked above, so the failure left for
        // workValue to report is overflow.
        answer.error = "точные числа выходят за пределы 64 бит; значение не вычислено";
    }
    return answer;
}

}  // namespace telm
