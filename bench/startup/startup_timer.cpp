// Times whole programs side by side: from their start to the first window
// they map on the X display (killed then), or with --exit to their exit.
// The programs take turns, run after run, so that a busy machine slows them
// alike, in the given order in one round and in the reverse order in the
// next, so that none always runs first. Prints for each program the median,
// fastest and slowest time, the ratio of its median to the last program's,
// the median of the ratios run by run (which a drifting machine disturbs
// less), the median processor time and the largest peak memory (resident
// set) of the program or a program it ran; then, on a line of its own, the
// quartiles of its times and of its ratios run by run, the spread of rounds.
//
//   telm_startup_timer [--exit] [--runs N] PROGRAM... [-- PROGRAM...]
//
// Without "--" each argument is a program of its own; with it, each group of
// arguments between separators is one command line. A program's output goes
// to /dev/null. The first round is a warm-up and not counted.

#include <X11/Xlib.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kTimeoutMs = 20000;

// Waits for a top-level window to be mapped, at most timeoutMs.
bool waitForMap(Display* display, int timeoutMs) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify && !event.xmap.override_redirect) return true;
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) return false;
        pollfd fd{ConnectionNumber(display), POLLIN, 0};
        poll(&fd, 1, static_cast<int>(left));
    }
}

// One run: milliseconds to the window mapped or to the exit, the processor
// time used by then, and the peak resident set in kilobytes.
struct Run {
    double ms = 0;
    double cpuMs = 0;
    long peakKb = 0;
};

double milliseconds(const timeval& t) {
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3;
}

// Waits for the child's exit, at most timeoutMs; false when it did not end.
// SIGCHLD is blocked in this program, so its arrival is waited for directly.
bool waitForExit(pid_t child, int timeoutMs, int& status, rusage& usage) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    sigset_t childSignal;
    sigemptyset(&childSignal);
    sigaddset(&childSignal, SIGCHLD);
    for (;;) {
        const pid_t done = wait4(child, &status, WNOHANG, &usage);
        if (done == child) return true;
        const auto left = deadline - Clock::now();
        if (done < 0 || left <= Clock::duration::zero()) return false;
        const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(left).count();
        const timespec wait{static_cast<time_t>(ns / 1000000000),
                            static_cast<long>(ns % 1000000000)};
        sigtimedwait(&childSignal, nullptr, &wait);
    }
}

