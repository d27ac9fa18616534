#include "engine/pipeline.h"

#include "engine/distribution.h"
#include "engine/expansion.h"
#include "engine/ordering.h"
#include "engine/quotient.h"
#include "engine/relation.h"

namespace telm {

std::optional<Function> parseFunction(std::string_view name) {
    if (name == "sin") return Function::Sin;
    if (name == "cos") return Function::Cos;
    if (name == "tg") return Function::Tg;
    if (name == "ctg") return Function::Ctg;
    return std::nullopt;
}

std::string normalisedSum(std::string_view function, std::string_view relation, int count) {
    std::string text = expandAddition(function, relation);
    uproshenie(text);
    uproshenieS(text, count);
    return text;
}

std::optional<CommandResult> runCommand(Function function, std::string_view countText,
                                        std::string_view relation) {
    const std::optional<int> count = checkRelation(countText, relation);
    if (!count) return std::nullopt;
    switch (function) {
        case Function::Sin:
            return CommandResult{normalisedSum("sin", relation, *count), {}, false};
        case Function::Cos:
            return CommandResult{normalisedSum("cos", relation, *count), {}, false};
        case Function::Tg:
            return CommandResult{TangentForm(normalisedSum("sin", relation, *count)),
                                 TangentForm(normalisedSum("cos", relation, *count)), true};
        case Function::Ctg:
            return CommandResult{CotangentForm(normalisedSum("cos", relation, *count)),
                                 CotangentForm(normalisedSum("sin", relation, *count)), true};
    }
    return std::nullopt;
}

}  // namespace telm
