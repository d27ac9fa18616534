/*
 * Shortens the quoted part of a message to a number of characters, cutting between UTF-8
 * characters and leaving the words around it whole.
 */
#include "values/quoted_text.h"

namespace telm {

namespace {

bool continuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

}  // namespace

std::string shortenQuotedText(std::string_view message, std::string_view open,
                              std::string_view close, std::size_t limit) {
    const std::size_t begin = message.find(open);
    if (begin == std::string_view::npos) return std::string(message);
    const std::size_t from = begin + open.size();
    // The last closing mark counts, so closing marks inside the quoted text do not end it early.
    const std::size_t end = message.rfind(close);
    if (end == std::string_view::npos || end < from) return std::string(message);
    const std::string_view quoted = message.substr(from, end - from);
    // The byte where the character after the first limit ones begins.
    std::size_t cut = 0;
    std::size_t characters = 0;
    while (cut < quoted.size() && characters < limit) {
        // One lead byte plus its continuation bytes make one character: with limit 2, "πab" is cut
        // after 3 bytes.
        ++cut;
        while (cut < quoted.size() && continuationByte(quoted[cut])) ++cut;
        ++characters;
    }
    if (cut >= quoted.size()) return std::string(message);
    std::string shortened(message.substr(0, from));
    shortened += quoted.substr(0, cut);
    shortened += "…";
    shortened += message.substr(end);
    return shortened;
}

}  // namespace telm
