/*
 * Builds one shell word out of quoted pieces set side by side, taking the text apart from the
 * front. Each round asks how long the leading printable character is; zero sends a single byte to
 * the escapes instead. Two flags remember which kind of quoting is open, at most one at a time,
 * and each change of kind closes the old one first.
 */
#include "cli/quoting.h"

#include <cstdio>

namespace telm::cli {

namespace {

// The length of the printable UTF-8 character at the start of text, or 0
// when it starts with a control character or a byte that begins none.
std::size_t printableLength(std::string_view text) {
    // The text must not be empty, because its first byte is read unchecked.
    const auto byte = static_cast<unsigned char>(text[0]);
    if (byte < 0x20 || byte == 0x7F) return 0;
    if (byte < 0x80) return 1;
    std::size_t length = 0;
    char32_t code = 0;
    if (byte >= 0xC2 && byte <= 0xDF) {
        length = 2;
        code = byte & 0x1F;
    } else if (byte >= 0xE0 && byte <= 0xEF) {
        length = 3;
        code = byte & 0x0F;
    } else if (byte >= 0xF0 && byte <= 0xF4) {
        length = 4;
        code = byte & 0x07;
    } else {
        return 0;
    }
    if (text.size() < length) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[i]);
        if ((next & 0xC0) != 0x80) return 0;
        code = code << 6 | (next & 0x3F);
    }
    // E0 80 80 decodes to 0, which fits in one byte, so it is overlong; C2 9B decodes to 0x9B, a
    // C1 control.
    const bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    const bool c1Control = code >= 0x80 && code <= 0x9F;
    if (overlong || surrogate || c1Control || code > 0x10FFFF) return 0;
    return length;
}

std::string escaped(unsigned char byte) {
    switch (byte) {
        case '\a':
            return "\\a";
        case '\b':
            return "\\b";
        case '\f':
            return "\\f";
        case '\n':
            return "\\n";
        case '\r':
            return "\\r";
        case '\t':
            return "\\t";
        case '\v':
            return "\\v";
        default:
            break;
    }
    // A backslash, three octal digits and the ending null fill the array exactly: 0x1B gives \033,
    // and 0xFF gives \377.
    char octal[5];
    std::snprintf(octal, sizeof octal, "\\%03o", byte);
    return octal;
}

}  // namespace

std::string quoted(std::string_view text) {
    std::string out;
    bool inQuotes = false;
    bool inEscapes = false;
    const auto openQuotes = [&] {
        if (inEscapes) out += '\'';
        inEscapes = false;
        if (!inQuotes) out += '\'';
        inQuotes = true;
    };
    // The letter a, an escape byte and the letter b come out as 'a'$'\033''b'.
    while (!text.empty()) {
        const std::size_t length = printableLength(text);
        if (length == 0) {
            if (inQuotes) out += '\'';
            inQuotes = false;
            if (!inEscapes) out += "$'";
            inEscapes = true;
            out += escaped(static_cast<unsigned char>(text[0]));
            // One byte goes even from a longer broken sequence, so a valid character right behind
            // it is still found.
            text.remove_prefix(1);
        } else if (text[0] == '\'') {
            // A quote closes the quotes, stands escaped, and they reopen.
            if (inEscapes) {
                out += "\\'";
            } else {
                if (inQuotes) out += '\'';
                inQuotes = false;
                out += "\\'";
            }
            text.remove_prefix(1);
        } else {
            openQuotes();
            out.append(text.substr(0, length));
            text.remove_prefix(length);
        }
    }
    if (inEscapes) out += '\'';
    if (inQuotes) out += '\'';
    if (out.empty()) out = "''";
    return out;
}

}  // namespace telm::cli
