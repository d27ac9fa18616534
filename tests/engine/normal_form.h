#pragma once
// An independent model of what the engine must produce for an accepted
// relation, built from the addition theorems directly rather than by text
// rewriting, and a check of the fixed layout of a normalised sum of products.
// Tests compare the engine's texts with the model exactly; the fuzz targets
// use the layout check as an invariant.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/relation.h"

namespace telm::check {

inline std::size_t termCount(int n) {
    return std::size_t{1} << (n - 1);
}

// 24 * 2^(N-1) - 17: the length of the expansion's nested text.
inline std::size_t expansionLength(int n) {
    return 24 * termCount(n) - 17;
}

// 2^(N-1) * (7N + 1) - 1: the length of a flat sum of 2^(N-1) terms.
inline std::size_t normalisedLength(int n) {
    return termCount(n) * (7 * static_cast<std::size_t>(n) + 1) - 1;
}

// Whether the sign before argument k (2..N) of an accepted relation is "-".
inline bool minusBefore(std::string_view relation, int k) {
    return relation[3 * static_cast<std::size_t>(k) - 4] == '-';
}

// The nested text the expansion must give, by the recursion
//   S(k) = "(" S(k-1) cos(Xk) s(k) C(k-1) sin(Xk) ")"
//   C(k) = "(" C(k-1) cos(Xk) s'(k) S(k-1) sin(Xk) ")"
// with s(k) the relation's sign before argument k and s'(k) the other sign.
inline std::string nestedExpansion(bool sine, std::string_view relation) {
    std::string s = "sin(X1)";
    std::string c = "cos(X1)";
    for (int k = 2; k <= argumentCount(relation); ++k) {
        const char d = static_cast<char>('0' + k);
        const char same = minusBefore(relation, k) ? '-' : '+';
        const char other = same == '+' ? '-' : '+';
        std::string nextS = "(" + s + "cos(X" + d + ")" + same + c + "sin(X" + d + "))";
        std::string nextC = "(" + c + "cos(X" + d + ")" + other + s + "sin(X" + d + "))";
        s = std::move(nextS);
        c = std::move(nextC);
    }
    return sine ? s : c;
}

// One term of a flat sum: bit k-1 of sines set when the factor of Xk is a
// sine, and the term's sign.
struct ModelTerm {
    std::uint32_t sines = 0;
    bool minus = false;
};

struct ModelSum {
    int n = 0;
    std::vector<ModelTerm> terms;
};

// sin or cos of the relation multiplied out. Term i (from 0) holds the sine
// of Xk (k >= 2) exactly when bit k-2 of i is set, and X1 makes the count of
// sines odd for sin and even for cos; the coefficients follow from
// sin(A±B) = sinA cosB ± cosA sinB and cos(A±B) = cosA cosB ∓ sinA sinB,
// taken one argument at a time.
inline ModelSum modelSum(bool sine, std::string_view relation) {
    const int n = argumentCount(relation);
    // Coefficients over the sine masks of arguments 2..k, for sin and cos.
    std::vector<int> s{1};
    std::vector<int> c{1};
    for (int k = 2; k <= n; ++k) {
        const int sk = minusBefore(relation, k) ? -1 : 1;
        const std::size_t half = s.size();
        std::vector<int> nextS(2 * half);
        std::vector<int> nextC(2 * half);
        for (std::size_t m = 0; m < half; ++m) {
            nextS[m] = s[m];               // S(k-1) cos(Xk)
            nextS[m + half] = sk * c[m];   // ± C(k-1) sin(Xk)
            nextC[m] = c[m];               // C(k-1) cos(Xk)
            nextC[m + half] = -sk * s[m];  // ∓ S(k-1) sin(Xk)
        }
        s = std::move(nextS);
        c = std::move(nextC);
    }
    const std::vector<int>& coefficients = sine ? s : c;
    ModelSum sum{n, std::vector<ModelTerm>(coefficients.size())};
    for (std::size_t m = 0; m < coefficients.size(); ++m) {
        const std::uint32_t upper = static_cast<std::uint32_t>(m) << 1;
        const bool evenUpper = std::popcount(upper) % 2 == 0;
        sum.terms[m].sines = upper | (evenUpper == sine ? 1u : 0u);
        sum.terms[m].minus = coefficients[m] < 0;
    }
    return sum;
}

// The factor order that the distribution leaves in term i (from 1):
// X1 .. Xm, then XN down to Xm+1, with m = min(N, 2 + the times 2 divides i).
inline std::vector<int> distributedOrder(int n, std::size_t i) {
    int twos = 0;
    for (std::size_t v = i; v % 2 == 0; v /= 2) ++twos;
    const int m = n < 2 + twos ? n : 2 + twos;
    std::vector<int> order;
    for (int k = 1; k <= m; ++k) order.push_back(k);
    for (int k = n; k > m; --k) order.push_back(k);
    return order;
}

// The flat sum written with every term in argument order 1..N (the
// normalised sum), or in the order the distribution leaves.
inline std::string writeSum(const ModelSum& sum, bool distributionOrder = false) {
    std::string out;
    out.reserve(normalisedLength(sum.n));
    std::vector<int> order;
    for (int k = 1; k <= sum.n; ++k) order.push_back(k);
    for (std::size_t i = 0; i < sum.terms.size(); ++i) {
        if (i > 0) out += sum.terms[i].minus ? '-' : '+';
        if (distributionOrder) order = distributedOrder(sum.n, i + 1);
        for (const int k : order) {
            out += (sum.terms[i].sines >> (k - 1)) & 1u ? "sin(X" : "cos(X";
            out += static_cast<char>('0' + k);
            out += ')';
        }
    }
    return out;
}

inline std::string modelNormalisedSum(bool sine, std::string_view relation) {
    return writeSum(modelSum(sine, relation));
}

inline std::string modelDistributedSum(bool sine, std::string_view relation) {
    return writeSum(modelSum(sine, relation), true);
}

// The quotient text of a sum: in each term the sines (tangent) or cosines
// (cotangent) as "tn(xd)" or "ctn(xd)" in argument order, the other factors
// left out, and "1" for a term that keeps none.
inline std::string writeQuotient(const ModelSum& sum, bool tangent) {
    std::string out;
    for (std::size_t i = 0; i < sum.terms.size(); ++i) {
        if (i > 0) out += sum.terms[i].minus ? '-' : '+';
        bool kept = false;
        for (int k = 1; k <= sum.n; ++k) {
            if ((((sum.terms[i].sines >> (k - 1)) & 1u) != 0) != tangent) continue;
            out += tangent ? "tn(x" : "ctn(x";
            out += static_cast<char>('0' + k);
            out += ')';
            kept = true;
        }
        if (!kept) out += '1';
    }
    return out;
}

// Checks a text against the normalised layout for n arguments: its length,
// every factor "sin(Xj)" or "cos(Xj)" at its fixed cell with j its place, a
// single sign between terms, and the functions by term (bit k-2 of i-1 gives
// the sine of Xk; X1 makes the count of sines odd for sin, even for cos).
// Gives an empty text when all hold, else what is wrong first.
inline std::string normalisedLayoutProblem(std::string_view text, int n, bool sine) {
    if (text.size() != normalisedLength(n)) {
        return "length " + std::to_string(text.size()) + ", expected " +
               std::to_string(normalisedLength(n));
    }
    const std::size_t stride = 7 * static_cast<std::size_t>(n) + 1;
    for (std::size_t t = 0; t < termCount(n); ++t) {
        const std::size_t start = t * stride;
        if (t > 0 && text[start - 1] != '+' && text[start - 1] != '-') {
            return "term " + std::to_string(t + 1) + ": no sign before it";
        }
        int sines = 0;
        for (int j = 1; j <= n; ++j) {
            const std::string_view cell =
                text.substr(start + 7 * static_cast<std::size_t>(j - 1), 7);
            const bool isSine = cell.starts_with("sin(X");
            if ((!isSine && !cell.starts_with("cos(X")) || cell[5] != '0' + j || cell[6] != ')') {
                return "term " + std::to_string(t + 1) + ", factor " + std::to_string(j) + ": \"" +
                       std::string(cell) + "\"";
            }
            sines += isSine;
            if (j >= 2 && isSine != (((t >> (j - 2)) & 1u) != 0)) {
                return "term " + std::to_string(t + 1) + ": function of X" + std::to_string(j) +
                       " breaks the bit rule";
            }
        }
        if ((sines % 2 == 1) != sine) {
            return "term " + std::to_string(t + 1) + ": the factor of X1 gives " +
                   std::to_string(sines) + " sines";
        }
    }
    return {};
}

}  // namespace telm::check
