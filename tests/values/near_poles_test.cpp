// The ten digits shown beside poles and zeros against a table computed at
// 60 digits by bc (tests/values/make_near_poles_table writes it): the angle
// is reduced exactly before it becomes radians, so none of them is wrong.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/relation.h"
#include "values/value_working.h"
#include "values/working_formats.h"

namespace telm {
namespace {

Function functionNamed(const std::string& name) {
    return name == "sin"   ? Function::Sin
           : name == "cos" ? Function::Cos
           : name == "tg"  ? Function::Tg
                           : Function::Ctg;
}

TEST(NearPoles, EveryDigitShownIsRight) {
    std::ifstream table(NEAR_POLES_TABLE);
    ASSERT_TRUE(table.good()) << NEAR_POLES_TABLE;
    std::string line;
    int cases = 0;
    while (std::getline(table, line)) {
        SCOPED_TRACE(line);
        std::istringstream fields(line);
        std::string function, relation, values, value;
        ASSERT_TRUE(std::getline(fields, function, '\t') && std::getline(fields, relation, '\t') &&
                    std::getline(fields, values, '\t') && std::getline(fields, value));
        std::vector<Angle> angles;
        std::istringstream each(values);
        for (std::string text; std::getline(each, text, ',');) {
            const AngleReading reading = readAngle(text);
            ASSERT_TRUE(std::holds_alternative<Angle>(reading));
            angles.push_back(std::get<Angle>(reading));
        }
        const std::string count = std::to_string(angles.size());
        const ValueResult result = workValue(functionNamed(function), count, relation, angles);
        ASSERT_TRUE(std::holds_alternative<ValueWorking>(result));
        EXPECT_EQ(valueText(std::get<ValueWorking>(result), ValueNotation::Text), "≈ " + value);
        ++cases;
    }
    EXPECT_GE(cases, 20);
}

}  // namespace
}  // namespace telm
