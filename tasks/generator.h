#pragma once
// Tasks of a chosen level made from a seed, the same on every machine and in
// the page: the numbers come from SplitMix64 with our own reduction to a
// range, never from the standard library's distributions, whose results
// differ between libraries. A level's tasks fall into classes of equal
// difficulty (expand sin or cos of two arguments; the value of tg of a
// difference at table angles; …); the variants of a test take their tasks
// from the same classes in the same order, so they are equally hard.
//
// Levels: 1 sin and cos of two arguments, expanded or at table angles;
// 2 tg and ctg of two, sin and cos of three with a minus, tg and ctg of two
// at table angles; 3 tg and ctg of three, values at sums of table angles
// (sin 75°); 4 four arguments, values at differences and negative angles.

#include <cstdint>
#include <optional>
#include <vector>

#include "tasks/task.h"

namespace telm::tasks {

class TaskRandom {
  public:
    explicit TaskRandom(std::uint64_t seed) : state_(seed) {}
    std::uint64_t next();
    // A number in [0, bound), bound > 0, without the bias of a plain modulo.
    std::uint64_t below(std::uint64_t bound);

  private:
    std::uint64_t state_;
};

// Every task of kind at level, in a fixed order (empty outside 1–4).
std::vector<Task> taskPool(TaskKind kind, int level);

// One task of kind at level drawn by the seed.
Task drawTask(TaskKind kind, int level, std::uint64_t seed);

// One task of the level, its class drawn by the seed too (--task).
Task drawTask(int level, std::uint64_t seed);

inline constexpr int kMaxTestTasks = 40;
inline constexpr int kMaxVariants = 6;

struct TestRequest {
    int tasks = 6;
    int variants = 2;
    int level = 2;
    std::uint64_t seed = 0;
};

struct TestPaper {
    std::uint64_t seed = 0;
    int level = 0;
    std::vector<std::vector<Task>> variants;  // variants[v][i] is task i + 1 of variant v + 1
};

// How many tasks a test of the level can have with that many variants while
// no task comes twice in it.
int largestTest(int level, int variants);

// The test, or nothing when the request asks for more tasks than
// largestTest allows (or is out of range).
std::optional<TestPaper> makeTest(const TestRequest& request);

}  // namespace telm::tasks
