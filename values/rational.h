#pragma once
// A rational number of two 64-bit integers, always in lowest terms with a
// positive denominator, whose every operation checks for overflow: a result
// that does not fit is no result (nothing), never a wrapped-around wrong one.
// It knows nothing of roots or angles (exact_number.h, angle.h).

#include <cstdint>
#include <optional>

namespace telm {

class Rational {
  public:
    constexpr Rational() = default;
    // n/1.
    constexpr Rational(std::int64_t n) : num_(n) {}  // NOLINT: a whole number is a rational

    // n/d in lowest terms; nothing for d = 0 or for a value that does not fit
    // (the smallest 64-bit integer is kept out so that negation never overflows).
    static std::optional<Rational> make(std::int64_t n, std::int64_t d);

    std::int64_t numerator() const { return num_; }
    std::int64_t denominator() const { return den_; }
    bool isZero() const { return num_ == 0; }
    bool isInteger() const { return den_ == 1; }
    int sign() const { return num_ > 0 ? 1 : num_ < 0 ? -1 : 0; }
    Rational negated() const { return Rational(-num_, den_, Reduced{}); }
    double toDouble() const { return static_cast<double>(num_) / static_cast<double>(den_); }

    bool operator==(const Rational&) const = default;

    friend std::optional<Rational> add(Rational a, Rational b);
    friend std::optional<Rational> subtract(Rational a, Rational b);
    friend std::optional<Rational> multiply(Rational a, Rational b);
    // Nothing for division by zero, as for overflow.
    friend std::optional<Rational> divide(Rational a, Rational b);

  private:
    struct Reduced {};
    constexpr Rational(std::int64_t n, std::int64_t d, Reduced) : num_(n), den_(d) {}

    std::int64_t num_ = 0;
    std::int64_t den_ = 1;
};

// The greatest common divisor of the magnitudes; 0 only for gcd(0, 0).
std::int64_t gcd64(std::int64_t a, std::int64_t b);

// Checked integer arithmetic that keeps away from the smallest 64-bit value.
std::optional<std::int64_t> checkedAdd(std::int64_t a, std::int64_t b);
std::optional<std::int64_t> checkedMultiply(std::int64_t a, std::int64_t b);

}  // namespace telm
