#include "engine/distribution.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace telm {

// The distribution rewrites the first grouping parenthesis of the text again
// and again until none is left. Each rewrite leaves everything before its
// group as it is, removes a pair of parentheses that match each other, and
// writes copies of a whole factor (which holds a balanced pair and no sign)
// before signs. So the parentheses keep their partners from the original
// text, the groups are rewritten in the order in which they open, and every
// character of the result comes from one place of the original text. One
// pass from left to right writes the result: the groups rewritten so far that
// enclose the position are kept on a stack, and a sign is written after the
// factors of all of them, outermost first, and inverted when the innermost
// parenthesis around it is a group after a minus.

namespace {

constexpr std::size_t kFactorLength = 7;
constexpr std::size_t kNone = static_cast<std::size_t>(-1);

inline bool isSpecial(char c) {
    return c == '(' || c == ')' || c == '+' || c == '-';
}

bool isFactor(std::string_view f) {
    return f.size() == kFactorLength && (f.starts_with("sin(X") || f.starts_with("cos(X")) &&
           f[5] >= '0' && f[5] <= '9' && f[6] == ')';
}

// The length of what starts at r and passes through the rewriting unchanged
// and without effect: "sin(Xd)" or "cos(Xd)" with d no parenthesis or sign
// (7), or just "(Xd)" (4); else 0.
inline std::size_t plainFactorAt(const char* in, std::size_t r, std::size_t length) {
    if (r + kFactorLength <= length && in[r + 3] == '(' && in[r + 4] == 'X' && in[r + 6] == ')' &&
        !isSpecial(in[r + 5]) &&
        (std::memcmp(in + r, "sin", 3) == 0 || std::memcmp(in + r, "cos", 3) == 0)) {
        return kFactorLength;
    }
    if (in[r] == '(' && r + 3 < length && in[r + 1] == 'X' && !isSpecial(in[r + 2]) &&
        in[r + 3] == ')') {
        return 4;
    }
    return 0;
}

// An open parenthesis of the original text, as the pass has met it.
struct Open {
    enum Kind : unsigned char {
        Kept,         // written out: an argument parenthesis, or any after the rewriting stopped
        Dropped,      // the pair enclosing the rest of the text, removed without a factor
        Distributed,  // a group multiplied out with the factor that followed it
    };
    Kind kind;
    bool invert;                // a Distributed group after a minus
    std::size_t factorsBefore;  // the length of the factors of the groups around it
};

class Distribution {
  public:
    explicit Distribution(const std::string& text)
        : in_(text.data()), length_(text.size()), partner_(text.size(), kNone) {
        std::vector<std::size_t> opens;
        opens.reserve(64);
        for (std::size_t i = 0; i < length_; ++i) {
            const char c = in_[i];
            if (c == 's' || c == 'c' || c == '(') {
                const std::size_t plain = plainFactorAt(in_, i, length_);
                if (plain > 0) {
                    i += plain - 1;
                    continue;
                }
            }
            if (c == '(') {
                opens.push_back(i);
            } else if (c == ')' && !opens.empty()) {
                partner_[opens.back()] = i;
                opens.pop_back();
            }
        }
        last_ = length_ - 1;
        opens_.reserve(64);
        factors_.reserve(64 * kFactorLength);
        out_.resize(length_ * 3);
    }

    std::string run() {
        char* o = out_.data();
        for (std::size_t r = 0; r < length_; ++r) {
            // There is room for one character per character still to read,
            // and one more.
            const char c = in_[r];
            if (c == 's' || c == 'c' || c == '(') {
                const std::size_t plain = plainFactorAt(in_, r, length_);
                // Copies of a constant length, which the compiler writes as
                // a few moves.
                if (plain == kFactorLength) {
                    std::memcpy(o, in_ + r, kFactorLength);
                    o += kFactorLength;
                    r += kFactorLength - 1;
                    continue;
                }
                if (plain == 4) {
                    std::memcpy(o, in_ + r, 4);
                    o += 4;
                    r += 3;
                    continue;
                }
            }
            switch (c) {
                case '(':
                    if (!stopped_ && (r + 1 == length_ || in_[r + 1] != 'X')) {
                        o = group(r, o);
                    } else {
                        opens_.push_back({Open::Kept, false, factors_.size()});
                        *o++ = c;
                    }
                    break;
                case ')':
                    if (opens_.empty()) {
                        *o++ = c;
                        break;
                    }
                    if (opens_.back().kind == Open::Kept) *o++ = c;
                    if (opens_.back().kind == Open::Distributed) {
                        factors_.resize(opens_.back().factorsBefore);
                    }
                    opens_.pop_back();
                    break;
                case '+':
                case '-':
                    o = sign(r, o);
                    break;
                default:
                    *o++ = c;
            }
        }
        out_.resize(static_cast<std::size_t>(o - out_.data()));
        return std::move(out_);
    }

