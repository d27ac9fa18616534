// Every relation of 1 to 9 arguments, both plain functions and both quotients:
// each stage's text against the model of normal_form.h, the fixed layout of
// the result, and the value of every text against the mathematics.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/distribution.h"
#include "engine/expansion.h"
#include "engine/ordering.h"
#include "engine/pipeline.h"
#include "engine/relation.h"
#include "expression_value.h"
#include "normal_form.h"
#include "relations.h"

namespace {

using telm::check::Angles;

constexpr double kTolerance = 1e-9;
constexpr int kAngleSets = 2;

// Angles in [-pi, pi] kept away from the zeros of sine and cosine, so that
// the tangents and cotangents of single arguments stay moderate.
std::vector<Angles> angleSets(int n) {
    std::mt19937 rng(20240 + static_cast<unsigned>(n));
    std::uniform_real_distribution<double> angle(-std::numbers::pi, std::numbers::pi);
    std::vector<Angles> sets(kAngleSets);
    for (Angles& x : sets) {
        x.fill(0);
        for (int d = 1; d <= n; ++d) {
            double a;
            do {
                a = angle(rng);
            } while (std::abs(std::sin(a)) < 0.05 || std::abs(std::cos(a)) < 0.05);
            x[static_cast<std::size_t>(d)] = a;
        }
    }
    return sets;
}

void expectValue(const std::string& what, const std::string& text, const Angles& x,
                 double expected) {
    const std::optional<double> value = telm::check::evaluate(text, x);
    ASSERT_TRUE(value.has_value()) << what << " does not read as an expression";
    EXPECT_NEAR(*value, expected, kTolerance) << what;
}

// A quotient's numerator over its denominator against tan or cot of the
// combined argument, skipping angles near a pole.
void expectQuotient(const std::string& what, const telm::ShownFormula& r, const Angles& x,
                    double combined, bool tangent) {
    const double over = tangent ? std::cos(combined) : std::sin(combined);
    if (std::abs(over) < 1e-3) return;
    const double expected = tangent ? std::tan(combined) : 1.0 / std::tan(combined);
    const std::optional<double> numerator = telm::check::evaluate(r.first, x);
    const std::optional<double> denominator = telm::check::evaluate(r.second, x);
    ASSERT_TRUE(numerator && denominator) << what << " does not read as two expressions";
    EXPECT_NEAR(*numerator / *denominator, expected, kTolerance * std::max(1.0, std::abs(expected)))
        << what;
}

// The relations of one count, or for the larger counts one run of sixteen
// sign choices of it, so that CTest can run the shares side by side.
struct Share {
    int n;
    unsigned firstSigns;
    unsigned endSigns;
};

constexpr unsigned kRelationsPerShare = 16;

std::vector<Share> allShares() {
    std::vector<Share> shares;
    for (int n = 1; n <= 9; ++n) {
        const unsigned relations = static_cast<unsigned>(telm::check::termCount(n));
        for (unsigned first = 0; first < relations; first += kRelationsPerShare) {
            shares.push_back({n, first, std::min(relations, first + kRelationsPerShare)});
        }
    }
    return shares;
}

class EveryRelation : public ::testing::TestWithParam<Share> {};

TEST_P(EveryRelation, FollowsTheModelAndTheMathematics) {
    const int n = GetParam().n;
    const std::string count = std::to_string(n);
    const std::vector<Angles> angles = angleSets(n);

    for (unsigned signs = GetParam().firstSigns; signs < GetParam().endSigns; ++signs) {
        const std::string relation = relationOf(n, signs);
        ASSERT_EQ(telm::checkRelation(count, relation), n) << relation;
        const telm::check::ModelSum sinModel = telm::check::modelSum(true, relation);
        const telm::check::ModelSum cosModel = telm::check::modelSum(false, relation);

        for (const bool sine : {true, false}) {
            const std::string function = sine ? "sin" : "cos";
            SCOPED_TRACE(function + " of " + relation);
            const telm::check::ModelSum& model = sine ? sinModel : cosModel;
            std::vector<double> expected;
            for (const Angles& x : angles) {
                const double combined = telm::check::combinedAngle(relation, x);
                expected.push_back(sine ? std::sin(combined) : std::cos(combined));
            }

            const std::string expansion = telm::expandAddition(function, relation);
            EXPECT_EQ(expansion.size(), telm::check::expansionLength(n));
            EXPECT_EQ(expansion, telm::check::nestedExpansion(sine, relation));

            std::string distributed = expansion;
            telm::uproshenie(distributed);
            EXPECT_EQ(distributed.size(), telm::check::normalisedLength(n));
            EXPECT_EQ(distributed, telm::check::writeSum(model, true));

            std::string ordered = distributed;
            telm::uproshenieS(ordered, n);
            EXPECT_EQ(telm::check::normalisedLayoutProblem(ordered, n, sine), "");
            EXPECT_EQ(ordered, telm::check::writeSum(model));

            for (std::size_t a = 0; a < angles.size(); ++a) {
                expectValue("expansion", expansion, angles[a], expected[a]);
                expectValue("distributed sum", distributed, angles[a], expected[a]);
                expectValue("normalised sum", ordered, angles[a], expected[a]);
            }
        }

        for (const bool tangent : {true, false}) {
            const std::string function = tangent ? "tg" : "ctg";
            SCOPED_TRACE(function + " of " + relation);
            const std::optional<telm::ShownFormula> r = telm::runCommand(
                tangent ? telm::Function::Tg : telm::Function::Ctg, count, relation);
            ASSERT_TRUE(r.has_value());
            EXPECT_TRUE(r->isFraction());
            // tg is sin over cos, ctg cos over sin.
            EXPECT_EQ(r->first, telm::check::writeQuotient(tangent ? sinModel : cosModel, tangent));
            EXPECT_EQ(r->second,
                      telm::check::writeQuotient(tangent ? cosModel : sinModel, tangent));
            for (const Angles& x : angles) {
                expectQuotient(function, *r, x, telm::check::combinedAngle(relation, x), tangent);
            }
        }
        // One broken relation is enough to read; the rest would repeat it.
        if (HasFailure()) return;
    }
}

INSTANTIATE_TEST_SUITE_P(OneToNineArguments, EveryRelation, ::testing::ValuesIn(allShares()),
                         [](const ::testing::TestParamInfo<Share>& info) {
                             const Share& s = info.param;
                             return "Of" + std::to_string(s.n) + "ArgumentsSigns" +
                                    std::to_string(s.firstSigns) + "To" +
                                    std::to_string(s.endSigns - 1);
                         });

}  // namespace
