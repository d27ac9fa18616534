#pragma once
// Exact arithmetic on the values a working can take: polynomials with whole
// coefficients in s_k = sin x_k, c_k = cos x_k and t_k = tg x_k (a negative
// power of t_k is a power of ctg x_k), for k = 1..9. Every product is
// brought to one normal form, with s_k² written as 1 − c_k², so that two
// polynomials in sines and cosines are equal as functions exactly when their
// normal forms are equal. Coefficients are checked for overflow and the work
// is counted, so that no input can take unbounded time or memory; reading
// and judging belong to answer/reader.h and answer/judge.h.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace telm::answer {

inline constexpr int kVariables = 9;
// The greatest power of one c_k or t_k a value may hold.
inline constexpr int kPowerLimit = 60;

struct Monomial {
    std::uint16_t sines = 0;                         // bit k: s_(k+1), to the first power
    std::array<std::uint8_t, kVariables> cosines{};  // the power of each c_k
    std::array<std::int8_t, kVariables> tangents{};  // the power of each t_k; negative: ctg

    bool operator==(const Monomial&) const = default;
    bool isOne() const { return *this == Monomial{}; }
};

struct MonomialHash {
    std::size_t operator()(const Monomial& m) const;
};

struct Term {
    Monomial monomial;
    std::int64_t coefficient = 0;
};

// A sum of terms with distinct monomials and no zero coefficient, in the
// order in which their monomials first appeared.
struct Polynomial {
    std::vector<Term> terms;

    bool isZero() const { return terms.empty(); }
    bool operator==(const Polynomial& other) const;
    // The coefficient of m, 0 when it has none.
    std::int64_t coefficient(const Monomial& m) const;
};

Polynomial constant(std::int64_t value);
Polynomial sine(int k);                // s_(k+1)
Polynomial cosine(int k);              // c_(k+1)
Polynomial tangent(int k, int power);  // t_(k+1)^power

// Why a computation was given up.
enum class Failure { None, Overflow, TooLarge, PowerTooHigh };

// Does the arithmetic and keeps its limits: a coefficient beyond 64 bits, a
// polynomial of more than termLimit terms, more than budget products of
// terms in all, or a power above kPowerLimit ends the computation; the
// results are then empty and failure() says why.
class Algebra {
  public:
    Algebra(std::int64_t budget, std::size_t termLimit) : budget_(budget), termLimit_(termLimit) {}

    Polynomial add(const Polynomial& a, const Polynomial& b, int sign = 1);
    Polynomial multiply(const Polynomial& a, const Polynomial& b);
    Polynomial scale(const Polynomial& a, std::int64_t factor);
    Polynomial power(const Polynomial& a, int exponent);
    // The sum of the parts, each added (+1) or subtracted (-1).
    Polynomial sum(const std::vector<std::pair<const Polynomial*, int>>& parts);

    Failure failure() const { return failure_; }
    bool failed() const { return failure_ != Failure::None; }
    void fail(Failure why) {
        if (failure_ == Failure::None) failure_ = why;
    }
    std::int64_t spent() const { return spent_; }

  private:
    // Collects terms, adding coefficients of equal monomials.
    class Collector;
    std::optional<Polynomial> multiplyByTerm(const Polynomial& a, const Term& y);

    std::int64_t budget_;
    std::size_t termLimit_;
    std::int64_t spent_ = 0;
    Failure failure_ = Failure::None;
};

}  // namespace telm::answer
