// The values as the window and the page ask for them: field texts in, the
// working or a message in Russian that names the field and the value out.

#include "values/value_request.h"

#include <gtest/gtest.h>

#include "values/working_formats.h"

namespace telm {
namespace {

TEST(ValueRequest, WorksTheFieldsOrSaysWhichOneIsWrong) {
    struct Case {
        Function function;
        const char* count;
        const char* relation;
        std::vector<std::string> fields;
        const char* value;  // the value in Unicode, or "" when an error is expected
        const char* error;
    };
    const Case cases[] = {
        {Function::Sin, "2", "X1+X2", {"45", " 30° "}, "(√6 + √2)/4", ""},
        {Function::Tg, "2", "X1-X2", {"π/4", "pi/6"}, "2 − √3", ""},
        {Function::Tg, "2", "X1+X2", {"45", "45"}, "не определён", ""},
        {Function::Cos, "3", "X1+X2-X3", {"30", "45", "60"}, "(√6 + √2)/4", ""},
        {Function::Sin,
         "2",
         "X1+X2",
         {"45", "4x5"},
         "",
         "x₂: не удаётся прочитать значение «4x5»: ожидаются градусы (45, 22,5, 45°) или "
         "радианы (pi/4, 0.7rad, 0,7 рад)"},
        {Function::Sin, "2", "X1+X2", {"", "30"}, "", "x₁: значение не задано"},
        {Function::Cos, "1", "X1", {"pi/0"}, "", "x₁: значение «pi/0»: деление на нуль"},
        {Function::Sin,
         "2",
         "X1+X3",
         {"1", "2"},
         "",
         "неверная связь между аргументами или аргументы."},
        {Function::Sin,
         "2",
         "X1+X2",
         {"1"},
         "",
         "нужно по одному значению на аргумент, аргументов 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.relation + (" at " + c.fields.front()));
        const ValueAnswer answer = answerValues(c.function, c.count, c.relation, c.fields);
        EXPECT_EQ(answer.error, c.error);
        if (*c.value == '\0') {
            EXPECT_FALSE(answer.working);
            continue;
        }
        ASSERT_TRUE(answer.working);
        EXPECT_EQ(valueText(*answer.working, ValueNotation::Unicode), c.value);
    }
}

// Decimal values of either sign and of zero in a working: zero is written
// without a sign, a negative value with one.
TEST(ValueRequest, ADecimalZeroHasNoSignAndANegativeValueHasOne) {
    const struct Case {
        Function function;
        const char* relation;
        std::vector<std::string> fields;
        const char* line;  // the working's last line
    } cases[] = {
        {Function::Sin, "X1", {"0 rad"}, "≈ 0"},
        {Function::Sin, "X1", {"-0.5 rad"}, "≈ −0.4794255386"},
        {Function::Sin, "X1", {"0.5 rad"}, "≈ 0.4794255386"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields.front());
        const ValueAnswer answer = answerValues(c.function, "1", c.relation, c.fields);
        ASSERT_TRUE(answer.working) << answer.error;
        const std::string text = workingText(*answer.working, ValueNotation::Unicode);
        const std::string last = text.substr(text.rfind('\n', text.size() - 2) + 1);
        EXPECT_EQ(last.substr(0, last.find("  [")), c.line) << text;
    }
}

TEST(ValueRequest, NamesWhatTheValuesAreAskedFor) {
    EXPECT_EQ(valueTaskText(Function::Tg, "3", "X1+X2-X3"), "tg(x₁ + x₂ − x₃)");
    EXPECT_EQ(valueTaskText(Function::Ctg, "1", "X1"), "ctg(x₁)");
    EXPECT_EQ(valueTaskText(Function::Sin, "2", "X1+X3"), "");
}

TEST(ValueRequest, HasOneFieldForEachArgumentTheCheckAccepts) {
    EXPECT_EQ(valueFieldCount("3", "X1+X2-X3"), 3);
    EXPECT_EQ(valueFieldCount("9", "X1+X2+X3+X4+X5+X6+X7+X8+X9"), 9);
    // The count has to match the relation: 12 against nine arguments gives no fields. Order
    // matters too, so X2+X1 gives none.
    EXPECT_EQ(valueFieldCount("12", "X1+X2+X3+X4+X5+X6+X7+X8+X9"), 0);
    EXPECT_EQ(valueFieldCount("2", "X2+X1"), 0);
}

}  // namespace
}  // namespace telm