  private:
    // The factors of the groups around, then the sign, inverted inside a
    // group after a minus.
    char* sign(std::size_t r, char* o) {
        const std::size_t written = static_cast<std::size_t>(o - out_.data());
        const std::size_t needed = written + factors_.size() + (length_ - r) + 1;
        if (needed > out_.size()) {
            out_.resize(std::max(needed, 2 * out_.size()));
            o = out_.data() + written;
        }
        // Factor by factor, eight bytes at a time: the eighth is overwritten
        // by the next factor or the sign, and after the last factor it is
        // the string's terminating null.
        const char* f = factors_.data();
        for (std::size_t k = 0; k < factors_.size(); k += kFactorLength) {
            std::memcpy(o + k, f + k, 8);
        }
        o += factors_.size();
        const char c = in_[r];
        const bool invert = !opens_.empty() && opens_.back().invert;
        *o++ = invert ? (c == '+' ? '-' : '+') : c;
        return o;
    }

    // The grouping parenthesis at r is the first one of the text as it now
    // stands: drop it, multiply it out, or stop the rewriting there.
    char* group(std::size_t r, char* o) {
        const std::size_t close = partner_[r];
        if (close == kNone) return stop(o);
        if (close == last_) {
            // The partner ends the text: the pair goes, nothing else changes.
            opens_.push_back({Open::Dropped, false, factors_.size()});
            last_ = close - 1;
            return o;
        }
        const bool invert = o != out_.data() && o[-1] == '-';
        const std::size_t before = factors_.size();
        // Usually the factor stands after the partner as written; a copy of
        // it holds no sign or parenthesis that the rewrites so far changed.
        const char* after = in_ + close + 1;
        if (plainFactorAt(in_, close + 1, length_) == kFactorLength && after[5] >= '0' &&
            after[5] <= '9') {
            factors_.append(after, kFactorLength);
        } else {
            const std::string factor = factorAfter(close);
            if (!isFactor(factor)) return stop(o);
            factors_.append(factor);
        }
        opens_.push_back({Open::Distributed, invert, before});
        return o;
    }

    char* stop(char* o) {
        stopped_ = true;
        opens_.push_back({Open::Kept, false, factors_.size()});
        *o++ = '(';
        return o;
    }

    // The first seven characters after the original position close in the
    // text as the rewrites so far have left it.
    std::string factorAfter(std::size_t close) const {
        std::string w;
        std::size_t enclosing = opens_.size();  // the open parentheses still around q
        std::size_t nested = 0;                 // parentheses opened after close
        for (std::size_t q = close + 1; q < length_ && w.size() < kFactorLength; ++q) {
            const char c = in_[q];
            if (c == '(') {
                ++nested;
            } else if (c == ')') {
                if (nested > 0) {
                    --nested;
                } else if (enclosing > 0) {
                    --enclosing;
                    if (opens_[enclosing].kind != Open::Kept) continue;
                }
            } else if (c == '+' || c == '-') {
                // The factors of the enclosing groups come first; without
                // any, no group encloses the sign and it stands as written.
                const std::size_t before =
                    enclosing < opens_.size() ? opens_[enclosing].factorsBefore : factors_.size();
                if (before > 0) return w.append(factors_, 0, kFactorLength - w.size());
            }
            w.push_back(c);
        }
        return w;
    }

    const char* in_;
    std::size_t length_;
    std::vector<std::size_t> partner_;  // the matching ")" of each "(", or kNone
    std::size_t last_;                  // the last original position the text still holds
    bool stopped_ = false;
    std::vector<Open> opens_;
    std::string factors_;  // the factors of the Distributed groups around, outermost first
    std::string out_;
};

}  // namespace

void uproshenie(std::string& text) {
    if (text.empty()) return;
    std::string result = Distribution(text).run();
    text.swap(result);
}

}  // namespace telm
