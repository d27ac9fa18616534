#pragma once
// A message that quotes what the user typed, made short enough to show: a
// value of thousands of characters is quoted by its beginning and "…", so
// that the message keeps to a line or two under the fields.

#include <cstddef>
#include <string>
#include <string_view>

namespace telm {

// The most characters of a value a message quotes.
inline constexpr std::size_t kQuotedValueLength = 40;

// The message with the text between its first opening quote and the last
// closing one after it cut to its first limit characters (UTF-8 code points,
// never split) and "…", when it is longer; otherwise the message as it is.
std::string shortenQuotedText(std::string_view message, std::string_view open = "«",
                              std::string_view close = "»", std::size_t limit = kQuotedValueLength);

}  // namespace telm
