#pragma once
// A numeric check of a command's result: its texts, read as numbers at random
// angles, against the function of the combined argument computed directly.
// It says how far apart the two are; what counts as too far is the caller's
// decision. The texts themselves are made by the engine, not here.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/derivation.h"
#include "engine/pipeline.h"

namespace telm {

struct CheckReport {
    std::uint64_t seed = 0;
    int samples = 0;  // angle vectors at which the two values were compared
    // The relative difference at one sample is |value - expected| /
    // max(1, |expected|), with value the result read as a number (numerator
    // over denominator for a fraction) and expected the function of the
    // combined argument; this is the largest over all samples, and infinity
    // when a text cannot be read, a value is not finite, or too many draws
    // fell near a pole.
    double largestRelativeDifference = 0.0;
};

// Compares at `samples` (at least one) angle vectors drawn from a
// std::mt19937_64 seeded with `seed`, each angle in [-pi, pi]; a seed gives
// the same angles on every platform. The combined argument is X1 ± X2 ± ... with the signs of
// the relation text, each "X" followed by its digit. A draw is set aside and
// another made when it lies near a pole: |sin| or |cos| of the combined
// argument, or the denominator's value, below 1e-3.
// Both sides are computed in long double (evaluation.h).
CheckReport checkResult(Function function, std::string_view relation, const ShownFormula& result,
                        std::uint64_t seed, int samples = 32);

struct DerivationCheckReport {
    std::uint64_t seed = 0;
    int samples = 0;  // angle vectors at which every step was compared
    // As in CheckReport, the largest over all samples and all steps, each
    // step's expression read by evaluateExpression (a fraction as numerator
    // over denominator); infinity when a step cannot be read.
    double largestRelativeDifference = 0.0;
    std::size_t worstStep = 0;  // the index of the step where it was found
};

// Compares every step of the derivation with its function of the combined
// argument of the relation, at angles drawn as checkResult draws them. A
// draw is set aside when the combined argument or any step's denominator
// lies near a pole.
DerivationCheckReport checkDerivation(const Derivation& derivation, std::string_view relation,
                                      std::uint64_t seed, int samples = 32);

}  // namespace telm
