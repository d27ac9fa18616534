/*
 * Holds the task generator to mathematics worked out here and to the rules for levels, limits and
 * wording. A drawn task's answer goes through expectRightAnswer, which hands an expansion to
 * checkResult and reads a value with the small parser AnswerNumber, to set it against
 * functionValue. Where repeats are looked for, a task is known by its taskJson with number and
 * variant cleared, so the same question in two places counts as one. The seeds are fixed, so a
 * failing draw comes back on the next run.
 */
#include "tasks/generator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <set>
#include <string>
#include <tuple>

#include "formats/check.h"
#include "tasks/task_formats.h"

namespace telm::tasks {
namespace {

// Reads a value answer written for scripts ("(sqrt(6)+sqrt(2))/4",
// "-2*sqrt(3)") as a number, independently of the code that wrote it.
class AnswerNumber {
  public:
    explicit AnswerNumber(std::string text) : text_(std::move(text)) {}
    // The whole text must be used up, so "2)" gives nullopt and not 2. Call it once per object:
    // at_ is not rewound, and a second call would start at the end and fail.
    std::optional<double> value() {
        const double v = sum();
        if (failed_ || at_ != text_.size()) return std::nullopt;
        return v;
    }

  private:
    std::string text_;
    std::size_t at_ = 0;
    // Once set it stays set; the parse runs on with whatever number it has and value() throws the
    // result away.
    bool failed_ = false;

