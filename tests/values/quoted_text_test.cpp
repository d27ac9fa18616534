// Quoting a value in a message: at most 40 characters and "…", counted in
// characters rather than bytes, the rest of the message kept.

#include "values/quoted_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string repeated(const std::string& piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += piece;
    return text;
}

TEST(QuotedText, ALongValueIsQuotedByItsBeginning) {
    const std::string nines(32767, '9');
    const std::string forty(40, '9');
    const std::string fortyOne(41, '9');
    const struct Case {
        std::string message;
        std::string expected;
    } cases[] = {
        // Just inside, at and just outside the limit.
        {"x₁: значение «" + std::string(39, '9') + "» слишком велико",
         "x₁: значение «" + std::string(39, '9') + "» слишком велико"},
        {"x₁: значение «" + forty + "» слишком велико",
         "x₁: значение «" + forty + "» слишком велико"},
        {"x₁: значение «" + fortyOne + "» слишком велико",
         "x₁: значение «" + forty + "…» слишком велико"},
        {"x₁: значение «" + nines + "» слишком велико",
         "x₁: значение «" + forty + "…» слишком велико"},
        // Characters of two and three bytes are counted once and never split.
        {"«" + std::string(20, 'a') + repeated("é", 30) + "»",
         "«" + std::string(20, 'a') + repeated("é", 20) + "…»"},
        {"«" + repeated("π", 45) + "»: ожидаются градусы",
         "«" + repeated("π", 40) + "…»: ожидаются градусы"},
        // Quotes inside the value: the span runs to the last closing quote.
        {"«" + std::string(30, 'a') + "»«" + std::string(30, 'b') + "»",
         "«" + std::string(30, 'a') + "»«" + std::string(8, 'b') + "…»"},
        // No quotes, or an opening one only: as it is.
        {"нужно по одному значению на аргумент, аргументов 2",
         "нужно по одному значению на аргумент, аргументов 2"},
        {"«" + nines, "«" + nines},
        {"»" + nines + "«", "»" + nines + "«"},
        {"«»", "«»"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.substr(0, 80));
        EXPECT_EQ(telm::shortenQuotedText(c.message), c.expected);
    }
    // telm-expand's English messages quote with apostrophes.
    EXPECT_EQ(telm::shortenQuotedText("x1: the value '" + nines + "' is too large", "'", "'"),
              "x1: the value '" + forty + "…' is too large");
    EXPECT_EQ(telm::shortenQuotedText("«abcdef»", "«", "»", 3), "«abc…»");
    EXPECT_EQ(telm::shortenQuotedText("«abc»", "«", "»", 3), "«abc»");
}

}  // namespace
