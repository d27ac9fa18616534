// The engine's nine-argument "sin" in the browser's WebAssembly, the work of
// the native BM_SinCommand/9 (bench/engine/engine_bench.cpp): after a warm-up,
// nine rounds of 2,000 commands, and the median round's time per command in
// microseconds left in window.engineMicroseconds for web/test/engine_speed.mjs.
#include <emscripten.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/pipeline.h"
#include "engine/relation.h"

EM_JS(void, telm_report_speed, (double microseconds),
      { window.engineMicroseconds = microseconds; });

namespace {

constexpr int kCommands = 2000;

int commands(const std::string& relation) {
    int shown = 0;
    for (int i = 0; i < kCommands; ++i) {
        shown += telm::runCommand(telm::Function::Sin, "9", relation).has_value() ? 1 : 0;
    }
    return shown;
}

}  // namespace

int main() {
    const std::string relation = telm::defaultRelation(9);
    int shown = commands(relation);
    std::vector<double> rounds;
    for (int round = 0; round < 9; ++round) {
        const double start = emscripten_get_now();
        shown += commands(relation);
        rounds.push_back((emscripten_get_now() - start) * 1000.0 / kCommands);
    }
    std::sort(rounds.begin(), rounds.end());
    // Every command must have shown its formula, or the time is not the work.
    const double median = shown == 10 * kCommands ? rounds[4] : -1.0;
    telm_report_speed(median);
}
