// The values at angles end to end: the classic textbook values, several
// arguments, negative and large angles, the property against std::sin and
// std::cos for every function and relation of 1 to 5 arguments, the
// splitter, and the working as it is written.

#include "values/value_working.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "engine/pipeline.h"
#include "engine/relation.h"
#include "values/working_formats.h"

namespace telm {
namespace {

// Meant for readable texts only: std::get throws on an AngleError, so a mistyped value in a test
// ends that test instead of passing on a wrong angle.
std::vector<Angle> angles(const std::vector<std::string>& texts) {
    std::vector<Angle> out;
    for (const std::string& t : texts) out.push_back(std::get<Angle>(readAngle(t)));
    return out;
}

// workValue takes the count as text, so the number found from the relation is turned back into
// digits. This keeps the count and the relation of a test in agreement.
std::string countOf(std::string_view relation) {
    return std::to_string(argumentCount(relation));
}

// Works a value that is expected to succeed. A failure is recorded with EXPECT, since ASSERT
// cannot be used in a function that returns a value, and an empty working is returned so that the
// caller's own checks can go on.
ValueWorking worked(Function f, std::string_view relation, const std::vector<std::string>& values) {
    const ValueResult r = workValue(f, countOf(relation), relation, angles(values));
    EXPECT_TRUE(std::holds_alternative<ValueWorking>(r));
    return std::holds_alternative<ValueWorking>(r) ? std::get<ValueWorking>(r) : ValueWorking{};
}

// Each value is compared in three notations, because each places signs, roots and fractions by its
// own rules. The cases also fix the order of terms: cos 105° is (√2 − √6)/4 with the positive root
// first, while in sin 255° both roots are negative and the minus moves in front of the fraction.
TEST(ValueWorking, GivesTheClassicValuesAsTextbooksWriteThem) {
    struct Case {
        const char* name;
        Function function;
        const char* relation;
        std::vector<std::string> values;
        // An empty text selects the undefined branch of the loop below, where the other two
        // notations are not looked at.
        const char* unicode;  // "" for an undefined value
        const char* text;
        const char* latex;
    };
    // The sums are worked out by hand. With four arguments 90 + 45 − 60 − 45 = 30, so the tangent
    // is √3/3 even though the first argument alone has no tangent. With large angles whole turns
    // fall away: 3645 = 10 · 360 + 45, so the tangent is 1.
    const Case cases[] = {
        {"sin 75°",
         Function::Sin,
         "X1+X2",
         {"45", "30"},
         "(√6 + √2)/4",
         "(sqrt(6)+sqrt(2))/4",
         "\\frac{\\sqrt{6}+\\sqrt{2}}{4}"},
        {"cos 75°",
         Function::Cos,
         "X1+X2",
         {"45", "30"},
         "(√6 − √2)/4",
         "(sqrt(6)-sqrt(2))/4",
         "\\frac{\\sqrt{6}-\\sqrt{2}}{4}"},
        {"sin 15°",
         Function::Sin,
         "X1-X2",
         {"45", "30"},
         "(√6 − √2)/4",
         "(sqrt(6)-sqrt(2))/4",
         "\\frac{\\sqrt{6}-\\sqrt{2}}{4}"},
        {"cos 105°",
         Function::Cos,
         "X1+X2",
         {"60", "45"},
         "(√2 − √6)/4",
         "(sqrt(2)-sqrt(6))/4",
         "\\frac{\\sqrt{2}-\\sqrt{6}}{4}"},
        {"tg 15°", Function::Tg, "X1-X2", {"45", "30"}, "2 − √3", "2-sqrt(3)", "2-\\sqrt{3}"},
        {"tg 75°", Function::Tg, "X1+X2", {"45", "30"}, "2 + √3", "2+sqrt(3)", "2+\\sqrt{3}"},
        {"ctg 15°", Function::Ctg, "X1-X2", {"45", "30"}, "2 + √3", "2+sqrt(3)", "2+\\sqrt{3}"},
        {"sin(π/12)",
         Function::Sin,
         "X1-X2",
         {"pi/4", "pi/6"},
         "(√6 − √2)/4",
         "(sqrt(6)-sqrt(2))/4",
         "\\frac{\\sqrt{6}-\\sqrt{2}}{4}"},
        {"cos(5π/12)",
         Function::Cos,
         "X1+X2",
         {"π/4", "π/6"},
         "(√6 − √2)/4",
         "(sqrt(6)-sqrt(2))/4",
         "\\frac{\\sqrt{6}-\\sqrt{2}}{4}"},
        {"tg 105°", Function::Tg, "X1+X2", {"60", "45"}, "−2 − √3", "-2-sqrt(3)", "-2-\\sqrt{3}"},
        {"sin 165°",
         Function::Sin,
         "X1+X2",
         {"120", "45"},
         "(√6 − √2)/4",
         "(sqrt(6)-sqrt(2))/4",
         "\\frac{\\sqrt{6}-\\sqrt{2}}{4}"},
        {"sin 255°",
         Function::Sin,
         "X1+X2",
         {"210", "45"},
         "−(√6 + √2)/4",
         "-(sqrt(6)+sqrt(2))/4",
         "-\\frac{\\sqrt{6}+\\sqrt{2}}{4}"},
        {"ctg 165°",
         Function::Ctg,
         "X1+X2",
         {"120", "45"},
         "−2 − √3",
         "-2-sqrt(3)",
         "-2-\\sqrt{3}"},
        {"tg 90°", Function::Tg, "X1+X2", {"45", "45"}, "", "", ""},
        {"ctg 180°", Function::Ctg, "X1+X2", {"90", "90"}, "", "", ""},
        {"three arguments: sin 135°",
         Function::Sin,
         "X1+X2+X3",
         {"30", "45", "60"},
         "√2/2",
         "sqrt(2)/2",
         "\\frac{\\sqrt{2}}{2}"},
        {"cos(x₁ + x₂ − x₃) at 30°, 45°, 60°",
         Function::Cos,
         "X1+X2-X3",
         {"30", "45", "60"},
         "(√6 + √2)/4",
         "(sqrt(6)+sqrt(2))/4",
         "\\frac{\\sqrt{6}+\\sqrt{2}}{4}"},
        {"four arguments: tg 30°",
         Function::Tg,
         "X1+X2-X3-X4",
         {"90", "45", "60", "45"},
         "√3/3",
         "sqrt(3)/3",
         "\\frac{\\sqrt{3}}{3}"},
        {"negative and large: sin(390° − 30°)",
         Function::Sin,
         "X1-X2",
         {"390", "30"},
         "0",
         "0",
         "0"},
        {"negative: cos(−30° − 45°)",
         Function::Cos,
         "X1-X2",
         {"-30", "45"},
         "(√6 − √2)/4",
         "(sqrt(6)-sqrt(2))/4",
         "\\frac{\\sqrt{6}-\\sqrt{2}}{4}"},
        {"large: tg(3645° + 0°)", Function::Tg, "X1+X2", {"3645", "0"}, "1", "1", "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ValueWorking w = worked(c.function, c.relation, c.values);
        if (*c.unicode == '\0') {
            EXPECT_EQ(w.kind, ValueKind::Undefined);
            EXPECT_EQ(valueText(w, ValueNotation::Unicode), "не определён");
            continue;
        }
        // ASSERT stops here when the kind is wrong, since comparing the text of another kind would
        // only add misleading failures.
        ASSERT_EQ(w.kind, ValueKind::Exact);
        EXPECT_EQ(valueText(w, ValueNotation::Unicode), c.unicode);
        EXPECT_EQ(valueText(w, ValueNotation::Text), c.text);
        EXPECT_EQ(valueText(w, ValueNotation::Latex), c.latex);
    }
}

// The reason names the function in the denominator, the cosine for tg and the sine for ctg, at the
// combined angle: 45° + 45° is reported as 90°. Degrees follow the function name directly, while a
// negative multiple of π is put in brackets.
TEST(ValueWorking, SaysWhyAValueIsUndefined) {
    EXPECT_EQ(undefinedText(worked(Function::Tg, "X1+X2", {"45", "45"}), ValueNotation::Unicode),
              "tg 90° не определён: cos 90° = 0");
    EXPECT_EQ(undefinedText(worked(Function::Ctg, "X1+X2", {"90", "90"}), ValueNotation::Unicode),
              "ctg 180° не определён: sin 180° = 0");
    EXPECT_EQ(undefinedText(worked(Function::Tg, "X1", {"-pi/2"}), ValueNotation::Unicode),
              "tg(−π/2) не определён: cos(−π/2) = 0");
}

// The line names the combined angle and not the arguments, in the unit of the arguments: π/4 − π/6
// is shown as π/12. An equals sign stands before an exact value and ≈ before a decimal one.
TEST(ValueWorking, SaysWhatTheValueIsTheValueOf) {
    EXPECT_EQ(valueLine(worked(Function::Sin, "X1+X2", {"45", "30"}), ValueNotation::Unicode),
              "sin 75° = (√6 + √2)/4");
    EXPECT_EQ(valueLine(worked(Function::Ctg, "X1-X2", {"pi/4", "pi/6"}), ValueNotation::Latex),
              "\\operatorname{ctg} \\frac{\\pi}{12} = 2+\\sqrt{3}");
    // The pair 1.2rad and 1.2 shows how much the unit decides: the cosine is about 0.36 for
    // radians and about 0.9998 for degrees.
    EXPECT_EQ(valueLine(worked(Function::Cos, "X1", {"1.2rad"}), ValueNotation::Text),
              "cos(1.2rad) ≈ 0.3623577545");
    // A number without a unit is degrees, and the value says so.
    EXPECT_EQ(valueLine(worked(Function::Cos, "X1", {"1.2"}), ValueNotation::Text),
              "cos(1.2deg) ≈ 0.9997806835");
    EXPECT_EQ(valueLine(worked(Function::Sin, "X1", {"22.5"}), ValueNotation::Unicode),
              "sin 22.5° ≈ 0.3826834324");
    EXPECT_EQ(valueLine(worked(Function::Tg, "X1+X2", {"45", "45"}), ValueNotation::Unicode),
              "tg 90° не определён: cos 90° = 0");
}

TEST(ValueWorking, GivesOtherAnglesAsDecimals) {
    // Radians have no exact degrees, so this sum of 0.7 rad can only be given as a decimal.
    const ValueWorking w = worked(Function::Sin, "X1+X2", {"0.5rad", "0.2rad"});
    EXPECT_EQ(w.kind, ValueKind::Approximate);
    EXPECT_NEAR(static_cast<double>(w.approximate), std::sin(0.7), 1e-12);
    EXPECT_EQ(valueText(w, ValueNotation::Unicode), "≈ 0.6442176872");
    // One argument off the 15° steps makes the whole value decimal.
    const ValueWorking mixed = worked(Function::Cos, "X1-X2", {"45", "20"});
    EXPECT_EQ(mixed.kind, ValueKind::Approximate);
    // cos 25° to ten digits is 0.9063077870, and the final zero is not written.
    EXPECT_EQ(valueText(mixed, ValueNotation::Unicode), "≈ 0.906307787");
    // Exact angles off the steps still meet a pole exactly.
    EXPECT_EQ(worked(Function::Tg, "X1+X2", {"44.5°", "45.5deg"}).kind, ValueKind::Undefined);
}

// Each call has one thing wrong. The first gives two values for two arguments, but the relation
// skips X2; the second has a good relation and one value too few.
TEST(ValueWorking, RefusesARejectedRelationOrTheWrongNumberOfValues) {
    EXPECT_EQ(std::get<ValueFailure>(workValue(Function::Sin, "2", "X1+X3", angles({"1", "2"}))),
              ValueFailure::RejectedRelation);
    EXPECT_EQ(std::get<ValueFailure>(workValue(Function::Sin, "2", "X1+X2", angles({"1"}))),
              ValueFailure::WrongArguments);
}

// Every relation of count arguments: each sign pattern of the later ones.
std::vector<std::string> relations(int count) {
    std::vector<std::string> out;
    // X1 has no sign of its own, so there are 2^(count − 1) patterns, and one argument gives just
    // "X1".
    for (int mask = 0; mask < (1 << (count - 1)); ++mask) {
        std::string r = "X1";
        for (int i = 2; i <= count; ++i) {
            // Bit i − 2 of the mask is the sign of Xi. For count 3 and mask 2, bit 0 is clear and
            // bit 1 is set, which gives "X1+X2-X3".
            r += (mask >> (i - 2)) & 1 ? '-' : '+';
            r += "X" + std::to_string(i);
        }
        out.push_back(r);
    }
    return out;
}

// Compares the exact arithmetic with floating point over 31 relations, four functions and six
// samples each, 744 workings in all. The test keeps its own sum of the arguments in steps of 15°,
// and from it finds both the expected value and the poles, independently of the working.
TEST(ValueWorking, ExactValuesAgreeWithTheLibraryForEveryRelation) {
    // The fixed seed repeats the same draws from run to run, so a failure can be reproduced.
    std::mt19937 random(20);
    // Steps of 15°, so each argument lies between −450° and 450° and goes beyond a full turn both
    // ways.
    std::uniform_int_distribution<int> steps(-30, 30);
    int undefined = 0;
    int exact = 0;
    for (int count = 1; count <= 5; ++count) {
        for (const std::string& relation : relations(count)) {
            for (const Function f : {Function::Sin, Function::Cos, Function::Tg, Function::Ctg}) {
                for (int sample = 0; sample < 6; ++sample) {
                    std::vector<Angle> values;
                    std::int64_t combined = 0;
                    for (int i = 0; i < count; ++i) {
                        const int k = steps(random);
                        values.push_back(degreesAngle(15 * k));
                        // Finds the sign in front of argument i by its place in the text: each
                        // argument after the first takes three characters, so in "X1+X2-X3" the
                        // signs stand at 2 and 5. This relies on argument numbers of one digit.
                        // The first argument has no sign and is always added.
                        combined += relation[3 * i - (i > 0 ? 1 : 0)] == '-' && i > 0 ? -k : k;
                    }
                    SCOPED_TRACE(std::string(functionName(f)) + " " + relation + " at " +
                                 std::to_string(15 * combined) + "°");
                    const ValueResult r = workValue(f, std::to_string(count), relation, values);
                    ASSERT_TRUE(std::holds_alternative<ValueWorking>(r));
                    const ValueWorking& w = std::get<ValueWorking>(r);
                    const double x = static_cast<double>(combined) * std::numbers::pi / 12;
                    // The place within a half turn of 12 steps, the period of tg and ctg. In C++
                    // the remainder keeps the sign of the dividend, so 12 is added first: −6
                    // steps, or −90°, becomes 6 and is recognised as a pole of tg.
                    const long position = ((combined % 12) + 12) % 12;
                    const bool pole = (f == Function::Tg && position == 6) ||
                                      (f == Function::Ctg && position == 0);
                    // Poles are decided from whole numbers. In floating point cos 90° comes out as
                    // a tiny nonzero number, and the quotient would be huge instead of undefined.
                    if (pole) {
                        EXPECT_EQ(w.kind, ValueKind::Undefined);
                        ++undefined;
                        continue;
                    }
                    ASSERT_EQ(w.kind, ValueKind::Exact);
                    ++exact;
                    const double expected = f == Function::Sin   ? std::sin(x)
                                            : f == Function::Cos ? std::cos(x)
                                            : f == Function::Tg  ? std::sin(x) / std::cos(x)
                                                                 : std::cos(x) / std::sin(x);
                    // The tolerance grows with the value once it exceeds 1, since the rounding
                    // error of the quotient grows with it.
                    EXPECT_NEAR(static_cast<double>(w.exact.toDouble()), expected,
                                1e-12 * std::max(1.0, std::fabs(expected)));
                }
            }
        }
    }
    // The sample reaches both kinds.
    EXPECT_GT(undefined, 10);
    // These bounds guard the test itself: if the draws stopped reaching poles or ordinary angles,
    // the loop would pass while checking only one kind.
    EXPECT_GT(exact, 500);
}

// A negative angle takes its sign on the first part, and the second stays positive: −75 = −45 − 30
// and −15 = −45 + 30. Hence subtracted is true for −75 but false for −15, the reverse of 75 and
// 15.
TEST(AngleSplit, SplitsTheTextbookAnglesAsTextbooksDo) {
    struct Case {
        std::int64_t angle;
        std::int64_t first;
        std::int64_t second;
        bool subtracted;
    };
    const Case cases[] = {
        {75, 45, 30, false},   {15, 45, 30, true},   {105, 60, 45, false},
        {165, 120, 45, false}, {-75, -45, 30, true}, {-15, -45, 30, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        const auto split = splitAngle(degreesAngle(c.angle));
        ASSERT_TRUE(split);
        EXPECT_EQ(split->first, c.first);
        EXPECT_EQ(split->second, c.second);
        EXPECT_EQ(split->subtracted, c.subtracted);
    }
    // Zero has no split although it is a multiple of 15°. The other two lie off the 15° steps;
    // "0.7" has no unit and so means degrees.
    EXPECT_FALSE(splitAngle(degreesAngle(0)));
    EXPECT_FALSE(splitAngle(degreesAngle(20)));
    EXPECT_FALSE(splitAngle(std::get<Angle>(readAngle("0.7"))));
}

// Checks each split in two ways: by its shape, two table angles that add up to the given one, and
// by working the sine and cosine through it.
TEST(AngleSplit, EveryMultipleOf15DegreesWorksThroughItsSplit) {
    // Multiples of 30° and of 45° count as table angles. 15° and 75° do not, so a split may not
    // lean on the very values it is meant to derive.
    const auto isTable = [](std::int64_t d) { return d % 30 == 0 || d % 45 == 0; };
    int split = 0;
    for (std::int64_t angle = -360; angle <= 360; angle += 15) {
        SCOPED_TRACE(angle);
        const auto s = splitAngle(degreesAngle(angle));
        // Zero is the one angle allowed to have no split; a missing split anywhere else fails
        // here.
        if (!s) {
            EXPECT_EQ(angle, 0);
            continue;
        }
        ++split;
        EXPECT_TRUE(isTable(s->first));
        EXPECT_TRUE(isTable(s->second));
        EXPECT_GT(s->second, 0);
        EXPECT_LE(s->second, 90);
        // Putting the parts back together must give the angle itself, not merely one with the same
        // sine and cosine a full turn away.
        EXPECT_EQ(s->subtracted ? s->first - s->second : s->first + s->second, angle);
        for (const Function f : {Function::Sin, Function::Cos}) {
            const ValueResult r = workSplitValue(f, degreesAngle(angle), *s);
            ASSERT_TRUE(std::holds_alternative<ValueWorking>(r));
            const ValueWorking& w = std::get<ValueWorking>(r);
            ASSERT_EQ(w.kind, ValueKind::Exact);
            const double x = static_cast<double>(angle) * std::numbers::pi / 180;
            EXPECT_NEAR(static_cast<double>(w.exact.toDouble()),
                        f == Function::Sin ? std::sin(x) : std::cos(x), 1e-12);
            // The working has to carry the same total as an exact fraction, so that it is shown as
            // the value of the angle asked for.
            ASSERT_TRUE(w.combined.degrees);
            EXPECT_EQ(*w.combined.degrees, Rational(angle));
        }
    }
    // From −360 to 360 in steps of 15 there are 49 angles, and all but zero are split.
    EXPECT_EQ(split, 48);
}

// Every split of tg and ctg from −360° to 360°: where some split of the
// allowed shape has both parts with a defined tangent (cotangent), the one
// taken has; and its value is exact and right, or undefined where the
// function is.
TEST(AngleSplit, TangentsAndCotangentsSplitIntoDefinedPartsWherePossible) {
    const auto isTable = [](std::int64_t d) { return d % 30 == 0 || d % 45 == 0; };
    // Tells whether tg or ctg has a value at a whole number of degrees. The angle is first brought
    // into 0 to 179, also when negative: −90 becomes 90, where tg has no value.
    const auto definedAt = [](Function f, std::int64_t d) {
        const std::int64_t r = ((d % 180) + 180) % 180;
        return f == Function::Tg ? r != 90 : r != 0;
    };
    int definedSplits = 0;
    for (const Function f : {Function::Tg, Function::Ctg}) {
        for (std::int64_t angle = -360; angle <= 360; angle += 15) {
            SCOPED_TRACE(std::string(f == Function::Tg ? "tg " : "ctg ") + std::to_string(angle));
            // The function is passed along because a split that suits sines may be useless here,
            // when one of its parts falls on a pole.
            const auto s = splitAngle(degreesAngle(angle), f);
            if (angle == 0) {
                EXPECT_FALSE(s);
                continue;
            }
            ASSERT_TRUE(s);
            EXPECT_EQ(s->subtracted ? s->first - s->second : s->first + s->second, angle);
            // Any split of the same shape (a table angle and 30°, 45°, 60°
            // or 90°, added or subtracted) with both parts defined?
            const std::int64_t size = angle < 0 ? -angle : angle;
            // The search uses the size of the angle alone, since the poles of tg and ctg lie
            // symmetrically about zero and changing both signs changes nothing.
            bool possible = false;
            for (const std::int64_t second : {30, 45, 60, 90}) {
                for (const std::int64_t first : {size - second, size + second}) {
                    // Drops a first part that is not positive or not a table angle, and a sum with
                    // the smaller part first, since 30 + 45 is found again as 45 + 30.
                    if (first <= 0 || !isTable(first) || (first == size - second && first < second))
                        continue;
                    possible = possible || (definedAt(f, first) && definedAt(f, second));
                }
            }
            const bool defined = definedAt(f, s->first) && definedAt(f, s->second);
            // Holds both ways. For tg 45° no candidate is left: 15, 75 and 105 are not table
            // angles, 0 is not positive, 90 is a pole as the first part and also as the second.
            // For tg 135° the split 180 − 45 works, so one with a pole in it would fail here.
            EXPECT_EQ(defined, possible);
            definedSplits += defined ? 1 : 0;
            const ValueResult r = workSplitValue(f, degreesAngle(angle), *s);
            ASSERT_TRUE(std::holds_alternative<ValueWorking>(r));
            const ValueWorking& w = std::get<ValueWorking>(r);
            // The tangent formula cannot be used when a part has no tangent, so the working must
            // be marked as a quotient of sums exactly in those cases, such as tg 45°.
            EXPECT_EQ(w.quotientOfSums, !defined);
            // The whole may be undefined although both parts are defined: tg 60° and tg 30° exist,
            // but their sum is 90°.
            if (!definedAt(f, angle)) {
                EXPECT_EQ(w.kind, ValueKind::Undefined);
                continue;
            }
            ASSERT_EQ(w.kind, ValueKind::Exact);
            const double x = static_cast<double>(angle) * std::numbers::pi / 180;
            // For ctg 90° the library's tangent is huge rather than infinite, and its reciprocal
            // is close enough to zero for the tolerance below.
            const double expected = f == Function::Tg ? std::tan(x) : 1 / std::tan(x);
            EXPECT_NEAR(static_cast<double>(w.exact.toDouble()), expected, 1e-9);
        }
    }
    // Of 96 splits, two functions at 48 angles, at least 80 must have both parts defined, so
    // falling back on quotients of sums has to stay the exception.
    EXPECT_GE(definedSplits, 80);
}

// Compares whole workings, so the order of steps, the reasons and the spacing are all fixed. Each
// line ends with its reason in square brackets after two spaces.
TEST(ValueWorking, WritesTheWorkingStepByStep) {
    EXPECT_EQ(workingText(worked(Function::Sin, "X1+X2", {"45", "30"}), ValueNotation::Unicode),
              "sin 75° = sin(45° + 30°)  [x₁ = 45°, x₂ = 30°]\n"
              "= sin 45° cos 30° + cos 45° sin 30°  [подстановка значений в выведенную формулу]\n"
              "= √2/2 · √3/2 + √2/2 · 1/2  [табличные значения: sin 45° = √2/2, cos 30° = √3/2, "
              "cos 45° = √2/2, sin 30° = 1/2]\n"
              "= √6/4 + √2/4  [умножение]\n"
              "= (√6 + √2)/4  [сложение]\n"
              "≈ 0.9659258263  [проверка: десятичное значение]\n");
    // The tangent needs more steps than the sine because a root is left in the denominator.
    // Multiplying by the conjugate 3 − √3 gives (3 − √3)² = 12 − 6√3 above and 9 − 3 = 6 below,
    // and dividing by 6 leaves 2 − √3.
    EXPECT_EQ(
        workingText(worked(Function::Tg, "X1-X2", {"45", "30"}), ValueNotation::Unicode),
        "tg 15° = tg(45° − 30°)  [x₁ = 45°, x₂ = 30°]\n"
        "= (tg 45° − tg 30°) / (1 + tg 45° tg 30°)  [подстановка значений в выведенную формулу]\n"
        "= (1 − √3/3) / (1 + 1 · √3/3)  [табличные значения: tg 45° = 1, tg 30° = √3/3]\n"
        "= (1 − √3/3) / (1 + √3/3)  [умножение]\n"
        "= ((3 − √3)/3) / ((3 + √3)/3)  [сложение в числителе и знаменателе]\n"
        "= (3 − √3) / (3 + √3)  [сокращение дроби]\n"
        "= ((3 − √3) · (3 − √3)) / ((3 + √3) · (3 − √3))  [умножение числителя и знаменателя "
        "на сопряжённое 3 − √3]\n"
        "= (12 − 6√3) / 6  [раскрытие скобок]\n"
        "= 2 − √3  [деление на знаменатель]\n"
        "≈ 0.2679491924  [проверка: десятичное значение]\n");
    // An undefined value is worked up to 2/0 and then explained, with no decimal check after it.
    // Both arguments are 45°, so the table value tg(45deg) = 1 is listed once. The plain notation
    // changes the formulas but keeps the reasons in Russian.
    EXPECT_EQ(workingText(worked(Function::Tg, "X1+X2", {"45", "45"}), ValueNotation::Text),
              "tg(90deg) = tg(45deg+45deg)  [x1 = 45deg, x2 = 45deg]\n"
              "= (tg(45deg)+tg(45deg))/(1-tg(45deg)tg(45deg))  [подстановка значений в выведенную "
              "формулу]\n"
              "= (1+1)/(1-1*1)  [табличные значения: tg(45deg) = 1]\n"
              "= (1+1)/(1-1)  [умножение]\n"
              "= 2/0  [сложение в числителе и знаменателе]\n"
              "tg(90deg) не определён  [знаменатель равен нулю: cos(90deg) = 0]\n");
}

TEST(ValueWorking, WritesTheLatexWorkingAlignedAtItsEqualsSigns) {
    // Rows are joined by a double backslash, written as four in these C++ strings, and the last
    // row has none, since one there would add an empty row. The & before each sign lines up the
    // equals signs with the final ≈.
    EXPECT_EQ(workingText(worked(Function::Sin, "X1+X2", {"45", "30"}), ValueNotation::Latex),
              "\\begin{align*}\n"
              "\\sin 75^{\\circ} &= \\sin(45^{\\circ}+30^{\\circ}) \\quad x_{1} = 45^{\\circ},\\ "
              "x_{2} = 30^{\\circ} \\\\\n"
              "&= \\sin 45^{\\circ}\\cos 30^{\\circ}+\\cos 45^{\\circ}\\sin 30^{\\circ} \\quad "
              "\\text{подстановка значений в выведенную формулу} \\\\\n"
              "&= \\frac{\\sqrt{2}}{2}\\cdot \\frac{\\sqrt{3}}{2}+\\frac{\\sqrt{2}}{2}\\cdot "
              "\\frac{1}{2} \\quad \\text{табличные значения: }\\sin 45^{\\circ} = "
              "\\frac{\\sqrt{2}}{2},\\ \\cos 30^{\\circ} = \\frac{\\sqrt{3}}{2},\\ \\cos "
              "45^{\\circ} = \\frac{\\sqrt{2}}{2},\\ \\sin 30^{\\circ} = \\frac{1}{2} \\\\\n"
              "&= \\frac{\\sqrt{6}}{4}+\\frac{\\sqrt{2}}{4} \\quad \\text{умножение} \\\\\n"
              "&= \\frac{\\sqrt{6}+\\sqrt{2}}{4} \\quad \\text{сложение} \\\\\n"
              "&\\approx 0.9659258263 \\quad \\text{проверка: десятичное значение}\n"
              "\\end{align*}\n");
}

// The sum is 60°, whose tangent is simply √3, but the way there passes through sines and cosines
// of 15° that hold both √6 and √2. The test therefore looks at the steps as well as at the result.
TEST(ValueWorking, RationalisesADenominatorWithTwoKindsOfRoot) {
    // tg(15° + 45°) over sines and cosines of 15°: (√6 − √2)/4-type parts.
    const ValueWorking w = worked(Function::Tg, "X1+X2+X3", {"15", "15", "30"});
    ASSERT_EQ(w.kind, ValueKind::Exact);
    EXPECT_EQ(valueText(w, ValueNotation::Unicode), "√3");
    // Counts the multiplications by a conjugate. At least one is needed, as the value alone would
    // not show that the denominator was cleared of its roots.
    int conjugates = 0;
    for (const ValueStep& s : w.steps) conjugates += s.kind == ValueStepKind::Conjugate ? 1 : 0;
    EXPECT_GE(conjugates, 1);
    // The denominator after the last multiplication is rational.
    for (std::size_t i = w.steps.size(); i-- > 0;) {
        // Going backwards, the first Products step met is the last one of the working; earlier
        // ones may still have roots in their denominators, so the search stops after it.
        if (w.steps[i].kind != ValueStepKind::Products) continue;
        EXPECT_TRUE(w.steps[i].expression.denominator.front().factors.front().exact.isRational());
        break;
    }
}

TEST(ValueWorking, AZeroNumeratorEndsTheFractionAtOnce) {
    // tg(15° + 30° − 45°) = tg 0°: nothing is rationalised on the way to 0.
    const ValueWorking w = worked(Function::Tg, "X1+X2-X3", {"15", "30", "45"});
    ASSERT_EQ(w.kind, ValueKind::Exact);
    EXPECT_TRUE(w.exact.isZero());
    // The indexes below subtract 2 from an unsigned size, which would wrap round for a shorter
    // working.
    ASSERT_GE(w.steps.size(), 2u);
    // The zero is reported in the step before the last.
    EXPECT_EQ(w.steps[w.steps.size() - 2].kind, ValueStepKind::ZeroNumerator);
    // With a zero numerator the fraction is 0 whatever its nonzero denominator looks like, so
    // neither a conjugate nor a simplified fraction may appear anywhere in the working.
    for (const ValueStep& s : w.steps) {
        EXPECT_NE(s.kind, ValueStepKind::Conjugate);
        EXPECT_NE(s.kind, ValueStepKind::Simplified);
    }
    // The written lines must show the same ending as the steps: the value 0 with its own reason,
    // again one line before the last.
    const std::vector<WrittenStep> lines = writtenSteps(w, ValueNotation::Unicode);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2].expression, "0");
    EXPECT_EQ(lines[lines.size() - 2].reason, "числитель равен нулю");
}

TEST(ValueWorking, NineArgumentsStayExact) {
    // The longest relation used in these tests, with signs of both kinds. The sixth value is 90°,
    // which has no tangent of its own, and yet the total has an exact one.
    const std::string relation = "X1+X2-X3+X4-X5+X6+X7-X8+X9";
    const ValueWorking w =
        worked(Function::Tg, relation, {"15", "30", "45", "60", "75", "90", "105", "120", "135"});
    // 15+30-45+60-75+90+105-120+135 = 195°: tg 195° = tg 15° = 2 − √3.
    ASSERT_EQ(w.kind, ValueKind::Exact);
    EXPECT_EQ(valueText(w, ValueNotation::Unicode), "2 − √3");
}

}  // namespace
}  // namespace telm
