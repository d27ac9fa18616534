/*
 * Decides whether each line of a learner's working equals a trigonometric expansion, and if not,
 * where it differs. makeTask computes the right answer once; judgeAnswer cuts the text into lines,
 * and judgeLine reads each into trees and gives them to a LineJudge. There ShapeScan looks at how
 * the tree is written, to tell finished from unfinished, while Evaluator computes what it is
 * worth. The lines share one Algebra and its budget of work: once it has failed, what remains is
 * marked as unjudged. hintFor comes last, because it compares the shapes of lines already judged.
 */
#include "answer/judge.h"

#include <algorithm>
#include <numeric>
#include <unordered_map>
#include <unordered_set>

#include "engine/pipeline.h"
#include "engine/relation.h"

namespace telm::answer {

namespace {

// A value of a line: a polynomial in s, c and t, or, once a division has
// been met, a fraction of two polynomials in s and c only.
struct Value {
    // Tangents may stand here only while denominator is empty; rational() turns them into sines
    // and cosines before a denominator is set.
    Polynomial numerator;
    // Empty stands for a denominator of 1, which spares plain polynomials the cross-multiplying.
    std::optional<Polynomial> denominator;
};

// sin and cos of a sum of arguments with whole multiples, by the addition
// theorems applied one argument at a time.
std::pair<Polynomial, Polynomial> sineCosineOfSum(
    Algebra& algebra, const std::array<int, kArgumentLimit>& multiples) {
    // sin 0 = 0 and cos 0 = 1 are the values for no arguments at all, and they are the result when
    // every multiple is 0.
    Polynomial s = constant(0);
    Polynomial c = constant(1);
    for (int k = 0; k < kArgumentLimit; ++k) {
        // A multiple is taken as repeated addition: 2x₁ − x₂ runs two steps for k = 0 with sign 1
        // and one step for k = 1 with sign −1.
        const int steps = multiples[k] < 0 ? -multiples[k] : multiples[k];
        const int sign = multiples[k] < 0 ? -1 : 1;
        for (int i = 0; i < steps; ++i) {
            // sin(A ± x) = sin A cos x ± cos A sin x; cos(A ± x) = cos A cos x ∓ sin A sin x.
            Polynomial nextS =
                algebra.add(algebra.multiply(s, cosine(k)), algebra.multiply(c, sine(k)), sign);
            Polynomial nextC =
                algebra.add(algebra.multiply(c, cosine(k)), algebra.multiply(s, sine(k)), -sign);
            // Both new values are computed from the old s and c, so neither may be replaced until
            // both are ready.
            s = std::move(nextS);
            c = std::move(nextC);
        }
    }
    return {std::move(s), std::move(c)};
}

// True for exactly one argument with the multiple +1: {0, 1, 0} sets index to 1. 2x₁, −x₁ and x₁ +
// x₂ are refused, and callers then treat the function as one of a sum that must be expanded. index
// has a meaning only when the result is true; with all multiples 0 it becomes −1.
bool singleArgument(const std::array<int, kArgumentLimit>& multiples, int& index) {
    int found = -1;
    for (int k = 0; k < kArgumentLimit; ++k) {
        if (multiples[k] == 0) continue;
        if (multiples[k] != 1 || found >= 0) return false;
        found = k;
    }
    index = found;
    return found >= 0;
}

bool hasTangents(const Polynomial& p) {
    for (const Term& t : p.terms) {
        for (int k = 0; k < kVariables; ++k) {
            // Cotangents are negative exponents of the same variable, so the test is for anything
            // but 0.
            if (t.monomial.tangents[k] != 0) return true;
        }
    }
    return false;
}

// s_k^n in normal form.
Polynomial sinePower(Algebra& algebra, int k, int n) {
    // A monomial has only one bit for a sine, so the power has to be multiplied out by the
    // algebra, which turns sin² into 1 − cos².
    return algebra.power(sine(k), n);
}

// Computes the exact value of a tree by recursion. Nothing here clears zeroDenominator, so every
// part of a line needs an Evaluator of its own. After a zero denominator or a failed algebra
// evaluate returns an empty Value, and a caller must ask for both before it uses the result.
class Evaluator {
  public:
    explicit Evaluator(Algebra& algebra) : a_(algebra) {}

    // Set when a divisor is zero as a polynomial, as in 1 / (sin x₁ − sin x₁), not when it merely
    // vanishes at some angles.
    bool zeroDenominator = false;

    Value evaluate(const Node& node) {
        if (a_.failed() || zeroDenominator) return {};
        switch (node.kind) {
            case NodeKind::Number:
                return number(node);
            case NodeKind::Group:
                return evaluate(node.children[0]);
            case NodeKind::Power:
                return power(evaluate(node.children[0]), node.exponent);
            case NodeKind::Function:
                // The exponent of "sin² x₁" sits on the function's node and that of "(…)²" on a
                // Power node; both are applied by power().
                return power(function(node), node.exponent);
            case NodeKind::Sum:
                return sum(node);
            case NodeKind::Product:
                return product(node);
        }
        return {};
    }

    // A value as a fraction in sines and cosines: tangents become s/c.
    Value rational(const Value& v) {
        // A value that has a denominator holds no tangents any more, so there is nothing to
        // convert.
        if (v.denominator) return v;
        if (!hasTangents(v.numerator)) return {v.numerator, constant(1)};
        // The highest power of tg and of ctg for each argument fix the common denominator. For tg
        // x₁ + ctg x₁ both are 1: the denominator is cos x₁ sin x₁, the terms become sin² x₁ and
        // cos² x₁, and the numerator is 1.
        std::array<int, kVariables> up{}, down{};
        for (const Term& t : v.numerator.terms) {
            for (int k = 0; k < kVariables; ++k) {
                up[k] = std::max(up[k], static_cast<int>(t.monomial.tangents[k]));
                down[k] = std::max(down[k], -static_cast<int>(t.monomial.tangents[k]));
            }
        }
        // Multiplied by c_k^up s_k^down, t_k^e becomes s_k^(e+down) c_k^(up-e).
        Polynomial denominator = constant(1);
        for (int k = 0; k < kVariables; ++k) {
            Monomial m;
            // A power of a cosine fits into one monomial; that of a sine has to go through the
            // algebra.
            m.cosines[k] = static_cast<std::uint8_t>(up[k]);
            if (up[k] > 0) denominator = a_.multiply(denominator, Polynomial{{{m, 1}}});
            if (down[k] > 0) denominator = a_.multiply(denominator, sinePower(a_, k, down[k]));
        }
        std::vector<Polynomial> terms;
        terms.reserve(v.numerator.terms.size());
        for (const Term& t : v.numerator.terms) {
            Monomial m = t.monomial;
            Polynomial term = constant(t.coefficient);
            for (int k = 0; k < kVariables; ++k) {
                const int e = m.tangents[k];
                // The exponent is taken into e before it is cleared. What is left in m, the sines
                // and cosines of the term, is multiplied in at the end.
                m.tangents[k] = 0;
                if (up[k] - e > 0) {
                    Monomial c;
                    c.cosines[k] = static_cast<std::uint8_t>(up[k] - e);
                    term = a_.multiply(term, Polynomial{{{c, 1}}});
                }
                if (e + down[k] > 0) term = a_.multiply(term, sinePower(a_, k, e + down[k]));
            }
            terms.push_back(a_.multiply(term, Polynomial{{{m, 1}}}));
        }
        // The parts point into terms, so terms must not grow or move until the sum is done.
        std::vector<std::pair<const Polynomial*, int>> parts;
        for (const Polynomial& p : terms) parts.push_back({&p, 1});
        return {a_.sum(parts), denominator};
    }

