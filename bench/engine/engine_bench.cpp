// Engine benchmarks: each stage and each command's whole engine work for the
// default relation of 1 to 9 arguments, and each command's derivation for
// nine. The in-place stages work on a fresh copy of their input in every
// iteration; BM_CopyText times that copy alone.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/derivation.h"
#include "engine/distribution.h"
#include "engine/expansion.h"
#include "engine/ordering.h"
#include "engine/pipeline.h"
#include "engine/quotient.h"
#include "engine/relation.h"

namespace {

// range(0) is the first number given at registration by DenseRange, Arg or Args, so a benchmark
// using this must be registered with at least one.
int argumentCount(const benchmark::State& state) {
    return static_cast<int>(state.range(0));
}

// The flat sum as the distribution leaves it, the input of the ordering.
std::string distributedSum(int n) {
    // Two stages run in order: the expansion returns a new string, then uproshenie rewrites that
    // string in place.
    std::string text = telm::expandAddition("sin", telm::defaultRelation(n));
    telm::uproshenie(text);
    return text;
}

void BM_Expansion(benchmark::State& state) {
    const std::string relation = telm::defaultRelation(argumentCount(state));
    for (auto _ : state) {
        // The relation is built before the loop, so only the expansion and the release of its
        // string are timed. DoNotOptimize keeps the compiler from dropping a result nobody reads.
        std::string text = telm::expandAddition("sin", relation);
        benchmark::DoNotOptimize(text.data());
    }
}
BENCHMARK(BM_Expansion)->DenseRange(1, 9);

void BM_Uproshenie(benchmark::State& state) {
    const std::string input =
        telm::expandAddition("sin", telm::defaultRelation(argumentCount(state)));
    for (auto _ : state) {
        // uproshenie overwrites its argument, so without a new copy the second iteration would
        // work on text already distributed. The copy falls inside the timed loop.
        std::string text = input;
        telm::uproshenie(text);
        benchmark::DoNotOptimize(text.data());
    }
}
BENCHMARK(BM_Uproshenie)->DenseRange(1, 9);

void BM_UproshenieS(benchmark::State& state) {
    const int n = argumentCount(state);
    // Expansion and distribution are done once here, outside the timing, so the loop measures the
    // ordering and its copy.
    const std::string input = distributedSum(n);
    for (auto _ : state) {
        std::string text = input;
        telm::uproshenieS(text, n);
        benchmark::DoNotOptimize(text.data());
    }
}
BENCHMARK(BM_UproshenieS)->DenseRange(1, 9);

// The copy that BM_UproshenieS makes of its input in every iteration.
void BM_CopyText(benchmark::State& state) {
    // Same input as BM_UproshenieS, so the two times can be compared for equal n. BM_Uproshenie
    // copies a different text, the undistributed expansion.
    const std::string input = distributedSum(argumentCount(state));
    for (auto _ : state) {
        std::string text = input;
        benchmark::DoNotOptimize(text.data());
    }
}
BENCHMARK(BM_CopyText)->DenseRange(1, 9);

// Shared body of the two conversions, passed in as a function pointer. They read the input through
// a string_view and return a new string, so unlike the in-place stages they need no copy per
// iteration.
void quotientForm(benchmark::State& state, std::string (*convert)(std::string_view)) {
    const int n = argumentCount(state);
    const std::string input = telm::normalisedSum(telm::Function::Sin, telm::defaultRelation(n), n);
    for (auto _ : state) {
        std::string text = convert(input);
        benchmark::DoNotOptimize(text.data());
    }
    // Bytes are counted on the input, not the result: iterations times input length, which the
    // library turns into a throughput. The "chars" counter gives that length beside the time, so
    // runs for different n can be related to their text size.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(input.size()));
    state.counters["chars"] = static_cast<double>(input.size());
}

void BM_TangentForm(benchmark::State& state) {
    quotientForm(state, telm::TangentForm);
}
BENCHMARK(BM_TangentForm)->DenseRange(1, 9);

void BM_CotangentForm(benchmark::State& state) {
    quotientForm(state, telm::CotangentForm);
}
BENCHMARK(BM_CotangentForm)->DenseRange(1, 9);

// Both count and relation are passed as text, so they are prepared before the loop to keep their
// building out of the time. The wrappers below fix the function, because BENCHMARK registers
// functions that take only the state.
void command(benchmark::State& state, telm::Function function) {
    const int n = argumentCount(state);
    const std::string count = std::to_string(n);
    const std::string relation = telm::defaultRelation(n);
    for (auto _ : state) {
        auto result = telm::runCommand(function, count, relation);
        benchmark::DoNotOptimize(result);
    }
}

void BM_SinCommand(benchmark::State& state) {
    command(state, telm::Function::Sin);
}
void BM_CosCommand(benchmark::State& state) {
    command(state, telm::Function::Cos);
}
void BM_TgCommand(benchmark::State& state) {
    command(state, telm::Function::Tg);
}
void BM_CtgCommand(benchmark::State& state) {
    command(state, telm::Function::Ctg);
}
BENCHMARK(BM_SinCommand)->DenseRange(1, 9);
BENCHMARK(BM_CosCommand)->DenseRange(1, 9);
BENCHMARK(BM_TgCommand)->DenseRange(1, 9);
BENCHMARK(BM_CtgCommand)->DenseRange(1, 9);

// The derivation of a command, every step's texts, for the default relation.
void derivation(benchmark::State& state, telm::Function function) {
    const int n = argumentCount(state);
    const std::string count = std::to_string(n);
    const std::string relation = telm::defaultRelation(n);
    for (auto _ : state) {
        // No route is named in this call; tangentRoute below differs from this function only in
        // naming one.
        auto steps = telm::deriveCommand(function, count, relation);
        benchmark::DoNotOptimize(steps);
    }
}

void BM_SinDerivation(benchmark::State& state) {
    derivation(state, telm::Function::Sin);
}
void BM_CosDerivation(benchmark::State& state) {
    derivation(state, telm::Function::Cos);
}
void BM_TgDerivation(benchmark::State& state) {
    derivation(state, telm::Function::Tg);
}
void BM_CtgDerivation(benchmark::State& state) {
    derivation(state, telm::Function::Ctg);
}
BENCHMARK(BM_SinDerivation)->Arg(9);
BENCHMARK(BM_CosDerivation)->Arg(9);
BENCHMARK(BM_TgDerivation)->Arg(9);
BENCHMARK(BM_CtgDerivation)->Arg(9);

// The derivation by the tangent (cotangent) formula, for the default relation.
void tangentRoute(benchmark::State& state, telm::Function function) {
    const int n = argumentCount(state);
    const std::string count = std::to_string(n);
    const std::string relation = telm::defaultRelation(n);
    for (auto _ : state) {
        auto steps = telm::deriveCommand(function, count, relation, telm::Route::Tangent);
        benchmark::DoNotOptimize(steps);
    }
}
void BM_TgDerivationTangentRoute(benchmark::State& state) {
    tangentRoute(state, telm::Function::Tg);
}
void BM_CtgDerivationTangentRoute(benchmark::State& state) {
    tangentRoute(state, telm::Function::Ctg);
}
// Only Tg and Ctg are registered for this route.
BENCHMARK(BM_TgDerivationTangentRoute)->Arg(9);
BENCHMARK(BM_CtgDerivationTangentRoute)->Arg(9);

// Every derivation of nine arguments, all 256 relations, for one function
// by one route (0 through sine and cosine, 1 by the tangent formula); the
// counter "derivation" is the time of one of them.
void BM_EveryNineArgumentDerivation(benchmark::State& state) {
    // Reverses the static_cast<int> made in the Args lists below, so the numbers there must stay
    // valid telm::Function values.
    const auto function = static_cast<telm::Function>(state.range(0));
    const auto route = state.range(1) == 0 ? telm::Route::SineCosine : telm::Route::Tangent;
    std::vector<std::string> relations;
    // Nine arguments have eight signs between them, as X1 carries none, and 2 to the 8th is 256.
    for (unsigned signs = 0; signs < 256; ++signs) {
        std::string relation = "X1";
        for (int k = 2; k <= 9; ++k) {
            // Bit k-2 holds the sign before Xk, and a set bit means minus. For signs = 5, binary
            // 101, bits 0 and 2 are set, which gives X1-X2+X3-X4+X5+X6+X7+X8+X9; signs = 0 gives
            // all pluses.
            relation += (signs >> (k - 2)) & 1u ? '-' : '+';
            relation += 'X';
            // Adding k to '0' makes one digit, which holds only while k is at most 9.
            relation += static_cast<char>('0' + k);
        }
        relations.push_back(std::move(relation));
    }
    for (auto _ : state) {
        // One benchmark iteration is a pass over the whole list, so the time reported for it
        // covers 256 derivations.
        for (const std::string& relation : relations) {
            auto steps = telm::deriveCommand(function, "9", relation, route);
            benchmark::DoNotOptimize(steps);
        }
    }
    // The flags multiply the 256 relations by the iterations, divide by the elapsed time, and then
    // invert the rate into seconds per derivation. With 10 iterations in 5.12 s that is 2560 /
    // 5.12 = 500 per second, inverted to 0.002 s.
    state.counters["derivation"] = benchmark::Counter(
        static_cast<double>(relations.size()),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
// Each Args pair is function, then route, in the order read by range(0) and range(1). Sin and Cos
// run by route 0 only, Tg and Ctg by both.
BENCHMARK(BM_EveryNineArgumentDerivation)
    ->ArgNames({"function", "route"})
    ->Args({static_cast<int>(telm::Function::Sin), 0})
    ->Args({static_cast<int>(telm::Function::Cos), 0})
    ->Args({static_cast<int>(telm::Function::Tg), 0})
    ->Args({static_cast<int>(telm::Function::Tg), 1})
    ->Args({static_cast<int>(telm::Function::Ctg), 0})
    ->Args({static_cast<int>(telm::Function::Ctg), 1})
    ->Unit(benchmark::kMillisecond);

}  // namespace
