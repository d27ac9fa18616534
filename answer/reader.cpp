/*
 * Turns one line of UTF-8 text into expression trees by recursive descent. The line is first
 * decoded into code points, then a Reader walks over them: a sum reads products, a product reads
 * powers, a power reads one number, bracket or function, and a bracket starts again at the sum.
 * The first failure is kept in the reader's state, and each caller has to test for it before using
 * what it got back, since the node returned then is a dummy. A Reader serves a single line, as its
 * position, depth and failure are not reset.
 */
#include "answer/reader.h"

#include <cstdlib>
#include <limits>

namespace telm::answer {

namespace {

// A character that cannot come from valid UTF-8, standing for a broken byte.
constexpr char32_t kBroken = 0xFFFFFFFF;

// The code points of a UTF-8 text; a byte that does not start or continue a
// valid sequence becomes kBroken, so that reading stops there.
std::u32string decode(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // The high bits of the first byte give the length; a continuation byte standing alone, or
        // 0xF8 and above, gives 0.
        int length = byte < 0x80         ? 1
                     : (byte >> 5) == 6  ? 2
                     : (byte >> 4) == 14 ? 3
                     : (byte >> 3) == 30 ? 4
                                         : 0;
        // A sequence cut off by the end of the text is broken too. Testing this first keeps the
        // loop below within the text.
        if (length == 0 || i + length > text.size()) {
            out.push_back(kBroken);
            ++i;
            continue;
        }
        // The mask keeps the payload bits of the first byte: 0x1F, 0x0F or 0x07 for lengths 2, 3
        // and 4. For ₁ (E2 82 81) the code grows 0x2, 0x82, 0x2081.
        char32_t code = length == 1 ? byte : byte & (0x7F >> length);
        bool valid = true;
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next >> 6) != 2) valid = false;
            code = (code << 6) | (next & 0x3F);
        }
        // The least code each length may carry, indexed by length, so that overlong forms are
        // refused: C0 80 decodes to 0, below 0x80. Surrogates and codes above 0x10FFFF are refused
        // as well.
        static constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
        if (!valid || code < kLeast[length] || code > 0x10FFFF ||
            (code >= 0xD800 && code <= 0xDFFF)) {
            out.push_back(kBroken);
            // Only one byte is passed over, so a valid character right after the broken byte is
            // still decoded.
            ++i;
            continue;
        }
        out.push_back(code);
        i += length;
    }
    return out;
}

bool isBlank(char32_t c) {
    return c == U' ' || c == U'\t' || c == U'\r' || c == U'\n' || c == 0x00A0 || c == 0x2009 ||
           c == 0x202F || c == 0x2002 || c == 0x2003;
}
// The hyphen, the minus sign and the en and em dashes all count as a minus.
bool isMinus(char32_t c) {
    return c == U'-' || c == 0x2212 || c == 0x2013 || c == 0x2014;
}
bool isTimes(char32_t c) {
    return c == U'*' || c == 0x00B7 || c == 0x22C5 || c == 0x00D7 || c == 0x2219;
}
bool isDivide(char32_t c) {
    return c == U'/' || c == 0x00F7 || c == 0x2215;
}
bool isOpening(char32_t c) {
    return c == U'(' || c == U'[' || c == U'{';
}
bool isClosing(char32_t c) {
    return c == U')' || c == U']' || c == U'}';
}
// Expects an opening bracket; any character other than "(" and "[" gives "}".
char32_t closingOf(char32_t c) {
    return c == U'(' ? U')' : c == U'[' ? U']' : U'}';
}
bool isDigit(char32_t c) {
    return c >= U'0' && c <= U'9';
}
// The value of a subscript digit ₀..₉, or -1.
int subscriptDigit(char32_t c) {
    return c >= 0x2080 && c <= 0x2089 ? static_cast<int>(c - 0x2080) : -1;
}
// The value of a superscript digit ⁰..⁹, or -1.
int superscriptDigit(char32_t c) {
    // ¹, ² and ³ lie apart from the other superscripts in Unicode, so they need cases of their
    // own.
    switch (c) {
        case 0x2070:
            return 0;
        case 0x00B9:
            return 1;
        case 0x00B2:
            return 2;
        case 0x00B3:
            return 3;
        default:
            return c >= 0x2074 && c <= 0x2079 ? static_cast<int>(c - 0x2070) : -1;
    }
}
bool isLatinLetter(char32_t c) {
    return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
}
char32_t lower(char32_t c) {
    return c >= U'A' && c <= U'Z' ? c + 32 : c;
}