    Value divide(const Value& top, const Value& bottom) {
        // Dividing by 1 or −1 is the same as multiplying by it, so no denominator arises and
        // tangents stay tangents.
        if (!bottom.denominator && bottom.numerator.terms.size() == 1 &&
            bottom.numerator.terms[0].monomial.isOne() &&
            (bottom.numerator.terms[0].coefficient == 1 ||
             bottom.numerator.terms[0].coefficient == -1)) {
            return {a_.scale(top.numerator, bottom.numerator.terms[0].coefficient),
                    top.denominator ? std::optional(*top.denominator) : std::nullopt};
        }
        const Value x = rational(top);
        const Value y = rational(bottom);
        // A zero is believed only while the algebra has not failed; otherwise a line too large to
        // compute would be reported as dividing by zero.
        if (y.numerator.isZero() && !a_.failed()) zeroDenominator = true;
        // (a/b) : (c/d) = ad/bc, so the divisor's numerator c is the one that must not be zero.
        return {a_.multiply(x.numerator, *y.denominator), a_.multiply(*x.denominator, y.numerator)};
    }

  private:
    // A decimal is a fraction of whole numbers, reduced.
    static Value number(const Node& node) {
        // 0,5 is held as 5 over 10; the common divisor 5 reduces it to 1 over 2.
        const std::int64_t common = std::gcd(node.number, node.scale);
        // When the scale divides the number the value is whole and needs no denominator: 20 over
        // 10 gives 2. This keeps "2,0" on the cheaper path for polynomials.
        if (node.scale == 1 || common == node.scale) {
            return {constant(node.number / (common == 0 ? 1 : common)), std::nullopt};
        }
        return {constant(node.number / common), constant(node.scale / common)};
    }

    Value power(Value v, int exponent) {
        if (exponent == 1) return v;
        if (!v.denominator) return {a_.power(v.numerator, exponent), std::nullopt};
        return {a_.power(v.numerator, exponent), a_.power(*v.denominator, exponent)};
    }

    Value function(const Node& node) {
        int k = 0;
        // A function of one plain argument stays a variable of its own. tg x₁ in particular is not
        // turned into sin over cos, and judgeFraction needs that to see which notation the learner
        // uses.
        if (singleArgument(node.arguments, k)) {
            switch (node.function) {
                case Trig::Sin:
                    return {sine(k), std::nullopt};
                case Trig::Cos:
                    return {cosine(k), std::nullopt};
                case Trig::Tg:
                    return {tangent(k, 1), std::nullopt};
                case Trig::Ctg:
                    return {tangent(k, -1), std::nullopt};
            }
        }
        auto [s, c] = sineCosineOfSum(a_, node.arguments);
        switch (node.function) {
            case Trig::Sin:
                return {std::move(s), std::nullopt};
            case Trig::Cos:
                return {std::move(c), std::nullopt};
            case Trig::Tg:
                if (c.isZero() && !a_.failed()) zeroDenominator = true;
                return {std::move(s), std::move(c)};
            case Trig::Ctg:
                // When the multiples are all 0 the sine is the constant 0, so ctg has no value
                // there and the line is marked.
                if (s.isZero() && !a_.failed()) zeroDenominator = true;
                return {std::move(c), std::move(s)};
        }
        return {};
    }

    Value sum(const Node& node) {
        std::vector<Value> values;
        values.reserve(node.children.size());
        bool fractions = false;
        for (std::size_t i = 0; i < node.children.size() && !a_.failed(); ++i) {
            // One child with a denominator sends the whole sum down the slower path, where the
            // parts are added pair by pair.
            values.push_back(evaluate(node.children[i]));
            if (values.back().denominator) fractions = true;
        }
        if (!fractions) {
            // Polynomials are summed in one pass, however many terms there are.
            std::vector<std::pair<const Polynomial*, int>> parts;
            // values is shorter than children when the algebra failed midway, so its own size
            // bounds the loop. The pointers stay good because nothing is appended any more.
            for (std::size_t i = 0; i < values.size(); ++i) {
                parts.push_back({&values[i].numerator, node.signs[i]});
            }
            return {a_.sum(parts), std::nullopt};
        }
        Value total{constant(0), std::nullopt};
        for (std::size_t i = 0; i < values.size() && !a_.failed(); ++i) {
            // The sign goes into the numerator first, so add needs no sign of its own.
            if (node.signs[i] < 0) values[i].numerator = a_.scale(values[i].numerator, -1);
            total = add(total, values[i]);
        }
        return total;
    }

    Value add(const Value& x, const Value& y) {
        if (!x.denominator && !y.denominator) {
            return {a_.add(x.numerator, y.numerator), std::nullopt};
        }
        const Value p = rational(x);
        const Value q = rational(y);
        // Fractions over the same denominator keep it: 1/cos x₁ + 1/cos x₁ stays over cos x₁.
        // Without this case the denominators would be multiplied at each addition and use up the
        // budget.
        if (*p.denominator == *q.denominator) {
            return {a_.add(p.numerator, q.numerator), p.denominator};
        }
        return {a_.add(a_.multiply(p.numerator, *q.denominator),
                       a_.multiply(q.numerator, *p.denominator)),
                a_.multiply(*p.denominator, *q.denominator)};
    }

    // Goes from left to right, so a / b · c divides by b alone and leaves c in the numerator.
    // Fractions are brought in only when a factor needs them; until then tangents are kept.
    Value product(const Node& node) {
        Value total{constant(1), std::nullopt};
        for (std::size_t i = 0; i < node.children.size() && !a_.failed(); ++i) {
            const Value v = evaluate(node.children[i]);
            if (node.signs[i] < 0) {
                total = divide(total, v);
            } else if (!total.denominator && !v.denominator) {
                total = {a_.multiply(total.numerator, v.numerator), std::nullopt};
            } else {
                const Value p = rational(total);
                const Value q = rational(v);
                total = {a_.multiply(p.numerator, q.numerator),
                         a_.multiply(*p.denominator, *q.denominator)};
            }
        }
        return total;
    }

    // Borrowed from the caller and shared by the lines of an answer, so work done here is charged
    // to the lines that follow as well.
    Algebra& a_;
};

// The tree under any brackets and one-child sums and products.
const Node& unwrap(const Node& node) {
    // A node with one child is passed through only when its sign is 1, since dropping a −1 would
    // lose a minus or a division. The reference returned points into the given tree and is valid
    // as long as that is.
    const Node* n = &node;
    while (true) {
        if (n->kind == NodeKind::Group) {
            n = &n->children[0];
        } else if ((n->kind == NodeKind::Sum || n->kind == NodeKind::Product) &&
                   n->children.size() == 1 && n->signs[0] == 1) {
            n = &n->children[0];
        } else {
            return *n;
        }
    }
}

// The top-level fraction of a line: its numerator's and denominator's
// factors, when the line is one (signed) product with a division in it.
struct Split {
    // The minus before the whole fraction; productOf carries it into the numerator.
    int sign = 1;
    // Both lists point into the line's tree, which must outlive the Split.
    std::vector<const Node*> top;
    std::vector<const Node*> bottom;
};

std::optional<Split> splitFraction(const Node& root) {
    const Node* n = &unwrap(root);
    Split split;
    // unwrap stops at a sum of one child with a minus, so that sign is taken here. For such a sum
    // around sin x₁ / cos x₁ the sign is −1, top holds sin x₁ and bottom holds cos x₁.
    if (n->kind == NodeKind::Sum && n->children.size() == 1) {
        split.sign = n->signs[0];
        n = &unwrap(n->children[0]);
    }
    if (n->kind != NodeKind::Product) return std::nullopt;
    for (std::size_t i = 0; i < n->children.size(); ++i) {
        (n->signs[i] < 0 ? split.bottom : split.top).push_back(&n->children[i]);
    }
    // Without a divisor there is nothing to split, and judgeFraction evaluates the line whole.
    if (split.bottom.empty()) return std::nullopt;
    return split;
}

// Walks the tree once and looks at its form only, without any algebra. Lines of equal value can
// differ in shape, and that difference separates a right line from one that is right but
// unfinished. The flags serve the verdict and the hint; left keeps examples of them to quote.
class ShapeScan {
  public:
    LineShape shape;
    std::vector<Left> left;  // the first of each kind found

