// Judging a learner's working of up to 100,000 characters or 10,000 terms:
// Telm's own nine-argument results repeated line after line up to the limit,
// one line of 10,000 short terms, and a line whose brackets multiply out
// beyond the work one answer may take, which is given up, not finished.

#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "answer/judge.h"
#include "engine/pipeline.h"
#include "formats/formula_formats.h"

namespace {

constexpr const char* kNine = "X1+X2-X3+X4-X5+X6+X7-X8+X9";

telm::answer::AnswerTask task(telm::Function function) {
    return *telm::answer::makeTask(function, "9", kNine);
}

// Telm's own result, one line, as telm-expand prints it.
std::string ownLine(telm::Function function) {
    const telm::ShownFormula result = *telm::runCommand(function, "9", kNine);
    return result.isFraction() ? telm::plainText(result) : result.first;
}

// Lines of the result repeated while the working stays within the limit.
std::string repeated(const std::string& line) {
    std::string out;
    while (out.size() + line.size() + 1 <= telm::answer::kAnswerCharacterLimit) out += line + "\n";
    return out;
}

// Each working is judged once before timing, so that a working refused as
// too long or given up as too much work fails the benchmark instead of
// timing the refusal.
void judge(benchmark::State& state, const telm::answer::AnswerTask& t, const std::string& answer,
           telm::answer::Verdict expected = telm::answer::Verdict::Wrong) {
    const telm::answer::Judgement first = telm::answer::judgeAnswer(t, answer);
    if (first.tooLong) return state.SkipWithError("the working is longer than the limit");
    for (const telm::answer::LineJudgement& line : first.lines) {
        if (line.verdict != expected)
            return state.SkipWithError("a line was not judged as expected");
    }
    for (auto _ : state) {
        telm::answer::Judgement j = telm::answer::judgeAnswer(t, answer);
        benchmark::DoNotOptimize(j.lines.data());
    }
    state.counters["characters"] = static_cast<double>(answer.size());
}

void BM_JudgeOwnSineLines(benchmark::State& state) {
    judge(state, task(telm::Function::Sin), repeated(ownLine(telm::Function::Sin)),
          telm::answer::Verdict::Right);
}
BENCHMARK(BM_JudgeOwnSineLines)->Unit(benchmark::kMillisecond);

void BM_JudgeOwnTangentLines(benchmark::State& state) {
    judge(state, task(telm::Function::Tg), repeated(ownLine(telm::Function::Tg)),
          telm::answer::Verdict::Right);
}
BENCHMARK(BM_JudgeOwnTangentLines)->Unit(benchmark::kMillisecond);

// The nine-argument tangent in sines and cosines with one sign wrong in the
// denominator: named term by term, then cross-multiplied in case the line
// holds the same value with another common factor.
void BM_JudgeWrongTangentInSinesAndCosines(benchmark::State& state) {
    const telm::ShownFormula sine = *telm::runCommand(telm::Function::Sin, "9", kNine);
    std::string cosine = telm::runCommand(telm::Function::Cos, "9", kNine)->first;
    cosine[cosine.find('+')] = '-';
    judge(state, task(telm::Function::Tg), "(" + sine.first + ")/(" + cosine + ")");
}
BENCHMARK(BM_JudgeWrongTangentInSinesAndCosines)->Unit(benchmark::kMillisecond);

// Lines as pupils write them, up to the limit: Telm's own nine-argument
// sine as a chain of equalities from the task, ended by a full stop; and
// the two-argument tangent with the brackets of its numerator left out,
// each line tried with the brackets put in.
void BM_JudgeChainsOfEqualities(benchmark::State& state) {
    const std::string chain =
        "sin(x1+x2-x3+x4-x5+x6+x7-x8+x9) = " + ownLine(telm::Function::Sin) + ".";
    judge(state, task(telm::Function::Sin), repeated(chain), telm::answer::Verdict::Right);
}
BENCHMARK(BM_JudgeChainsOfEqualities)->Unit(benchmark::kMillisecond);

void BM_JudgeMissingBrackets(benchmark::State& state) {
    judge(state, *telm::answer::makeTask(telm::Function::Tg, "2", "X1+X2"),
          repeated("tg x1 + tg x2 / (1 - tg x1 tg x2)"));
}
BENCHMARK(BM_JudgeMissingBrackets)->Unit(benchmark::kMillisecond);

// 10,000 terms in under 100,000 characters, "+sinx3cosx7" and, for sin,
// every other term of one factor, "-sinx5"; against tg the terms are
// tangents, whose fraction is cross-multiplied with the task's.
std::string tenThousandTerms(const char* first, const char* second) {
    std::mt19937 random(19);
    std::string out;
    for (int i = 0; i < 10000; ++i) {
        const int a = 1 + static_cast<int>(random() % 9);
        const int b = 1 + static_cast<int>(random() % 9);
        out += i == 0 ? "" : random() % 2 ? "+" : "-";
        out += std::string(first) + "x" + std::to_string(a);
        if (i % 2 == 0 || std::string(second) == "tg")
            out += std::string(second) + "x" + std::to_string(b);
    }
    return out;
}

void BM_JudgeTenThousandTermsSine(benchmark::State& state) {
    judge(state, task(telm::Function::Sin), tenThousandTerms("sin", "cos"));
}
BENCHMARK(BM_JudgeTenThousandTermsSine)->Unit(benchmark::kMillisecond);

void BM_JudgeTenThousandTangentTerms(benchmark::State& state) {
    judge(state, task(telm::Function::Tg), tenThousandTerms("tg", "tg"));
}
BENCHMARK(BM_JudgeTenThousandTangentTerms)->Unit(benchmark::kMillisecond);

// Brackets that multiply out to far more terms than an answer may hold: a
// product of nine squared-out brackets, and one sum of nine functions to
// the 20th power, of sines and cosines and of tangents against tg.
std::string powersOfSums(const char* first, const char* second) {
    std::string line;
    for (int k = 1; k <= 9; ++k) {
        line += std::string("(") + first + " x" + std::to_string(k) + " + " + second + " x" +
                std::to_string(k) + ")^20";
    }
    return line;
}

std::string powerOfOneSum(const char* odd, const char* even) {
    std::string line = "(";
    for (int k = 1; k <= 9; ++k) {
        line += std::string(k > 1 ? " + " : "") + (k % 2 ? odd : even) + " x" + std::to_string(k);
    }
    return line + ")^20";
}

void BM_JudgeBeyondTheWork(benchmark::State& state) {
    judge(state, task(telm::Function::Sin), powersOfSums("sin", "cos"),
          telm::answer::Verdict::Unjudged);
}
BENCHMARK(BM_JudgeBeyondTheWork)->Unit(benchmark::kMillisecond);

void BM_JudgeBeyondTheWorkOneSum(benchmark::State& state) {
    judge(state, task(telm::Function::Sin), powerOfOneSum("sin", "cos"),
          telm::answer::Verdict::Unjudged);
}
BENCHMARK(BM_JudgeBeyondTheWorkOneSum)->Unit(benchmark::kMillisecond);

void BM_JudgeBeyondTheWorkTangents(benchmark::State& state) {
    judge(state, task(telm::Function::Tg), powerOfOneSum("tg", "tg"),
          telm::answer::Verdict::Unjudged);
}
BENCHMARK(BM_JudgeBeyondTheWorkTangents)->Unit(benchmark::kMillisecond);

// Two large powers multiplied: the products, not the terms, run out.
void BM_JudgeBeyondTheWorkTwoPowers(benchmark::State& state) {
    std::string half = powerOfOneSum("sin", "cos");
    half.replace(half.size() - 2, 2, "9");
    judge(state, task(telm::Function::Sin), half + " " + half, telm::answer::Verdict::Unjudged);
}
BENCHMARK(BM_JudgeBeyondTheWorkTwoPowers)->Unit(benchmark::kMillisecond);

}  // namespace
