// For every relation of 1 to 6 arguments and each function: Telm's own
// result and every line of its own derivation are judged right, and the
// result with one term's sign flipped, one term dropped or one factor
// changed is judged wrong with exactly that difference named.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "answer/answer_text.h"
#include "answer/judge.h"
#include "engine/derivation.h"
#include "engine/pipeline.h"
#include "formats/derivation_formats.h"
#include "formats/formula_formats.h"
#include "relations.h"

namespace telm::answer {
namespace {

constexpr Function kFunctions[] = {Function::Sin, Function::Cos, Function::Tg, Function::Ctg};

// One term of an engine text: its sign and its factors, each factor a cell
// such as "sin(X1)" or "tn(x1)"; "1" has no factors.
struct EngineTerm {
    char sign = '+';
    std::vector<std::string> factors;
};

std::vector<EngineTerm> termsOf(const std::string& text) {
    std::vector<EngineTerm> terms(1);
    std::size_t i = 0;
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) terms[0].sign = text[i++];
    while (i < text.size()) {
        if (text[i] == '+' || text[i] == '-') {
            terms.push_back({text[i], {}});
            ++i;
        } else if (text[i] == '1') {
            ++i;
        } else {
            const std::size_t close = text.find(')', i);
            terms.back().factors.push_back(text.substr(i, close + 1 - i));
            i = close + 1;
        }
    }
    return terms;
}

std::string body(const EngineTerm& t) {
    std::string out;
    for (const std::string& f : t.factors) out += f;
    return out.empty() ? "1" : out;
}

std::string textOf(const std::vector<EngineTerm>& terms) {
    if (terms.empty()) return "0";
    std::string out;
    for (std::size_t i = 0; i < terms.size(); ++i) {
        if (i > 0 || terms[i].sign == '-') out += terms[i].sign;
        out += body(terms[i]);
    }
    return out;
}

std::string unicodeOf(const std::string& engineText) {
    return unicodeText(ShownFormula{engineText, "", FormulaLayout::Plain});
}

char digitOf(const std::string& factor) {
    return factor[factor.size() - 2];
}

// The argument digit of a factor replaced; the factors kept in argument order.
std::vector<std::string> withDigit(std::vector<std::string> factors, std::size_t j, char digit) {
    factors[j][factors[j].size() - 2] = digit;
    std::sort(factors.begin(), factors.end(),
              [](const std::string& a, const std::string& b) { return digitOf(a) < digitOf(b); });
    return factors;
}

// The engine's result as parts: one for sin and cos, numerator and
// denominator for tg and ctg.
struct Parts {
    std::vector<std::vector<EngineTerm>> parts;
    bool fraction = false;

