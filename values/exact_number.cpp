/*
 * Works on numbers held as four rational coefficients over 1, √2, √3 and √6. Sums go coefficient
 * by coefficient, products through a table that sends each pair of basis elements back to one of
 * the four, and quotients through conjugates that turn the divisor into a rational. A failure in
 * any Rational step ends the whole operation with nothing. The integer form is a second way to
 * hold the same number, with conversions both ways.
 */
#include "values/exact_number.h"

#include <cmath>

namespace telm {

namespace {

// The product of two basis elements: e_i·e_j = factor·e_result.
struct BasisProduct {
    int result;
    int factor;
};
// √2·√2 = 2, √2·√3 = √6, √2·√6 = 2√3, √3·√3 = 3, √3·√6 = 3√2, √6·√6 = 6.
constexpr BasisProduct kProducts[kSurdCount][kSurdCount] = {
    {{0, 1}, {1, 1}, {2, 1}, {3, 1}},
    {{1, 1}, {0, 2}, {3, 1}, {2, 2}},
    {{2, 1}, {3, 1}, {0, 3}, {1, 3}},
    {{3, 1}, {2, 2}, {1, 3}, {0, 6}},
};

}  // namespace

ExactNumber ExactNumber::term(Surd surd, Rational coefficient) {
    ExactNumber n;
    n.c_[static_cast<int>(surd)] = coefficient;
    return n;
}

bool ExactNumber::isZero() const {
    return termCount() == 0;
}

bool ExactNumber::isRational() const {
    return c_[1].isZero() && c_[2].isZero() && c_[3].isZero();
}

int ExactNumber::termCount() const {
    int count = 0;
    for (const Rational& r : c_) count += r.isZero() ? 0 : 1;
    return count;
}

double ExactNumber::toDouble() const {
    double sum = 0;
    for (int i = 0; i < kSurdCount; ++i) {
        if (c_[i].isZero()) continue;
        sum += c_[i].toDouble() * std::sqrt(static_cast<double>(kRadicand[i]));
    }
    return sum;
}

ExactNumber ExactNumber::negated() const {
    ExactNumber n;
    for (int i = 0; i < kSurdCount; ++i) n.c_[i] = c_[i].negated();
    return n;
}

ExactNumber ExactNumber::conjugateRoot2() const {
    ExactNumber n = *this;
    n.c_[1] = c_[1].negated();
    n.c_[3] = c_[3].negated();
    return n;
}

ExactNumber ExactNumber::conjugateRoot3() const {
    ExactNumber n = *this;
    n.c_[2] = c_[2].negated();
    n.c_[3] = c_[3].negated();
    return n;
}

std::optional<ExactNumber> add(const ExactNumber& a, const ExactNumber& b) {
    ExactNumber sum;
    for (int i = 0; i < kSurdCount; ++i) {
        const auto c = add(a.c_[i], b.c_[i]);
        if (!c) return std::nullopt;
        sum.c_[i] = *c;
    }
    return sum;
}

std::optional<ExactNumber> subtract(const ExactNumber& a, const ExactNumber& b) {
    return add(a, b.negated());
}

// Adds up the products of all pairs of nonzero terms: (1 + √2)(1 − √2) gives 1, −√2, √2 and −2,
// which is −1. An overflow on the way gives nothing even if the final coefficients would fit.
std::optional<ExactNumber> multiply(const ExactNumber& a, const ExactNumber& b) {
    ExactNumber product;
    for (int i = 0; i < kSurdCount; ++i) {
        if (a.c_[i].isZero()) continue;
        for (int j = 0; j < kSurdCount; ++j) {
            if (b.c_[j].isZero()) continue;
            const BasisProduct p = kProducts[i][j];
            auto c = multiply(a.c_[i], b.c_[j]);
            if (c) c = multiply(*c, Rational(p.factor));
            if (c) c = add(product.c_[p.result], *c);
            if (!c) return std::nullopt;
            product.c_[p.result] = *c;
        }
    }
    return product;
}

// Multiplies both sides by b2 and b3, so that the divisor becomes the rational b·b2·b3. For 1/(√2
// + √3), b2 is √3 − √2, inner is 1, and the quotient is √3 − √2.
std::optional<ExactNumber> divide(const ExactNumber& a, const ExactNumber& b) {
    if (b.isZero()) return std::nullopt;
    // b·b₂ lies in Q(√3) (b₂ the √2-conjugate); times its own √3-conjugate
    // it is rational, and not zero, since b is not.
    const ExactNumber b2 = b.conjugateRoot2();
    const auto inner = multiply(b, b2);
    if (!inner) return std::nullopt;
    const ExactNumber b3 = inner->conjugateRoot3();
    const auto norm = multiply(*inner, b3);
    if (!norm || norm->isZero()) return std::nullopt;
    auto numerator = multiply(a, b2);
    if (numerator) numerator = multiply(*numerator, b3);
    if (!numerator) return std::nullopt;
    ExactNumber quotient;
    for (int i = 0; i < kSurdCount; ++i) {
        // The norm has only its rational coefficient left, so dividing each coefficient by it is
        // enough.
        const auto c = divide(numerator->c_[i], norm->c_[0]);
        if (!c) return std::nullopt;
        quotient.c_[i] = *c;
    }
    return quotient;
}

std::optional<IntegerForm> integerForm(const ExactNumber& number) {
    std::int64_t denominator = 1;
    for (const Rational& r : number.coefficients()) {
        const std::int64_t g = gcd64(denominator, r.denominator());
        // Dividing by the gcd before multiplying builds the least common multiple, and overflows
        // later than the plain product would.
        const auto l = checkedMultiply(denominator / g, r.denominator());
        if (!l) return std::nullopt;
        denominator = *l;
    }
    IntegerForm form;
    // Starting from the denominator, which is positive, keeps common from being 0 when every
    // coefficient is zero.
    std::int64_t common = denominator;
    for (int i = 0; i < kSurdCount; ++i) {
        const Rational& r = number.coefficients()[i];
        // The inner division is exact because denominator is a multiple of every r.denominator().
        // For 1/2 + √2/3 the denominator is 6 and the coefficients are 3 and 2.
        const auto c = checkedMultiply(r.numerator(), denominator / r.denominator());
        if (!c) return std::nullopt;
        form.coefficients[i] = *c;
        common = gcd64(common, *c);
    }
    for (auto& c : form.coefficients) c /= common;
    form.denominator = denominator / common;
    return form;
}

std::optional<ExactNumber> fromIntegerForm(const IntegerForm& form) {
    ExactNumber n;
    for (int i = 0; i < kSurdCount; ++i) {
        // Each coefficient is reduced on its own again, so 2/4 becomes 1/2; a zero denominator
        // gives nothing.
        const auto c = Rational::make(form.coefficients[i], form.denominator);
        if (!c) return std::nullopt;
        n.c_[i] = *c;
    }
    return n;
}

}  // namespace telm