    // Moves on only when the character matches, so a failed try leaves the place for the next
    // alternative.
    bool take(char c) {
        if (at_ < text_.size() && text_[at_] == c) {
            ++at_;
            return true;
        }
        return false;
    }
    // Folds terms from the left, so "5-2-1" is 2 and not 4. The first character that is neither
    // sign is left for the caller: a closing bracket, or the end of the text.
    double sum() {
        double v = product();
        for (;;) {
            if (take('+')) {
                v += product();
            } else if (take('-')) {
                v -= product();
            } else {
                return v;
            }
        }
    }
    // Binds tighter than sum(), which gets whole products from it. In "(sqrt(6)+sqrt(2))/4"
    // unary() returns the bracket as about 3.8637, and the division here makes it 0.9659.
    double product() {
        double v = unary();
        for (;;) {
            if (take('*')) {
                v *= unary();
            } else if (take('/')) {
                v /= unary();
            } else {
                return v;
            }
        }
    }
    // A leading minus belongs to the factor alone: "-2*sqrt(3)" is read as (-2) times 1.732.
    // Brackets and roots go back to sum(), so they nest.
    double unary() {
        if (take('-')) return -unary();
        if (take('(')) {
            const double v = sum();
            if (!take(')')) failed_ = true;
            return v;
        }
        // at_ is at most the text's length, so compare does not throw; at the very end it sees an
        // empty piece and control falls through to stod.
        if (text_.compare(at_, 5, "sqrt(") == 0) {
            at_ += 5;
            const double v = std::sqrt(sum());
            if (!take(')')) failed_ = true;
            return v;
        }
        // stod stops at the first character that is not part of a number and reports the length
        // read; for "2*sqrt(3)" used is 1. It throws when no number starts here, as on empty text.
        std::size_t used = 0;
        try {
            const double v = std::stod(text_.substr(at_), &used);
            at_ += used;
            return v;
        } catch (...) {
            failed_ = true;
            return 0;
        }
    }
};

// The angle in radians is rounded, so a pole is not noticed: tg 90° would come out as a huge
// finite number. Callers must pass angles where the function is defined.
long double functionValue(Function f, std::int64_t degrees) {
    const long double x = static_cast<long double>(degrees) * std::numbers::pi_v<long double> / 180;
    switch (f) {
        case Function::Sin:
            return std::sin(x);
        case Function::Cos:
            return std::cos(x);
        case Function::Tg:
            return std::sin(x) / std::cos(x);
        case Function::Ctg:
            return std::cos(x) / std::sin(x);
        case Function::Sh:
        case Function::Ch:
        case Function::Th:
        case Function::Cth:
            break;  // tasks are of the trigonometric functions
    }
    return 0;
}

// Whether the task's answer is right by the mathematics: an expansion read
// back and compared at random angles, a value against the function itself.
void expectRightAnswer(const Task& task) {
    SCOPED_TRACE(taskJson(task, true));
    const std::optional<std::string> answer = answerText(task);
    // A fatal assertion leaves only this function, and needs it to return void; the calling test
    // goes on with its next task.
    ASSERT_TRUE(answer);
    if (task.kind == TaskKind::Expand) {
        ShownFormula shown;
        // Without a line break this is npos, and substr(0, npos) takes the whole answer as the
        // first part.
        const std::size_t line = answer->find('\n');
        shown.first = answer->substr(0, line);
        if (line != std::string::npos) {
            shown.second = answer->substr(line + 1);
            shown.layout = FormulaLayout::Fraction;
        }
        // Comparing the two conditions checks both ways: tg and ctg must come as a fraction, and
        // other functions must not.
        EXPECT_EQ(task.function == Function::Tg || task.function == Function::Ctg,
                  shown.isFraction());
        const CheckReport report = checkResult(task.function, task.relation, shown, 7, 8);
        EXPECT_LE(report.largestRelativeDifference, 1e-9);
    } else {
        const std::optional<double> value = AnswerNumber(*answer).value();
        ASSERT_TRUE(value) << *answer;
        const long double expected = functionValue(task.function, combinedDegrees(task));
        // The bound is absolute. Rounding in a short sum of roots is of the order of 1e-15, so a
        // right closed form passes with room to spare.
        EXPECT_NEAR(*value, static_cast<double>(expected), 1e-12);
    }
}

// What a place of a test must share between variants for them to be equally hard.
auto difficulty(const Task& t) {
    const bool quotient = t.function == Function::Tg || t.function == Function::Ctg;
    // The relation and the angles are left out, since they may differ between variants. Functions
    // count only as quotient or not: sin may stand opposite cos, but not opposite tg.
    return std::make_tuple(t.number, t.kind, t.level, quotient, t.count, t.combinedAngle);
}

TEST(TaskGenerator, TestsForAThousandSeedsAtEachLevelAreRightDistinctAndFair) {
    for (int level = kMinLevel; level <= kMaxLevel; ++level) {
        std::set<std::string> checked;  // each distinct task is checked once
        for (std::uint64_t seed = 1; seed <= 1000; ++seed) {
            SCOPED_TRACE("level " + std::to_string(level) + ", seed " + std::to_string(seed));
            const std::optional<TestPaper> paper = makeTest({6, 2, level, seed});
            ASSERT_TRUE(paper);
            ASSERT_EQ(paper->variants.size(), 2u);
            // Spans both variants, so a task shared between them fails just as a repeat within one
            // does.
            std::set<std::string> inTest;
            for (std::size_t v = 0; v < 2; ++v) {
                ASSERT_EQ(paper->variants[v].size(), 6u);
                for (std::size_t i = 0; i < 6; ++i) {
                    const Task& task = paper->variants[v][i];
                    EXPECT_EQ(task.level, level);
                    EXPECT_EQ(task.variant, static_cast<int>(v + 1));
                    // For the first variant this compares a task with itself; it tells something
                    // only when v is 1.
                    EXPECT_EQ(difficulty(task), difficulty(paper->variants[0][i]));
                    Task bare = task;
                    bare.number = bare.variant = 0;
                    const std::string key = taskJson(bare, false);
                    EXPECT_TRUE(inTest.insert(key).second) << "twice in one test: " << key;
                    if (checked.insert(key).second) expectRightAnswer(task);
                }
            }
        }
    }
}

TEST(TaskGenerator, TheSameSeedGivesTheSameTestAndAnotherSeedAnother) {
    const TestRequest request{6, 2, 3, 2027};
    EXPECT_EQ(testJson(*makeTest(request)), testJson(*makeTest(request)));
    TestRequest other = request;
    other.seed = 2028;
    EXPECT_NE(testJson(*makeTest(request)), testJson(*makeTest(other)));
    EXPECT_EQ(drawTask(4, 99), drawTask(4, 99));
}

// Four hundred single draws are sorted by level and kind, and each must keep to its level's mix of
// functions, argument count and way of giving the angle.
TEST(TaskGenerator, LevelsAskWhatTheyPromise) {
    for (std::uint64_t seed = 0; seed < 400; ++seed) {
        for (int level = kMinLevel; level <= kMaxLevel; ++level) {
            const Task t = drawTask(level, seed);
            SCOPED_TRACE(taskJson(t, false));
            const bool quotient = t.function == Function::Tg || t.function == Function::Ctg;
            switch (level) {
                case 1:
                    EXPECT_FALSE(quotient);
                    EXPECT_EQ(t.count, 2);
                    EXPECT_FALSE(t.combinedAngle);
                    break;
                case 2:
                    if (t.kind == TaskKind::Expand && !quotient) {
                        EXPECT_EQ(t.count, 3);
                        EXPECT_NE(t.relation.find('-'), std::string::npos);
                    } else {
                        // Value tasks land here as well as expansions of tg and ctg, so a value
                        // task of sin or cos at level 2 fails.
                        EXPECT_TRUE(quotient);
                        EXPECT_EQ(t.count, 2);
                    }
                    break;
                case 3:
                    if (t.kind == TaskKind::Expand) {
                        EXPECT_TRUE(quotient);
                        EXPECT_EQ(t.count, 3);
                    } else {
                        EXPECT_TRUE(t.combinedAngle);
                        EXPECT_GT(combinedDegrees(t), 0);
                        EXPECT_EQ(t.relation, "X1+X2");
                    }
                    break;
                case 4:
                    if (t.kind == TaskKind::Expand) {
                        EXPECT_EQ(t.count, 4);
                    } else {
                        EXPECT_TRUE(t.combinedAngle);
                        // The counterpart of level 3's rule, which wants a positive angle from
                        // X1+X2. A sum of exactly 0° would fail both.
                        EXPECT_TRUE(combinedDegrees(t) < 0 || t.relation == "X1-X2");
                    }
                    break;
            }
        }
    }
}

TEST(TaskGenerator, ATestAsksNoMoreThanTheLevelHasAndStaysInRange) {
    struct Case {
        TestRequest request;
        bool made;
    };
    // Asked of the generator and not written as a number, so that the cases for largest and
    // largest + 1 stay on either side of the edge if the stock of tasks changes.
    const int largest = largestTest(1, 6);
    ASSERT_GT(largest, 0);
    const Case cases[] = {
        {{1, 1, 1, 0}, true},        // the smallest test, seed 0
        {{40, 1, 4, 5}, true},       // the most tasks
        {{1, 6, 4, 5}, true},        // the most variants
        {{largest, 6, 1, 3}, true},  // exactly as many as level 1 has for six variants
        {{largest + 1, 6, 1, 3}, false},
        {{0, 2, 2, 1}, false},
        {{41, 1, 4, 1}, false},
        {{6, 0, 2, 1}, false},
        {{6, 7, 2, 1}, false},
        {{6, 2, 0, 1}, false},
        {{6, 2, 5, 1}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.request.tasks) + " tasks, " +
                     std::to_string(c.request.variants) + " variants, level " +
                     std::to_string(c.request.level));
        const std::optional<TestPaper> paper = makeTest(c.request);
        ASSERT_EQ(paper.has_value(), c.made);
        if (!paper) continue;
        // One set for the whole paper: at the largest size, six variants must use six times that
        // many different tasks.
        std::set<std::string> seen;
        for (const auto& variant : paper->variants) {
            EXPECT_EQ(variant.size(), static_cast<std::size_t>(c.request.tasks));
            for (Task t : variant) {
                t.number = t.variant = 0;
                EXPECT_TRUE(seen.insert(taskJson(t, false)).second);
            }
        }
    }
}

TEST(TaskGenerator, StatementsSayWhatIsAsked) {
    Task expand;
    expand.function = Function::Tg;
    expand.relation = "X1+X2-X3";
    expand.count = 3;
    EXPECT_EQ(statementText(expand), "Разложите tg(x₁ + x₂ − x₃).");

    Task pair;
    pair.kind = TaskKind::Value;
    pair.function = Function::Cos;
    pair.relation = "X1-X2";
    pair.count = 2;
    pair.angles = {60, 30};
    EXPECT_EQ(statementText(pair), "Вычислите cos(x₁ − x₂) при x₁ = 60°, x₂ = 30°.");
    EXPECT_EQ(answerText(pair), "sqrt(3)/2");

    // Copied from pair to keep its kind and count; only the function, relation and angles change.
    // With combinedAngle set, the text shows the one angle 45 + 30 = 75 and no longer names x₁ and
    // x₂.
    Task angle = pair;
    angle.function = Function::Sin;
    angle.relation = "X1+X2";
    angle.angles = {45, 30};
    angle.combinedAngle = true;
    EXPECT_EQ(statementText(angle), "Вычислите sin 75°.");
    EXPECT_EQ(answerUnicode(angle), "(√6 + √2)/4");
    angle.angles = {-45, -30};
    EXPECT_EQ(statementText(angle), "Вычислите sin(−75°).");
    EXPECT_EQ(statementLatex(angle), "Вычислите $\\sin(-75^{\\circ})$.");
}

TEST(TaskRandom, IsSplitMix64AndDrawsEveryValueOfASmallRange) {
    // The reference outputs of SplitMix64 from seed 0.
    TaskRandom random(0);
    EXPECT_EQ(random.next(), 0xE220A8397B1DCDAFull);
    EXPECT_EQ(random.next(), 0x6E789E6AA1B965F4ull);
    std::set<std::uint64_t> drawn;
    // With even draws, the chance that 200 of them miss one of the seven values is about
    // 7·(6/7)^200, or 3e-13.
    for (int i = 0; i < 200; ++i) {
        const std::uint64_t r = random.below(7);
        ASSERT_LT(r, 7u);
        drawn.insert(r);
    }
    EXPECT_EQ(drawn.size(), 7u);
    EXPECT_EQ(TaskRandom(5).below(1), 0u);
}

}  // namespace
}  // namespace telm::tasks
