// A count text and a relation text through the relation check and, when it
// accepts, all four commands. The input is "COUNT\nRELATION"; without a line
// break it is the relation alone, with the count of arguments it names.
// Invariants: the check accepts exactly the well-formed relations of 1 to 9
// arguments; sin and cos give the normalised sum of the model with its fixed
// layout; tg and ctg give the model's quotient texts; and every text, read as
// numbers at angles drawn from the input, equals the function it stands for.
// Beside the commands: the function names read from the whole input are
// exactly "sin", "cos", "tg" and "ctg", and the default relation for the
// count, clamped into 1 to 9, is a relation the check accepts.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <random>
#include <string>
#include <string_view>

#include "engine/pipeline.h"
#include "engine/relation.h"
#include "expression_value.h"
#include "normal_form.h"

namespace {

void require(bool condition) {
    if (!condition) std::abort();
}

// Accepted relations, written out by their rule: "X1", then for each further
// argument i a sign, "X" and the digit of i, for a count from 1 to 9.
bool wellFormed(std::string_view countText, std::string_view relation) {
    const int n = telm::readCount(countText);
    if (n < 1 || n > 9 || relation.size() != 3 * static_cast<std::size_t>(n) - 1) return false;
    for (int i = 1; i <= n; ++i) {
        const std::size_t p = 3 * static_cast<std::size_t>(i) - 3;
        if (relation[p] != 'X' || relation[p + 1] != '0' + i) return false;
        if (i > 1 && relation[p - 1] != '+' && relation[p - 1] != '-') return false;
    }
    return true;
}

void requireValue(const std::string& text, const telm::check::Angles& x, double expected) {
    const std::optional<double> value = telm::check::evaluate(text, x);
    require(value.has_value());
    require(std::abs(*value - expected) <= 1e-9);
}

void requireQuotient(const telm::ShownFormula& r, const telm::check::Angles& x, double combined,
                     bool tangent) {
    const double over = tangent ? std::cos(combined) : std::sin(combined);
    if (std::abs(over) < 1e-3) return;
    const double expected = tangent ? std::tan(combined) : 1.0 / std::tan(combined);
    const std::optional<double> numerator = telm::check::evaluate(r.first, x);
    const std::optional<double> denominator = telm::check::evaluate(r.second, x);
    require(numerator && denominator);
    require(std::abs(*numerator / *denominator - expected) <=
            1e-9 * std::max(1.0, std::abs(expected)));
}

void requireFunctionName(std::string_view input) {
    struct Name {
        std::string_view text;
        telm::Function function;
    };
    static constexpr Name kNames[] = {{"sin", telm::Function::Sin}, {"cos", telm::Function::Cos},
                                      {"tg", telm::Function::Tg},   {"ctg", telm::Function::Ctg},
                                      {"sh", telm::Function::Sh},   {"ch", telm::Function::Ch},
                                      {"th", telm::Function::Th},   {"cth", telm::Function::Cth}};
    const std::optional<telm::Function> parsed = telm::parseFunction(input);
    bool named = false;
    for (const Name& name : kNames) {
        if (input != name.text) continue;
        named = true;
        require(parsed == name.function);
    }
    require(parsed.has_value() == named);
}

// The default relation for the count text's count, as the window offers it.
void requireDefaultRelation(std::string_view countText) {
    const int count = telm::readCount(countText);
    const int clamped = std::clamp(count, 1, telm::kMaxArguments);
    const std::string relation = telm::defaultRelation(count);
    require(relation == telm::defaultRelation(clamped));
    require(relation.find('-') == std::string::npos);
    const std::string clampedText = std::to_string(clamped);
    require(wellFormed(clampedText, relation));
    require(telm::checkRelation(clampedText, relation) == clamped);
    // With the count text itself it stands exactly when the count needs no clamp.
    require(telm::checkRelation(countText, relation).has_value() == (count == clamped));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t lineBreak = input.find('\n');
    const std::string countText = lineBreak == std::string_view::npos
                                      ? std::to_string(telm::argumentCount(input))
                                      : std::string(input.substr(0, lineBreak));
    const std::string_view relation =
        lineBreak == std::string_view::npos ? input : input.substr(lineBreak + 1);

    requireFunctionName(input);
    requireDefaultRelation(countText);

    const std::optional<int> accepted = telm::checkRelation(countText, relation);
    require(accepted.has_value() == wellFormed(countText, relation));
    for (const telm::Function f :
         {telm::Function::Sin, telm::Function::Cos, telm::Function::Tg, telm::Function::Ctg}) {
        if (!accepted) require(!telm::runCommand(f, countText, relation).has_value());
    }
    if (!accepted) return 0;
    const int n = *accepted;
    require(n == telm::readCount(countText));

    // Angles drawn from the input, away from the zeros of sine and cosine.
    std::seed_seq seed(input.begin(), input.end());
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> angle(-3.1, 3.1);
    telm::check::Angles angles[2] = {};
    for (telm::check::Angles& x : angles) {
        for (int d = 1; d <= n; ++d) {
            double a;
            do {
                a = angle(rng);
            } while (std::abs(std::sin(a)) < 0.05 || std::abs(std::cos(a)) < 0.05);
            x[static_cast<std::size_t>(d)] = a;
        }
    }

    const telm::check::ModelSum sinModel = telm::check::modelSum(true, relation);
    const telm::check::ModelSum cosModel = telm::check::modelSum(false, relation);
    for (const bool sine : {true, false}) {
        const std::optional<telm::ShownFormula> r =
            telm::runCommand(sine ? telm::Function::Sin : telm::Function::Cos, countText, relation);
        require(r.has_value() && !r->isFraction() && r->second.empty());
        require(telm::check::normalisedLayoutProblem(r->first, n, sine).empty());
        require(r->first == telm::check::writeSum(sine ? sinModel : cosModel));
        for (const telm::check::Angles& x : angles) {
            const double combined = telm::check::combinedAngle(relation, x);
            requireValue(r->first, x, sine ? std::sin(combined) : std::cos(combined));
        }
    }
    for (const bool tangent : {true, false}) {
        const std::optional<telm::ShownFormula> r = telm::runCommand(
            tangent ? telm::Function::Tg : telm::Function::Ctg, countText, relation);
        require(r.has_value() && r->isFraction());
        require(r->first == telm::check::writeQuotient(tangent ? sinModel : cosModel, tangent));
        require(r->second == telm::check::writeQuotient(tangent ? cosModel : sinModel, tangent));
        for (const telm::check::Angles& x : angles) {
            requireQuotient(*r, x, telm::check::combinedAngle(relation, x), tangent);
        }
    }
    return 0;
}
