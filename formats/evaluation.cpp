/*
 * Turns a formula text and a table of angles into one number, reading left to right with a cursor
 * that never moves back. Two readers do this: a plain loop over signed products for flat sums, and
 * a recursive one that also takes groups, fractions and functions of sums. Both recognise factors
 * through factorAt and compute them in factorValue, so they agree on any flat text. A part that
 * cannot be read yields nullopt, which every caller passes up, and a value comes out only when the
 * whole text has been consumed.
 */
#include "formats/evaluation.h"

#include <array>
#include <cmath>
#include <cstddef>

#include "formats/factor.h"

namespace telm {

namespace {

// The digit indexes the ten angles directly, with no range check here: factorAt only returns
// factors whose digit is '0' to '9'. Widening the angle first selects the long double overloads of
// the functions below.
long double factorValue(const Factor& factor, const ArgumentAngles& angles) {
    const long double angle = angles[static_cast<std::size_t>(factor.digit - '0')];
    switch (factor.function) {
        case FactorFunction::Sin:
            return std::sin(angle);
        case FactorFunction::Cos:
            return std::cos(angle);
        case FactorFunction::Tn:
            return std::tan(angle);
        case FactorFunction::Ctn:
            // An angle of 0 is not refused: under IEEE arithmetic the quotient becomes infinite,
            // and the caller gets a value, not nullopt.
            return 1.0L / std::tan(angle);
        case FactorFunction::Sh:
            return std::sinh(angle);
        case FactorFunction::Ch:
            return std::cosh(angle);
        case FactorFunction::Th:
            return std::tanh(angle);
        case FactorFunction::Cth:
            return 1.0L / std::tanh(angle);
    }
    return 0.0L;
}

bool isSign(char c) {
    return c == '+' || c == '-';
}

// One product starting at pos; pos moves past it. Nothing when no factor or
// "1" stands at pos, or when something else interrupts the product.
std::optional<long double> product(std::string_view text, std::size_t& pos,
                                   const ArgumentAngles& angles) {
    long double value = 1.0L;
    const std::size_t start = pos;
    while (pos < text.size() && !isSign(text[pos])) {
        // A "1" leaves the product as it is, and digits are not joined into numbers: "11" reads as
        // 1 times 1.
        if (text[pos] == '1') {
            ++pos;
        } else if (const std::optional<Factor> factor = factorAt(text, pos)) {
            value *= factorValue(*factor, angles);
            pos += factor->length;
        } else {
            return std::nullopt;
        }
    }
    // Without this test an empty run would count as 1, and texts such as "sin(X1)+" or "--1" would
    // be accepted.
    if (pos == start) return std::nullopt;
    return value;
}

enum class SumFunction { Sin, Cos, Tg, Ctg, Sh, Ch, Th, Cth };

// The opening includes the parenthesis, so stepping over it leaves the cursor on the first sign,
// argument or inner group.
struct SumFunctionName {
    std::string_view opening;  // the name and "("
    SumFunction function;
};

// Longer names first, so that "ctg(" is not read as "tg(" after a "c".
constexpr std::array<SumFunctionName, 8> kSumFunctions = {{
    {"ctg(", SumFunction::Ctg},
    {"cth(", SumFunction::Cth},
    {"sh(", SumFunction::Sh},
    {"ch(", SumFunction::Ch},
    {"th(", SumFunction::Th},
    {"sin(", SumFunction::Sin},
    {"cos(", SumFunction::Cos},
    {"tg(", SumFunction::Tg},
}};

long double sumFunctionValue(SumFunction function, long double angle) {
    switch (function) {
        case SumFunction::Sin:
            return std::sin(angle);
        case SumFunction::Cos:
            return std::cos(angle);
        case SumFunction::Tg:
            return std::tan(angle);
        case SumFunction::Ctg:
            return 1.0L / std::tan(angle);
        case SumFunction::Sh:
            return std::sinh(angle);
        case SumFunction::Ch:
            return std::cosh(angle);
        case SumFunction::Th:
            return std::tanh(angle);
        case SumFunction::Cth:
            return 1.0L / std::tanh(angle);
    }
    return 0.0L;
}

// A recursive reader of the nested texts: sums of signed products, each
// product a run of factors, "1", groups and functions of sums.
class NestedReader {
  public:
    // The reader keeps a view and a reference, so the text and the angles must outlive it.
    NestedReader(std::string_view text, const ArgumentAngles& angles)
        : text_(text), angles_(angles) {}

    // A sum also stops at a ")", which only group consumes; comparing the cursor with the end
    // rejects a stray one, as in "1)".
    std::optional<long double> readAll() {
        const std::optional<long double> value = sum(0);
        if (!value || pos_ != text_.size()) return std::nullopt;
        return value;
    }

  private:
    // Far deeper than any derivation nests (nine arguments nest nine deep),
    // and shallow enough that a hostile text cannot exhaust the stack.
    static constexpr int kMaxDepth = 64;

    std::optional<long double> sum(int depth) {
        // Only parentheses raise the depth, not the number of terms: 64 nested groups are read, a
        // 65th gives nothing.
        if (depth > kMaxDepth) return std::nullopt;
        long double total = 0.0L;
        long double sign = 1.0L;
        if (pos_ < text_.size() && isSign(text_[pos_])) sign = text_[pos_++] == '-' ? -1.0L : 1.0L;
        for (;;) {
            const std::optional<long double> value = product(depth);
            if (!value) return std::nullopt;
            total += sign * *value;
            if (pos_ == text_.size() || !isSign(text_[pos_])) return total;
            sign = text_[pos_++] == '-' ? -1.0L : 1.0L;
        }
    }

