// telm-expand --pdf as a user runs it: the whole process, from its start to
// the finished file, for the nine-argument derivations; the peak resident
// memory of the process is reported beside the time.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

constexpr const char* kNine = "X1+X2+X3+X4+X5+X6+X7+X8+X9";

// Runs the program to its end with its output thrown away; the child's peak
// resident memory in KiB, or -1 when it did not run to a clean end.
long runWhole(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) return -1;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    return usage.ru_maxrss;
}

void BM_PdfWholeProcess(benchmark::State& state, std::vector<std::string> command) {
    const std::string file = (std::filesystem::temp_directory_path() /
                              ("telm-pdf-bench-" + std::to_string(getpid()) + ".pdf"))
                                 .string();
    std::vector<std::string> args{TELM_EXPAND_PATH, "--pdf", file};
    args.insert(args.end(), command.begin(), command.end());
    long peak = 0;
    for (auto _ : state) {
        const long kib = runWhole(args);
        if (kib < 0) {
            state.SkipWithError("telm-expand --pdf failed");
            break;
        }
        peak = std::max(peak, kib);
    }
    std::remove(file.c_str());
    state.counters["peak_MiB"] = static_cast<double>(peak) / 1024.0;
}

}  // namespace

BENCHMARK_CAPTURE(BM_PdfWholeProcess, tg_sincos, std::vector<std::string>{"tg", kNine})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_PdfWholeProcess, tg_tangent,
                  std::vector<std::string>{"--route", "tangent", "tg", kNine})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_PdfWholeProcess, ctg_sincos, std::vector<std::string>{"ctg", kNine})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_PdfWholeProcess, ctg_tangent,
                  std::vector<std::string>{"--route", "tangent", "ctg", kNine})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_PdfWholeProcess, sin, std::vector<std::string>{"sin", kNine})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

BENCHMARK_MAIN();