std::optional<Run> runOnce(Display* display, const std::vector<char*>& argv) {
    // Nothing left over from the run before.
    if (display) XSync(display, True);
    const auto start = Clock::now();
    const pid_t child = fork();
    if (child < 0) return std::nullopt;
    if (child == 0) {
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        // What the program prints is not part of its time here.
        const int quiet = open("/dev/null", O_WRONLY);
        if (quiet >= 0) {
            dup2(quiet, STDOUT_FILENO);
            dup2(quiet, STDERR_FILENO);
        }
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    bool finished = false;
    if (display) {
        finished = waitForMap(display, kTimeoutMs);
    } else {
        finished = waitForExit(child, kTimeoutMs, status, usage) && WIFEXITED(status) &&
                   WEXITSTATUS(status) == 0;
    }
    const auto end = Clock::now();
    if (display || !finished) {
        kill(child, SIGKILL);
        wait4(child, &status, 0, &usage);
    }
    if (!finished) return std::nullopt;
    return Run{std::chrono::duration<double, std::milli>(end - start).count(),
               milliseconds(usage.ru_utime) + milliseconds(usage.ru_stime), usage.ru_maxrss};
}

// The value a fraction q of the way through the sorted values, between the
// two nearest ones.
double quantile(std::vector<double> v, double q) {
    std::sort(v.begin(), v.end());
    const double at = q * static_cast<double>(v.size() - 1);
    const auto below = static_cast<std::size_t>(at);
    const std::size_t above = std::min(below + 1, v.size() - 1);
    return v[below] + (at - static_cast<double>(below)) * (v[above] - v[below]);
}

double median(std::vector<double> v) {
    return quantile(std::move(v), 0.5);
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 21;
    bool untilExit = false;
    std::vector<std::vector<char*>> programs(1);
    bool grouped = false;
    for (int i = 1; i < argc; ++i) {
        if (!grouped && std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc) {
            runs = std::max(1, std::atoi(argv[++i]));
        } else if (!grouped && std::strcmp(argv[i], "--exit") == 0) {
            untilExit = true;
        } else if (std::strcmp(argv[i], "--") == 0) {
            if (!programs.back().empty() || grouped) programs.emplace_back();
            grouped = true;
        } else {
            programs.back().push_back(argv[i]);
        }
    }
    if (!grouped) {
        std::vector<std::vector<char*>> alone;
        for (char* program : programs[0]) alone.push_back({program});
        programs = std::move(alone);
    }
    std::erase_if(programs, [](const auto& p) { return p.empty(); });
    if (programs.empty()) {
        std::fprintf(stderr,
                     "usage: telm_startup_timer [--exit] [--runs N] PROGRAM... [-- PROGRAM...]\n");
        return 2;
    }
    for (auto& program : programs) program.push_back(nullptr);

    sigset_t childSignal;
    sigemptyset(&childSignal);
    sigaddset(&childSignal, SIGCHLD);
    sigprocmask(SIG_BLOCK, &childSignal, nullptr);

    Display* display = nullptr;
    if (!untilExit) {
        display = XOpenDisplay(nullptr);
        if (!display) {
            std::fprintf(stderr, "telm_startup_timer: cannot open the X display\n");
            return 1;
        }
        XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
        XSync(display, True);
    }

    std::vector<std::vector<double>> times(programs.size());
    std::vector<std::vector<double>> cpuTimes(programs.size());
    std::vector<long> peaks(programs.size(), 0);
    for (int round = 0; round <= runs; ++round) {
        for (std::size_t turn = 0; turn < programs.size(); ++turn) {
            const std::size_t p = round % 2 ? programs.size() - 1 - turn : turn;
            const std::optional<Run> run = runOnce(display, programs[p]);
            if (!run) {
                std::fprintf(stderr, "telm_startup_timer: %s %s\n", programs[p][0],
                             untilExit ? "failed or did not end" : "mapped no window");
                return 1;
            }
            if (round == 0) continue;
            times[p].push_back(run->ms);
            cpuTimes[p].push_back(run->cpuMs);
            peaks[p] = std::max(peaks[p], run->peakKb);
        }
    }
    const double last = median(times.back());
    for (std::size_t p = 0; p < programs.size(); ++p) {
        const auto [fastest, slowest] = std::minmax_element(times[p].begin(), times[p].end());
        std::vector<double> ratios;
        for (std::size_t run = 0; run < times[p].size(); ++run) {
            ratios.push_back(times[p][run] / times.back()[run]);
        }
        const char* slash = std::strrchr(programs[p][0], '/');
        std::printf("%-20s median %7.2f ms  fastest %7.2f  slowest %7.2f",
                    slash ? slash + 1 : programs[p][0], median(times[p]), *fastest, *slowest);
        if (programs.size() > 1) {
            std::printf("  ratio %.3f  run by run %.3f", median(times[p]) / last, median(ratios));
        }
        std::printf("  processor %6.2f ms  peak %.1f MB\n", median(cpuTimes[p]),
                    static_cast<double>(peaks[p]) / 1024.0);
        std::printf("  %zu rounds, quartiles: %.2f to %.2f ms", times[p].size(),
                    quantile(times[p], 0.25), quantile(times[p], 0.75));
        if (programs.size() > 1) {
            std::printf(", run by run %.3f to %.3f", quantile(ratios, 0.25),
                        quantile(ratios, 0.75));
        }
        std::printf("\n");
    }
    if (display) XCloseDisplay(display);
    return 0;
}
