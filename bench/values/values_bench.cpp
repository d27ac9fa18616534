// The value of each function at table angles, from the engine's result
// texts to the simplified exact number with every step of the working, for
// the default relation of 1 to 9 arguments; and the nine-argument working
// written in Unicode. The angles run through 15°, 30°, …, so that every
// table value and the rationalisation of tg and ctg are met.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/relation.h"
#include "values/value_working.h"
#include "values/working_formats.h"

namespace {

std::vector<telm::Angle> tableAngles(int count) {
    std::vector<telm::Angle> angles;
    for (int i = 0; i < count; ++i) angles.push_back(telm::degreesAngle(15 * (i + 1)));
    return angles;
}

void workValue(benchmark::State& state, telm::Function function) {
    const int count = static_cast<int>(state.range(0));
    const std::string relation = telm::defaultRelation(count);
    const std::string countText = std::to_string(count);
    const std::vector<telm::Angle> angles = tableAngles(count);
    for (auto _ : state) {
        telm::ValueResult result = telm::workValue(function, countText, relation, angles);
        if (!std::holds_alternative<telm::ValueWorking>(result)) {
            state.SkipWithError("no value");
            break;
        }
        benchmark::DoNotOptimize(result);
    }
}

void BM_ValueSin(benchmark::State& state) {
    workValue(state, telm::Function::Sin);
}
void BM_ValueCos(benchmark::State& state) {
    workValue(state, telm::Function::Cos);
}
void BM_ValueTg(benchmark::State& state) {
    workValue(state, telm::Function::Tg);
}
void BM_ValueCtg(benchmark::State& state) {
    workValue(state, telm::Function::Ctg);
}
BENCHMARK(BM_ValueSin)->DenseRange(1, 9)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ValueCos)->DenseRange(1, 9)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ValueTg)->DenseRange(1, 9)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ValueCtg)->DenseRange(1, 9)->Unit(benchmark::kMicrosecond);

// The nine-argument working of tg as the command line prints it.
void BM_WorkingTextTg9(benchmark::State& state) {
    const telm::ValueResult result =
        telm::workValue(telm::Function::Tg, "9", telm::defaultRelation(9), tableAngles(9));
    const auto& working = std::get<telm::ValueWorking>(result);
    for (auto _ : state) {
        std::string text = telm::workingText(working, telm::ValueNotation::Unicode);
        benchmark::DoNotOptimize(text.data());
    }
}
BENCHMARK(BM_WorkingTextTg9)->Unit(benchmark::kMicrosecond);

}  // namespace
