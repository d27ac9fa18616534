#pragma once
// The date test that arms the swap of the banner for the portrait, as pure
// functions of the date text, so that any pattern and date can be fed in. The
// state itself lives in the window (the Tag of Button4), which also performs
// the swap.

#include <string>
#include <string_view>

namespace telm {

inline constexpr int kPromoIdle = 0;     // the date test has not held yet
inline constexpr int kPromoArmed = 8;    // the swap waits for a mouse movement
inline constexpr int kPromoSwapped = 9;  // the portrait is shown; final

// The ninth and tenth characters of the date text (counted from 1), read by
// the text-to-integer conversion with the error position ignored. Positions
// past the end are absent: a nine-character text reads its ninth character
// alone, and a text of eight characters or fewer reads as 0.
int dateNumber(std::string_view dateText);

// The state after a timer tick on the given date text: armed when the date
// number is 10 or more and the portrait is not shown yet, else unchanged.
// The test never lowers the state.
int nextPromoState(int state, std::string_view dateText);

// Today's date in the short date pattern of the current LC_TIME locale, as
// strftime's "%x" writes it (01.01.2010 under ru_RU, 01/01/10 under C).
std::string todayShortDate();

}  // namespace telm
