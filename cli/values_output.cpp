#include "cli/values_output.h"

#include "cli/steps_output.h"
#include "engine/pipeline.h"
#include "engine/relation.h"
#include "values/value_working.h"
#include "values/working_formats.h"

namespace telm::cli {

namespace {

ValueNotation notationOf(Format format) {
    switch (format) {
        case Format::Text:
            return ValueNotation::Text;
        case Format::Latex:
            return ValueNotation::Latex;
        case Format::Unicode:
        case Format::Mathml:  // refused with the values; Unicode is the nearest
            return ValueNotation::Unicode;
    }
    return ValueNotation::Text;
}

ValueRun failed(std::string message) {
    return {ValueRun::Outcome::Failed, {}, std::move(message)};
}

ValueRun wrongUsage(std::string message) {
    return {ValueRun::Outcome::Usage, {}, std::move(message)};
}

ValueRun rejected() {
    return {ValueRun::Outcome::Rejected, {}, {}};
}

// The value, or with --steps the derivation and the working after it.
ValueRun written(const ValueResult& result, const Options& o, Function function,
                 std::string_view relation, std::string_view count) {
    if (const auto* failure = std::get_if<ValueFailure>(&result)) {
        if (*failure == ValueFailure::Overflow) {
            return failed("the exact numbers grow beyond 64 bits; no value is given");
        }
        // The relation and the values were checked before: this is no more
        // than a safeguard.
        return rejected();
    }
    const ValueWorking& w = std::get<ValueWorking>(result);
    const Format format = o.format.value_or(Format::Text);
    const ValueNotation notation = notationOf(format);
    if (w.kind == ValueKind::Undefined) {
        return failed(
            undefinedText(w, format == Format::Latex ? ValueNotation::Unicode : notation));
    }
    if (!o.steps) return {ValueRun::Outcome::Printed, valueText(w, notation) + "\n", {}};
    return {ValueRun::Outcome::Printed,
            stepsText(function, relation, count, format) + workingText(w, notation),
            {}};
}

ValueRun runAt(const Options& o, Function function) {
    const std::string& relation = o.positional[1];
    const std::string count = o.countText ? *o.countText : std::to_string(argumentCount(relation));
    const std::optional<int> accepted = checkRelation(count, relation);
    if (!accepted) return rejected();
    std::vector<const std::string*> texts(static_cast<std::size_t>(*accepted), nullptr);
    for (const auto& [number, value] : o.at) {
        if (number > *accepted) {
            return wrongUsage("--at gives X" + std::to_string(number) + ", which " + relation +
                              " does not name");
        }
        texts[static_cast<std::size_t>(number - 1)] = &value;
    }
    std::vector<Angle> angles;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const std::string name = "X" + std::to_string(i + 1);
        if (!texts[i]) return wrongUsage("--at gives no value for " + name);
        const AngleReading reading = readAngle(*texts[i]);
        if (const auto* wrong = std::get_if<AngleError>(&reading)) {
            return failed(name + ": " + angleErrorEnglish(*wrong, *texts[i]));
        }
        angles.push_back(std::get<Angle>(reading));
    }
    return written(workValue(function, count, relation, angles), o, function, relation, count);
}

ValueRun runAngle(const Options& o, Function function) {
    const AngleReading reading = readAngle(*o.angle);
    if (const auto* wrong = std::get_if<AngleError>(&reading)) {
        return failed("--angle: " + angleErrorEnglish(*wrong, *o.angle));
    }
    const Angle& angle = std::get<Angle>(reading);
    const std::optional<AngleSplit> split = splitAngle(angle);
    if (!split) {
        return failed("the angle '" + *o.angle +
                      "' is no sum or difference of two table angles (whole multiples of 30 or 45 "
                      "degrees, other than 0)");
    }
    const std::string relation = split->subtracted ? "X1-X2" : "X1+X2";
    return written(workSplitValue(function, angle, *split), o, function, relation, "2");
}

}  // namespace

ValueRun runValues(const Options& o) {
    const std::optional<Function> function = parseFunction(o.positional[0]);
    if (!function) {
        return wrongUsage("unknown function '" + o.positional[0] + "' (sin, cos, tg or ctg)");
    }
    return o.angle ? runAngle(o, *function) : runAt(o, *function);
}

}  // namespace telm::cli
