#include "tasks/generator.h"

#include <algorithm>
#include <array>
#include <span>

#include "values/angle.h"
#include "values/value_working.h"

namespace telm::tasks {

namespace {

struct TaskClass {
    TaskKind kind = TaskKind::Expand;
    std::vector<Task> pool;
};

// The relations of count arguments, every choice of signs, in the order of
// their sign patterns read as binary numbers (all plus first).
std::vector<std::string> relations(int count) {
    std::vector<std::string> out;
    for (unsigned signs = 0; signs < 1u << (count - 1); ++signs) {
        std::string relation = "X1";
        for (int k = 2; k <= count; ++k) {
            relation += (signs >> (count - k)) & 1u ? '-' : '+';
            relation += 'X';
            relation += static_cast<char>('0' + k);
        }
        out.push_back(relation);
    }
    return out;
}

bool hasMinus(const std::string& relation) {
    return relation.find('-') != std::string::npos;
}

Task expandTask(int level, Function function, const std::string& relation) {
    Task task;
    task.kind = TaskKind::Expand;
    task.level = level;
    task.function = function;
    task.relation = relation;
    task.count = static_cast<int>((relation.size() + 1) / 3);
    return task;
}

TaskClass expandClass(int level, std::initializer_list<Function> functions, int count,
                      bool minusOnly) {
    TaskClass c{TaskKind::Expand, {}};
    for (Function f : functions) {
        for (const std::string& r : relations(count)) {
            if (!minusOnly || hasMinus(r)) c.pool.push_back(expandTask(level, f, r));
        }
    }
    return c;
}

// The value of function of two arguments at every pair of the angles given.
TaskClass pairValueClass(int level, std::initializer_list<Function> functions,
                         std::initializer_list<std::int64_t> angles) {
    TaskClass c{TaskKind::Value, {}};
    for (Function f : functions) {
        for (const std::string& r : relations(2)) {
            for (std::int64_t a : angles) {
                for (std::int64_t b : angles) {
                    Task task = expandTask(level, f, r);
                    task.kind = TaskKind::Value;
                    task.angles = {a, b};
                    // x₁ − x₂ at equal angles is the value at 0°: no exercise.
                    if (combinedDegrees(task) != 0 && answerText(task)) c.pool.push_back(task);
                }
            }
        }
    }
    return c;
}

// The value of each function at each angle, split into two table angles as
// the values' own split does it.
TaskClass angleValueClass(int level, std::initializer_list<Function> functions,
                          std::span<const std::int64_t> angles) {
    TaskClass c{TaskKind::Value, {}};
    for (Function f : functions) {
        for (std::int64_t degrees : angles) {
            const std::optional<AngleSplit> split = splitAngle(degreesAngle(degrees));
            if (!split) continue;
            Task task = expandTask(level, f, split->subtracted ? "X1-X2" : "X1+X2");
            task.kind = TaskKind::Value;
            task.angles = {split->first, split->second};
            task.combinedAngle = true;
            if (combinedDegrees(task) == degrees && answerText(task)) c.pool.push_back(task);
        }
    }
    return c;
}

// Sums of two table angles that are no table angle themselves; and 15°,
// which splits into a difference, with negative angles.
constexpr std::int64_t kSumAngles[] = {75, 105, 120, 135, 150};
constexpr std::int64_t kDifferenceAngles[] = {15,   -15,  -75,  -105, -120,
                                              -135, -150, -165, -195, -255};

std::vector<TaskClass> buildClasses(int level) {
    using F = Function;
    switch (level) {
        case 1:
            return {expandClass(1, {F::Sin, F::Cos}, 2, false),
                    pairValueClass(1, {F::Sin, F::Cos}, {30, 45, 60, 90})};
        case 2:
            return {expandClass(2, {F::Tg, F::Ctg}, 2, false),
                    expandClass(2, {F::Sin, F::Cos}, 3, true),
                    pairValueClass(2, {F::Tg, F::Ctg}, {30, 45, 60})};
        case 3:
            return {expandClass(3, {F::Tg, F::Ctg}, 3, false),
                    angleValueClass(3, {F::Sin, F::Cos}, kSumAngles),
                    angleValueClass(3, {F::Tg, F::Ctg}, kSumAngles)};
        case 4:
            return {expandClass(4, {F::Sin, F::Cos}, 4, false),
                    expandClass(4, {F::Tg, F::Ctg}, 4, false),
                    angleValueClass(4, {F::Sin, F::Cos}, kDifferenceAngles),
                    angleValueClass(4, {F::Tg, F::Ctg}, kDifferenceAngles)};
        default:
            return {};
    }
}

// The classes of each level, built once: building them works out every
// value to keep only the defined ones.
const std::vector<TaskClass>& classes(int level) {
    static const std::array<std::vector<TaskClass>, kMaxLevel> built = [] {
        std::array<std::vector<TaskClass>, kMaxLevel> all;
        for (int l = kMinLevel; l <= kMaxLevel; ++l) all[l - 1] = buildClasses(l);
        return all;
    }();
    static const std::vector<TaskClass> none;
    if (level < kMinLevel || level > kMaxLevel) return none;
    return built[static_cast<std::size_t>(level - 1)];
}

template <typename T>
void shuffle(std::vector<T>& items, TaskRandom& random) {
    for (std::size_t i = items.size(); i > 1; --i) {
        std::swap(items[i - 1], items[random.below(i)]);
    }
}

}  // namespace

std::uint64_t TaskRandom::next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

std::uint64_t TaskRandom::below(std::uint64_t bound) {
    // Numbers in the last, incomplete run of bound values are drawn again.
    const std::uint64_t limit = -bound % bound;
    for (;;) {
        const std::uint64_t r = next();
        if (r >= limit) return r % bound;
    }
}

std::vector<Task> taskPool(TaskKind kind, int level) {
    std::vector<Task> pool;
    for (const TaskClass& c : classes(level)) {
        if (c.kind == kind) pool.insert(pool.end(), c.pool.begin(), c.pool.end());
    }
    return pool;
}

Task drawTask(TaskKind kind, int level, std::uint64_t seed) {
    const std::vector<Task> pool = taskPool(kind, level);
    if (pool.empty()) return {};
    TaskRandom random(seed);
    return pool[random.below(pool.size())];
}

Task drawTask(int level, std::uint64_t seed) {
    const std::vector<TaskClass>& all = classes(level);
    if (all.empty()) return {};
    TaskRandom random(seed);
    const TaskClass& c = all[random.below(all.size())];
    return c.pool[random.below(c.pool.size())];
}

int largestTest(int level, int variants) {
    if (variants < 1) return 0;
    int largest = 0;
    for (const TaskClass& c : classes(level)) {
        largest += static_cast<int>(c.pool.size()) / variants;
    }
    return largest;
}

std::optional<TestPaper> makeTest(const TestRequest& request) {
    if (request.tasks < 1 || request.tasks > kMaxTestTasks || request.variants < 1 ||
        request.variants > kMaxVariants ||
        request.tasks > largestTest(request.level, request.variants)) {
        return std::nullopt;
    }
    TaskRandom random(request.seed);
    const std::vector<TaskClass>& all = classes(request.level);

    // Each class's tasks in an order of the seed's; they are taken from the
    // front, so no task comes twice.
    std::vector<std::vector<Task>> decks;
    for (const TaskClass& c : all) {
        decks.push_back(c.pool);
        shuffle(decks.back(), random);
    }

    // The class of each place: the classes in turn, passing over one whose
    // deck cannot give every variant a task; then the places shuffled.
    std::vector<std::size_t> placeClass;
    std::vector<std::size_t> left(all.size());
    for (std::size_t i = 0; i < all.size(); ++i) left[i] = decks[i].size();
    const std::size_t variants = static_cast<std::size_t>(request.variants);
    for (std::size_t c = 0; placeClass.size() < static_cast<std::size_t>(request.tasks);
         c = (c + 1) % all.size()) {
        if (left[c] < variants) continue;
        left[c] -= variants;
        placeClass.push_back(c);
    }
    shuffle(placeClass, random);

    TestPaper paper;
    paper.seed = request.seed;
    paper.level = request.level;
    paper.variants.resize(variants);
    std::vector<std::size_t> taken(all.size(), 0);
    for (std::size_t place = 0; place < placeClass.size(); ++place) {
        const std::size_t c = placeClass[place];
        for (std::size_t v = 0; v < variants; ++v) {
            Task task = decks[c][taken[c]++];
            task.number = static_cast<int>(place + 1);
            task.variant = static_cast<int>(v + 1);
            paper.variants[v].push_back(task);
        }
    }
    return paper;
}

}  // namespace telm::tasks
