#pragma once
// Numeric reading of the engine's expression texts, so that tests and fuzz
// targets can compare a result with the mathematics instead of with a copy of
// itself. It reads sums of products of "sin(Xd)", "cos(Xd)", "tn(xd)",
// "ctn(xd)", "1" and parenthesised sums, products written by juxtaposition,
// and gives nothing for a text it cannot read.

#include <array>
#include <cmath>
#include <cstddef>
#include <optional>
#include <string_view>

namespace telm::check {

// The angle of each argument, indexed by its digit; index 0 is unused.
using Angles = std::array<double, 10>;

namespace detail {

class ExpressionReader {
  public:
    ExpressionReader(std::string_view text, const Angles& x) : text_(text), x_(x) {}

    std::optional<double> readAll() {
        const std::optional<double> value = sum(0);
        if (!value || pos_ != text_.size()) return std::nullopt;
        return value;
    }

  private:
    static constexpr int kMaxDepth = 64;

    bool at(std::string_view word) const {
        return text_.size() - pos_ >= word.size() && text_.compare(pos_, word.size(), word) == 0;
    }

    // A sum may open with a sign; each further product follows a sign.
    std::optional<double> sum(int depth) {
        if (depth > kMaxDepth) return std::nullopt;
        double total = 0;
        double sign = 1;
        if (at("+") || at("-")) {
            sign = text_[pos_] == '-' ? -1 : 1;
            ++pos_;
        }
        for (;;) {
            const std::optional<double> p = product(depth);
            if (!p) return std::nullopt;
            total += sign * *p;
            if (!at("+") && !at("-")) return total;
            sign = text_[pos_] == '-' ? -1 : 1;
            ++pos_;
        }
    }

    std::optional<double> product(int depth) {
        double value = 1;
        int factors = 0;
        while (pos_ < text_.size() && text_[pos_] != '+' && text_[pos_] != '-' &&
               text_[pos_] != ')') {
            const std::optional<double> f = factor(depth);
            if (!f) return std::nullopt;
            value *= *f;
            ++factors;
        }
        if (factors == 0) return std::nullopt;
        return value;
    }

    std::optional<double> factor(int depth) {
        switch (text_[pos_]) {
            case '(': {
                ++pos_;
                const std::optional<double> inner = sum(depth + 1);
                if (!inner || !at(")")) return std::nullopt;
                ++pos_;
                return inner;
            }
            case '1':
                ++pos_;
                return 1.0;
            case 's':
                return argumentFunction("sin(X", [](double a) { return std::sin(a); });
            case 't':
                return argumentFunction("tn(x", [](double a) { return std::tan(a); });
            case 'c':
                if (at("cos(X")) {
                    return argumentFunction("cos(X", [](double a) { return std::cos(a); });
                }
                return argumentFunction("ctn(x", [](double a) { return 1.0 / std::tan(a); });
            default:
                return std::nullopt;
        }
    }

    // The opening word, one argument digit 1..9 and ")".
    std::optional<double> argumentFunction(std::string_view opening, double (*apply)(double)) {
        if (!at(opening)) return std::nullopt;
        const std::size_t digitPos = pos_ + opening.size();
        if (digitPos + 1 >= text_.size()) return std::nullopt;
        const char d = text_[digitPos];
        if (d < '1' || d > '9' || text_[digitPos + 1] != ')') return std::nullopt;
        pos_ = digitPos + 2;
        return apply(x_[static_cast<std::size_t>(d - '0')]);
    }

    std::string_view text_;
    const Angles& x_;
    std::size_t pos_ = 0;
};

}  // namespace detail

// The value of an expression text at the given angles, or nothing when the
// text is not a well-formed sum of products.
inline std::optional<double> evaluate(std::string_view text, const Angles& x) {
    return detail::ExpressionReader(text, x).readAll();
}

// The combined argument X1 ± X2 ± ... of an accepted relation text: the
// digit at every 3i-1 and the sign at every 3i (0-based 3i-2 and 3i-1).
inline double combinedAngle(std::string_view relation, const Angles& x) {
    double total = 0;
    for (std::size_t p = 0; p + 1 < relation.size(); p += 3) {
        const double sign = p > 0 && relation[p - 1] == '-' ? -1 : 1;
        total += sign * x[static_cast<std::size_t>(relation[p + 1] - '0')];
    }
    return total;
}

}  // namespace telm::check
