/*
 * Builds the multiplied-out expansion of a function of a signed sum from sets of arguments,
 * compares such texts regardless of term order, and sorts a given text into set order. Generation
 * runs from generalSizes, which gives the set sizes and their signs, through subsetsOf to line,
 * which writes one signed product per set. Comparison and sorting go the other way: split cuts a
 * flat text into signed terms, setOf recovers the set behind a term, and joined writes the terms
 * back. Arguments are single digits throughout, both in the factor texts and in the positions read
 * from the relation.
 */
#include "engine/general_formula.h"

#include <algorithm>
#include <string>
#include <utility>

namespace telm {

namespace {

enum class Shape { Sum, Tangent, Cotangent };

Shape shapeOf(Function function) {
    switch (trigonometricCounterpart(function)) {
        case Function::Tg:
            return Shape::Tangent;
        case Function::Ctg:
            return Shape::Cotangent;
        default:
            break;
    }
    return Shape::Sum;
}

bool isSineLike(Function function) {
    return trigonometricCounterpart(function) == Function::Sin;
}

// The factor of argument i in the engine's text: "sin(Xi)", "th(xi)", ….
std::string factor(std::string_view name, bool upper, int i) {
    std::string out(name);
    out += '(';
    out += upper ? 'X' : 'x';
    // One character is written for the index, so i has to lie in 1 to 9.
    out += static_cast<char>('0' + i);
    out += ')';
    return out;
}

struct Term {
    char sign = '+';
    std::string body;
};

std::string joined(std::vector<Term> terms) {
    std::string out;
    for (std::size_t i = 0; i < terms.size(); ++i) {
        // A leading plus is dropped and a leading minus kept: {+a, -b} gives "a-b" and {-a, +b}
        // gives "-a+b".
        if (i > 0 || terms[i].sign == '-') out += terms[i].sign;
        out += terms[i].body;
    }
    return out;
}

// Cuts at each plus or minus without counting brackets, so the text must be a flat sum whose
// factors hold no signs. "a-b" gives {+, a} and {-, b}: a first term without a sign takes the
// default plus. An empty text gives no terms.
std::vector<Term> split(std::string_view text) {
    std::vector<Term> terms;
    Term current;
    for (const char c : text) {
        if (c == '+' || c == '-') {
            if (!current.body.empty()) terms.push_back(current);
            current = Term{c, {}};
        } else {
            current.body += c;
        }
    }
    if (!current.body.empty()) terms.push_back(current);
    return terms;
}

// The arguments whose factor a term's set holds: the sines (sh) of a sum,
// the tangents or cotangents of a fraction, in the order written.
std::vector<int> setOf(const Term& term, Shape shape) {
    std::vector<int> set;
    const std::string& b = term.body;
    for (std::size_t i = 0; i + 1 < b.size(); ++i) {
        if ((b[i] != 'X' && b[i] != 'x') || b[i + 1] < '1' || b[i + 1] > '9') continue;
        // The function's name starts after the previous ")" or at 0.
        const std::size_t open = b.rfind(')', i);
        const std::size_t start = open == std::string::npos ? 0 : open + 1;
        // The name ends before the "(" at i - 1. In "sin(X1)cos(X2)" the second X is at 11 and the
        // ")" before it at 6, so the name is the three characters from 7, "cos".
        const std::string_view name = std::string_view(b).substr(start, i - 1 - start);
        const bool counted = shape == Shape::Sum ? name == "sin" || name == "sh" : true;
        if (counted) set.push_back(b[i + 1] - '0');
    }
    return set;
}

// The subsets of 1..n of the given size, in ascending order of arguments.
void subsets(int n, int size, int from, std::vector<int>& current,
             std::vector<std::vector<int>>& out) {
    // Size 0 is met at once and yields one empty set rather than no set; the 1 in a tangent's
    // denominator depends on that.
    if (static_cast<int>(current.size()) == size) {
        out.push_back(current);
        return;
    }
    // Going on from i + 1 keeps each set ascending and free of repeats: n = 3 and size 2 give
    // {1,2}, {1,3}, {2,3}. The pop restores current for the next candidate.
    for (int i = from; i <= n; ++i) {
        current.push_back(i);
        subsets(n, size, i + 1, current, out);
        current.pop_back();
    }
}

std::vector<std::vector<int>> subsetsOf(int n, int size) {
    std::vector<std::vector<int>> out;
    std::vector<int> current;
    subsets(n, size, 1, current, out);
    return out;
}

std::string line(Function function, std::string_view relation, int n, bool denominator) {
    const Shape shape = shapeOf(function);
    const bool hyperbolic = isHyperbolic(function);
    const std::vector<int> minus = subtractedArguments(relation, n);
    const auto subtracted = [&](int i) {
        return std::find(minus.begin(), minus.end(), i) != minus.end();
    };
    std::vector<Term> terms;
    for (const SignedSize& size : generalSizes(function, n, denominator)) {
        for (const std::vector<int>& set : subsetsOf(n, size.size)) {
            bool negative = size.minus;
            // Each subtracted member turns the sign once, so two of them cancel. For cos(X1-X2)
            // the set {1,2} starts with the minus of size 2, argument 2 turns it, and the term
            // becomes +sin(X1)sin(X2).
            for (const int i : set) negative ^= subtracted(i);
            std::string body;
            if (shape == Shape::Sum) {
                for (int i = 1; i <= n; ++i) {
                    const bool in = std::find(set.begin(), set.end(), i) != set.end();
                    body += factor(in ? (hyperbolic ? "sh" : "sin") : (hyperbolic ? "ch" : "cos"),
                                   true, i);
                }
            } else {
                const std::string_view name = shape == Shape::Tangent
                                                  ? (hyperbolic ? "th" : "tn")
                                                  : (hyperbolic ? "cth" : "ctn");
                // The product over an empty set is 1. Without it the term would have no body, and
                // split would drop it.
                if (set.empty()) body.push_back('1');
                for (const int i : set) body.append(factor(name, false, i));
            }
            terms.push_back({negative ? '-' : '+', body});
        }
    }
    return joined(std::move(terms));
}

// Sorting removes the order of the terms but keeps repeats, so a term written twice matches only a
// text that also has it twice. Factors within a body are compared in the order written.
std::vector<std::pair<char, std::string>> sortedTerms(std::string_view text) {
    std::vector<std::pair<char, std::string>> out;
    for (const Term& t : split(text)) out.emplace_back(t.sign, t.body);
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace

std::vector<int> subtractedArguments(std::string_view relation, int count) {
    std::vector<int> out;
    for (int k = 2; k <= count; ++k) {
        // An argument takes two characters and a sign one, so in "X1+X2-X3" the sign before
        // argument 3 is at 3*3 - 4 = 5. A position past the end counts as not subtracted.
        const std::size_t at = 3 * static_cast<std::size_t>(k) - 4;
        if (at < relation.size() && relation[at] == '-') out.push_back(k);
    }
    return out;
}

std::vector<SignedSize> generalSizes(Function function, int count, bool denominator) {
    const Shape shape = shapeOf(function);
    const bool hyperbolic = isHyperbolic(function);
    std::vector<SignedSize> sizes;
    if (shape == Shape::Cotangent) {
        // From en (numerator) or en-1 (denominator) down by twos; the j-th
        // step down turns the sign of the trigonometric formula.
        for (int j = denominator ? 1 : 0; j <= count; j += 2) {
            // Integer halving numbers the steps alike for both lines. For ctg with count 3 the
            // numerator gets {3 +, 1 -} from j = 0 and 2, the denominator {2 +, 0 -} from j = 1
            // and 3.
            sizes.push_back({count - j, !hyperbolic && ((j / 2) % 2 == 1)});
        }
        return sizes;
    }
    const bool odd = shape == Shape::Sum ? isSineLike(function) : !denominator;
    if (shape == Shape::Sum && denominator) return sizes;
    for (int k = odd ? 1 : 0; k <= count; k += 2) {
        sizes.push_back({k, !hyperbolic && ((k / 2) % 2 == 1)});
    }
    return sizes;
}

ShownFormula generalExpansion(Function function, std::string_view relation, int count) {
    if (shapeOf(function) == Shape::Sum) {
        return {line(function, relation, count, false), {}, FormulaLayout::Plain};
    }
    return {line(function, relation, count, false), line(function, relation, count, true),
            FormulaLayout::Fraction};
}

namespace {

std::string negated(std::string_view text) {
    std::vector<Term> terms = split(text);
    for (Term& t : terms) t.sign = t.sign == '-' ? '+' : '-';
    return joined(std::move(terms));
}

}  // namespace

bool sameTerms(const ShownFormula& a, const ShownFormula& b) {
    if (a.isFraction() != b.isFraction()) return false;
    if (sortedTerms(a.first) == sortedTerms(b.first) &&
        sortedTerms(a.second) == sortedTerms(b.second)) {
        return true;
    }
    // A fraction is the same with both its numerator and its denominator
    // negated: the cotangent's formula in u = ctg(-x) = -ctg x differs so
    // from the engine's for an odd count of subtracted arguments.
    return a.isFraction() && sortedTerms(negated(a.first)) == sortedTerms(b.first) &&
           sortedTerms(negated(a.second)) == sortedTerms(b.second);
}

// The sets are read back from the text, and terms with equal sets keep their relative order. A
// sign travels with its term: an unsigned first term holds a plus, which joined writes out once
// the term has moved back.
ShownFormula symmetricOrder(Function function, const ShownFormula& result) {
    const Shape shape = shapeOf(function);
    const auto reorder = [&](std::string_view text) {
        std::vector<Term> terms = split(text);
        std::stable_sort(terms.begin(), terms.end(), [&](const Term& x, const Term& y) {
            const std::vector<int> a = setOf(x, shape);
            const std::vector<int> b = setOf(y, shape);
            if (a.size() != b.size()) {
                // For ctg the largest set leads, so the 1 of a denominator, whose set is empty,
                // goes last; for tg it comes first.
                return shape == Shape::Cotangent ? a.size() > b.size() : a.size() < b.size();
            }
            return a < b;
        });
        return joined(std::move(terms));
    };
    ShownFormula ordered = result;
    ordered.first = reorder(result.first);
    if (result.isFraction()) ordered.second = reorder(result.second);
    return ordered;
}

}  // namespace telm
