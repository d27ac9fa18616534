// Times programs from their start to the first window they map on the X
// display, side by side: the programs take turns, run after run, so that a
// busy machine slows them alike. Prints each program's median, fastest and
// slowest time, the ratio of each median to the last program's, and the
// median of the ratios run by run (which a drifting machine disturbs less).
//
//   telm_startup_timer [--runs N] PROGRAM... [-- PROGRAM...]
//
// Each program is killed once its window is mapped. The first round is a
// warm-up and not counted.

#include <X11/Xlib.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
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

// One start of the program to its window mapped, in milliseconds.
std::optional<double> timeOnce(Display* display, const std::vector<char*>& argv) {
    // Nothing left over from the run before.
    XSync(display, True);
    const auto start = Clock::now();
    const pid_t child = fork();
    if (child < 0) return std::nullopt;
    if (child == 0) {
        // What the program prints is not part of its start-up here.
        const int quiet = open("/dev/null", O_WRONLY);
        if (quiet >= 0) {
            dup2(quiet, STDOUT_FILENO);
            dup2(quiet, STDERR_FILENO);
        }
        execv(argv[0], argv.data());
        std::perror(argv[0]);
        _exit(127);
    }
    const bool mapped = waitForMap(display, 10000);
    const auto end = Clock::now();
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    if (!mapped) return std::nullopt;
    return std::chrono::duration<double, std::milli>(end - start).count();
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 21;
    std::vector<std::vector<char*>> programs(1);
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc) {
            runs = std::max(1, std::atoi(argv[++i]));
        } else if (std::strcmp(argv[i], "--") == 0) {
            programs.emplace_back();
        } else {
            programs.back().push_back(argv[i]);
        }
    }
    // Each program alone when no "--" separates arguments from programs.
    if (programs.size() == 1) {
        std::vector<std::vector<char*>> alone;
        for (char* program : programs[0]) alone.push_back({program});
        programs = std::move(alone);
    }
    programs.erase(
        std::remove_if(programs.begin(), programs.end(), [](const auto& p) { return p.empty(); }),
        programs.end());
    if (programs.empty()) {
        std::fprintf(stderr, "usage: telm_startup_timer [--runs N] PROGRAM... [-- PROGRAM...]\n");
        return 2;
    }
    for (auto& program : programs) program.push_back(nullptr);

    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "telm_startup_timer: cannot open the X display\n");
        return 1;
    }
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, True);

    std::vector<std::vector<double>> times(programs.size());
    for (int round = 0; round <= runs; ++round) {
        for (std::size_t p = 0; p < programs.size(); ++p) {
            const auto ms = timeOnce(display, programs[p]);
            if (!ms) {
                std::fprintf(stderr, "telm_startup_timer: %s mapped no window\n", programs[p][0]);
                return 1;
            }
            if (round > 0) times[p].push_back(*ms);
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
        std::printf(
            "%-20s median %7.2f ms  fastest %7.2f  slowest %7.2f  ratio %.3f  run by run %.3f\n",
            slash ? slash + 1 : programs[p][0], median(times[p]), *fastest, *slowest,
            median(times[p]) / last, median(ratios));
    }
    XCloseDisplay(display);
    return 0;
}
