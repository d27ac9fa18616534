/*
 * Checks a shown formula, or every step of a derivation, by reading its text as a number at random
 * angles and comparing that with the function of the combined argument. Both entry points hand a
 * comparison to one sampling loop, which draws the angle vectors and keeps the largest relative
 * difference. A comparison answers in one of three ways (compared, near a pole, unreadable), and
 * the loop alone decides what that does to the report. The generator lives inside a single call,
 * so checks share no state.
 */
#include "formats/check.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <optional>
#include <random>

#include "formats/evaluation.h"

namespace telm {

namespace {

// Serves both the sine and cosine of the combined argument and the denominators. Raising it sets
// aside more draws and so reaches the draw limit sooner.
constexpr double kNearPole = 1e-3;
// Draws allowed per requested sample before the check gives up: a true
// result lies near a pole in a small fraction of draws only, so running out
// means the texts themselves keep dividing by almost nothing.
constexpr int kDrawsPerSample = 64;
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// A uniform angle in [-pi, pi] from the top 53 bits of one draw; the
// standard distributions may differ between libraries, this does not.
double angleFrom(std::uint64_t bits) {
    // Dropping 11 bits leaves an integer below 2^53, which a double holds exactly, so unit lies in
    // [0, 1). Bits of 0 give -pi, and 2^63 gives unit 0.5 and the angle 0.
    const double unit = static_cast<double>(bits >> 11) * 0x1.0p-53;
    return -std::numbers::pi + 2.0 * std::numbers::pi * unit;
}

ArgumentAngles drawAngles(std::mt19937_64& generator) {
    ArgumentAngles angles{};
    // Every element takes a draw, even one the relation does not name, so the vectors for a seed
    // do not depend on the relation.
    for (double& angle : angles) angle = angleFrom(generator());
    return angles;
}

// Adds the angle of each X followed by a digit, negated when the character just before the X is
// '-'. The digit is itself the index: "X1-X2" gives angles[1] - angles[2].
long double combinedAngle(std::string_view relation, const ArgumentAngles& angles) {
    long double total = 0.0L;
    for (std::size_t i = 0; i + 1 < relation.size(); ++i) {
        const char digit = relation[i + 1];
        if (relation[i] != 'X' || digit < '0' || digit > '9') continue;
        const long double sign = i > 0 && relation[i - 1] == '-' ? -1.0L : 1.0L;
        total += sign * angles[static_cast<std::size_t>(digit - '0')];
    }
    return total;
}

// One test serves all the functions. The sine part also keeps the angle away from 0, where cth has
// its pole.
bool nearPole(long double angle) {
    return std::abs(std::sin(angle)) < kNearPole || std::abs(std::cos(angle)) < kNearPole;
}

// The reference value. The two reciprocals rely on the caller having ruled out angles near a pole
// with nearPole first.
long double expectedValue(Function function, long double angle) {
    switch (function) {
        case Function::Sin:
            return std::sin(angle);
        case Function::Cos:
            return std::cos(angle);
        case Function::Tg:
            return std::tan(angle);
        case Function::Ctg:
            return 1.0L / std::tan(angle);
        case Function::Sh:
            return std::sinh(angle);
        case Function::Ch:
            return std::cosh(angle);
        case Function::Th:
            return std::tanh(angle);
        case Function::Cth:
            return 1.0L / std::tanh(angle);
    }
    return 0.0L;
}

enum class Sample { Compared, NearPole, Unreadable };

// The defaults describe a failure, so returning {} means an unreadable text with an infinite
// difference.
struct SampleOutcome {
    Sample kind = Sample::Unreadable;
    double difference = kInfinity;
};

SampleOutcome compareAt(Function function, std::string_view relation, const ShownFormula& result,
                        const ArgumentAngles& angles) {
    const long double combined = combinedAngle(relation, angles);
    if (nearPole(combined)) {
        return {Sample::NearPole, 0.0};
    }
    const std::optional<long double> numerator = evaluateSum(result.first, angles);
    if (!numerator) return {};
    long double value = *numerator;
    if (result.isFraction()) {
        const std::optional<long double> denominator = evaluateSum(result.second, angles);
        if (!denominator) return {};
        // Dividing by almost nothing would magnify rounding errors, so the draw is set aside
        // instead of counting as a difference.
        if (std::abs(*denominator) < kNearPole) return {Sample::NearPole, 0.0};
        value /= *denominator;
    }
    const long double expected = expectedValue(function, combined);
    // With expected 200 and value 201 the difference is 0.005; with expected 0.5 and value 0.6 the
    // divisor is 1 and it stays 0.1.
    const double difference =
        static_cast<double>(std::abs(value - expected) / std::max(1.0L, std::abs(expected)));
    // A NaN would fail the greater-than test in sampleUntil and pass for agreement; as infinity it
    // counts.
    return {Sample::Compared, std::isfinite(difference) ? difference : kInfinity};
}

// The value of one step's expression, or nothing when it cannot be read;
// nearPoleDenominator is set when a fraction's denominator is almost zero.
std::optional<long double> stepValue(const StepExpression& expression, const ArgumentAngles& angles,
                                     bool& nearPoleDenominator) {
    const std::optional<long double> numerator = evaluateExpression(expression.first, angles);
    if (!numerator || !expression.denominatorShown()) return numerator;
    const std::optional<long double> denominator = evaluateExpression(expression.second, angles);
    if (!denominator) return std::nullopt;
    if (std::abs(*denominator) < kNearPole) nearPoleDenominator = true;
    // The quotient is formed even when the flag is set, so the caller must look at the flag before
    // using the value.
    return *numerator / *denominator;
}

struct DerivationSample {
    Sample kind = Sample::Unreadable;
    double difference = kInfinity;
    std::size_t step = 0;
};

// Each step is compared with the same expected value, not with the step before it, so the reported
// step is one whose own text is off. On equal differences the earliest step is kept.
DerivationSample compareStepsAt(const Derivation& derivation, std::string_view relation,
                                const ArgumentAngles& angles) {
    const long double combined = combinedAngle(relation, angles);
    if (nearPole(combined)) return {Sample::NearPole, 0.0, 0};
    const long double expected = expectedValue(derivation.function, combined);
    DerivationSample outcome{Sample::Compared, 0.0, 0};
    for (std::size_t i = 0; i < derivation.steps.size(); ++i) {
        bool nearPoleDenominator = false;
        const std::optional<long double> value =
            stepValue(derivation.steps[i].expression, angles, nearPoleDenominator);
        if (!value) return {Sample::Unreadable, kInfinity, i};
        // One such step discards the whole draw, with the differences already found, so a counted
        // sample covers all the steps.
        if (nearPoleDenominator) return {Sample::NearPole, 0.0, 0};
        double difference =
            static_cast<double>(std::abs(*value - expected) / std::max(1.0L, std::abs(expected)));
        if (!std::isfinite(difference)) difference = kInfinity;
        if (difference > outcome.difference) {
            outcome.difference = difference;
            outcome.step = i;
        }
    }
    return outcome;
}

struct Compared {
    Sample kind = Sample::Unreadable;
    double difference = kInfinity;
    std::size_t step = 0;
};

struct Sampled {
    int samples = 0;
    double largest = 0.0;
    std::size_t worstStep = 0;
};

// Draws angle vectors from a generator seeded with seed until `samples` (at
// least one) have been compared, setting aside draws near a pole; a text that
// cannot be read, or too many draws near poles, makes the difference
// infinite.
template <class Compare>
Sampled sampleUntil(std::uint64_t seed, int samples, Compare compare) {
    const int wanted = std::max(samples, 1);
    Sampled sampled;
    std::mt19937_64 generator(seed);
    // Widened before multiplying so that a large sample count cannot overflow int. For 32 samples
    // the limit is 2048 draws.
    const long long drawLimit = static_cast<long long>(wanted) * kDrawsPerSample;
    for (long long draws = 0; sampled.samples < wanted; ++draws) {
        if (draws == drawLimit) {
            sampled.largest = kInfinity;
            return sampled;
        }
        const Compared outcome = compare(drawAngles(generator));
        // The loop header still counts this draw, which is what ends a run that meets nothing but
        // poles.
        if (outcome.kind == Sample::NearPole) continue;
        if (outcome.kind == Sample::Unreadable) {
            sampled.largest = kInfinity;
            sampled.worstStep = outcome.step;
            return sampled;
        }
        ++sampled.samples;
        if (outcome.difference > sampled.largest) {
            sampled.largest = outcome.difference;
            sampled.worstStep = outcome.step;
        }
    }
    return sampled;
}

}  // namespace

DerivationCheckReport checkDerivation(const Derivation& derivation, std::string_view relation,
                                      std::uint64_t seed, int samples) {
    const Sampled sampled = sampleUntil(seed, samples, [&](const ArgumentAngles& angles) {
        const DerivationSample outcome = compareStepsAt(derivation, relation, angles);
        return Compared{outcome.kind, outcome.difference, outcome.step};
    });
    return {seed, sampled.samples, sampled.largest, sampled.worstStep};
}

CheckReport checkResult(Function function, std::string_view relation, const ShownFormula& result,
                        std::uint64_t seed, int samples) {
    const Sampled sampled = sampleUntil(seed, samples, [&](const ArgumentAngles& angles) {
        const SampleOutcome outcome = compareAt(function, relation, result, angles);
        return Compared{outcome.kind, outcome.difference, 0};
    });
    return {seed, sampled.samples, sampled.largest};
}

}  // namespace telm
