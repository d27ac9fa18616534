/*
 * Rewrites trigonometric texts into hyperbolic ones by renaming the functions and turning the
 * signs that pairs of sines bring in. For flat sums, turnHyperbolicSigns counts sines by their old
 * name, so it has to run before hyperbolicNames on the same text. Nested texts go through
 * OsbornReader, a recursive reader whose sum, product, primary and group share the position p_ and
 * hand up the rewritten text with its power of i. hyperbolicStepText then settles the overall
 * sign, or only renames when the reading fails.
 */
#include "engine/hyperbolic.h"

#include <optional>

namespace telm {

void turnHyperbolicSigns(std::string& sum) {
    std::size_t start = 0;  // the sign before the term, or 0 for the first
    int sines = 0;
    const auto finish = [&](std::size_t end) {
        // The bit 2 is set exactly for counts that are 2 or 3 modulo 4. An unsigned first term has
        // a letter at start, so the character check leaves it alone. In
        // "cos(X1)cos(X2)-sin(X1)sin(X2)" the second term has two sines and its minus becomes a
        // plus.
        if ((sines & 2) != 0 && start < end && (sum[start] == '+' || sum[start] == '-')) {
            sum[start] = sum[start] == '+' ? '-' : '+';
        }
        sines = 0;
    };
    for (std::size_t i = 0; i < sum.size(); ++i) {
        const char c = sum[i];
        if (c == '+' || c == '-') {
            finish(i);
            start = i;
        } else if (c == 's' && i + 2 < sum.size() && sum[i + 1] == 'i' && sum[i + 2] == 'n') {
            ++sines;
        }
    }
    // No sign follows the last term, so it has to be closed here.
    finish(sum.size());
}

std::string hyperbolicNames(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    for (std::size_t i = 0; i < text.size();) {
        const std::string_view rest = text.substr(i);
        if (rest.starts_with("sin(")) {
            out += "sh(";
            i += 4;
        } else if (rest.starts_with("cos(")) {
            out += "ch(";
            i += 4;
        } else if (rest.starts_with("ctn(")) {
            out += "cth(";
            i += 4;
        } else if (rest.starts_with("tn(")) {
            out += "th(";
            i += 3;
        } else {
            // Other characters are copied singly, so "tg(" and "ctg(" pass through unchanged; only
            // OsbornReader renames those.
            out += text[i++];
        }
    }
    return out;
}

}  // namespace telm

namespace telm {

namespace {

struct Part {
    std::string text;
    int exponent = 0;  // modulo 4
};

// A reader of the nested step texts that writes the hyperbolic text as it
// reads.
class OsbornReader {
  public:
    explicit OsbornReader(std::string_view text) : t_(text) {}

    std::optional<Part> all() {
        std::optional<Part> s = sum(0);
        // A reading counts only when it uses up the whole text, so a leftover ")" makes it fail.
        if (!s || p_ != t_.size()) return std::nullopt;
        return s;
    }

    // The top sum with every sign turned.
    static std::string negatedSum(std::string_view text) {
        std::string out;
        int depth = 0;
        if (text.empty()) return out;
        std::size_t i = 0;
        if (text[0] == '-') {
            i = 1;
        } else if (text[0] == '+') {
            out += '-';
            i = 1;
        } else {
            out += '-';
        }
        for (; i < text.size(); ++i) {
            const char c = text[i];
            if (c == '(') ++depth;
            if (c == ')') --depth;
            // Only signs outside brackets turn, because a bracket is a factor of its term and
            // turning both would cancel: "a-(b+c)" becomes "-a+(b+c)".
            if (depth == 0 && (c == '+' || c == '-')) {
                out += c == '+' ? '-' : '+';
            } else {
                out += c;
            }
        }
        return out;
    }

  private:
    // Limits the recursion from sum through group back to sum; deeper nesting counts as a failed
    // reading.
    static constexpr int kMaxDepth = 64;

    bool at(char c) const { return p_ < t_.size() && t_[p_] == c; }

    std::optional<Part> sum(int depth) {
        if (depth > kMaxDepth) return std::nullopt;
        Part out;
        bool first = true;
        int reference = 0;
        for (;;) {
            char sign = 0;
            if (at('+') || at('-')) sign = t_[p_++];
            std::optional<Part> term = product(depth);
            if (!term) return std::nullopt;
            if (first) {
                reference = term->exponent;
                out.exponent = reference;
            } else if (((term->exponent - reference) % 4 + 4) % 4 == 2) {
                // Two powers of i apart means a factor of -1. An odd difference is not treated as
                // an error and leaves the sign as it is. The loop goes on only at a sign, so sign
                // is not 0 for these later terms.
                sign = sign == '-' ? '+' : '-';
            }
            if (sign != 0) out.text += sign;
            out.text += term->text;
            first = false;
            if (!at('+') && !at('-')) return out;
        }
    }

