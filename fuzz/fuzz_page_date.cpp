// Any bytes as the date text that the page's address may give in place of
// today's date ("?date=..."), through the panel's date test. Only the ninth
// and tenth characters count, the number read from them is at most two
// digits with a sign, and the test arms the swap exactly when that number is
// 10 or more, never lowering the state.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "promo/date_test.h"

namespace {

void require(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const int number = telm::dateNumber(text);
    require(number >= -99 && number <= 99);
    if (size <= 8) require(number == 0);
    // The first eight characters and everything after the tenth are ignored.
    std::string other(8, 'x');
    if (size > 8) other += std::string(text.substr(8, 2));
    require(telm::dateNumber(other) == number);
    for (const int state : {telm::kPromoIdle, telm::kPromoArmed, telm::kPromoSwapped}) {
        const int next = telm::nextPromoState(state, text);
        if (state == telm::kPromoSwapped) {
            require(next == state);
        } else {
            require(next == (number >= 10 ? telm::kPromoArmed : state));
        }
    }
    return 0;
}
