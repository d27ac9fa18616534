// Benchmarks of the hyperbolic commands for 1 to 9 arguments (sh within the
// budget of sin, th within that of tg), the multiple angles K = 2 to 9 in
// each form, and the general formula of nine arguments, multiplied out and
// held against the result.

#include <benchmark/benchmark.h>

#include <string>

#include "engine/general_formula.h"
#include "engine/multiple_angle.h"
#include "engine/pipeline.h"
#include "engine/relation.h"
#include "formats/general_formats.h"

namespace {

// The body shared by the four hyperbolic benchmarks. The argument count comes from the registered
// range, and both texts are built before the loop, so only runCommand is timed.
void command(benchmark::State& state, telm::Function function) {
    const int n = static_cast<int>(state.range(0));
    const std::string count = std::to_string(n);
    const std::string relation = telm::defaultRelation(n);
    for (auto _ : state) {
        auto result = telm::runCommand(function, count, relation);
        // Marks the result as used, so that the optimizer cannot drop the call being timed.
        benchmark::DoNotOptimize(result);
    }
}

// BENCHMARK registers a function that takes only the state, so each wrapper fixes the function to
// measure.
void BM_ShCommand(benchmark::State& state) {
    command(state, telm::Function::Sh);
}
void BM_ChCommand(benchmark::State& state) {
    command(state, telm::Function::Ch);
}
void BM_ThCommand(benchmark::State& state) {
    command(state, telm::Function::Th);
}
void BM_CthCommand(benchmark::State& state) {
    command(state, telm::Function::Cth);
}
// Each count from 1 to 9 becomes a run of its own, reported as BM_ShCommand/1 to BM_ShCommand/9,
// which shows how the time grows with the count.
BENCHMARK(BM_ShCommand)->DenseRange(1, 9);
BENCHMARK(BM_ChCommand)->DenseRange(1, 9);
BENCHMARK(BM_ThCommand)->DenseRange(1, 9);
BENCHMARK(BM_CthCommand)->DenseRange(1, 9);

// Here the range value is the multiple k itself, passed as a number; no text is parsed or
// prepared.
void multiple(benchmark::State& state, telm::Function function, telm::MultipleForm form) {
    const int k = static_cast<int>(state.range(0));
    for (auto _ : state) {
        auto angle = telm::multipleAngle(function, k, form);
        benchmark::DoNotOptimize(angle);
    }
}

// Each wrapper pairs a function with one form: sine and cosine with Chebyshev, tangent with
// Tangent, cotangent with SineCosine.
void BM_MultipleSinChebyshev(benchmark::State& state) {
    multiple(state, telm::Function::Sin, telm::MultipleForm::Chebyshev);
}
void BM_MultipleCosChebyshev(benchmark::State& state) {
    multiple(state, telm::Function::Cos, telm::MultipleForm::Chebyshev);
}
void BM_MultipleTgTangent(benchmark::State& state) {
    multiple(state, telm::Function::Tg, telm::MultipleForm::Tangent);
}
void BM_MultipleCtgSineCosine(benchmark::State& state) {
    multiple(state, telm::Function::Ctg, telm::MultipleForm::SineCosine);
}
// Starts at 2, giving eight runs for each pair.
BENCHMARK(BM_MultipleSinChebyshev)->DenseRange(2, 9);
BENCHMARK(BM_MultipleCosChebyshev)->DenseRange(2, 9);
BENCHMARK(BM_MultipleTgTangent)->DenseRange(2, 9);
BENCHMARK(BM_MultipleCtgSineCosine)->DenseRange(2, 9);

// --general for nine arguments: the text with its proof and the check.
void general(benchmark::State& state, telm::Function function) {
    // The relation is made for nine arguments and must agree with the "9" passed below; change
    // both together.
    const std::string relation = telm::defaultRelation(9);
    for (auto _ : state) {
        auto text = telm::generalFormulaText(function, relation, "9", telm::Notation::Unicode);
        benchmark::DoNotOptimize(text);
    }
}

void BM_GeneralSin9(benchmark::State& state) {
    general(state, telm::Function::Sin);
}
void BM_GeneralTg9(benchmark::State& state) {
    general(state, telm::Function::Tg);
}
void BM_GeneralCth9(benchmark::State& state) {
    general(state, telm::Function::Cth);
}
// Registered without a range, since general never reads state.range; adding one would only repeat
// the same work.
BENCHMARK(BM_GeneralSin9);
BENCHMARK(BM_GeneralTg9);
BENCHMARK(BM_GeneralCth9);

}  // namespace
