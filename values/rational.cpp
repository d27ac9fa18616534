/*
 * Fraction arithmetic that keeps a single form for each value: lowest terms, positive denominator,
 * and zero as 0/1. Operations shrink their operands by common divisors first, use the checked
 * integer helpers, and pass the result through Rational::make, which restores that form.
 */
#include "values/rational.h"

#include <limits>

namespace telm {

namespace {

constexpr std::int64_t kSmallest = std::numeric_limits<std::int64_t>::min();

std::optional<std::int64_t> fitting(std::int64_t value) {
    if (value == kSmallest) return std::nullopt;
    return value;
}

std::int64_t magnitude(std::int64_t value) {
    return value < 0 ? -value : value;
}

}  // namespace

// Euclid's algorithm; gcd64(0, b) is the magnitude of b. The smallest 64-bit value is not a valid
// argument, as it has no positive counterpart.
std::int64_t gcd64(std::int64_t a, std::int64_t b) {
    a = magnitude(a);
    b = magnitude(b);
    while (b != 0) {
        const std::int64_t r = a % b;
        a = b;
        b = r;
    }
    return a;
}

std::optional<std::int64_t> checkedAdd(std::int64_t a, std::int64_t b) {
    std::int64_t out = 0;
    if (__builtin_add_overflow(a, b, &out)) return std::nullopt;
    return fitting(out);
}

std::optional<std::int64_t> checkedMultiply(std::int64_t a, std::int64_t b) {
    std::int64_t out = 0;
    if (__builtin_mul_overflow(a, b, &out)) return std::nullopt;
    return fitting(out);
}

std::optional<Rational> Rational::make(std::int64_t n, std::int64_t d) {
    // Must come before the sign change, which would overflow for the smallest value.
    if (d == 0 || n == kSmallest || d == kSmallest) return std::nullopt;
    if (d < 0) {
        n = -n;
        d = -d;
    }
    const std::int64_t g = n == 0 ? d : gcd64(n, d);
    return Rational(n / g, d / g, Reduced{});
}

std::optional<Rational> add(Rational a, Rational b) {
    // a/b + c/d = (a·(d/g) + c·(b/g)) / (b/g · d), g = gcd(b, d).
    const std::int64_t g = gcd64(a.den_, b.den_);
    // For 1/6 + 1/4, g is 2, and the sum is (2 + 3)/12.
    const auto left = checkedMultiply(a.num_, b.den_ / g);
    const auto right = checkedMultiply(b.num_, a.den_ / g);
    if (!left || !right) return std::nullopt;
    const auto num = checkedAdd(*left, *right);
    const auto den = checkedMultiply(a.den_ / g, b.den_);
    if (!num || !den) return std::nullopt;
    // The sum may still reduce: 1/6 + 1/6 arrives as 2/6 and becomes 1/3.
    return Rational::make(*num, *den);
}

std::optional<Rational> subtract(Rational a, Rational b) {
    return add(a, b.negated());
}

std::optional<Rational> multiply(Rational a, Rational b) {
    // Cross-reduced first, so that the products stay as small as they can.
    const std::int64_t g1 = a.num_ == 0 ? 1 : gcd64(a.num_, b.den_);
    const std::int64_t g2 = b.num_ == 0 ? 1 : gcd64(b.num_, a.den_);
    const auto num = checkedMultiply(a.num_ / g1, b.num_ / g2);
    const auto den = checkedMultiply(a.den_ / g2, b.den_ / g1);
    if (!num || !den) return std::nullopt;
    return Rational::make(*num, *den);
}

std::optional<Rational> divide(Rational a, Rational b) {
    if (b.num_ == 0) return std::nullopt;
    // make moves a negative sign up from the new denominator: the inverse of −2/3 is −3/2.
    const auto inverse = Rational::make(b.den_, b.num_);
    if (!inverse) return std::nullopt;
    return multiply(a, *inverse);
}

}  // namespace telm