// The names of the functions, longest first where one begins another.
struct FunctionName {
    std::u32string_view name;
    Trig function;
};
// Written in lower case because the comparison lowers only the text. A name is matched as a prefix
// with no word boundary, so "sinx1" is read as well as "sin x1".
constexpr FunctionName kNames[] = {
    {U"sin", Trig::Sin}, {U"cos", Trig::Cos}, {U"ctg", Trig::Ctg}, {U"ctn", Trig::Ctg},
    {U"cot", Trig::Ctg}, {U"tan", Trig::Tg},  {U"tg", Trig::Tg},   {U"tn", Trig::Tg},
};

// The greatest power a line may write.
constexpr int kExponentLimit = 20;
// The greatest multiple of an argument inside a function ("sin(2x1)").
constexpr int kMultipleLimit = 20;

struct Stop {
    ReadError error;
};

class Reader {
  public:
    explicit Reader(std::u32string text) : text_(std::move(text)) {}

    // The parts of the line, split at "=" when chain is set.
    ChainResult read(bool chain) {
        skipBlanks();
        if (peek() == U'=') {
            ++pos_;
        }
        std::vector<Node> parts;
        while (true) {
            skipBlanks();
            if (atEnd()) return fail("ожидалось выражение");
            parts.push_back(sum());
            if (stop_) return stop_->error;
            skipBlanks();
            // A closing mark is accepted only when nothing but blanks comes after it.
            if (peek() == U'.' || peek() == U';') {
                ++pos_;
                skipBlanks();
                if (atEnd()) return parts;
                --pos_;
            }
            if (atEnd()) return parts;
            // Without chain, an "=" inside the line falls through to the error below. With it, a
            // part must follow, so a line ending in "=" fails at the top of the loop.
            if (chain && peek() == U'=') {
                ++pos_;
                continue;
            }
            // Inside brackets the closing one is consumed by the method that opened them, so one
            // met here has no partner.
            if (isClosing(peek())) return fail("лишняя закрывающая скобка");
            return fail("ожидался знак + или −");
        }
    }

  private:
    // Gives 0 past the end, which belongs to none of the character classes, so callers can test a
    // character without checking the bounds first.
    char32_t peek(std::size_t ahead = 0) const {
        return pos_ + ahead < text_.size() ? text_[pos_ + ahead] : 0;
    }
    bool atEnd() const { return pos_ >= text_.size(); }
    void skipBlanks() {
        while (!atEnd() && isBlank(text_[pos_])) ++pos_;
    }
    ReadError fail(std::string message) const {
        // A broken byte at the stopping place explains the failure better than what was expected
        // there, so it replaces the message.
        if (!atEnd() && text_[pos_] == kBroken) message = "неверный байт UTF-8";
        return ReadError{static_cast<int>(pos_) + 1, std::move(message)};
    }
    // Records the first failure; the callers unwind and return dummies.
    Node stop(std::string message) {
        if (!stop_) stop_ = Stop{fail(std::move(message))};
        return Node{};
    }

    // For failures noticed after the position has moved on: the error points at the given place,
    // such as the first digit of a number that is too large.
    void stopAt(std::size_t position, std::string message) {
        if (!stop_) stop_ = Stop{ReadError{static_cast<int>(position) + 1, std::move(message)}};
    }

    // Gives a Sum even for a single term: "sin x1" becomes a Sum holding a Product holding a
    // Function. Signs run parallel to children, so "−sin x1 + 2" has signs -1 and 1.
    Node sum() {
        Node node;
        node.kind = NodeKind::Sum;
        skipBlanks();
        int sign = 1;
        if (peek() == U'+' || isMinus(peek())) {
            sign = peek() == U'+' ? 1 : -1;
            ++pos_;
        }
        while (true) {
            skipBlanks();
            // Refuses an empty bracket and a second sign in a row, as in "2 + −3".
            if (atEnd() || isClosing(peek()) || peek() == U'+' || isMinus(peek())) {
                return stop("ожидалось слагаемое");
            }
            node.children.push_back(product());
            node.signs.push_back(sign);
            if (stop_) return Node{};
            skipBlanks();
            if (peek() == U'+' || isMinus(peek())) {
                sign = peek() == U'+' ? 1 : -1;
                ++pos_;
            } else {
                return node;
            }
        }
    }