    std::string line() const {
        return fraction ? "(" + textOf(parts[0]) + ")/(" + textOf(parts[1]) + ")"
                        : textOf(parts[0]);
    }
};

// One fault put into a copy of the result, and the one difference it must give.
struct Fault {
    std::string line;
    std::string difference;
};

std::vector<Fault> faultsOf(const Parts& result) {
    std::vector<Fault> faults;
    for (std::size_t p = 0; p < result.parts.size(); ++p) {
        const std::string prefix = !result.fraction ? "" : p == 0 ? "числитель: " : "знаменатель: ";
        const std::vector<EngineTerm>& terms = result.parts[p];
        for (std::size_t i = 0; i < terms.size(); ++i) {
            const EngineTerm& t = terms[i];
            const std::string shown = unicodeOf(body(t));
            Parts flipped = result;
            flipped.parts[p][i].sign = t.sign == '-' ? '+' : '-';
            faults.push_back({flipped.line(), prefix + "неверный знак у слагаемого " + shown});
            // A denominator without its only term would be a division by zero.
            if (!(result.fraction && p == 1 && terms.size() == 1)) {
                Parts dropped = result;
                dropped.parts[p].erase(dropped.parts[p].begin() + static_cast<long>(i));
                faults.push_back({dropped.line(), prefix + "не хватает слагаемого " +
                                                      (t.sign == '-' ? "−" : "") + shown});
            }
            for (std::size_t j = 0; j < t.factors.size(); ++j) {
                const std::string& f = t.factors[j];
                std::vector<std::string> changed;
                std::string other;
                if (f.starts_with("sin(") || f.starts_with("cos(")) {
                    other = (f.starts_with("sin(") ? "cos(" : "sin(") + f.substr(4);
                    changed = t.factors;
                    changed[j] = other;
                } else {
                    // tn or ctn of another argument, not in this term, giving a
                    // term the part does not have.
                    for (char d = '1'; d <= '6' && changed.empty(); ++d) {
                        bool inTerm = false;
                        for (const std::string& g : t.factors) inTerm = inTerm || digitOf(g) == d;
                        if (inTerm) continue;
                        const std::vector<std::string> candidate = withDigit(t.factors, j, d);
                        bool taken = false;
                        for (const EngineTerm& u : terms) taken = taken || u.factors == candidate;
                        bool exists = false;
                        for (const EngineTerm& u : terms) {
                            for (const std::string& g : u.factors)
                                exists = exists || digitOf(g) == d;
                        }
                        if (taken || !exists) continue;
                        changed = candidate;
                        other = f;
                        other[other.size() - 2] = d;
                    }
                    if (changed.empty()) continue;
                }
                Parts faulty = result;
                faulty.parts[p][i].factors = changed;
                EngineTerm changedTerm{t.sign, changed};
                faults.push_back({faulty.line(), prefix + "в слагаемом " +
                                                     unicodeOf(body(changedTerm)) + ": " +
                                                     unicodeOf(other) + " вместо " + unicodeOf(f)});
            }
        }
    }
    return faults;
}

TEST(OwnLines, TelmsResultAndDerivationAreRightAndOneFaultIsNamedExactly) {
    int judged = 0;
    for (int n = 1; n <= 6; ++n) {
        for (unsigned signs = 0; signs < (1u << (n - 1)); ++signs) {
            const std::string relation = relationOf(n, signs);
            const std::string count = std::to_string(n);
            for (Function function : kFunctions) {
                SCOPED_TRACE(std::string(functionName(function)) + " " + relation);
                const std::optional<AnswerTask> task = makeTask(function, count, relation);
                ASSERT_TRUE(task.has_value());
                const std::optional<ShownFormula> result = runCommand(function, count, relation);
                ASSERT_TRUE(result.has_value());

                // The result as Telm prints it, in text and in Unicode.
                std::vector<std::string> own = {result->isFraction() ? plainText(*result)
                                                                     : result->first};
                if (!result->isFraction()) own.push_back(unicodeText(*result));
                // Every line of the derivation, in both notations.
                const std::optional<Derivation> d = deriveCommand(function, count, relation);
                ASSERT_TRUE(d.has_value());
                for (const DerivationStep& step : d->steps) {
                    own.push_back(stepExpressionText(step.expression));
                    own.push_back(stepExpressionUnicode(step.expression));
                }
                for (const std::string& line : own) {
                    SCOPED_TRACE(line);
                    const Judgement j = judgeAnswer(*task, line);
                    ASSERT_EQ(j.lines.size(), 1u);
                    EXPECT_TRUE(isRight(j.lines[0].verdict)) << verdictText(j.lines[0].verdict);
                    ++judged;
                }
                const Judgement last = judgeAnswer(*task, own.front());
                EXPECT_EQ(last.lines.at(0).verdict, Verdict::Right);
                const Judgement lastStep = judgeAnswer(*task, own.back());
                EXPECT_EQ(lastStep.lines.at(0).verdict, Verdict::Right);

                Parts parts;
                parts.fraction = result->isFraction();
                parts.parts.push_back(termsOf(result->first));
                if (parts.fraction) parts.parts.push_back(termsOf(result->second));
                for (const Fault& fault : faultsOf(parts)) {
                    SCOPED_TRACE(fault.line);
                    const Judgement j = judgeAnswer(*task, fault.line);
                    ASSERT_EQ(j.lines.size(), 1u);
                    EXPECT_EQ(j.lines[0].verdict, Verdict::Wrong);
                    ASSERT_EQ(j.lines[0].differences.size(), 1u);
                    EXPECT_EQ(differenceText(j.lines[0].differences[0], TermFormat::Unicode),
                              fault.difference);
                    ++judged;
                }
            }
        }
    }
    // Every relation of 1 to 6 arguments met its lines and faults.
    EXPECT_GT(judged, 20000);
}

}  // namespace
}  // namespace telm::answer