    // sumAllowed says whether a bracketed sum may stay here: yes for the line as a whole and for
    // the only factor over or under a bar, as in "(a + b) / (c − d)"; no beside other factors,
    // under a power or inside a longer sum.
    void scan(const Node& node, bool sumAllowed) {
        switch (node.kind) {
            case NodeKind::Number:
                return;
            case NodeKind::Function: {
                int k = 0;
                if (!singleArgument(node.arguments, k)) {
                    shape.functionOfSum = true;
                    note(LeftKind::FunctionOfSum, {node});
                    if (node.function == Trig::Tg || node.function == Trig::Ctg) {
                        shape.tangentOfSum = true;
                    }
                } else if (node.function == Trig::Tg || node.function == Trig::Ctg) {
                    shape.tangents = true;
                } else {
                    shape.sinesCosines = true;
                }
                // This applies to functions of a sum too, so sin²(x₁ + x₂) is noted both as a
                // power and as a function of a sum.
                if (node.exponent > 1) {
                    shape.power = true;
                    note(LeftKind::Power, {node});
                }
                return;
            }
            case NodeKind::Power:
                shape.power = true;
                note(LeftKind::Power, {node});
                // No sum is allowed under a power, so (a + b)² is noted as a bracket as well.
                scan(node.children[0], false);
                return;
            case NodeKind::Group: {
                // Nested brackets are passed in one go, so ((a + b)) is noted once, with its
                // outermost bracket.
                const Node& inner = unwrap(node);
                if (inner.kind == NodeKind::Sum && !sumAllowed) {
                    shape.bracket = true;
                    note(LeftKind::Bracket, {node});
                }
                scan(inner, sumAllowed);
                return;
            }
            case NodeKind::Sum:
                // Beside other terms, or after a minus, a bracketed sum is one still to be opened:
                // a + (b + c) and −(b + c) alike.
                if (node.children.size() > 1 || node.signs[0] < 0) sumAllowed = false;
                collected(node);
                for (const Node& child : node.children)
                    scan(child, sumAllowed && node.children.size() == 1);
                return;
            case NodeKind::Product: {
                repeated(node);
                units(node);
                // A bracketed sum may stand alone over or under a fraction bar.
                int tops = 0, bottoms = 0;
                for (int s : node.signs) (s < 0 ? bottoms : tops)++;
                // fractions_ counts the bars of the products around this one, so it is tested
                // before this product's own bar is added: a / (b / c) is nested, a / b is not.
                if (bottoms > 0 && fractions_ > 0) {
                    shape.nestedFraction = true;
                    note(LeftKind::NestedFraction, {node});
                }
                if (bottoms > 0) ++fractions_;
                for (std::size_t i = 0; i < node.children.size(); ++i) {
                    // Each side of the bar is counted by itself: in (a + b) / (c d) the bracket is
                    // alone above, although two factors stand below.
                    const bool alone = node.signs[i] < 0 ? bottoms == 1 : tops == 1;
                    scan(node.children[i], sumAllowed && alone);
                }
                // Taken back after the factors, so fractions side by side in a sum do not count as
                // one inside the other.
                if (bottoms > 0) --fractions_;
                return;
            }
        }
    }

  private:
    // Keeps the first example of each kind. Functions of a sum are the exception: up to four
    // different ones are gathered in one entry, because hintFor looks for the theorem of each.
    void note(LeftKind kind, std::vector<Node> nodes) {
        for (Left& l : left) {
            if (l.kind != kind) continue;
            // Every function of a sum is named, each once.
            if (kind != LeftKind::FunctionOfSum || l.nodes.size() >= 4) return;
            for (const Node& n : l.nodes) {
                // The exponent is not compared: sin²(x₁ + x₂) and sin(x₁ + x₂) are expanded by the
                // same theorem.
                if (n.function == nodes[0].function && n.arguments == nodes[0].arguments) return;
            }
            l.nodes.push_back(std::move(nodes[0]));
            return;
        }
        left.push_back({kind, std::move(nodes), 0});
    }

  public:
    // A product whose division by 1 is left alone: for one argument Telm
    // writes its own result over 1.
    const Node* overOne = nullptr;

  private:
    // A factor 1 beside others ("1 · sin x1") or a division by 1.
    void units(const Node& product) {
        // Compared by address, so only the one product chosen by shapeOf is exempt, not another
        // that looks the same.
        if (&product == overOne) return;
        for (std::size_t i = 0; i < product.children.size(); ++i) {
            const Node& f = unwrap(product.children[i]);
            // A number equal to its scale is 1 however it was written, 10 over 10 included.
            if (f.kind != NodeKind::Number || f.number != f.scale) continue;
            const bool divisor = product.signs[i] < 0;
            // "1 / tg x1" is a fraction, not a factor 1.
            const bool overSomething = i + 1 < product.children.size() && product.signs[i + 1] < 0;
            const bool factor = product.children.size() > 1 && !overSomething;
            if (divisor || factor) {
                shape.unitFactor = true;
                note(LeftKind::UnitFactor, {product});
            }
        }
    }

    int fractions_ = 0;  // the fractions the scan is inside

    // An argument named twice among the factors multiplied, or twice among
    // those divided by, in one product of single-argument functions
    // ("sin x2 / cos x2" is a tangent written out, not a power).
    void repeated(const Node& product) {
        std::array<int, kArgumentLimit> times{}, over{};
        for (std::size_t i = 0; i < product.children.size(); ++i) {
            const Node& f = unwrap(product.children[i]);
            int k = 0;
            if (f.kind == NodeKind::Function && singleArgument(f.arguments, k)) {
                std::array<int, kArgumentLimit>& seen = product.signs[i] < 0 ? over : times;
                // Counted by argument, whatever the function: sin x₁ cos x₁ is a repeat just as
                // sin x₁ sin x₁ is. A term of the expansion takes one function of each argument,
                // so either product still has to be worked on.
                if (++seen[k] > 1) {
                    shape.power = true;
                    note(LeftKind::Power, {product});
                }
            }
        }
    }

    // The key of a product of a number and single-argument functions, or
    // empty when it is anything else.
    static std::string key(const Node& term) {
        const Node& p = unwrap(term);
        std::vector<const Node*> factors;
        if (p.kind == NodeKind::Product) {
            for (std::size_t i = 0; i < p.children.size(); ++i) {
                // A product with a division in it has no key, so such terms are not compared with
                // others.
                if (p.signs[i] < 0) return {};
                factors.push_back(&unwrap(p.children[i]));
            }
        } else {
            factors.push_back(&p);
        }
        std::vector<std::string> parts;
        for (const Node* f : factors) {
            int k = 0;
            // Numbers are left out of the key, so 2 sin x₁ and 3 sin x₁ count as like terms.
            if (f->kind == NodeKind::Number) continue;
            if (f->kind != NodeKind::Function || !singleArgument(f->arguments, k)) return {};
            parts.push_back(std::string(1, static_cast<char>('a' + static_cast<int>(f->function))) +
                            std::to_string(k) + "^" + std::to_string(f->exponent));
        }
        // Sorting makes the order of the factors irrelevant: sin x₁ cos x₂ and cos x₂ sin x₁ both
        // give "#a0^1,b1^1,".
        std::sort(parts.begin(), parts.end());
        // The leading # sets the key of a bare number, "#", apart from the empty string that means
        // no key. Two bare numbers in one sum are therefore like terms too.
        std::string joined = "#";
        for (const std::string& part : parts) joined += part + ",";
        return joined;
    }