    // Whether the next character begins a factor, so that a product goes on
    // without a sign between its factors.
    bool factorFollows() const {
        // Any Latin letter counts, even one that begins no known name, so that function() reports
        // it with its more exact message.
        const char32_t c = peek();
        return isDigit(c) || isOpening(c) || isLatinLetter(c);
    }

    // Factors are taken from left to right, and a division applies only to the factor right after
    // it: "1/2 sin x1" gives 1, 2, sin x1 with signs 1, -1, 1, that is (1/2)·sin x1. On a failure
    // the partial node is returned and sum() discards it.
    Node product() {
        Node node;
        node.kind = NodeKind::Product;
        node.children.push_back(power());
        node.signs.push_back(1);
        while (!stop_) {
            skipBlanks();
            int sign = 1;
            if (isTimes(peek()) || isDivide(peek())) {
                sign = isDivide(peek()) ? -1 : 1;
                ++pos_;
                skipBlanks();
                if (!factorFollows()) return stop("ожидался множитель");
            } else if (!factorFollows()) {
                break;
            }
            node.children.push_back(power());
            node.signs.push_back(sign);
        }
        return node;
    }

    // The digits of an exponent, each read by digitOf (-1 for a character
    // that is none), into value; whether any were read. A value above the
    // limit stops reading at its first digit.
    template <typename DigitOf>
    bool exponentDigits(DigitOf digitOf, int& value) {
        const std::size_t digits = pos_;
        bool any = false;
        while (digitOf(peek()) >= 0) {
            value = value * 10 + digitOf(peek());
            any = true;
            ++pos_;
            // Checked after each digit, so the value cannot overflow however long the digits run:
            // "25" stops at its second digit and is reported at its first.
            if (value > kExponentLimit) {
                stopAt(digits, "степень больше 20");
                return true;
            }
        }
        return any;
    }

    // A whole exponent after "^" or in superscript digits, if one follows.
    std::optional<int> exponent() {
        // An empty result means either that no exponent follows or that reading failed; callers
        // tell the two apart by stop_. When none follows, the position goes back to before the
        // blanks.
        const std::size_t save = pos_;
        skipBlanks();
        int value = 0;
        std::size_t digits = pos_;
        if (peek() == U'^') {
            ++pos_;
            skipBlanks();
            const bool braced = peek() == U'{';
            if (braced) ++pos_;
            digits = pos_;
            const auto decimal = [](char32_t c) {
                return isDigit(c) ? static_cast<int>(c - U'0') : -1;
            };
            if (!exponentDigits(decimal, value)) {
                stop("ожидалась степень");
                return std::nullopt;
            }
            if (stop_) return std::nullopt;
            if (braced) {
                if (peek() != U'}') {
                    stop("ожидалась скобка");
                    return std::nullopt;
                }
                ++pos_;
            }
        } else {
            digits = pos_;
            if (!exponentDigits(superscriptDigit, value)) {
                pos_ = save;
                return std::nullopt;
            }
            if (stop_) return std::nullopt;
        }
        if (value == 0) {
            stopAt(digits, "степень должна быть не меньше 1");
            return std::nullopt;
        }
        return value;
    }

    // An exponent written after a function's argument is read here, so "sin x1^2" is a Power over
    // the whole sine, while "sin^2 x1" keeps the exponent in the Function node.
    Node power() {
        Node base = primary();
        if (stop_) return Node{};
        const std::optional<int> power = exponent();
        if (!power) return base;
        Node node;
        node.kind = NodeKind::Power;
        node.exponent = *power;
        node.children.push_back(std::move(base));
        return node;
    }

    Node primary() {
        skipBlanks();
        const char32_t c = peek();
        if (isDigit(c)) return number();
        if (isOpening(c)) return group();
        if (isLatinLetter(c)) return function();
        return stop("ожидался множитель");
    }

