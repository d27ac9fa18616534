// The date test: which characters of the date text decide, for the short date
// patterns users have, and that the state is armed but never lowered.

#include "promo/date_test.h"

#include <gtest/gtest.h>

#include <cctype>
#include <clocale>
#include <string>

namespace telm {
namespace {

// Checks three functions that build on one another: dateNumber reads a number from fixed positions
// in a date text, nextPromoState uses such a text to decide whether an idle state becomes armed,
// and todayShortDate supplies the text for today. The tables show that the outcome depends on the
// locale's date pattern, since the same positions may hold a year, a day or nothing.
TEST(DateNumber, ReadsTheNinthAndTenthCharacters) {
    struct Case {
        const char* pattern;
        const char* date;
        int expected;
    };
    // Positions are fixed whatever the pattern: "31.12.2009" gives "09", thus 9, while "6/15/2010"
    // has only nine characters and gives its last "0". A text of eight or fewer gives 0.
    const Case kCases[] = {
        {"dd.MM.yyyy", "31.12.2009", 9},
        {"dd.MM.yyyy", "01.01.2010", 10},
        {"dd.MM.yyyy", "15.06.2010", 10},
        {"dd.MM.yyyy", "01.01.2099", 99},
        {"dd.MM.yyyy", "01.01.2100", 0},
        {"yyyy-MM-dd", "2009-06-05", 5},
        {"yyyy-MM-dd", "2009-06-15", 15},
        {"M/d/yyyy", "6/15/2010", 0},
        {"M/d/yyyy", "12/25/2010", 10},
        {"M/d/yyyy, nine characters", "12/5/2017", 7},
        {"yyyy-M-dd, nine characters", "2009-6-15", 5},
        {"a longer text", "01.01.2042 12:00", 42},
        {"a letter ends the number", "2009-06-5x", 5},
        {"MM/dd/yy, eight characters", "01/01/10", 0},
        {"short", "1/1/10", 0},
        {"empty", "", 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.pattern) + ": " + c.date);
        EXPECT_EQ(dateNumber(c.date), c.expected);
    }
}

TEST(PromoState, ArmsOnATenOrMoreAndNeverLowers) {
    struct Case {
        const char* name;
        int state;
        const char* date;
        int expected;
    };
    // The dates lie on both sides of the limit: 2009 reads 9 and stays idle, 2010 reads 10 and
    // arms, 2100 reads 0. Armed and swapped come back unchanged for either kind of date.
    const Case kCases[] = {
        {"2009 stays idle", kPromoIdle, "31.12.2009", kPromoIdle},
        {"2010 arms", kPromoIdle, "01.01.2010", kPromoArmed},
        {"2100 does not arm", kPromoIdle, "01.01.2100", kPromoIdle},
        {"day 05 does not arm", kPromoIdle, "2009-06-05", kPromoIdle},
        {"day 15 arms", kPromoIdle, "2009-06-15", kPromoArmed},
        {"nine characters read 0", kPromoIdle, "6/15/2010", kPromoIdle},
        {"month 12 arms", kPromoIdle, "12/25/2010", kPromoArmed},
        {"empty date", kPromoIdle, "", kPromoIdle},
        {"armed stays armed on a failing date", kPromoArmed, "31.12.2009", kPromoArmed},
        {"armed stays armed on a passing date", kPromoArmed, "15.06.2010", kPromoArmed},
        {"swapped stays swapped on a passing date", kPromoSwapped, "01.01.2010", kPromoSwapped},
        {"swapped stays swapped on a failing date", kPromoSwapped, "31.12.2009", kPromoSwapped},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(nextPromoState(c.state, c.date), c.expected);
    }
}

TEST(TodayShortDate, CLocaleWritesMonthDayAndTwoDigitYear) {
    // A null locale only asks for the current name. It is copied because a later setlocale call
    // may overwrite the returned text.
    const std::string saved = std::setlocale(LC_TIME, nullptr);
    ASSERT_NE(std::setlocale(LC_TIME, "C"), nullptr);
    const std::string today = todayShortDate();
    // Restored before the first check on the text, so a failed assertion cannot leave the C locale
    // set for later tests.
    std::setlocale(LC_TIME, saved.c_str());

    ASSERT_EQ(today.size(), 8u) << today;
    for (std::size_t i = 0; i < today.size(); ++i) {
        SCOPED_TRACE(today);
        if (i == 2 || i == 5) {
            EXPECT_EQ(today[i], '/');
        } else {
            // isdigit is undefined for negative values, which a plain char can hold, hence the
            // cast.
            EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(today[i])));
        }
    }
    const int month = std::stoi(today.substr(0, 2));
    const int day = std::stoi(today.substr(3, 2));
    EXPECT_TRUE(month >= 1 && month <= 12) << today;
    EXPECT_TRUE(day >= 1 && day <= 31) << today;
    // Eight characters: the date test reads 0 and never arms in this locale.
    EXPECT_EQ(dateNumber(today), 0);
}

}  // namespace
}  // namespace telm