    void collected(const Node& sum) {
        if (sum.children.size() < 2) return;
        std::unordered_map<std::string, const Node*> keys;
        for (const Node& child : sum.children) {
            const std::string k = key(child);
            if (k.empty()) continue;
            // emplace leaves the earlier term in place, so the pair quoted is the first of its
            // kind and the one that repeats it.
            const auto [at, fresh] = keys.emplace(k, &child);
            if (!fresh) {
                shape.uncollected = true;
                note(LeftKind::Uncollected, {*at->second, child});
            }
        }
    }
};

ShapeScan shapeOf(const Node& root, bool oneArgument) {
    ShapeScan scan;
    // overOne has to be set before the scan starts, as units() reads it during the walk.
    if (oneArgument) {
        const Node* n = &unwrap(root);
        // A minus before the fraction is passed as well; unwrap alone would stop at it.
        if (n->kind == NodeKind::Sum && n->children.size() == 1) n = &unwrap(n->children[0]);
        if (n->kind == NodeKind::Product && n->children.size() == 2 && n->signs[1] < 0) {
            const Node& below = unwrap(n->children[1]);
            if (below.kind == NodeKind::Number && below.number == 1 && below.scale == 1)
                scan.overOne = n;
        }
    }
    scan.scan(root, true);
    return scan;
}

// Which kinds of variable a polynomial uses.
struct Families {
    bool sineCosine = false;
    bool tangent = false;
    bool cotangent = false;
};

// f is handed in so that the flags of two polynomials can be gathered together: judgeFraction
// nests two calls for the numerator and the denominator. A constant sets no flag.
Families familiesOf(const Polynomial& p, Families f = {}) {
    for (const Term& t : p.terms) {
        if (t.monomial.sines != 0) f.sineCosine = true;
        for (int k = 0; k < kVariables; ++k) {
            if (t.monomial.cosines[k] != 0) f.sineCosine = true;
            if (t.monomial.tangents[k] > 0) f.tangent = true;
            if (t.monomial.tangents[k] < 0) f.cotangent = true;
        }
    }
    return f;
}

// A sum of products of one sin or cos of each argument, divided term by
// term by the product of the cosines (into tangents) or of the sines (into
// cotangents).
Polynomial divided(const Polynomial& p, int count, Notation notation) {
    // For two arguments, sin x₁ cos x₂ becomes tg x₁, cos x₁ cos x₂ becomes 1 and sin x₁ sin x₂
    // becomes tg x₁ tg x₂. Into cotangents, sin x₁ cos x₂ becomes ctg x₂.
    Polynomial out;
    for (const Term& t : p.terms) {
        Monomial m;
        for (int k = 0; k < count; ++k) {
            // The sine bit alone is consulted: a clear bit is taken for a cosine. The function
            // therefore fits only expansions, where each argument occurs once in every term.
            const bool sine = (t.monomial.sines >> k) & 1u;
            if (notation == Notation::Tangent && sine) m.tangents[k] = 1;
            if (notation == Notation::Cotangent && !sine) m.tangents[k] = -1;
        }
        // No collecting is needed, because terms with different sets of sines give different
        // monomials.
        out.terms.push_back({m, t.coefficient});
    }
    return out;
}

// writtenCoefficient, node and nodeSign are not set here; the few callers that need them fill them
// in afterwards.
Difference diff(DifferenceKind kind, Part part, Term term, Monomial written, Monomial expected) {
    Difference d;
    d.kind = kind;
    d.part = part;
    d.term = term;
    d.written = written;
    d.expected = expected;
    return d;
}

// The factors of a monomial, one entry a factor, for comparing two terms.
std::vector<Monomial> factors(const Monomial& m) {
    // cos² x₁ ctg x₂ gives three entries: cos x₁, cos x₁ and ctg x₂.
    std::vector<Monomial> out;
    for (int k = 0; k < kVariables; ++k) {
        if ((m.sines >> k) & 1u) {
            Monomial f;
            f.sines = static_cast<std::uint16_t>(1u << k);
            out.push_back(f);
        }
        for (int i = 0; i < m.cosines[k]; ++i) {
            Monomial f;
            f.cosines[k] = 1;
            out.push_back(f);
        }
        const int t = m.tangents[k];
        for (int i = 0; i < (t < 0 ? -t : t); ++i) {
            Monomial f;
            f.tangents[k] = static_cast<std::int8_t>(t < 0 ? -1 : 1);
            out.push_back(f);
        }
    }
    return out;
}

// A monomial with one of its factors taken out.
Monomial without(const Monomial& m, const Monomial& factor) {
    // The factor must really be contained in m, since exponents are subtracted without a check. It
    // may consist of several factors: compare also takes out all that two terms share, to see what
    // is left.
    Monomial out = m;
    out.sines = static_cast<std::uint16_t>(out.sines & ~factor.sines);
    for (int k = 0; k < kVariables; ++k) {
        out.cosines[k] = static_cast<std::uint8_t>(out.cosines[k] - factor.cosines[k]);
        out.tangents[k] = static_cast<std::int8_t>(out.tangents[k] - factor.tangents[k]);
    }
    return out;
}

// The distinct factors of a monomial.
std::vector<Monomial> distinctFactors(const Monomial& m) {
    // cos² x₁ yields cos x₁ once. Otherwise compare would enter the same remainder twice for one
    // term.
    std::vector<Monomial> all = factors(m), out;
    for (const Monomial& f : all) {
        if (std::find(out.begin(), out.end(), f) == out.end()) out.push_back(f);
    }
    return out;
}

// Lists how two polynomials differ: first the terms present in both with different coefficients,
// then the missing ones, some of them paired with an extra term, then the extra terms left over.
// An empty list means the polynomials are equal, and matchesUpToSign relies on that.
std::vector<Difference> compare(const Polynomial& written, const Polynomial& expected, Part part) {
    std::unordered_map<Monomial, std::int64_t, MonomialHash> have;
    for (const Term& t : written.terms) have.emplace(t.monomial, t.coefficient);
    std::unordered_set<Monomial, MonomialHash> inExpected;
    std::vector<Difference> missing, extra, out;
    for (const Term& e : expected.terms) {
        inExpected.insert(e.monomial);
        const auto found = have.find(e.monomial);
        // 0 stands for a term that was not written.
        const std::int64_t v = found == have.end() ? 0 : found->second;
        if (v == e.coefficient) continue;
        std::int64_t excess = 0;
        std::int64_t shortfall = 0;
        // When the distance between the two coefficients does not fit in 64 bits, the pair is
        // reported as one term missing and another in excess.
        const bool representable = !__builtin_sub_overflow(v, e.coefficient, &excess) &&
                                   !__builtin_sub_overflow(e.coefficient, v, &shortfall);
        if (v == 0) {
            missing.push_back(diff(DifferenceKind::Missing, part, e, {}, {}));
        } else if (!representable) {
            out.push_back(diff(DifferenceKind::Missing, part, e, {}, {}));
            out.push_back(diff(DifferenceKind::Extra, part, {e.monomial, v}, {}, {}));
        } else if (v == -e.coefficient) {
            // Written 3 against expected −3 comes here; 3 against 2 is a wrong coefficient.
            out.push_back(diff(DifferenceKind::WrongSign, part, e, {}, {}));
        } else {
            Difference d = diff(DifferenceKind::WrongCoefficient, part, e, {}, {});
            d.writtenCoefficient = v;
            out.push_back(std::move(d));
        }
    }
    for (const Term& t : written.terms) {
        if (!inExpected.count(t.monomial))
            extra.push_back(diff(DifferenceKind::Extra, part, t, {}, {}));
    }
    // A missing term and an extra one with the same coefficient that differ in
    // one factor are one term with a wrong factor. The extra terms are found
    // by what is left of them without one factor, so that pairing takes time
    // in proportion to the terms, not to their product. Of several that fit,
    // the one written first is taken: the order of equal keys in the table
    // differs between standard libraries, and the window and the page must agree.
    std::unordered_multimap<Monomial, std::size_t, MonomialHash> rests;
    for (std::size_t j = 0; j < extra.size(); ++j) {
        for (const Monomial& f : distinctFactors(extra[j].term.monomial)) {
            rests.emplace(without(extra[j].term.monomial, f), j);
        }
    }
    std::vector<bool> paired(extra.size(), false);
    // Suppose sin x₁ cos x₂ is missing and cos x₁ cos x₂ is extra. Without g = sin x₁ the missing
    // term leaves cos x₂, and the table holds cos x₂ for the extra term without cos x₁. They
    // become one difference: cos x₁ written instead of sin x₁.
    for (Difference& m : missing) {
        bool found = false;
        for (const Monomial& g : distinctFactors(m.term.monomial)) {
            const Monomial rest = without(m.term.monomial, g);
            const auto [from, to] = rests.equal_range(rest);
            // extra.size() means nothing found yet; from then on only a smaller index can replace
            // the choice, which makes the result independent of the table's order.
            std::size_t first = extra.size();
            for (auto it = from; it != to; ++it) {
                const std::size_t j = it->second;
                // An extra term explains one missing term at most, and the coefficients must agree
                // with their signs, so two mistakes in one term are not merged.
                if (j >= first || paired[j] || extra[j].term.coefficient != m.term.coefficient)
                    continue;
                if (without(extra[j].term.monomial, rest) != g) first = j;
            }
            if (first == extra.size()) continue;
            paired[first] = found = true;
            out.push_back(diff(DifferenceKind::WrongFactor, part, extra[first].term,
                               without(extra[first].term.monomial, rest), g));
            break;
        }
        // No factor led to a partner, so the term is reported as plainly missing.
        if (!found) out.push_back(m);
    }
    for (std::size_t j = 0; j < extra.size(); ++j) {
        if (!paired[j]) out.push_back(extra[j]);
    }
    return out;
}

Polynomial negated(const Polynomial& p) {
    Polynomial out = p;
    for (Term& t : out.terms) t.coefficient = -t.coefficient;
    return out;
}

// The correct numerator and denominator in the notation given.
std::pair<Polynomial, Polynomial> expectedPair(const AnswerTask& task, Notation notation) {
    // tg is sin over cos and ctg is cos over sin. In the other notations both parts are divided by
    // the same product, which leaves the value alone: tg(x₁ + x₂) becomes tg x₁ + tg x₂ over 1 −
    // tg x₁ tg x₂.
    const bool tangentTask = task.function == Function::Tg;
    const Polynomial& top = tangentTask ? task.sine : task.cosine;
    const Polynomial& bottom = tangentTask ? task.cosine : task.sine;
    if (notation == Notation::SineCosine) return {top, bottom};
    return {divided(top, task.count, notation), divided(bottom, task.count, notation)};
}

bool fractionTask(const AnswerTask& task) {
    return task.function == Function::Tg || task.function == Function::Ctg;
}

// Judges one tree and writes what it finds into a LineJudgement. It must be built anew for each
// tree, because the evaluator inside keeps its mark of a zero denominator.
class LineJudge {
  public:
    LineJudge(const AnswerTask& task, Algebra& algebra)
        : task_(task), a_(algebra), eval_(algebra) {}

