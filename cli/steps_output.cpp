/*
 * Derives a command from its function, relation and count text, and turns the derivation into a
 * listing, a whole document or a numeric check. Each public function begins with the same
 * deriveCommand call and keeps nothing afterwards, so they can be called in any order. When no
 * derivation comes back, the text functions return an empty string, while the check returns a
 * report that cannot pass.
 */
#include "cli/steps_output.h"

#include <limits>

#include "engine/derivation.h"
#include "formats/derivation_formats.h"
#include "formats/mathml.h"

namespace telm::cli {

namespace {

Route routeOf(StepsRoute route) {
    return route == StepsRoute::Tangent ? Route::Tangent : Route::SineCosine;
}

}  // namespace

std::string stepsText(Function function, std::string_view relation, std::string_view countText,
                      Format format, StepsRoute route) {
    const std::optional<Derivation> derivation =
        deriveCommand(function, countText, relation, routeOf(route));
    if (!derivation) return {};
    switch (format) {
        case Format::Text:
        case Format::Json:  // refused for a derivation when the options are read
            return derivationText(*derivation);
        case Format::Unicode:
            return derivationUnicode(*derivation);
        case Format::Latex:
            return derivationLatex(*derivation);
        case Format::Mathml:
            return derivationMathml(*derivation);
    }
    return {};
}

std::string latexDocumentText(Function function, std::string_view relation,
                              std::string_view countText, bool steps, StepsRoute route) {
    const std::optional<Derivation> derivation =
        deriveCommand(function, countText, relation, routeOf(route));
    if (!derivation) return {};
    return derivationDocument(*derivation, steps);
}

std::string mathmlDocumentText(Function function, std::string_view relation,
                               std::string_view countText, bool steps, StepsRoute route) {
    const std::optional<Derivation> derivation =
        deriveCommand(function, countText, relation, routeOf(route));
    // front() and back() below need at least one step, so a derivation without steps gives the
    // same empty text as a refused relation.
    if (!derivation || derivation->steps.empty()) return {};
    const std::string title = mathmlSpokenText(derivation->steps.front().expression);
    // Both forms take their title from the first step. Without steps the page holds only the last
    // step's expression, and the newline is added here.
    return mathmlDocument(title, steps ? derivationMathml(*derivation)
                                       : mathmlFormula(derivation->steps.back().expression) + "\n");
}

CheckReport checkSteps(Function function, std::string_view relation, std::string_view countText,
                       std::uint64_t seed, StepsRoute route) {
    const std::optional<Derivation> derivation =
        deriveCommand(function, countText, relation, routeOf(route));
    // Infinity lies above any limit the difference is held to, so a check that could not run, with
    // 0 samples, is not taken for a pass.
    if (!derivation) return {seed, 0, std::numeric_limits<double>::infinity()};
    const DerivationCheckReport report = checkDerivation(*derivation, relation, seed, 32);
    return {report.seed, report.samples, report.largestRelativeDifference};
}

}  // namespace telm::cli
