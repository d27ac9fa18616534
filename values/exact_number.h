#pragma once
// An exact number of the field of rationals with √2 and √3 adjoined: a + b√2
// + c√3 + d√6 with rational a, b, c, d. Sines and cosines of whole multiples
// of 15° lie in it, and so does everything the addition theorems make of
// them. Every operation checks for overflow and gives nothing rather than a
// wrong number. How a number is written for people is number_notation.h's.

#include <array>
#include <cstdint>
#include <optional>

#include "values/rational.h"

namespace telm {

// The basis of the field, in the order of ExactNumber's coefficients.
enum class Surd { One = 0, Root2 = 1, Root3 = 2, Root6 = 3 };
inline constexpr int kSurdCount = 4;
// The number under the root of each basis element: 1, 2, 3, 6.
inline constexpr std::array<int, kSurdCount> kRadicand = {1, 2, 3, 6};

struct IntegerForm;

class ExactNumber {
  public:
    ExactNumber() = default;
    ExactNumber(Rational r) { c_[0] = r; }                // NOLINT: a rational is an exact number
    ExactNumber(std::int64_t n) { c_[0] = Rational(n); }  // NOLINT

    // coefficient·√radicand of one basis element.
    static ExactNumber term(Surd surd, Rational coefficient);

    Rational coefficient(Surd surd) const { return c_[static_cast<int>(surd)]; }
    const std::array<Rational, kSurdCount>& coefficients() const { return c_; }

    bool isZero() const;
    bool isRational() const;
    // How many basis elements have a coefficient that is not zero.
    int termCount() const;
    double toDouble() const;

    ExactNumber negated() const;
    // The conjugates that change the sign of √2 (and so of √6), and of √3
    // (and so of √6). A number times its √2-conjugate has no √2 or √6 part.
    ExactNumber conjugateRoot2() const;
    ExactNumber conjugateRoot3() const;

    bool operator==(const ExactNumber&) const = default;

    friend std::optional<ExactNumber> add(const ExactNumber& a, const ExactNumber& b);
    friend std::optional<ExactNumber> subtract(const ExactNumber& a, const ExactNumber& b);
    friend std::optional<ExactNumber> multiply(const ExactNumber& a, const ExactNumber& b);
    // Nothing for division by zero, as for overflow.
    friend std::optional<ExactNumber> divide(const ExactNumber& a, const ExactNumber& b);
    friend std::optional<ExactNumber> fromIntegerForm(const IntegerForm& form);

  private:
    std::array<Rational, kSurdCount> c_{};
};

// A number as whole coefficients over one positive denominator, with no
// factor common to all of them: (a + b√2 + c√3 + d√6)/denominator.
struct IntegerForm {
    std::array<std::int64_t, kSurdCount> coefficients{};
    std::int64_t denominator = 1;

    bool operator==(const IntegerForm&) const = default;
};

// Nothing when the common denominator does not fit.
std::optional<IntegerForm> integerForm(const ExactNumber& number);

// The number an integer form stands for; nothing on overflow.
std::optional<ExactNumber> fromIntegerForm(const IntegerForm& form);

}  // namespace telm