    // A whole number, or a decimal with "." or "," before its fraction
    // ("0.5", "0,5"), kept exact as digits over a power of ten.
    Node number() {
        Node node;
        node.kind = NodeKind::Number;
        bool fraction = false;
        while (true) {
            // The separator is taken once, and only before a digit, so the full stop in "sin x1 /
            // 2." is left for read() to treat as the end of the line. "0,5" gives number 5 and
            // scale 10.
            if (!fraction && (peek() == U'.' || peek() == U',') && isDigit(peek(1))) {
                fraction = true;
                ++pos_;
            }
            if (!isDigit(peek())) break;
            const int digit = static_cast<int>(peek() - U'0');
            constexpr std::int64_t kMost = std::numeric_limits<std::int64_t>::max();
            // Tested before multiplying, because signed overflow is undefined: number * 10 + digit
            // fits exactly when number is at most (kMost - digit) / 10.
            if (node.number > (kMost - digit) / 10 || (fraction && node.scale > kMost / 10)) {
                return stop("слишком большое число");
            }
            node.number = node.number * 10 + digit;
            if (fraction) node.scale *= 10;
            ++pos_;
        }
        return node;
    }

    Node group() {
        // The limit bounds the recursion through sum(). The count is shared with the brackets in
        // argumentSum() and is not lowered on failure, as reading ends there.
        if (++depth_ > kBracketLimit) return stop("слишком глубоко вложенные скобки");
        // The pair must be of one kind: "(" closed by "]" is an error.
        const char32_t closing = closingOf(peek());
        ++pos_;
        Node node;
        node.kind = NodeKind::Group;
        node.children.push_back(sum());
        if (stop_) return Node{};
        skipBlanks();
        if (peek() != closing) return stop("ожидалась скобка");
        ++pos_;
        --depth_;
        return node;
    }

    Node function() {
        const std::size_t start = pos_;
        Node node;
        node.kind = NodeKind::Function;
        bool known = false;
        for (const FunctionName& name : kNames) {
            bool match = pos_ + name.name.size() <= text_.size();
            for (std::size_t k = 0; match && k < name.name.size(); ++k) {
                match = lower(text_[pos_ + k]) == name.name[k];
            }
            if (match) {
                node.function = name.function;
                pos_ += name.name.size();
                known = true;
                break;
            }
        }
        if (!known) {
            if (lower(peek()) == U'x')
                return stop("аргумент без функции: ожидались sin, cos, tg или ctg");
            return stop("неизвестное обозначение: ожидались sin, cos, tg или ctg");
        }
        // Tried before the argument, for "sin² x1". An empty result without a failure leaves the
        // exponent at 1.
        if (const std::optional<int> power = exponent()) {
            node.exponent = *power;
        } else if (stop_) {
            return Node{};
        }
        skipBlanks();
        if (isOpening(peek())) {
            const char32_t closing = closingOf(peek());
            ++pos_;
            argumentSum(node.arguments, 1);
            if (stop_) return Node{};
            skipBlanks();
            if (peek() != closing) return stop("ожидалась скобка");
            ++pos_;
        } else if (lower(peek()) == U'x') {
            // Without brackets the argument is this one alone: in "sin x1 + x2" the plus goes back
            // to sum(), and x2 is then refused as an argument without a function.
            argument(node.arguments, 1);
        } else if (isDigit(peek())) {
            // A multiple without brackets, as pupils write it: "sin 2x1", "sin2x1".
            argumentSum(node.arguments, 1, false);
        } else {
            return stop("ожидался аргумент функции");
        }
        if (stop_) return Node{};
        (void)start;
        return node;
    }