    void judge(const Node& root, LineJudgement& out) {
        // The shape has to be stored before the value is judged: noteUndivided reads it and adds
        // to it, and hintFor needs the shape of wrong lines too.
        ShapeScan scan = shapeOf(root, task_.count == 1);
        out.shape = scan.shape;
        out.left = std::move(scan.left);
        const bool equal = fractionTask(task_) ? judgeFraction(root, out) : judgePlain(root, out);
        // Asked before the result is looked at: false may mean here that the budget ran out, not
        // that the line is wrong.
        if (a_.failed()) {
            out.verdict = Verdict::Unjudged;
            out.differences.clear();
            return;
        }
        if (eval_.zeroDenominator) {
            out.verdict = Verdict::Wrong;
            out.denominatorZero = true;
            out.differences.clear();
            return;
        }
        if (equal) {
            // The flags for tangents and for sines and cosines are not among the tests: they say
            // how a line is written, not that work remains, and serve the hint.
            const LineShape& s = out.shape;
            const bool unfinished = s.functionOfSum || s.bracket || s.power || s.uncollected ||
                                    s.nestedFraction || s.unitFactor || s.commonFactor ||
                                    s.undivided;
            out.verdict = unfinished ? Verdict::RightUnfinished : Verdict::Right;
            out.differences.clear();
            // Entries stand in the order they were found, with those from judgeFraction last.
            // Sorting by kind gives the messages a fixed order whatever the line looks like.
            std::stable_sort(out.left.begin(), out.left.end(),
                             [](const Left& x, const Left& y) { return x.kind < y.kind; });
            if (!unfinished) out.left.clear();
        } else {
            out.verdict = Verdict::Wrong;
            out.left.clear();
        }
    }

  private:
    // sin or cos: the line's value against the expansion.
    bool judgePlain(const Node& root, LineJudgement& out) {
        const Value v = eval_.evaluate(root);
        if (a_.failed() || eval_.zeroDenominator) return false;
        const Polynomial& expected = task_.numerator;
        // A polynomial in sines and cosines has one normal form, so comparing terms settles
        // equality and names the mistakes. With a fraction or tangents in the line only equality
        // is decided, and no differences are listed.
        if (!v.denominator && !hasTangents(v.numerator)) {
            if (v.numerator == expected) return true;
            // Differences in the learner's own terms are preferred; the normal form is compared
            // only where that route does not apply.
            if (!writtenDifferences(root, expected, out)) {
                out.differences = compare(v.numerator, expected, Part::Whole);
            }
            return false;
        }
        const Value r = eval_.rational(v);
        // The expansion stands over 1, so p/q = n is tested as p · 1 = q · n.
        return crossEqual(r.numerator, *r.denominator, expected, constant(1));
    }

    Value productOf(const std::vector<const Node*>& factors, int sign) {
        // Starting from the sign carries the minus of the whole fraction into the product. The
        // factors here stand on one side of the bar, so nothing is divided.
        Value total{constant(sign), std::nullopt};
        for (const Node* f : factors) {
            const Value v = eval_.evaluate(*f);
            if (!total.denominator && !v.denominator) {
                total = {a_.multiply(total.numerator, v.numerator), std::nullopt};
            } else {
                const Value p = eval_.rational(total);
                const Value q = eval_.rational(v);
                total = {a_.multiply(p.numerator, q.numerator),
                         a_.multiply(*p.denominator, *q.denominator)};
            }
        }
        return total;
    }

    // tg or ctg: the line as numerator over denominator, cross-multiplied
    // with the function's.
    bool judgeFraction(const Node& root, LineJudgement& out) {
        Value top, bottom{constant(1), std::nullopt};
        // The two sides are kept apart because evaluating the line as one tree would divide them,
        // turning tangents into sines and cosines and losing the notation the learner chose.
        if (const std::optional<Split> split = splitFraction(root)) {
            top = productOf(split->top, split->sign);
            bottom = productOf(split->bottom, 1);
        } else {
            top = eval_.evaluate(root);
        }
        if (a_.failed()) return false;
        // No division has taken place yet that could have set the mark, so a zero under the bar is
        // caught here. A divisor that is itself a fraction is tested later, in divide.
        if (!bottom.denominator && bottom.numerator.isZero()) {
            eval_.zeroDenominator = true;
            return false;
        }
        if (!top.denominator && !bottom.denominator) {
            const Families f = familiesOf(bottom.numerator, familiesOf(top.numerator));
            // A line in one kind of function can be set against the expected pair in that same
            // notation. A mixture, such as sin x₁ over tg x₂, matches no such pair and goes on to
            // the cross-multiplication below.
            const int kinds = (f.sineCosine ? 1 : 0) + (f.tangent ? 1 : 0) + (f.cotangent ? 1 : 0);
            if (kinds <= 1) {
                // A line of numbers only uses no kind at all; it is then compared in the notation
                // natural to the task.
                const Notation notation = f.tangent                        ? Notation::Tangent
                                          : f.cotangent                    ? Notation::Cotangent
                                          : f.sineCosine                   ? Notation::SineCosine
                                          : task_.function == Function::Tg ? Notation::Tangent
                                                                           : Notation::Cotangent;
                out.notation = notation;
                const auto [n, d] = expectedPair(task_, notation);
                const bool sineCosine = notation == Notation::SineCosine;
                if (matchesUpToSign(top.numerator, bottom.numerator, n, d, out)) {
                    noteUndivided(sineCosine, out);
                    return true;
                }
                // The same value written with another common factor is right
                // too, but not finished.
                if (crossEqual(top.numerator, bottom.numerator, n, d)) {
                    noteUndivided(sineCosine, out);
                    out.shape.commonFactor = true;
                    // Twice the numerator over twice the denominator of tg(x₁ + x₂) comes here
                    // with the ratio 2. The differences noted by the failed match are cleared in
                    // judge once the line counts as right.
                    out.left.push_back({LeftKind::CommonFactor, {}, ratio(top.numerator, n)});
                    return true;
                }
                // Only the numerator was written out, as in sin x₁ cos x₂ + cos x₁ sin x₂ for
                // tg(x₁ + x₂). A list of terms would hide the real mistake, so a flag takes its
                // place.
                const Polynomial& alone =
                    task_.function == Function::Tg ? task_.sine : task_.cosine;
                if (bottom.numerator == constant(1) &&
                    (top.numerator == alone || top.numerator == negated(alone))) {
                    out.numeratorOnly = true;
                    out.differences.clear();
                }
                return false;
            }
        }
        // A division by 1 or −1 leaves no denominator: rational() gives it one.
        const Value whole = eval_.rational(eval_.divide(top, bottom));
        if (a_.failed() || eval_.zeroDenominator) return false;
        // This path decides only whether the values agree; with mixed notation or inner fractions
        // there are no matching terms to list.
        return crossEqual(whole.numerator, *whole.denominator, task_.numerator, task_.denominator);
    }