    std::optional<Part> product(int depth) {
        Part out;
        const std::size_t start = p_;
        while (p_ < t_.size() && !at('+') && !at('-') && !at(')')) {
            std::optional<Part> part = primary(depth);
            if (!part) return std::nullopt;
            out.text += part->text;
            out.exponent = (out.exponent + part->exponent) % 4;
        }
        // A product without factors, as in "()" or after a trailing sign, fails the reading.
        if (p_ == start) return std::nullopt;
        return out;
    }

    // Expects p_ at the "(", which it skips without a check; primary tests for it first.
    std::optional<Part> group(int depth) {
        ++p_;
        std::optional<Part> inner = sum(depth + 1);
        if (!inner || !at(')')) return std::nullopt;
        ++p_;
        return Part{"(" + inner->text + ")", inner->exponent};
    }

    std::optional<Part> primary(int depth) {
        if (at('1')) {
            ++p_;
            return Part{"1", 0};
        }
        // This three-byte sequence is copied as it stands and counts like "1", with exponent 0.
        if (t_.substr(p_).starts_with("\xE2\x80\xA6")) {
            p_ += 3;
            return Part{"\xE2\x80\xA6", 0};
        }
        if (at('(')) {
            std::optional<Part> top = group(depth);
            if (!top) return std::nullopt;
            if (at('/') && p_ + 1 < t_.size() && t_[p_ + 1] == '(') {
                ++p_;
                std::optional<Part> bottom = group(depth);
                if (!bottom) return std::nullopt;
                // Division subtracts the powers, wrapped into 0 to 3: a cosine over a sine gives 0
                // - 1, hence 3, the same as the "ctn(" entry below.
                return Part{top->text + "/" + bottom->text,
                            ((top->exponent - bottom->exponent) % 4 + 4) % 4};
            }
            return top;
        }
        struct Name {
            std::string_view trigonometric;
            std::string_view hyperbolic;
            int exponent;
        };
        static constexpr Name kNames[] = {{"ctn(", "cth(", 3}, {"ctg(", "cth(", 3},
                                          {"sin(", "sh(", 1},  {"cos(", "ch(", 0},
                                          {"tn(", "th(", 1},   {"tg(", "th(", 1}};
        for (const Name& name : kNames) {
            if (!t_.substr(p_).starts_with(name.trigonometric)) continue;
            p_ += name.trigonometric.size();
            // The argument: arguments, letters, signs and brackets, up to
            // the closing parenthesis of the call.
            const std::size_t begin = p_;
            // Inner brackets are counted so that the call ends at its own ")". The argument is
            // copied unread, so the minus in "sin(X1-X2)" stays a minus.
            int open = 0;
            while (p_ < t_.size() && (open > 0 || t_[p_] != ')')) {
                if (t_[p_] == '(') ++open;
                if (t_[p_] == ')') --open;
                ++p_;
            }
            if (p_ == t_.size()) return std::nullopt;
            const std::string argument(t_.substr(begin, p_ - begin));
            ++p_;
            return Part{std::string(name.hyperbolic) + argument + ")", name.exponent};
        }
        return std::nullopt;
    }

    std::string_view t_;
    std::size_t p_ = 0;
};

}  // namespace

int stepTextExponent(std::string_view text) {
    const std::optional<Part> part = OsbornReader(text).all();
    return part ? part->exponent : -1;
}

std::string hyperbolicStepText(std::string_view text, int exponent) {
    const std::optional<Part> part = OsbornReader(text).all();
    if (!part) return hyperbolicNames(text);
    // For exponent 0, "-sin(a)sin(b)+cos(a)cos(b)" is read with its first term's power 2 as
    // reference, giving "-sh(a)sh(b)-ch(a)ch(b)". The powers differ by 2, so the whole sum is
    // turned into "sh(a)sh(b)+ch(a)ch(b)".
    if (((part->exponent - exponent) % 4 + 4) % 4 == 2) {
        return OsbornReader::negatedSum(part->text);
    }
    return part->text;
}

}  // namespace telm
