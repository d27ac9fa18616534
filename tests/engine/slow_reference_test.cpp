// The engine's one-pass rewriting steps against the slow, literal ones of
// slow_rewriting.h, byte for byte: on every relation of 1 to 9 arguments and
// the texts between the steps, on those texts damaged by single edits, on
// nested groups built at random, and on random texts over the alphabet the
// steps look at.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/distribution.h"
#include "engine/expansion.h"
#include "engine/ordering.h"
#include "engine/quotient.h"
#include "normal_form.h"
#include "relations.h"
#include "slow_rewriting.h"

namespace {

std::string distributed(std::string text) {
    telm::uproshenie(text);
    return text;
}
std::string slowDistributed(std::string text) {
    telm::slow::uproshenie(text);
    return text;
}
std::string ordered(std::string text, int count) {
    telm::uproshenieS(text, count);
    return text;
}
std::string slowOrdered(std::string text, int count) {
    telm::slow::uproshenieS(text, count);
    return text;
}

// Every step that takes any text, on text; the ordering for the counts
// around those the text could be laid out for.
void expectSameOnText(const std::string& text) {
    SCOPED_TRACE("text \"" + text + "\"");
    EXPECT_EQ(distributed(text), slowDistributed(text));
    EXPECT_EQ(telm::TangentForm(text), telm::slow::TangentForm(text));
    EXPECT_EQ(telm::CotangentForm(text), telm::slow::CotangentForm(text));
    for (int count = -1; count <= 10; ++count) {
        EXPECT_EQ(ordered(text, count), slowOrdered(text, count)) << "count " << count;
    }
}

class SlowReferenceForEveryRelation : public ::testing::TestWithParam<int> {};

TEST_P(SlowReferenceForEveryRelation, EveryStepWritesWhatTheSlowStepsWrite) {
    const int n = GetParam();
    for (unsigned signs = 0; signs < telm::check::termCount(n); ++signs) {
        const std::string relation = relationOf(n, signs);
        for (const std::string_view function : {"sin", "cos"}) {
            SCOPED_TRACE(std::string(function) + " of " + relation);
            const std::string expansion = telm::expandAddition(function, relation);
            ASSERT_EQ(expansion, telm::slow::expandAddition(function, relation));
            const std::string sum = distributed(expansion);
            ASSERT_EQ(sum, slowDistributed(expansion));
            const std::string normalised = ordered(sum, n);
            ASSERT_EQ(normalised, slowOrdered(sum, n));
            ASSERT_EQ(telm::TangentForm(normalised), telm::slow::TangentForm(normalised));
            ASSERT_EQ(telm::CotangentForm(normalised), telm::slow::CotangentForm(normalised));
            // The other counts leave the sum alone or order it differently.
            for (int count = -1; count <= 10; ++count) {
                ASSERT_EQ(ordered(sum, count), slowOrdered(sum, count)) << "count " << count;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(OneToNineArguments, SlowReferenceForEveryRelation, ::testing::Range(1, 10),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Of" + std::to_string(info.param) + "Arguments";
                         });

// The characters the steps treat specially, and a few they copy.
constexpr std::string_view kAlphabet = "()+-Xsincot1290a";

char randomCharacter(std::mt19937& rng) {
    return kAlphabet[std::uniform_int_distribution<std::size_t>(0, kAlphabet.size() - 1)(rng)];
}

// One edit of text: a character deleted, inserted or replaced, a sign
// flipped, or the text cut short at either end.
std::string edited(std::string text, std::mt19937& rng) {
    if (text.empty()) return std::string(1, randomCharacter(rng));
    const std::size_t at = std::uniform_int_distribution<std::size_t>(0, text.size() - 1)(rng);
    switch (std::uniform_int_distribution<int>(0, 5)(rng)) {
        case 0:
            text.erase(at, 1);
            break;
        case 1:
            text.insert(at, 1, randomCharacter(rng));
            break;
        case 2:
            text[at] = randomCharacter(rng);
            break;
        case 3: {
            const std::size_t sign = text.find_first_of("+-", at);
            if (sign != std::string::npos) text[sign] = text[sign] == '+' ? '-' : '+';
            break;
        }
        case 4:
            text.resize(at);
            break;
        default:
            text.erase(0, at);
    }
    return text;
}

TEST(SlowReference, TheStepsAgreeOnDamagedTexts) {
    std::mt19937 rng(21);
    for (int n = 1; n <= 6; ++n) {
        for (unsigned signs = 0; signs < telm::check::termCount(n); signs += 3) {
            const std::string relation = relationOf(n, signs);
            for (const std::string_view function : {"sin", "cos"}) {
                const std::string expansion = telm::slow::expandAddition(function, relation);
                const std::string sum = slowDistributed(expansion);
                const std::string normalised = slowOrdered(sum, n);
                for (const std::string* text : {&expansion, &sum, &normalised}) {
                    std::string damaged = *text;
                    for (int edits = 0; edits < 3; ++edits) {
                        damaged = edited(damaged, rng);
                        expectSameOnText(damaged);
                    }
                    if (HasFailure()) return;
                }
            }
        }
    }
}

// A nested sum of random shape: groups with and without a factor after them,
// minus signs before groups, argument parentheses holding signs or groups,
// and now and then a parenthesis too many or too few.
void writeNested(std::string& out, std::mt19937& rng, int depth) {
    std::uniform_int_distribution<int> pick(0, 9);
    const int terms = std::uniform_int_distribution<int>(1, 3)(rng);
    for (int t = 0; t < terms; ++t) {
        if (t > 0 || pick(rng) < 2) out.push_back(pick(rng) < 5 ? '+' : '-');
        const int what = depth > 0 ? pick(rng) : 0;
        if (what < 4) {
            out.append(pick(rng) < 5 ? "sin(X" : "cos(X");
            out.push_back(static_cast<char>('1' + pick(rng)));
            out.push_back(')');
        } else if (what < 8) {
            out.push_back('(');
            writeNested(out, rng, depth - 1);
            if (pick(rng) > 0) out.push_back(')');
            if (pick(rng) < 8) {
                out.append(pick(rng) < 5 ? "sin(X" : "cos(X");
                out.push_back(static_cast<char>('1' + pick(rng)));
                out.push_back(')');
            }
        } else if (what < 9) {
            out.append("(X");
            writeNested(out, rng, depth - 1);
            out.push_back(')');
        } else {
            out.push_back(randomCharacter(rng));
        }
    }
}

TEST(SlowReference, TheStepsAgreeOnNestedTextsOfRandomShape) {
    std::mt19937 rng(2172);
    for (int i = 0; i < 3000; ++i) {
        std::string text;
        if (i % 3 == 0) text.push_back('(');
        writeNested(text, rng, 1 + i % 5);
        if (i % 3 == 0) text.push_back(')');
        expectSameOnText(text);
        if (HasFailure()) return;
    }
}

TEST(SlowReference, TheStepsAgreeOnRandomTexts) {
    std::mt19937 rng(9);
    for (int i = 0; i < 5000; ++i) {
        std::string text(std::uniform_int_distribution<std::size_t>(0, 40)(rng), ' ');
        for (char& c : text) c = randomCharacter(rng);
        expectSameOnText(text);
        if (HasFailure()) return;
    }
}

TEST(SlowReference, TheExpansionAgreesOnAnyFunctionAndRelation) {
    std::mt19937 rng(1);
    const std::string_view functions[] = {"sin", "cos", "tan", "", "sinus"};
    for (int i = 0; i < 2000; ++i) {
        std::string relation = relationOf(1 + i % 9, static_cast<unsigned>(i));
        if (i % 2) relation = edited(relation, rng);
        for (const std::string_view function : functions) {
            EXPECT_EQ(telm::expandAddition(function, relation),
                      telm::slow::expandAddition(function, relation))
                << function << " of " << relation;
        }
        if (HasFailure()) return;
    }
}

}  // namespace