    // Equal to n/d, or to (−n)/(−d); otherwise the differences for the sign
    // that needs fewer of them.
    bool matchesUpToSign(const Polynomial& top, const Polynomial& bottom, const Polynomial& n,
                         const Polynomial& d, LineJudgement& out) {
        // The fraction turned over is looked for first, with either sign, so that one message
        // replaces a list of terms wrong on both sides of the bar.
        for (int sign : {1, -1}) {
            if (top == (sign > 0 ? d : negated(d)) && bottom == (sign > 0 ? n : negated(n))) {
                out.differences = {diff(DifferenceKind::Swapped, Part::Whole, {}, {}, {})};
                return false;
            }
        }
        std::vector<Difference> best;
        bool first = true;
        for (int sign : {1, -1}) {
            const Polynomial en = sign > 0 ? n : negated(n);
            const Polynomial ed = sign > 0 ? d : negated(d);
            std::vector<Difference> diff = compare(top, en, Part::Numerator);
            std::vector<Difference> lower = compare(bottom, ed, Part::Denominator);
            diff.insert(diff.end(), lower.begin(), lower.end());
            // Both parts agree under one and the same sign. With the sign turned in only one of
            // them the value would be different, so the two lists are judged together.
            if (diff.empty()) return true;
            // On a tie the sign as given wins, because it is tried first.
            if (first || diff.size() < best.size()) best = std::move(diff);
            first = false;
        }
        out.differences = std::move(best);
        return false;
    }

    void noteUndivided(bool sineCosine, LineJudgement& out) {
        // While a function of a sum remains, as in sin(x₁ + x₂) / cos(x₁ + x₂), expanding comes
        // first and the division is not yet due.
        if (!sineCosine || out.shape.functionOfSum) return;
        out.shape.undivided = true;
        out.left.push_back({LeftKind::Undivided, {}, 0});
    }

    // The whole number k with p = k·n, or 0 when there is none.
    static std::int64_t ratio(const Polynomial& p, const Polynomial& n) {
        if (p.terms.empty() || n.terms.empty() || p.terms.size() != n.terms.size()) return 0;
        // The candidate is taken from one term and then checked against every other. For
        // coefficients 6 and 4 against 3 and 2 it is 2, and both terms agree; 6 and 5 fail at the
        // second.
        const std::int64_t a = p.coefficient(n.terms[0].monomial);
        const std::int64_t b = n.terms[0].coefficient;
        // 3 against 2 leaves a remainder: the factor is no whole number and is reported as 0.
        if (b == 0 || a % b != 0) return 0;
        const std::int64_t k = a / b;
        for (const Term& t : n.terms) {
            std::int64_t product = 0;
            // A product too large for 64 bits counts as a mismatch.
            if (__builtin_mul_overflow(t.coefficient, k, &product) ||
                p.coefficient(t.monomial) != product)
                return 0;
        }
        return k;
    }

    // Looks at what was written, because in the value sin² x₂ has already been replaced.
    static bool holdsPower(const Node& node) {
        if (node.kind == NodeKind::Power) return true;
        if (node.kind == NodeKind::Function) return node.exponent > 1;
        for (const Node& child : node.children) {
            if (holdsPower(child)) return true;
        }
        return false;
    }

    // For a sum whose written terms the normal form would rewrite (sin² x2
    // as 1 − cos² x2), the differences in the line's own terms: each written
    // term whose value is a part of the expansion is taken out of it; those
    // that are not are named as written, and what is left of the expansion
    // is missing. Whether it applied.
    bool writtenDifferences(const Node& root, const Polynomial& expected, LineJudgement& out) {
        const Node& sum = unwrap(root);
        if (sum.kind != NodeKind::Sum) return false;
        std::vector<Value> values;
        bool rewritten = false;
        for (const Node& child : sum.children) {
            values.push_back(eval_.evaluate(child));
            // Only sums whose terms are all plain polynomials are handled; otherwise the caller
            // falls back on comparing the normal forms.
            if (a_.failed() || values.back().denominator) return false;
            // A written power that turns into several terms is the sign of rewriting: sin² x₂
            // becomes 1 − cos² x₂, two terms, whereas cos² x₂ stays one and can be compared as it
            // is.
            if (values.back().numerator.terms.size() > 1 && holdsPower(child)) rewritten = true;
        }
        if (!rewritten) return false;
        std::unordered_map<Monomial, std::int64_t, MonomialHash> rest;
        for (const Term& t : expected.terms) rest.emplace(t.monomial, t.coefficient);
        std::vector<Difference> found;
        for (std::size_t i = 0; i < values.size(); ++i) {
            const int sign = sum.signs[i];
            bool inside = true;
            // A written term counts as part of the expansion only if every piece of it is still
            // there with the same signed coefficient. Nothing is taken out before the whole term
            // has passed, so a partial match leaves the expansion untouched.
            for (const Term& t : values[i].numerator.terms) {
                const auto found = rest.find(t.monomial);
                if (found == rest.end() || found->second != sign * t.coefficient) inside = false;
            }
            if (inside) {
                // Taking the pieces out means that a term written twice is accepted once and named
                // as extra the second time.
                for (const Term& t : values[i].numerator.terms) rest.erase(t.monomial);
                continue;
            }
            Difference d = diff(DifferenceKind::ExtraWritten, Part::Whole, {}, {}, {});
            d.node = {sum.children[i]};
            d.nodeSign = sign;
            found.push_back(std::move(d));
        }
        // Follows the order of the expansion and not that of the table, which is arbitrary, so the
        // messages come out the same each time.
        for (const Term& t : expected.terms) {
            if (rest.count(t.monomial))
                found.push_back(diff(DifferenceKind::Missing, Part::Whole, t, {}, {}));
        }
        out.differences = std::move(found);
        return true;
    }

    bool crossEqual(const Polynomial& p, const Polynomial& q, const Polynomial& n,
                    const Polynomial& d) {
        // p/q = n/d is tested as p·d = q·n, which holds its meaning only when neither denominator
        // is zero; callers look at that first.
        const Polynomial left = a_.multiply(p, d);
        const Polynomial right = a_.multiply(q, n);
        // The algebra is asked again after the subtraction, which can itself exhaust the budget
        // and leave a result that proves nothing.
        return !a_.failed() && a_.add(left, right, -1).isZero() && !a_.failed();
    }

