/*
 * Computes the value of a function at given arguments and writes it, alone or after its
 * derivation. runValues picks the path: angles go through workValue or workSplitValue, whose
 * result written() turns into text, while the hyperbolic functions are evaluated in floating point
 * from the formula runCommand returns. Each stage that meets bad input ends the run at once with
 * its own outcome, so the later stages work on arguments already read. The same relation and count
 * go to the calculation and to stepsText, which keeps the printed derivation in step with the
 * value.
 */
#include "cli/values_output.h"

#include <cmath>

#include "cli/quoting.h"
#include "cli/steps_output.h"
#include "engine/pipeline.h"
#include "engine/relation.h"
#include "formats/evaluation.h"
#include "values/decimal_text.h"
#include "values/value_working.h"
#include "values/working_formats.h"

namespace telm::cli {

namespace {

// Chooses the notation of the value and its working only; the derivation printed before them gets
// the format itself through stepsText.
ValueNotation notationOf(Format format) {
    switch (format) {
        case Format::Text:
        case Format::Json:  // refused for values when the options are read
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
        // Overflow has its own message because an accepted relation with readable angles can still
        // reach it: the exact numbers outgrow 64 bits.
        if (*failure == ValueFailure::Overflow) {
            return failed("точные числа не помещаются в 64 бита: значение не вычислено");
        }
        // The relation and the values were checked before: this is no more
        // than a safeguard.
        return rejected();
    }
    const ValueWorking& w = std::get<ValueWorking>(result);
    const Format format = o.format.value_or(Format::Text);
    const ValueNotation notation = notationOf(format);
    if (w.kind == ValueKind::Undefined) {
        // Prose for the learner, in the verdicts' notation whatever the format:
        // "tg 90° не определён: cos 90° = 0".
        ValueRun run = failed(undefinedText(w, ValueNotation::Unicode));
        // With --steps, the derivation and the working up to the undefined step.
        if (o.steps) {
            run.output = stepsText(function, relation, count, format) + workingText(w, notation);
        }
        // With --steps this failed run carries output as well as a message, so a caller must not
        // drop the output just because the outcome is Failed.
        return run;
    }
    if (!o.steps) return {ValueRun::Outcome::Printed, valueText(w, notation) + "\n", {}};
    return {ValueRun::Outcome::Printed,
            stepsText(function, relation, count, format) + workingText(w, notation),
            {}};
}

// Checks the relation first, then sorts the given values by argument number, and only then reads
// them as angles. Extra or absent arguments are usage errors, while a value that cannot be read is
// a failed run with a Russian explanation.
ValueRun runAt(const Options& o, Function function) {
    const std::string& relation = o.positional[1];
    // A count text from the user is passed on as typed, for checkRelation to judge; without one
    // the count is taken from the relation itself.
    const std::string count = o.countText ? *o.countText : std::to_string(argumentCount(relation));
    const std::optional<int> accepted = checkRelation(count, relation);
    if (!accepted) return rejected();
    // One slot for each accepted argument, null until --at fills it. The pointers refer to the
    // strings held in the options, so nothing is copied.
    std::vector<const std::string*> texts(static_cast<std::size_t>(*accepted), nullptr);
    for (const auto& [number, value] : o.at) {
        // With 2 arguments accepted, X1 and X2 go to slots 0 and 1, and X3 is refused here before
        // it could index past the end.
        if (number > *accepted) {
            return wrongUsage("--at gives X" + std::to_string(number) + ", which " + relation +
                              " does not name");
        }
        texts[static_cast<std::size_t>(number - 1)] = &value;
    }
    std::vector<Angle> angles;
    // Going through the slots in order puts the angles in X1, X2, ... order whatever the order of
    // --at, and reports the lowest-numbered problem first.
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const std::string name = "X" + std::to_string(i + 1);
        if (!texts[i]) return wrongUsage("--at gives no value for " + name);
        const AngleReading reading = readAngle(*texts[i]);
        if (const auto* wrong = std::get_if<AngleError>(&reading)) {
            return failed(name + ": " + angleErrorRussian(*wrong, *texts[i]));
        }
        angles.push_back(std::get<Angle>(reading));
    }
    return written(workValue(function, count, relation, angles), o, function, relation, count);
}

// A plain real number with an optional sign: "0.5", "-1.25", "2".
std::optional<double> readRealNumber(std::string_view text) {
    // The sign is taken off here and put back at the end: "-1.25" leaves "1.25" to be read as
    // digits, then returns -1.25. Text that is no number, or a number too large to be finite,
    // gives nothing.
    bool negative = false;
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    const std::optional<double> magnitude = readDecimalDigits(text);
    if (!magnitude || !std::isfinite(*magnitude)) return std::nullopt;
    return negative ? -*magnitude : *magnitude;
}

// Whether a value text names an angle's unit, which the hyperbolic
// functions' arguments have none of.
bool namesUnit(std::string_view text) {
    // The two escaped entries are the UTF-8 bytes of the degree sign and of pi. A unit is found
    // anywhere in the text, so "30deg" and "pi/6" both count. This only selects the better message
    // for text already refused as a number.
    for (const std::string_view unit :
         {"deg", "rad", "pi", "\xC2\xB0", "\xCF\x80", "grad", "turn"}) {
        if (text.find(unit) != std::string_view::npos) return true;
    }
    return false;
}

// The hyperbolic functions at plain real numbers: the result read as a
// number, "≈" its ten significant digits; with --steps after the derivation.
ValueRun runHyperbolicAt(const Options& o, Function function) {
    const std::string& relation = o.positional[1];
    const std::string count = o.countText ? *o.countText : std::to_string(argumentCount(relation));
    // The formula is built before the values are read, so a refused relation is reported ahead of
    // any bad value.
    const std::optional<ShownFormula> result = runCommand(function, count, relation);
    if (!result) return rejected();
    const int accepted = argumentCount(relation);
    ArgumentAngles values{};
    // Both values and given are indexed by the argument's own number, hence the one extra element;
    // index 0 stays unused.
    std::vector<bool> given(static_cast<std::size_t>(accepted) + 1, false);
    std::string assignment;
    for (const auto& [number, text] : o.at) {
        const std::string name = "X" + std::to_string(number);
        if (number > accepted) {
            return wrongUsage("--at gives " + name + ", which " + relation + " does not name");
        }
        const std::optional<double> value = readRealNumber(text);
        if (!value) {
            if (namesUnit(text)) {
                return failed(name +
                              ": the arguments of sh, ch, th and cth are plain real "
                              "numbers such as 0.5 or -1.25, not angles; got " +
                              quoted(text));
            }
            return failed(name + ": " + quoted(text) + " is no real number (such as 0.5 or -1.25)");
        }
        values[static_cast<std::size_t>(number)] = *value;
        given[static_cast<std::size_t>(number)] = true;
    }
    // Finds the first argument without a value and, in the same pass, builds the list "x1 = ...,
    // x2 = ..." that the error message and the --steps line show.
    for (int k = 1; k <= accepted; ++k) {
        if (!given[static_cast<std::size_t>(k)]) {
            return wrongUsage("--at gives no value for X" + std::to_string(k));
        }
        if (!assignment.empty()) assignment += ", ";
        assignment +=
            "x" + std::to_string(k) + " = " + significantText(values[static_cast<std::size_t>(k)]);
    }
    // An empty optional stands for "no value" from here on. It comes from a sum that cannot be
    // evaluated or from a zero denominator, which is tested before the division; a top of 3 over a
    // bottom of 2 gives 1.5.
    const std::optional<long double> top = evaluateSum(result->first, values);
    std::optional<long double> value = top;
    if (top && result->isFraction()) {
        const std::optional<long double> bottom = evaluateSum(result->second, values);
        value = bottom && *bottom != 0.0L ? std::optional(*top / *bottom) : std::nullopt;
    }
    // Finiteness is tested on the double that will be printed, not on the wider number it came
    // from.
    if (!value || !std::isfinite(static_cast<double>(*value))) {
        return failed(std::string(functionName(function)) + " is undefined at " + assignment);
    }
    const std::string line = "\xE2\x89\x88 " + significantText(static_cast<double>(*value));
    const Format format = o.format.value_or(Format::Text);
    if (!o.steps) return {ValueRun::Outcome::Printed, line + "\n", {}};
    return {ValueRun::Outcome::Printed,
            stepsText(function, relation, count, format) + line + "  [" + assignment + "]\n",
            {}};
}

// Turns one angle into a relation of two table angles, so that the sum or difference formula can
// give its value. No relation is read from the command line; the one made here also feeds the
// derivation.
ValueRun runAngle(const Options& o, Function function) {
    const AngleReading reading = readAngle(*o.angle);
    if (const auto* wrong = std::get_if<AngleError>(&reading)) {
        return failed("--angle: " + angleErrorRussian(*wrong, *o.angle));
    }
    const Angle& angle = std::get<Angle>(reading);
    // 0° is a table angle itself: its value is read from the table.
    if (angle.fifteens() == 0) {
        return written(workValue(function, "1", "X1", {angle}), o, function, "X1", "1");
    }
    const std::optional<AngleSplit> split = splitAngle(angle, function);
    if (!split) {
        return failed("угол «" + *o.angle +
                      "» не раскладывается на сумму или разность двух табличных углов (целых "
                      "кратных 30° или 45°)");
    }
    // The split's sign decides the relation, and the count is "2" in either case. workSplitValue
    // gets the whole angle besides its two parts.
    const std::string relation = split->subtracted ? "X1-X2" : "X1+X2";
    return written(workSplitValue(function, angle, *split), o, function, relation, "2");
}

}  // namespace

// The function name is settled before anything else, since it decides which options and which kind
// of argument are allowed. The first positional argument must be present, and for --at the
// relation as the second. If both --angle and --at are set for a trigonometric function, --angle
// is the one used.
ValueRun runValues(const Options& o) {
    const std::optional<Function> function = parseFunction(o.positional[0]);
    if (!function) {
        return wrongUsage("unknown function '" + o.positional[0] +
                          "' (sin, cos, tg, ctg, sh, ch, th or cth)");
    }
    if (isHyperbolic(*function)) {
        if (o.angle) return wrongUsage("--angle is for sin, cos, tg and ctg");
        return runHyperbolicAt(o, *function);
    }
    return o.angle ? runAngle(o, *function) : runAt(o, *function);
}

}  // namespace telm::cli
