#pragma once
// The engine's work for one command, end to end, for callers that have no
// window: the command-line companion, the tests, the fuzzers and benchmarks.
// The window runs the same steps itself, between its own state changes.

#include <optional>
#include <string>
#include <string_view>

namespace telm {

enum class Function { Sin, Cos, Tg, Ctg };

std::optional<Function> parseFunction(std::string_view name);

// The normalised sum of products of "sin" or "cos" of an accepted relation.
std::string normalisedSum(std::string_view function, std::string_view relation, int count);

struct CommandResult {
    // For sin and cos only the first text is set: the normalised sum. For tg
    // and ctg the numerator and the denominator.
    std::string first;
    std::string second;
    bool quotient = false;
};

// The window draws a fraction's denominator unless the count text is exactly
// "1": for one argument it shows the numerator alone.
inline bool fractionShowsDenominator(std::string_view countText) {
    return countText != "1";
}

// Runs the relation check and, when it accepts, the whole engine work.
std::optional<CommandResult> runCommand(Function function, std::string_view countText,
                                        std::string_view relation);

}  // namespace telm