    // Held by reference, so the task and the algebra must outlive the judge.
    const AnswerTask& task_;
    Algebra& a_;
    Evaluator eval_;
};

// A polynomial read from one of the engine's own texts, for the order in
// which the expansion's terms are shown.
std::optional<Polynomial> engineOrder(Algebra& algebra, const std::string& text) {
    const ReadResult read = readLine(text);
    const Node* node = std::get_if<Node>(&read);
    // An unreadable text, a fraction or a failed algebra gives nothing, and makeTask then keeps
    // the order it computed itself.
    if (!node) return std::nullopt;
    Evaluator eval(algebra);
    Value v = eval.evaluate(*node);
    if (v.denominator || algebra.failed()) return std::nullopt;
    return v.numerator;
}

// The characters (not bytes) before a byte of a UTF-8 text.
int characterAt(std::string_view text, std::size_t byte) {
    int count = 0;
    for (std::size_t i = 0; i < byte && i < text.size(); ++i) {
        // Bytes of the form 10xxxxxx continue a character and are skipped: "−x" has four bytes and
        // two characters.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) ++count;
    }
    return count;
}

// The byte indices of the fraction bars outside any bracket, at most limit.
std::vector<std::size_t> outerBars(std::string_view line, std::size_t limit) {
    // In "a / (b / c)" only the first bar counts, as the second stands at depth 1. The three kinds
    // of bracket are counted alike, without matching them in pairs.
    std::vector<std::size_t> bars;
    int depth = 0;
    for (std::size_t i = 0; i < line.size() && bars.size() < limit; ++i) {
        const char c = line[i];
        if (c == '(' || c == '[' || c == '{') ++depth;
        if (c == ')' || c == ']' || c == '}') --depth;
        if (c == '/' && depth == 0) bars.push_back(i);
    }
    return bars;
}

// Whether a text is one bracket from its first character to its last, so
// that more brackets around it change nothing.
bool bracketed(std::string_view text) {
    if (text.empty() || (text.front() != '(' && text.front() != '[' && text.front() != '{'))
        return false;
    int depth = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '(' || c == '[' || c == '{') ++depth;
        if (c == ')' || c == ']' || c == '}') --depth;
        // "(a) + (b)" begins and ends with a bracket, but the depth is back at 0 after the third
        // character, before the end, so the text is not one bracket.
        if (depth == 0) return i + 1 == text.size();
    }
    return false;
}

// For a wrong line with a fraction bar outside brackets: whether brackets
// around everything before the bar, or everything after it, make it right
// ("tg x1 + tg x2 / (1 - tg x1 tg x2)"), and which part lacks them.
std::optional<MissingBrackets> missingBrackets(const AnswerTask& task, std::string_view line) {
    std::size_t begin = line.find_first_not_of(" \t");
    // An equals sign at the start stays outside: for "= a + b / c" the trial is "= (a + b) / c".
    if (begin != std::string_view::npos && line[begin] == '=') ++begin;
    // Starting from npos gives npos again, so the one test below covers a blank line and a lone
    // equals sign.
    begin = line.find_first_not_of(" \t", begin);
    std::size_t end = line.find_last_not_of(" \t.;");
    if (begin == std::string_view::npos || end == std::string_view::npos) return std::nullopt;
    ++end;
    for (const std::size_t bar : outerBars(line, 4)) {
        // A bar at either edge has nothing on one side, and the two searches that follow count on
        // finding a character there.
        if (bar <= begin || bar + 1 >= end) continue;
        const std::size_t before = line.find_last_not_of(" \t", bar - 1) + 1;
        const std::size_t after = line.find_first_not_of(" \t", bar + 1);
        const std::pair<std::size_t, std::size_t> pieces[] = {{begin, before}, {after, end}};
        for (const auto& [from, to] : pieces) {
            if (from >= to) continue;
            const std::string_view piece = line.substr(from, to - from);
            // Only a piece with a + or - in it is tried, and one that is already a bracket cannot
            // gain from another.
            if (piece.find_first_of("+-") == std::string_view::npos || bracketed(piece)) continue;
            const std::string fixed = std::string(line.substr(0, from)) + "(" + std::string(piece) +
                                      ")" + std::string(line.substr(to));
            const ReadResult read = readLine(fixed);
            const Node* node = std::get_if<Node>(&read);
            if (!node) continue;
            // Each trial has its own budget, a tenth of an answer's, so these attempts cannot use
            // up what the remaining lines need.
            Algebra algebra(kAnswerWorkBudget / 10, kPolynomialTermLimit);
            LineJudgement judged;
            // The judge is called directly and not through judgeLine, which would start looking
            // for missing brackets again.
            LineJudge(task, algebra).judge(*node, judged);
            if (!isRight(judged.verdict)) continue;
            // Positions count characters from 1 and include both ends. For "a + b / c" the piece
            // "a + b" runs from byte 0 to byte 5, giving 1 and 5.
            return MissingBrackets{characterAt(line, from) + 1, characterAt(line, to),
                                   std::string(piece)};
        }
    }
    return std::nullopt;
}

// One line, which may be a chain of equalities: each part is judged; the
// line takes the verdict of its first part that is not right, or else of
// its last part.
LineJudgement judgeLine(const AnswerTask& task, Algebra& algebra, std::string_view line) {
    LineJudgement out;
    out.text = std::string(line);
    ChainResult read = readChain(line);
    if (ReadError* error = std::get_if<ReadError>(&read)) {
        out.verdict = Verdict::Unreadable;
        out.error = *error;
        return out;
    }
    const std::vector<Node>& parts = std::get<std::vector<Node>>(read);
    for (std::size_t i = 0; i < parts.size(); ++i) {
        LineJudgement part;
        // The budget may have run out on an earlier part or line. The rest is then marked as
        // unjudged, since a verdict without a computation would be a guess.
        if (algebra.failed()) {
            part.verdict = Verdict::Unjudged;
        } else {
            LineJudge(task, algebra).judge(parts[i], part);
        }
        part.text = out.text;
        if (parts.size() > 1) {
            part.chainPart = static_cast<int>(i) + 1;
            part.chainParts = static_cast<int>(parts.size());
        }
        // The whole judgement is replaced, so nothing of an earlier part is left in it.
        out = std::move(part);
        // An unfinished part counts as right and does not stop the chain: sin(x₁ + x₂) may open
        // it, and the line takes the verdict of its last part.
        if (!isRight(out.verdict)) break;
    }
    // The search works on the text of the whole line, so it is made only when that line is a
    // single expression.
    if (out.verdict == Verdict::Wrong && parts.size() == 1) {
        out.brackets = missingBrackets(task, line);
        // With the differences gone, wrongWithoutTermsText can name the missing brackets instead.
        if (out.brackets) out.differences.clear();
    }
    return out;
}

}  // namespace

// Works out sine and cosine of the sum once, to be used for every line. Both are kept whatever the
// function is, since tg and ctg need the two of them. The result is empty for a hyperbolic
// function or a relation that checkRelation refuses.
std::optional<AnswerTask> makeTask(Function function, std::string_view countText,
                                   std::string_view relation) {
    // The working is read in sines and cosines of angles; a hyperbolic task
    // has no working of that kind to judge.
    if (isHyperbolic(function)) return std::nullopt;
    const std::optional<int> count = checkRelation(countText, relation);
    if (!count) return std::nullopt;
    AnswerTask task;
    task.function = function;
    task.count = *count;
    task.signs.push_back(1);
    std::array<int, kArgumentLimit> multiples{};
    multiples[0] = 1;
    for (int k = 1; k < *count; ++k) {
        // The sign before argument k stands at 3k − 1: in "X1+X2-X3" these are places 2 and 5.
        // Indexing without a check depends on checkRelation having accepted the text above.
        const int sign = relation[static_cast<std::size_t>(3 * k - 1)] == '-' ? -1 : 1;
        task.signs.push_back(sign);
        multiples[static_cast<std::size_t>(k)] = sign;
    }
    Algebra algebra(kAnswerWorkBudget, kPolynomialTermLimit);
    auto [s, c] = sineCosineOfSum(algebra, multiples);
    // Shown in the order the engine writes the same expansions.
    for (auto [poly, name] : {std::pair{&s, Function::Sin}, std::pair{&c, Function::Cos}}) {
        const std::string text = normalisedSum(name, relation, *count);
        if (const std::optional<Polynomial> ordered = engineOrder(algebra, text)) {
            // The engine's text lends only its order of terms: it is taken over when its value
            // equals the one computed here, and otherwise ignored.
            if (*ordered == *poly) *poly = *ordered;
        }
    }
    task.sine = s;
    task.cosine = c;
    switch (function) {
        case Function::Sin:
            task.numerator = s;
            task.denominator = constant(1);
            break;
        case Function::Cos:
            task.numerator = c;
            task.denominator = constant(1);
            break;
        case Function::Tg:
            task.numerator = s;
            task.denominator = c;
            break;
        case Function::Ctg:
            task.numerator = c;
            task.denominator = s;
            break;
        case Function::Sh:
        case Function::Ch:
        case Function::Th:
        case Function::Cth:
            return std::nullopt;
    }
    return task;
}

