/*
 * Reads a number out of a locale-formatted date text and uses it to decide whether the promo state
 * becomes armed.
 */
#include "promo/date_test.h"

#include <ctime>

#include "engine/integer_text.h"

namespace telm {

int dateNumber(std::string_view dateText) {
    constexpr std::size_t kFirst = 8;  // the ninth character, counted from 0
    // substr throws std::out_of_range when a text is shorter than its start position.
    if (dateText.size() <= kFirst) return 0;
    return textToInteger(dateText.substr(kFirst, 2)).value;
}

int nextPromoState(int state, std::string_view dateText) {
    if (dateNumber(dateText) >= 10 && state != kPromoSwapped) return kPromoArmed;
    return state;
}

std::string todayShortDate() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[64] = {};
    // A result that does not fit gives length 0, hence an empty string, which dateNumber reads as
    // 0.
    const std::size_t length = std::strftime(text, sizeof text, "%x", &local);
    return std::string(text, length);
}

}  // namespace telm
