/*
 * Turns text into a JsonValue tree by recursive descent, and writes strings back out as JSON
 * literals. A single cursor moves forward over the text: value() looks at the next character and
 * hands over to the parser for that form, and array() and object() call value() again one level
 * deeper. A refusal travels up as an empty optional, so readJson gives the whole tree or nothing.
 * The cursor is not put back after a failure, so a Reader serves for one document.
 */
#include "tasks/json.h"

#include <charconv>

namespace telm::tasks {

namespace {

// Deeper than any record: a guard against a stack overflow on hostile text.
constexpr int kMaxDepth = 16;

// at_ never passes text_.size(), which keeps substr() in word() from throwing and the pointers in
// number() in bounds. The viewed text must outlive the reader; the values returned own their
// strings.
class Reader {
  public:
    explicit Reader(std::string_view text) : text_(text) {}

    std::optional<JsonValue> document() {
        std::optional<JsonValue> v = value(0);
        // Only blanks may follow the value: "{} x" leaves the cursor short of the end and is
        // refused.
        skipBlanks();
        if (!v || at_ != text_.size()) return std::nullopt;
        return v;
    }

  private:
    std::string_view text_;
    std::size_t at_ = 0;

    void skipBlanks() {
        while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\n' ||
                                      text_[at_] == '\r' || text_[at_] == '\t')) {
            ++at_;
        }
    }

    // Blanks stay skipped even when c is not there; between tokens they mean nothing.
    bool take(char c) {
        skipBlanks();
        if (at_ < text_.size() && text_[at_] == c) {
            ++at_;
            return true;
        }
        return false;
    }

    // Matches a prefix only: in "nullx" the word is taken and the x is left, to be refused by the
    // caller that expects a comma, a bracket or the end.
    bool word(std::string_view w) {
        if (text_.substr(at_, w.size()) != w) return false;
        at_ += w.size();
        return true;
    }

    std::optional<JsonValue> value(int depth) {
        // The outermost value has depth 0, so 17 nested arrays still pass, and a value inside the
        // seventeenth, at depth 17, is refused.
        if (depth > kMaxDepth) return std::nullopt;
        skipBlanks();
        if (at_ >= text_.size()) return std::nullopt;
        const char c = text_[at_];
        if (c == '{') return object(depth);
        if (c == '[') return array(depth);
        if (c == '"') {
            std::optional<std::string> s = string();
            if (!s) return std::nullopt;
            return JsonValue{std::move(*s)};
        }
        if (word("true")) return JsonValue{true};
        if (word("false")) return JsonValue{false};
        if (word("null")) return JsonValue{nullptr};
        return number();
    }

    std::optional<JsonValue> number() {
        std::int64_t n = 0;
        const char* begin = text_.data() + at_;
        const char* end = text_.data() + text_.size();
        // from_chars takes a minus but no plus, and reports a number too large for 64 bits as an
        // error, so nothing is cut to fit.
        const auto [stop, error] = std::from_chars(begin, end, n);
        if (error != std::errc() || stop == begin) return std::nullopt;
        at_ += static_cast<std::size_t>(stop - begin);
        // A fraction or an exponent is no whole number.
        if (at_ < text_.size() && (text_[at_] == '.' || text_[at_] == 'e' || text_[at_] == 'E')) {
            return std::nullopt;
        }
        return JsonValue{n};
    }

    static int hexDigit(char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }

    // Codes come from four hex digits, so three bytes are enough. U+044F falls in the middle case:
    // 0x44F >> 6 is 0x11 and the low six bits are 0x0F, giving the bytes D1 8F.
    static void appendUtf8(std::string& out, unsigned code) {
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }

    std::optional<std::string> string() {
        ++at_;  // the opening quote
        std::string out;
        while (at_ < text_.size()) {
            const char c = text_[at_++];
            if (c == '"') return out;
            // A raw control character, a line break included, must be written as an escape. The
            // cast keeps UTF-8 bytes from 0x80 up out of this test where char is signed.
            if (static_cast<unsigned char>(c) < 0x20) return std::nullopt;
            if (c != '\\') {
                out += c;
                continue;
            }
            if (at_ >= text_.size()) return std::nullopt;
            const char e = text_[at_++];
            switch (e) {
                case '"':
                    out += '"';
                    break;
                case '\\':
                    out += '\\';
                    break;
                case '/':
                    out += '/';
                    break;
                case 'b':
                    out += '\b';
                    break;
                case 'f':
                    out += '\f';
                    break;
                case 'n':
                    out += '\n';
                    break;
                case 'r':
                    out += '\r';
                    break;
                case 't':
                    out += '\t';
                    break;
                case 'u': {
                    if (at_ + 4 > text_.size()) return std::nullopt;
                    unsigned code = 0;
                    for (int i = 0; i < 4; ++i) {
                        const int d = hexDigit(text_[at_++]);
                        if (d < 0) return std::nullopt;
                        code = code * 16 + static_cast<unsigned>(d);
                    }
                    // A record never holds characters beyond the first plane.
                    if (code >= 0xD800 && code <= 0xDFFF) return std::nullopt;
                    appendUtf8(out, code);
                    break;
                }
                default:
                    return std::nullopt;
            }
        }
        return std::nullopt;
    }

    std::optional<JsonValue> array(int depth) {
        ++at_;
        JsonArray items;
        // The empty array is settled here, so after a comma a value is required and "[1,]" is
        // refused.
        if (take(']')) return JsonValue{std::move(items)};
        do {
            std::optional<JsonValue> v = value(depth + 1);
            if (!v) return std::nullopt;
            items.push_back(std::move(*v));
        } while (take(','));
        if (!take(']')) return std::nullopt;
        return JsonValue{std::move(items)};
    }

    std::optional<JsonValue> object(int depth) {
        ++at_;
        JsonObject members;
        if (take('}')) return JsonValue{std::move(members)};
        do {
            skipBlanks();
            if (at_ >= text_.size() || text_[at_] != '"') return std::nullopt;
            std::optional<std::string> key = string();
            if (!key || !take(':')) return std::nullopt;
            std::optional<JsonValue> v = value(depth + 1);
            if (!v) return std::nullopt;
            // A key given twice makes the text ambiguous: refused.
            if (!members.emplace(std::move(*key), std::move(*v)).second) return std::nullopt;
        } while (take(','));
        if (!take('}')) return std::nullopt;
        return JsonValue{std::move(members)};
    }
};

}  // namespace

std::string jsonString(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out = "\"";
    for (const char c : text) {
        // Unsigned, or the bytes of UTF-8 text would be negative where char is signed and be
        // escaped as control characters.
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else if (u < 0x20 || u == 0x7F) {
            out += "\\u00";
            out += kHex[u >> 4];
            out += kHex[u & 0xF];
        } else {
            out += c;
        }
    }
    return out + "\"";
}

std::optional<JsonValue> readJson(std::string_view text) {
    return Reader(text).document();
}

}  // namespace telm::tasks
