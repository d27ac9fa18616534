#include "cli/steps_output.h"

#include <limits>

#include "engine/derivation.h"
#include "formats/derivation_formats.h"

namespace telm::cli {

std::string stepsText(Function function, std::string_view relation, std::string_view countText,
                      Format format) {
    const std::optional<Derivation> derivation = deriveCommand(function, countText, relation);
    if (!derivation) return {};
    switch (format) {
        case Format::Text:
            return derivationText(*derivation);
        case Format::Unicode:
            return derivationUnicode(*derivation);
        case Format::Latex:
            return derivationLatex(*derivation);
    }
    return {};
}

CheckReport checkSteps(Function function, std::string_view relation, std::string_view countText,
                       std::uint64_t seed) {
    const std::optional<Derivation> derivation = deriveCommand(function, countText, relation);
    if (!derivation) return {seed, 0, std::numeric_limits<double>::infinity()};
    const DerivationCheckReport report = checkDerivation(*derivation, relation, seed, 32);
    return {report.seed, report.samples, report.largestRelativeDifference};
}

}  // namespace telm::cli