    std::optional<long double> product(int depth) {
        long double value = 1.0L;
        const std::size_t start = pos_;
        // The ")" ends the product but stays unread, because group checks for it and consumes it.
        while (pos_ < text_.size() && !isSign(text_[pos_]) && text_[pos_] != ')') {
            const std::optional<long double> part = primary(depth);
            if (!part) return std::nullopt;
            value *= *part;
        }
        if (pos_ == start) return std::nullopt;
        return value;
    }

    // Needs a character at the cursor, which the loop in product guarantees. Factors are tried
    // before functions of sums: "sin(X1)" is taken here as a factor, while "sin(X1+X2)" fails
    // factorAt at the "+" and falls through to functionOfSum.
    std::optional<long double> primary(int depth) {
        if (text_[pos_] == '1') {
            ++pos_;
            return 1.0L;
        }
        if (const std::optional<Factor> factor = factorAt(text_, pos_)) {
            pos_ += factor->length;
            return factorValue(*factor, angles_);
        }
        if (text_[pos_] == '(') {
            const std::optional<long double> inner = group(depth);
            if (!inner) return std::nullopt;
            // A fraction inside a line: "(…)/(…)".
            if (pos_ + 1 < text_.size() && text_[pos_] == '/' && text_[pos_ + 1] == '(') {
                ++pos_;
                const std::optional<long double> below = group(depth);
                if (!below) return std::nullopt;
                // The fraction is a single part of the product, so a factor before it multiplies
                // the quotient: "(1+1)/(1+1+1+1)" gives 2 / 4 = 0.5. A zero divisor is not turned
                // into nullopt.
                return *inner / *below;
            }
            return inner;
        }
        return functionOfSum(depth);
    }

    // A parenthesised sum from its "(" to its ")".
    std::optional<long double> group(int depth) {
        ++pos_;
        const std::optional<long double> inner = sum(depth + 1);
        if (!inner || pos_ == text_.size() || text_[pos_] != ')') return std::nullopt;
        ++pos_;
        return inner;
    }

    // name(±Xd±Xd...): the function of the signed sum of the arguments,
    // which may be grouped: "sin((X1+X2)-X3)".
    std::optional<long double> functionOfSum(int depth) {
        for (const SumFunctionName& name : kSumFunctions) {
            if (!text_.substr(pos_).starts_with(name.opening)) continue;
            pos_ += name.opening.size();
            const std::optional<long double> angle = argumentSum(depth);
            // Once a name has matched, a bad argument fails the whole reading; no other name is
            // tried.
            if (!angle || pos_ == text_.size() || text_[pos_] != ')') return std::nullopt;
            ++pos_;
            return sumFunctionValue(name.function, *angle);
        }
        return std::nullopt;
    }

    // Adds angles, not function values, so no products are allowed here. With X1 = 1, X2 = 0.5 and
    // X3 = 0.25, "X1-(X2-X3)" gives 1 - 0.25 = 0.75, the sign before the group applying to its
    // whole sum.
    std::optional<long double> argumentSum(int depth) {
        if (depth > kMaxDepth) return std::nullopt;
        long double total = 0.0L;
        long double sign = 1.0L;
        if (pos_ < text_.size() && isSign(text_[pos_])) sign = text_[pos_++] == '-' ? -1.0L : 1.0L;
        for (;;) {
            if (pos_ < text_.size() && text_[pos_] == '(') {
                ++pos_;
                const std::optional<long double> inner = argumentSum(depth + 1);
                if (!inner || pos_ == text_.size() || text_[pos_] != ')') return std::nullopt;
                ++pos_;
                total += sign * *inner;
            } else if (text_.size() - pos_ < 2 || text_[pos_] != 'X' || text_[pos_ + 1] < '0' ||
                       text_[pos_ + 1] > '9') {
                return std::nullopt;
            } else {
                total += sign * angles_[static_cast<std::size_t>(text_[pos_ + 1] - '0')];
                pos_ += 2;
            }
            if (pos_ == text_.size() || !isSign(text_[pos_])) return total;
            sign = text_[pos_++] == '-' ? -1.0L : 1.0L;
        }
    }

    std::string_view text_;
    const ArgumentAngles& angles_;
    // Never passes the end of the text, so the unsigned subtraction in argumentSum cannot wrap. It
    // is not reset, so a reader serves one readAll.
    std::size_t pos_ = 0;
};

}  // namespace

std::optional<long double> evaluateExpression(std::string_view text, const ArgumentAngles& angles) {
    return NestedReader(text, angles).readAll();
}

std::optional<long double> evaluateSum(std::string_view text, const ArgumentAngles& angles) {
    std::size_t pos = 0;
    long double total = 0.0L;
    long double sign = 1.0L;
    if (pos < text.size() && isSign(text[pos])) {
        sign = text[pos] == '-' ? -1.0L : 1.0L;
        ++pos;
    }
    for (;;) {
        const std::optional<long double> value = product(text, pos, angles);
        if (!value) return std::nullopt;
        total += sign * *value;
        if (pos == text.size()) return total;
        // A product that succeeded stopped at the end or on a sign, and the end has just been
        // ruled out, so whatever is not "-" here is "+".
        sign = text[pos] == '-' ? -1.0L : 1.0L;
        ++pos;
    }
}

}  // namespace telm
