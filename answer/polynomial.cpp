/*
 * Implements sums, products and powers of polynomials whose terms are keyed by monomials, keeping
 * each result in the normal form described in the header. The general routines feed raw terms to a
 * Collector, which merges equal monomials and drops zero sums only when the result is taken.
 * Multiplication first tries a shortcut for a one-term operand and otherwise expands pair by pair,
 * replacing squared sines as it goes. The operations of one Algebra share its spent work and its
 * failure state, so once a limit is hit, later sums and products come back empty.
 */
#include "answer/polynomial.h"

#include <cstring>

namespace telm::answer {

// Hashes the raw bytes of the monomial, which works because its two-byte mask and two nine-byte
// arrays leave no padding: equal monomials have equal bytes. A new field that introduced padding
// would break this. The words start at zero because a 20-byte monomial fills only part of the
// third one.
std::size_t MonomialHash::operator()(const Monomial& m) const {
    static_assert(sizeof(Monomial) <= 24);
    std::uint64_t words[3] = {0, 0, 0};
    std::memcpy(words, &m, sizeof m);
    std::uint64_t h = 0x9E3779B97F4A7C15ULL;
    for (std::uint64_t w : words) {
        h ^= w + 0x9E3779B97F4A7C15ULL + (h << 6) + (h >> 2);
        h *= 0xBF58476D1CE4E5B9ULL;
    }
    return static_cast<std::size_t>(h ^ (h >> 31));
}

// Ignores the order of terms. Equal sizes plus a match for each term of the other side are enough
// only because monomials within a polynomial are distinct.
bool Polynomial::operator==(const Polynomial& other) const {
    if (terms.size() != other.terms.size()) return false;
    std::unordered_map<Monomial, std::int64_t, MonomialHash> mine;
    mine.reserve(terms.size());
    for (const Term& t : terms) mine.emplace(t.monomial, t.coefficient);
    for (const Term& t : other.terms) {
        const auto found = mine.find(t.monomial);
        if (found == mine.end() || found->second != t.coefficient) return false;
    }
    return true;
}

std::int64_t Polynomial::coefficient(const Monomial& m) const {
    for (const Term& t : terms) {
        if (t.monomial == m) return t.coefficient;
    }
    return 0;
}

// Zero gives the empty polynomial, since a stored term must not have a zero coefficient.
Polynomial constant(std::int64_t value) {
    Polynomial p;
    if (value != 0) p.terms.push_back({Monomial{}, value});
    return p;
}

// The index is zero-based here: k = 0 sets bit 0, which stands for sin x1. It must stay below
// kVariables.
Polynomial sine(int k) {
    Monomial m;
    m.sines = static_cast<std::uint16_t>(1u << k);
    return Polynomial{{{m, 1}}};
}

Polynomial cosine(int k) {
    Monomial m;
    m.cosines[k] = 1;
    return Polynomial{{{m, 1}}};
}

Polynomial tangent(int k, int power) {
    Monomial m;
    m.tangents[k] = static_cast<std::int8_t>(power);
    return Polynomial{{{m, 1}}};
}

// Collects terms in an open-addressed table of indices into the terms, kept
// at most half full: a product puts each of its terms once, and a table of
// nodes (std::unordered_map) spends most of that time allocating and chasing
// them.
class Algebra::Collector {
  public:
    Collector(Algebra& algebra, std::size_t expected) : algebra_(algebra) {
        terms_.reserve(expected);
        // The slot count stays a power of two so that a mask can replace the remainder. For 20
        // expected terms it goes 16, 32, 64, stopping at the first value that is at least 40.
        std::size_t slots = 16;
        while (slots < 2 * expected) slots *= 2;
        slots_.assign(slots, kEmpty);
    }

    // Probes linearly from the hashed slot until it meets the same monomial or a free slot. The
    // search ends because the table is never left more than half full.
    void put(const Monomial& m, std::int64_t coefficient) {
        if (algebra_.failed()) return;
        const std::size_t mask = slots_.size() - 1;
        std::size_t slot = MonomialHash{}(m)&mask;
        while (slots_[slot] != kEmpty && !(terms_[slots_[slot]].monomial == m))
            slot = (slot + 1) & mask;
        if (slots_[slot] == kEmpty) {
            // Terms whose coefficients have cancelled to zero still occupy an entry, so they count
            // towards the limit until take() removes them.
            if (terms_.size() >= algebra_.termLimit_) {
                algebra_.fail(Failure::TooLarge);
                return;
            }
            slots_[slot] = static_cast<std::uint32_t>(terms_.size());
            terms_.push_back({m, coefficient});
            // With 16 slots the ninth term triggers this, as 18 exceeds 16, and the table doubles
            // to 32.
            if (2 * terms_.size() > slots_.size()) grow();
            return;
        }
        std::int64_t& sum = terms_[slots_[slot]].coefficient;
        if (__builtin_add_overflow(sum, coefficient, &sum)) algebra_.fail(Failure::Overflow);
    }