Judgement judgeAnswer(const AnswerTask& task, std::string_view answer) {
    Judgement judgement;
    std::size_t characters = 0;
    for (char byte : answer) {
        if ((static_cast<unsigned char>(byte) & 0xC0) != 0x80) ++characters;
    }
    // Counted in characters, not bytes, and before anything is read. A refused answer has tooLong
    // set and no lines.
    if (characters > kAnswerCharacterLimit) {
        judgement.tooLong = true;
        return judgement;
    }
    // One algebra serves all the lines, so the budget limits the answer as a whole and a costly
    // line leaves less for the later ones.
    Algebra algebra(kAnswerWorkBudget, kPolynomialTermLimit);
    // A file saved with a byte-order mark begins with one; it is no character of the working.
    if (answer.starts_with("\xEF\xBB\xBF")) answer.remove_prefix(3);
    int number = 0;
    std::size_t start = 0;
    while (start <= answer.size()) {
        // A line ends at LF, CR or CR LF, whichever the file was saved with.
        std::size_t end = answer.find_first_of("\r\n", start);
        // The last line may end without a line break.
        if (end == std::string_view::npos) end = answer.size();
        const std::string_view line = answer.substr(start, end - start);
        ++number;
        start = end + 1;
        if (end < answer.size() && answer[end] == '\r' && start < answer.size() &&
            answer[start] == '\n') {
            ++start;
        }
        // start passes the end only when the text stopped without a line break. "a\n" leaves start
        // equal to the size instead, and the test at the bottom of the loop ends there, so no
        // empty second line is made.
        const bool last = start > answer.size();
        if (isBlankLine(line)) {
            if (last) break;
            // Blank lines are counted in number but not judged, so messages give the line as the
            // learner sees it.
            continue;
        }
        LineJudgement out = judgeLine(task, algebra, line);
        out.line = number;
        // The place is noted before the line is appended, so it is the index the line is about to
        // get. It is an index into lines, not the number shown to the learner, and unreadable or
        // unjudged lines count too.
        if (judgement.firstWrong < 0 && !isRight(out.verdict)) {
            judgement.firstWrong = static_cast<int>(judgement.lines.size());
        }
        judgement.lines.push_back(std::move(out));
        if (last || start == answer.size()) break;
    }
    return judgement;
}

// Gives an index into lines, or −1 when there is nothing to help with. An unfinished line counts
// only in last place: anywhere else the learner has already gone on from it.
int hintedLine(const Judgement& judgement) {
    if (judgement.firstWrong >= 0) return judgement.firstWrong;
    if (!judgement.lines.empty() && judgement.lines.back().verdict == Verdict::RightUnfinished)
        return static_cast<int>(judgement.lines.size()) - 1;
    return -1;
}

// Works out which step the learner was taking by comparing two shapes: what the line before still
// held and this one no longer does is what was being worked on. The mistake itself matters only
// for the rule about a minus.
std::optional<Hint> hintFor(const AnswerTask& task, const Judgement& judgement) {
    const int target = hintedLine(judgement);
    if (target < 0) return std::nullopt;
    const LineJudgement& wrong = judgement.lines[static_cast<std::size_t>(target)];
    // What the line before it still held: the last right line, or the task.
    LineShape before;
    // For the first line the task stands in for the line before. It holds a function of a sum when
    // there is more than one argument.
    before.functionOfSum = task.count > 1;
    before.tangentOfSum = fractionTask(task);
    for (int i = target - 1; i >= 0; --i) {
        const LineJudgement& l = judgement.lines[static_cast<std::size_t>(i)];
        if (isRight(l.verdict)) {
            before = l.shape;
            break;
        }
    }
    const LineShape& now = wrong.shape;
    // An unreadable line has no shape to go by, so a flag that is false there does not mean the
    // function is gone. The tests below therefore ask about reading as well.
    const bool read = wrong.verdict != Verdict::Unreadable;
    Hint hint;
    hint.line = target;
    // A right but unfinished line needs only the theorems for what it still
    // holds; a wrong one may have gone wrong in any theorem.
    if (wrong.verdict == Verdict::RightUnfinished) {
        for (const Left& left : wrong.left) {
            if (left.kind != LeftKind::FunctionOfSum) continue;
            for (const Node& n : left.nodes) hint.sums.push_back(n.arguments);
        }
    }
    // The route is told from what the pupil wrote: tangents without sines
    // and cosines on any line read so far.
    if (fractionTask(task)) {
        bool tangents = false, sinesCosines = false;
        for (int i = 0; i <= target; ++i) {
            const LineShape& l = judgement.lines[static_cast<std::size_t>(i)].shape;
            tangents = tangents || l.tangents;
            sinesCosines = sinesCosines || l.sinesCosines;
        }
        hint.tangentRoute = tangents && !sinesCosines;
    }
    // Adds a step once, however many of the tests below ask for it.
    auto want = [&](StepKind kind) {
        if (std::find(hint.steps.begin(), hint.steps.end(), kind) == hint.steps.end()) {
            hint.steps.push_back(kind);
        }
    };
    // Take tg(x₁ + x₂) followed by a wrong sin(x₁ + x₂) over cos(x₁ + x₂): the tangent of a sum is
    // gone, so the definition is wanted. Functions of a sum remain and there is no bracket, so
    // neither of the next two tests adds anything.
    if (before.tangentOfSum && (!read || !now.tangentOfSum)) {
        want(hint.tangentRoute ? StepKind::AdditionTheorems : StepKind::Definition);
    }
    // A bracket beside a remaining function of a sum shows a theorem already applied in part, as
    // in (sin x₁ cos x₂ + cos x₁ sin x₂) cos x₃ + cos(x₁ + x₂) sin x₃, so the theorems are wanted
    // here too.
    if (before.functionOfSum && (!read || !now.functionOfSum || now.bracket)) {
        want(StepKind::AdditionTheorems);
    }
    // With no function of a sum and no bracket left, the multiplying was done on the way to this
    // line, perhaps in one go with the theorems.
    if (read && !now.functionOfSum && !now.bracket && (before.functionOfSum || before.bracket)) {
        want(StepKind::MultiplyingOut);
    }
    // By the tangent formula there is no division: the formula itself is the step.
    const StepKind toTangents =
        hint.tangentRoute ? StepKind::AdditionTheorems : StepKind::DividingTerms;
    if (read && fractionTask(task) && now.tangents && !before.tangents) want(toTangents);
    // The shape did not change in any way tested above, so the step is chosen from what the line
    // holds now.
    if (hint.steps.empty()) {
        want(now.tangents                       ? toTangents
             : now.functionOfSum || now.bracket ? StepKind::AdditionTheorems
                                                : StepKind::MultiplyingOut);
    }
    // The rule for a minus before a bracket is offered only when a bracket may have been opened on
    // the way here; elsewhere a wrong sign has another cause.
    for (const Difference& d : wrong.differences) {
        if (d.kind == DifferenceKind::WrongSign &&
            std::find(hint.steps.begin(), hint.steps.end(), StepKind::MultiplyingOut) !=
                hint.steps.end()) {
            hint.minusBeforeBracket = true;
        }
    }
    // Steps were collected in the order of the tests, and the hint must follow the order of the
    // working. A kind not in this list would be dropped without notice, so any new step wanted
    // above needs a place here.
    static constexpr StepKind kOrder[] = {StepKind::Definition, StepKind::AdditionTheorems,
                                          StepKind::MultiplyingOut, StepKind::OrderingFactors,
                                          StepKind::DividingTerms};
    std::vector<StepKind> ordered;
    for (StepKind k : kOrder) {
        if (std::find(hint.steps.begin(), hint.steps.end(), k) != hint.steps.end())
            ordered.push_back(k);
    }
    hint.steps = ordered;
    return hint;
}

// For sin and cos the notation is ignored, since their expansion has only one form and stands over
// 1.
std::pair<Polynomial, Polynomial> expansionIn(const AnswerTask& task, Notation notation) {
    if (!fractionTask(task)) return {task.numerator, constant(1)};
    return expectedPair(task, notation);
}

}  // namespace telm::answer