    // A sum of arguments, each perhaps with a whole multiple or in brackets,
    // added into into with the given sign; without brackets around it
    // (several is false) just one multiple of one argument.
    void argumentSum(std::array<int, kArgumentLimit>& into, int outerSign, bool several = true) {
        skipBlanks();
        int sign = 1;
        // Terms are added up per argument: "2(x1 − x2) + x1" adds 2 and -2 for the bracket, then
        // 1, leaving 3 for x1 and -2 for x2.
        if (peek() == U'+' || isMinus(peek())) {
            sign = peek() == U'+' ? 1 : -1;
            ++pos_;
        }
        while (!stop_) {
            skipBlanks();
            int multiple = 1;
            if (isDigit(peek())) {
                multiple = 0;
                const std::size_t digits = pos_;
                while (isDigit(peek())) {
                    multiple = multiple * 10 + static_cast<int>(peek() - U'0');
                    ++pos_;
                    if (multiple > kMultipleLimit) {
                        stopAt(digits, "слишком большое кратное аргумента");
                        return;
                    }
                }
                skipBlanks();
                if (isTimes(peek())) ++pos_;
                skipBlanks();
            }
            if (isOpening(peek())) {
                if (++depth_ > kBracketLimit) {
                    stop("слишком глубоко вложенные скобки");
                    return;
                }
                const char32_t closing = closingOf(peek());
                ++pos_;
                // The bracket is summed into an array of its own, so that the sign and multiple
                // apply to its total and not to what into already holds.
                std::array<int, kArgumentLimit> inner{};
                argumentSum(inner, 1);
                if (stop_) return;
                skipBlanks();
                if (peek() != closing) {
                    stop("ожидалась скобка");
                    return;
                }
                ++pos_;
                --depth_;
                for (int k = 0; k < kArgumentLimit; ++k) {
                    // Both the multiple and each inner total are at most 20 in size, so the
                    // product stays within 400 before add() checks it.
                    add(into, k, outerSign * sign * multiple * inner[k]);
                }
            } else if (lower(peek()) == U'x') {
                std::array<int, kArgumentLimit> one{};
                argument(one, 1);
                for (int k = 0; k < kArgumentLimit; ++k) {
                    add(into, k, outerSign * sign * multiple * one[k]);
                }
            } else {
                stop("ожидался аргумент x1…x9");
                return;
            }
            // Without brackets one term ends the argument, so the "+ 1" of "sin 2x1 + 1" belongs
            // to the outer sum.
            if (stop_ || !several) return;
            skipBlanks();
            if (peek() == U'+' || isMinus(peek())) {
                sign = peek() == U'+' ? 1 : -1;
                ++pos_;
            } else {
                return;
            }
        }
    }

    // The limit holds for the running total, not just the final one: "20x1 + x1 − x1" stops at 21.
    // Arguments that cancel out leave 0 and are no error here.
    void add(std::array<int, kArgumentLimit>& into, int k, int amount) {
        into[k] += amount;
        if (into[k] > kMultipleLimit || into[k] < -kMultipleLimit) {
            stop("слишком большое кратное аргумента");
        }
    }

    // One argument: "x" or "X", perhaps "_", then its number as a digit, a
    // subscript digit or "{d}".
    void argument(std::array<int, kArgumentLimit>& into, int sign) {
        // The caller has already seen the "x". No blanks are skipped from here on, so "x 1" is
        // refused.
        ++pos_;  // the letter
        if (peek() == U'_') {
            ++pos_;
            if (peek() == U'{') {
                ++pos_;
                const int digit = argumentDigit();
                if (stop_) return;
                if (peek() != U'}') {
                    stop("ожидалась скобка");
                    return;
                }
                ++pos_;
                into[digit - 1] += sign;
                return;
            }
        }
        const int digit = argumentDigit();
        if (stop_) return;
        into[digit - 1] += sign;
    }

    int argumentDigit() {
        int digit = -1;
        if (isDigit(peek())) {
            digit = static_cast<int>(peek() - U'0');
        } else if (subscriptDigit(peek()) >= 0) {
            digit = subscriptDigit(peek());
        }
        if (digit < 1) {
            stop(digit == 0 ? "аргументы нумеруются от 1 до 9" : "ожидался номер аргумента");
            // A dummy that keeps digit - 1 a valid index.
            return 1;
        }
        ++pos_;
        // A second digit is an error, so "x12" is not taken for x1 times 2.
        if (isDigit(peek()) || subscriptDigit(peek()) >= 0) {
            stop("аргументы нумеруются от 1 до 9");
            return 1;
        }
        return digit;
    }

    std::u32string text_;
    std::size_t pos_ = 0;
    // Brackets open at the moment, not counting the pair directly around a function's argument.
    int depth_ = 0;
    // Set once, by the first failure; later ones are ignored, so the error names the place where
    // reading really stopped.
    std::optional<Stop> stop_;
};

}  // namespace

ReadResult readLine(std::string_view line) {
    ChainResult read = Reader(decode(line)).read(false);
    if (ReadError* error = std::get_if<ReadError>(&read)) return *error;
    // A successful read holds at least one part, and without chain exactly one, so front() exists.
    return std::move(std::get<std::vector<Node>>(read).front());
}

ChainResult readChain(std::string_view line) {
    return Reader(decode(line)).read(true);
}

// An empty line counts as blank; a broken byte does not, so such a line still gets read and
// reported.
bool isBlankLine(std::string_view line) {
    for (char32_t c : decode(line)) {
        if (!isBlank(c)) return false;
    }
    return true;
}

}  // namespace telm::answer
