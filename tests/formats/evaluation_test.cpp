// The evaluator behind the numeric check: the value of each kind of text at
// fixed angles, and the texts it must refuse rather than misread.

#include "formats/evaluation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

namespace telm {
namespace {

// Distinct angles, none near a pole, so that a factor read with the wrong
// argument or function gives another value.
constexpr ArgumentAngles kAngles = {0.05, 0.3, -1.1, 2.0, -2.6, 0.9, -0.4, 1.3, -1.9, 2.8};

double s(int d) {
    return std::sin(kAngles[d]);
}
double c(int d) {
    return std::cos(kAngles[d]);
}
double t(int d) {
    return std::tan(kAngles[d]);
}

TEST(Evaluation, ValuesOfReadableTexts) {
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"sin(X1)", s(1)},
        {"cos(X2)", c(2)},
        {"tn(x3)", t(3)},
        {"ctn(x4)", 1 / t(4)},
        {"sin(X0)", s(0)},
        {"1", 1},
        {"11", 1},
        {"-1", -1},
        {"+cos(X9)", c(9)},
        {"sin(X1)cos(X2)+cos(X1)sin(X2)", s(1) * c(2) + c(1) * s(2)},
        {"cos(X1)cos(X2)cos(X3)-sin(X1)sin(X2)cos(X3)-sin(X1)cos(X2)sin(X3)-cos(X1)sin(X2)sin(X3)",
         c(1) * c(2) * c(3) - s(1) * s(2) * c(3) - s(1) * c(2) * s(3) - c(1) * s(2) * s(3)},
        {"1-tn(x1)tn(x2)", 1 - t(1) * t(2)},
        {"ctn(x1)ctn(x2)-1", 1 / t(1) / t(2) - 1},
        {"tn(x5)-ctn(x6)+1-sin(X7)cos(X8)", t(5) - 1 / t(6) + 1 - s(7) * c(8)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<long double> value = evaluateSum(c.text, kAngles);
        ASSERT_TRUE(value.has_value());
        EXPECT_NEAR(static_cast<double>(*value), c.value, 1e-14);
    }
}

TEST(Evaluation, RefusesTextsItCannotRead) {
    const char* cases[] = {
        "",
        "+",
        "-",
        "1+",
        "1+-1",
        "sin(X1)+",
        "sin(X1)--cos(X2)",
        "sin(X1",
        "sin(X)",
        "sin(x1)",
        "tn(X1)",
        "sin(X12)",
        "(sin(X1))",
        "sin(X1)(cos(X2)+sin(X2))",
        "2",
        "sin(X1) cos(X2)",
        "sin(X1)*cos(X2)",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(evaluateSum(text, kAngles).has_value());
    }
    EXPECT_FALSE(evaluateSum(std::string("sin(X1)\0", 8), kAngles).has_value());
}

}  // namespace
}  // namespace telm