    // Filters out sums that cancelled to zero, keeping the order of first appearance. After a
    // failure it returns an empty polynomial, so partial sums never leave the collector.
    Polynomial take() {
        Polynomial p;
        if (algebra_.failed()) return p;
        p.terms.reserve(terms_.size());
        for (const Term& t : terms_) {
            if (t.coefficient != 0) p.terms.push_back(t);
        }
        return p;
    }

  private:
    // Marks a free slot, so it must never be a real index into the terms.
    static constexpr std::uint32_t kEmpty = 0xFFFFFFFF;

    // Doubles the table and puts every index into it again.
    void grow() {
        std::vector<std::uint32_t> larger(2 * slots_.size(), kEmpty);
        const std::size_t mask = larger.size() - 1;
        // The stored monomials are already distinct, so reinsertion only looks for a free slot and
        // compares nothing. The terms themselves do not move.
        for (std::uint32_t i = 0; i < terms_.size(); ++i) {
            std::size_t slot = MonomialHash{}(terms_[i].monomial) & mask;
            while (larger[slot] != kEmpty) slot = (slot + 1) & mask;
            larger[slot] = i;
        }
        slots_.swap(larger);
    }

    Algebra& algebra_;
    std::vector<std::uint32_t> slots_;
    std::vector<Term> terms_;
};

Polynomial Algebra::add(const Polynomial& a, const Polynomial& b, int sign) {
    if (failed()) return {};
    spent_ += static_cast<std::int64_t>(a.terms.size() + b.terms.size());
    // Going on after this failure does no harm: put() and take() both check the failure state and
    // the result is empty.
    if (spent_ > budget_) fail(Failure::TooLarge);
    Collector sum(*this, a.terms.size() + b.terms.size());
    for (const Term& t : a.terms) sum.put(t.monomial, t.coefficient);
    for (const Term& t : b.terms) {
        std::int64_t c = t.coefficient;
        // Negation overflows for one value only, the lowest 64-bit integer, which has no positive
        // counterpart.
        if (sign < 0 && __builtin_mul_overflow(c, -1, &c)) fail(Failure::Overflow);
        sum.put(t.monomial, c);
    }
    return sum.take();
}

Polynomial Algebra::scale(const Polynomial& a, std::int64_t factor) {
    // A zero factor becomes the empty polynomial, so the product has no terms.
    return multiply(a, constant(factor));
}

// The product of every term of a with the one term of b, when no sine of b
// meets a sine of a term of a: monomials then stay distinct and no collecting
// is needed.
std::optional<Polynomial> Algebra::multiplyByTerm(const Polynomial& a, const Term& y) {
    Polynomial out;
    out.terms.reserve(a.terms.size());
    for (const Term& x : a.terms) {
        // Checked before any work is charged, so that multiply() can fall back to the general
        // path. An absent result means the shortcut does not apply, while an empty polynomial here
        // can mean that the computation failed.
        if (x.monomial.sines & y.monomial.sines) return std::nullopt;
    }
    spent_ += static_cast<std::int64_t>(a.terms.size());
    if (spent_ > budget_) {
        fail(Failure::TooLarge);
        return Polynomial{};
    }
    for (const Term& x : a.terms) {
        Term t;
        if (__builtin_mul_overflow(x.coefficient, y.coefficient, &t.coefficient)) {
            fail(Failure::Overflow);
            return Polynomial{};
        }
        t.monomial.sines = x.monomial.sines | y.monomial.sines;
        for (int k = 0; k < kVariables; ++k) {
            const int c = x.monomial.cosines[k] + y.monomial.cosines[k];
            const int e = x.monomial.tangents[k] + y.monomial.tangents[k];
            if (c > kPowerLimit || e > kPowerLimit || e < -kPowerLimit) {
                fail(Failure::PowerTooHigh);
                return Polynomial{};
            }
            t.monomial.cosines[k] = static_cast<std::uint8_t>(c);
            t.monomial.tangents[k] = static_cast<std::int8_t>(e);
        }
        out.terms.push_back(t);
    }
    return out;
}

// Uses one collector for all parts, so terms gathered from earlier parts are not copied again for
// each later one, as a chain of add() calls would do.
Polynomial Algebra::sum(const std::vector<std::pair<const Polynomial*, int>>& parts) {
    if (failed()) return {};
    std::size_t size = 0;
    for (const auto& part : parts) size += part.first->terms.size();
    spent_ += static_cast<std::int64_t>(size);
    if (spent_ > budget_) fail(Failure::TooLarge);
    Collector total(*this, size);
    for (const auto& [p, sign] : parts) {
        for (const Term& t : p->terms) {
            std::int64_t c = t.coefficient;
            if (sign < 0 && __builtin_mul_overflow(c, -1, &c)) fail(Failure::Overflow);
            total.put(t.monomial, c);
        }
    }
    return total.take();
}

Polynomial Algebra::multiply(const Polynomial& a, const Polynomial& b) {
    if (failed()) return {};
    if (b.terms.size() == 1) {
        if (std::optional<Polynomial> quick = multiplyByTerm(a, b.terms[0])) return *quick;
    } else if (a.terms.size() == 1) {
        if (std::optional<Polynomial> quick = multiplyByTerm(b, a.terms[0])) return *quick;
    }
    // The size is only a starting guess, capped at 4096 so that two large operands do not reserve
    // memory for a product that may collapse or be given up. The collector grows if more terms
    // arrive.
    Collector product(
        *this, a.terms.size() * b.terms.size() < 4096 ? a.terms.size() * b.terms.size() : 4096);
    for (const Term& x : a.terms) {
        for (const Term& y : b.terms) {
            if (failed()) return {};
            std::int64_t coefficient = 0;
            if (__builtin_mul_overflow(x.coefficient, y.coefficient, &coefficient)) {
                fail(Failure::Overflow);
                return {};
            }
            Monomial m;
            // Exclusive or keeps the sines found in just one factor. Those found in both leave the
            // mask and return below as 1 − c².
            m.sines = x.monomial.sines ^ y.monomial.sines;
            for (int k = 0; k < kVariables; ++k) {
                const int c = x.monomial.cosines[k] + y.monomial.cosines[k];
                const int t = x.monomial.tangents[k] + y.monomial.tangents[k];
                if (c > kPowerLimit || t > kPowerLimit || t < -kPowerLimit) {
                    fail(Failure::PowerTooHigh);
                    return {};
                }
                m.cosines[k] = static_cast<std::uint8_t>(c);
                m.tangents[k] = static_cast<std::int8_t>(t);
            }
            // Each shared sine squares: s² = 1 − c², so the product splits
            // into one term for every choice of 1 or −c² per shared sine.
            const unsigned shared = x.monomial.sines & y.monomial.sines;
            int sharedCount = 0;
            int sharedIndex[kVariables];
            for (int k = 0; k < kVariables; ++k) {
                if (shared & (1u << k)) sharedIndex[sharedCount++] = k;
            }
            // Charges one unit for each term the pair splits into: three shared sines cost 8.
            spent_ += std::int64_t{1} << sharedCount;
            if (spent_ > budget_) {
                fail(Failure::TooLarge);
                return {};
            }
            // Each bit of choice picks −c² for one shared sine, and a clear bit picks 1. For s1·s2
            // times s1·s2 the four choices give 1, −c1², −c2² and +c1²c2², the sign turning with
            // each −c² taken.
            for (unsigned choice = 0; choice < (1u << sharedCount); ++choice) {
                Monomial split = m;
                bool negative = false;
                for (int j = 0; j < sharedCount; ++j) {
                    if (!(choice & (1u << j))) continue;
                    const int k = sharedIndex[j];
                    // The earlier limit check covered only the powers of the two factors, so the
                    // two added here need their own.
                    if (split.cosines[k] + 2 > kPowerLimit) {
                        fail(Failure::PowerTooHigh);
                        return {};
                    }
                    split.cosines[k] = static_cast<std::uint8_t>(split.cosines[k] + 2);
                    negative = !negative;
                }
                std::int64_t c = coefficient;
                if (negative && __builtin_mul_overflow(c, -1, &c)) {
                    fail(Failure::Overflow);
                    return {};
                }
                product.put(split, c);
            }
        }
    }
    return product.take();
}

// Multiplies step by step, so an exponent of 0 gives 1, and the loop stops as soon as a step
// fails.
Polynomial Algebra::power(const Polynomial& a, int exponent) {
    Polynomial result = constant(1);
    for (int i = 0; i < exponent && !failed(); ++i) result = multiply(result, a);
    return result;
}

}  // namespace telm::answer
