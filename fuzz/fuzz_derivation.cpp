// The derivation of any accepted command and its three written forms. The
// input is "FUNCTION\nCOUNT\nRELATION", optionally followed by "\nt" for the
// tangent route. Invariants for every relation the check accepts: the first
// step states the function of the relation, the last is what the window
// shows for the command (runCommand) byte for byte, every step equals the
// function numerically at random angles, and the text, Unicode and LaTeX
// forms have one line per step (LaTeX one align* environment).

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/derivation.h"
#include "engine/pipeline.h"
#include "formats/check.h"
#include "formats/derivation_formats.h"

namespace {

void require(bool condition) {
    if (!condition) std::abort();
}

std::string_view nextLine(std::string_view& rest) {
    const std::size_t end = rest.find('\n');
    const std::string_view line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    return line;
}

std::size_t linesIn(const std::string& text) {
    std::size_t lines = 0;
    for (const char c : text) lines += c == '\n';
    return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    const std::string_view name = nextLine(rest);
    const std::string_view countText = nextLine(rest);
    const std::string_view relation = nextLine(rest);
    const telm::Route route = rest == "t" ? telm::Route::Tangent : telm::Route::SineCosine;
    const std::optional<telm::Function> function = telm::parseFunction(name);
    if (!function) return 0;

    const auto derivation = telm::deriveCommand(*function, countText, relation, route);
    const auto shown = telm::runCommand(*function, countText, relation);
    require(derivation.has_value() == shown.has_value());
    if (!derivation) return 0;

    require(!derivation->steps.empty());
    require(derivation->count >= 1 && derivation->count <= 9);
    require(derivation->steps.front().kind == telm::StepKind::Statement);
    const telm::StepExpression& last = derivation->steps.back().expression;
    require(last.first == shown->first && last.second == shown->second);
    require(last.isFraction() == shown->isFraction());

    const telm::DerivationCheckReport check = telm::checkDerivation(*derivation, relation, size, 4);
    require(check.largestRelativeDifference <= 1e-9);

    require(linesIn(telm::derivationText(*derivation)) == derivation->steps.size());
    // Outside the engine's notation a step that only rewrites the result's
    // notation reads as the statement again: its conditions join the
    // statement's line.
    std::size_t restating = 0;
    for (const telm::DerivationStep& step : derivation->steps) {
        restating += step.kind == telm::StepKind::ResultNotation ? 1 : 0;
    }
    require(linesIn(telm::derivationUnicode(*derivation)) == derivation->steps.size() - restating);
    const std::string latex = telm::derivationLatex(*derivation);
    require(latex.starts_with("\\begin{align*}\n"));
    require(latex.ends_with("\\end{align*}\n"));
    require(latex.find("\\begin{align*}", 1) == std::string::npos);
    return 0;
}
