/*
 * Derives the formula of a function of kx in powers of functions of x, together with the texts of
 * the steps that lead there. Polynomials are computed exactly as Powers maps, put in writing order
 * by ordered, and turned into text by sumText. MultipleWriter picks one of three paths by form and
 * function, appends the steps in order and leaves the final numerator and denominator in first and
 * second. The step texts show the route from the multiple k - 1, while the results come from
 * separate runs of sineCosine or tangent for k. multipleAngle checks the request before any of
 * this starts.
 */
#include "engine/multiple_angle.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

namespace telm {

namespace {

// A polynomial in a and b by its powers, collected as it is built.
using Powers = std::map<std::pair<int, int>, long long>;

// Stores the coefficient even if it is 0, unlike addInto, so callers have to pass a nonzero one to
// keep zero terms out of a Powers map.
Powers monomial(long long coefficient, int first, int second) {
    return {{{first, second}, coefficient}};
}

void addInto(Powers& to, const Powers& from, long long factor) {
    for (const auto& [powers, coefficient] : from) {
        // The lookup creates a missing entry with 0. A sum that comes out as 0 is erased again, so
        // cancelled terms neither appear in the text nor take part in later products.
        const long long sum = (to[powers] += factor * coefficient);
        if (sum == 0) to.erase(powers);
    }
}

// Multiplies every pair of terms and adds the exponents; addInto merges pairs that land on the
// same powers. An empty map stands for 0 and makes the product empty.
Powers times(const Powers& p, const Powers& q) {
    Powers out;
    for (const auto& [a, x] : p) {
        for (const auto& [b, y] : q)
            addInto(out, monomial(x * y, a.first + b.first, a.second + b.second), 1);
    }
    return out;
}

// The terms of p in the order a form writes them: by ascending power of a
// (sin x, tg x), or by descending power of b (cos x) or of a (ctg x).
enum class Order { FirstAscending, FirstDescending, SecondDescending };

// The map iterates by ascending powers, which suits only some forms, so the terms are sorted again
// for writing. A zero polynomial gives an empty sum, which sumText writes as "0".
PowerSum ordered(const Powers& p, Order order) {
    PowerSum sum;
    for (const auto& [powers, coefficient] : p) {
        sum.push_back({coefficient, powers.first, powers.second});
    }
    std::stable_sort(sum.begin(), sum.end(), [order](const PowerTerm& x, const PowerTerm& y) {
        switch (order) {
            case Order::FirstAscending:
                return x.first != y.first ? x.first < y.first : x.second > y.second;
            case Order::FirstDescending:
                return x.first > y.first;
            case Order::SecondDescending:
                break;
        }
        // Reached for SecondDescending only, since the other two orders return inside the switch.
        return x.second != y.second ? x.second > y.second : x.first < y.first;
    });
    return sum;
}

struct SineCosine {
    Powers sine;
    Powers cosine;
};

// sin kx and cos kx in sin x (a) and cos x (b), by the addition theorem.
SineCosine sineCosine(int k) {
    // Starts at k = 1, so the loop does not run for k = 1. For k = 2 one pass gives sine 2ab and
    // cosine b^2 - a^2.
    SineCosine sc{monomial(1, 1, 0), monomial(1, 0, 1)};
    for (int i = 2; i <= k; ++i) {
        // Both new polynomials need the old sine and the old cosine, so they are built aside and
        // replace sc together.
        SineCosine next;
        addInto(next.sine, times(sc.sine, monomial(1, 0, 1)), 1);
        addInto(next.sine, times(sc.cosine, monomial(1, 1, 0)), 1);
        addInto(next.cosine, times(sc.cosine, monomial(1, 0, 1)), 1);
        addInto(next.cosine, times(sc.sine, monomial(1, 1, 0)), -1);
        sc = std::move(next);
    }
    return sc;
}

// (1 - x^2)^m as a polynomial in x, the power of x in the place given.
Powers oneMinusSquare(int m, bool inFirst) {
    // With m = 0 the result is the constant 1, so a term without a square to replace passes
    // through pythagorean unchanged.
    Powers out = monomial(1, 0, 0);
    const Powers factor =
        inFirst ? Powers{{{0, 0}, 1}, {{2, 0}, -1}} : Powers{{{0, 0}, 1}, {{0, 2}, -1}};
    for (int i = 0; i < m; ++i) out = times(out, factor);
    return out;
}

// sin^2 x replaced by 1 - cos^2 x (replaceSine), or cos^2 x by 1 - sin^2 x,
// as often as the power allows.
Powers pythagorean(const Powers& p, bool replaceSine) {
    Powers out;
    for (const auto& [powers, coefficient] : p) {
        const int replaced = replaceSine ? powers.first : powers.second;
        // An odd power keeps one factor and turns the rest into squares. Replacing the sine in a^3
        // keeps a and multiplies it by (1 - b^2) once, so cos 2x = b^2 - a^2 becomes 2b^2 - 1.
        const int kept = replaced % 2;
        const Powers rest = replaceSine ? monomial(coefficient, kept, powers.second)
                                        : monomial(coefficient, powers.first, kept);
        addInto(out, times(rest, oneMinusSquare(replaced / 2, !replaceSine)), 1);
    }
    return out;
}

// tg kx = N/D (or ctg kx) in t = tg x (ctg x), by the tangent (cotangent)
// addition formula.
std::pair<Powers, Powers> tangent(int k, bool cotangent) {
    const Powers t = monomial(1, 1, 0);
    Powers n = t;
    // The fraction starts as t/1 and is carried as two polynomials without division or reduction.
    // For k = 2 the tangent gives 2t over 1 - t^2, the cotangent t^2 - 1 over 2t. The power of b
    // stays 0 throughout.
    Powers d = monomial(1, 0, 0);
    for (int i = 2; i <= k; ++i) {
        Powers top;
        Powers bottom;
        if (!cotangent) {
            // (N/D + t) / (1 - N/D t) = (N + D t) / (D - N t)
            addInto(top, n, 1);
            addInto(top, times(d, t), 1);
            addInto(bottom, d, 1);
            addInto(bottom, times(n, t), -1);
        } else {
            // (N/D t - 1) / (t + N/D) = (N t - D) / (D t + N)
            addInto(top, times(n, t), 1);
            addInto(top, d, -1);
            addInto(bottom, times(d, t), 1);
            addInto(bottom, n, 1);
        }
        n = std::move(top);
        d = std::move(bottom);
    }
    return {n, d};
}

std::string multipleArgument(int k) {
    return k == 1 ? "x" : std::to_string(k) + "x";
}

std::string callText(std::string_view name, int k) {
    return std::string(name) + "(" + multipleArgument(k) + ")";
}

// The factor names of a form, by its variables a and b.
struct Names {
    std::string_view first;
    std::string_view second;
};

// Has to match the variables the sum was built in: the Tangent form uses a alone, so its second
// name is empty and is not written, as appendPower skips power 0.
Names namesOf(Function function, MultipleForm form) {
    if (form != MultipleForm::Tangent) return {"sin", "cos"};
    return {function == Function::Ctg ? "ctg" : "tg", ""};
}

void appendPower(std::string& out, std::string_view name, int power) {
    if (power == 0) return;
    out.append(name).append("(x)");
    if (power > 1) out.append("^").append(std::to_string(power));
}

std::string termText(const PowerTerm& term, const Names& names, bool first) {
    std::string out;
    const long long magnitude = term.coefficient < 0 ? -term.coefficient : term.coefficient;
    if (term.coefficient < 0) {
        out += '-';
    } else if (!first) {
        out += '+';
    }
    // A factor of 1 is left out, except in a constant term, which would otherwise have no text: -1
    // with a^3 gives "-sin(x)^3", with no powers "-1".
    if (magnitude != 1 || (term.first == 0 && term.second == 0)) out += std::to_string(magnitude);
    appendPower(out, names.first, term.first);
    appendPower(out, names.second, term.second);
    return out;
}

std::string sumText(const PowerSum& sum, const Names& names) {
    if (sum.empty()) return "0";
    std::string out;
    for (std::size_t i = 0; i < sum.size(); ++i) out += termText(sum[i], names, i == 0);
    return out;
}

std::string fractionText(const std::string& top, const std::string& bottom) {
    return "(" + top + ")/(" + bottom + ")";
}

// The terms of the product of two sums, each pair multiplied and not yet
// collected, in the order of the product.
PowerSum multipliedOut(const std::vector<std::pair<PowerSum, PowerTerm>>& parts) {
    PowerSum out;
    for (const auto& [sum, factor] : parts) {
        for (const PowerTerm& term : sum) {
            // Like powers are deliberately left apart here, so that the collecting step has
            // something to show. For sin 3x, (2ab)b + (b^2 - a^2)a is listed as 2ab^2, ab^2 and
            // -a^3, later collected into 3ab^2 - a^3.
            out.push_back({term.coefficient * factor.coefficient, term.first + factor.first,
                           term.second + factor.second});
        }
    }
    return out;
}

// Serves for one run only, because run moves the finished result out of m_. It relies on the
// checks in multipleAngle: a function it does not recognise would be named "ctg", and the multiple
// is not tested.
class MultipleWriter {
  public:
    MultipleWriter(Function function, int k, MultipleForm form)
        : m_{function, k, form, {}, {}, {}} {}

    MultipleAngle run() {
        const std::string_view name = m_.function == Function::Sin   ? "sin"
                                      : m_.function == Function::Cos ? "cos"
                                      : m_.function == Function::Tg  ? "tg"
                                                                     : "ctg";
        add(MultipleStepKind::Statement, callText(name, m_.multiple));
        if (m_.form == MultipleForm::Tangent) {
            runTangent(name);
        } else if (m_.isFraction()) {
            // This branch is chosen while first and second are still empty, so isFraction has to
            // be answerable without them.
            runQuotient(name);
        } else {
            runSineCosine();
        }
        return std::move(m_);
    }

  private:
    // Every step after the angle's split names the earlier multiple K - 1.
    MultipleStep& add(MultipleStepKind kind, std::string expression) {
        const int earlier = kind == MultipleStepKind::Statement ? 0 : m_.multiple - 1;
        m_.steps.push_back({kind, std::move(expression), m_.function, earlier, false});
        // The reference is good only until the next add, since growing the vector can move the
        // steps. Callers therefore set multiple or flag at once, in the same statement.
        return m_.steps.back();
    }

    static PowerSum sineCosineForm(const Powers& p) { return ordered(p, Order::FirstAscending); }

    void runSineCosine() {
        const bool sine = m_.function == Function::Sin;
        const int k = m_.multiple;
        const Names names{"sin", "cos"};
        const std::string argument = multipleArgument(k - 1) + "+x";
        add(MultipleStepKind::SplittingAngle, std::string(sine ? "sin(" : "cos(") + argument + ")")
            .multiple = k - 1;
        const std::string a = multipleArgument(k - 1);
        add(MultipleStepKind::AdditionTheorem, sine ? "sin(" + a + ")cos(x)+cos(" + a + ")sin(x)"
                                                    : "cos(" + a + ")cos(x)-sin(" + a + ")sin(x)");
        const SineCosine earlier = sineCosine(k - 1);
        const PowerSum s = sineCosineForm(earlier.sine);
        const PowerSum c = sineCosineForm(earlier.cosine);
        const PowerTerm cosX{1, 0, 1};
        const PowerTerm sinX{1, 1, 0};
        const PowerTerm minusSinX{-1, 1, 0};
        // For k = 2 the earlier multiple is x itself, so the addition theorem already stands in
        // sin x and cos x. The steps then go straight from "sin(x)cos(x)+cos(x)sin(x)" to
        // "2sin(x)cos(x)".
        if (k > 2) {
            const std::string sText = "(" + sumText(s, names) + ")";
            const std::string cText = "(" + sumText(c, names) + ")";
            add(MultipleStepKind::Substituting,
                sine ? sText + "cos(x)+" + cText + "sin(x)" : cText + "cos(x)-" + sText + "sin(x)")
                .multiple = k - 1;
            // The minus of the cosine theorem goes into the factor minusSinX, because
            // multipliedOut only appends products and cannot subtract.
            add(MultipleStepKind::MultiplyingOut,
                sumText(sine ? multipliedOut({{s, cosX}, {c, sinX}})
                             : multipliedOut({{c, cosX}, {s, minusSinX}}),
                        names));
        }
        // Computed afresh for k instead of collected from the list above; both follow the same
        // recurrence and so agree.
        const SineCosine now = sineCosine(k);
        const Powers& result = sine ? now.sine : now.cosine;
        add(MultipleStepKind::CollectingTerms, sumText(sineCosineForm(result), names));
        // The Chebyshev form starts from this sum too, but chebyshev then overwrites first with
        // its own version.
        m_.first = sineCosineForm(result);
        if (m_.form == MultipleForm::Chebyshev) chebyshev(result);
    }

    // cos kx in powers of cos x; sin kx for odd k in powers of sin x, for
    // even k sin x times powers of cos x.
    void chebyshev(const Powers& result) {
        // The choice leaves no odd power of the replaced function beyond a common factor. Each
        // term of sin kx has an odd power of the sine, so for odd k the cosine's power is even and
        // vanishes completely, while for even k one sine stays in front.
        const bool replaceSine = m_.function == Function::Cos || m_.multiple % 2 == 0;
        const Names names{"sin", "cos"};
        std::string replaced;
        bool changes = false;
        PowerSum expanded;
        const PowerSum terms = sineCosineForm(result);
        // Builds two versions of the same sum side by side: replaced keeps the brackets, expanded
        // multiplies them out without collecting. For sin 3x, 3ab^2 - a^3 gives
        // "3sin(x)(1-sin(x)^2)-sin(x)^3" and the terms 3a, -3a^3, -a^3, which collect to 3a -
        // 4a^3.
        for (std::size_t i = 0; i < terms.size(); ++i) {
            const PowerTerm& t = terms[i];
            const int power = replaceSine ? t.first : t.second;
            const int m = power / 2;
            PowerTerm rest = t;
            (replaceSine ? rest.first : rest.second) = power % 2;
            if (m == 0) {
                replaced += termText(t, names, i == 0);
                expanded.push_back(t);
                continue;
            }
            changes = true;
            // The coefficient and the kept factors, then the bracket.
            std::string head = termText(rest, names, i == 0);
            const bool bare = rest.first == 0 && rest.second == 0;
            // With no factor left, termText would write a bare 1 before the bracket. Only the sign
            // is kept, so cos 2x reads "cos(x)^2-(1-cos(x)^2)" and not "-1(1-cos(x)^2)".
            if (bare && (rest.coefficient == 1 || rest.coefficient == -1)) {
                head = rest.coefficient < 0 ? "-" : (i == 0 ? "" : "+");
            }
            replaced += head + "(1-" + (replaceSine ? "cos" : "sin") + "(x)^2)";
            if (m > 1) replaced += "^" + std::to_string(m);
            const Powers bracket = oneMinusSquare(m, !replaceSine);
            // The bracket's terms use the same order as the final form. Each is multiplied by the
            // coefficient and the factor kept in rest, so for m = 2 and a coefficient of 1 the
            // sine's bracket gives b^4 - 2b^2 + 1.
            for (const PowerTerm& b :
                 ordered(bracket, replaceSine ? Order::SecondDescending : Order::FirstAscending)) {
                expanded.push_back({rest.coefficient * b.coefficient, rest.first + b.first,
                                    rest.second + b.second});
            }
        }
        const Powers chebyshevForm = pythagorean(result, replaceSine);
        m_.first =
            ordered(chebyshevForm, replaceSine ? Order::SecondDescending : Order::FirstAscending);
        // Without a square to replace, as in sin 2x = 2ab, further steps would only repeat the
        // last one. first is set before this return, so it is in the form's order either way.
        if (!changes) return;
        add(MultipleStepKind::Pythagorean, replaced).flag = replaceSine;
        add(MultipleStepKind::MultiplyingOut, sumText(expanded, names));
        // The flag tells this collecting step from the earlier one in runSineCosine, which leaves
        // it unset.
        add(MultipleStepKind::CollectingTerms, sumText(m_.first, names)).flag = true;
    }

    // tg kx and ctg kx in sin x and cos x: the definition, then the two
    // multiples in sin x and cos x put in.
    void runQuotient(std::string_view name) {
        const bool tg = m_.function == Function::Tg;
        const int k = m_.multiple;
        add(MultipleStepKind::Definition,
            tg ? fractionText(callText("sin", k), callText("cos", k))
               : fractionText(callText("cos", k), callText("sin", k)));
        (void)name;
        const SineCosine now = sineCosine(k);
        const PowerSum s = sineCosineForm(now.sine);
        // Numerator and denominator stay as the two full polynomials and no common factor is
        // cancelled: tg 2x is 2ab over b^2 - a^2.
        const PowerSum c = sineCosineForm(now.cosine);
        m_.first = tg ? s : c;
        m_.second = tg ? c : s;
        const Names names{"sin", "cos"};
        // The multiple is set to k because sin kx and cos kx themselves are put in here, not the
        // values for k - 1 that add records by default.
        add(MultipleStepKind::Substituting,
            fractionText(sumText(m_.first, names), sumText(m_.second, names)))
            .multiple = k;
    }

    void runTangent(std::string_view name) {
        const bool cot = m_.function == Function::Ctg;
        const int k = m_.multiple;
        const Names names = namesOf(m_.function, m_.form);
        // Descending powers suit ctg, whose numerator begins with the highest power, as in t^2 - 1
        // for k = 2; tg begins with the lowest.
        const Order order = cot ? Order::FirstDescending : Order::FirstAscending;
        const std::string n1(name);
        add(MultipleStepKind::SplittingAngle, n1 + "(" + multipleArgument(k - 1) + "+x)").multiple =
            k - 1;
        const std::string a = callText(name, k - 1);
        const std::string t = n1 + "(x)";
        add(MultipleStepKind::AdditionTheorem, cot ? fractionText(a + t + "-1", t + "+" + a)
                                                   : fractionText(a + "+" + t, "1-" + a + t));
        const auto [n, d] = tangent(k - 1, cot);
        const PowerSum top = ordered(n, order);
        const PowerSum bottom = ordered(d, order);
        const PowerTerm tx{1, 1, 0};
        const PowerTerm minusTx{-1, 1, 0};
        const PowerTerm minusOne{-1, 0, 0};
        const PowerTerm one{1, 0, 0};
        // For k = 2 the earlier multiple is the plain function of x, so there is no inner fraction
        // to put in or clear, and the addition theorem is followed directly by the collected
        // result.
        if (k > 2) {
            const std::string inner = fractionText(sumText(top, names), sumText(bottom, names));
            add(MultipleStepKind::Substituting,
                cot ? fractionText(inner + t + "-1", t + "+" + inner)
                    : fractionText(inner + "+" + t, "1-" + inner + t))
                .multiple = k - 1;
            // Numerator and denominator are both multiplied by the inner denominator, which
            // removes the inner fraction. For tg 3x with the inner 2t/(1 - t^2) this gives (2t) +
            // (1 - t^2)t over (1 - t^2) - (2t)t.
            const std::string nt = "(" + sumText(top, names) + ")";
            const std::string dt = "(" + sumText(bottom, names) + ")";
            add(MultipleStepKind::ClearingFraction,
                cot ? fractionText(nt + t + "-" + dt, dt + t + "+" + nt)
                    : fractionText(nt + "+" + dt + t, dt + "-" + nt + t));
            // The factors one and minusOne carry a sum over unchanged or with its signs turned.
            // For tg 3x the numerator lists 2t, t, -t^3 and the denominator 1, -t^2, -2t^2, which
            // collect to 3t - t^3 over 1 - 3t^2.
            const PowerSum outTop = cot ? multipliedOut({{top, tx}, {bottom, minusOne}})
                                        : multipliedOut({{top, one}, {bottom, tx}});
            const PowerSum outBottom = cot ? multipliedOut({{bottom, tx}, {top, one}})
                                           : multipliedOut({{bottom, one}, {top, minusTx}});
            add(MultipleStepKind::MultiplyingOut,
                fractionText(sumText(outTop, names), sumText(outBottom, names)));
        }
        const auto [nk, dk] = tangent(k, cot);
        m_.first = ordered(nk, order);
        m_.second = ordered(dk, order);
        add(MultipleStepKind::CollectingTerms,
            fractionText(sumText(m_.first, names), sumText(m_.second, names)));
    }

    MultipleAngle m_;
};

}  // namespace

// Tangent and Chebyshev name the functions they accept, while SineCosine only excludes the
// hyperbolic ones. The return after the switch refuses a form value outside the enumerators.
bool formFits(Function function, MultipleForm form) {
    switch (form) {
        case MultipleForm::SineCosine:
            return !isHyperbolic(function);
        case MultipleForm::Chebyshev:
            return function == Function::Sin || function == Function::Cos;
        case MultipleForm::Tangent:
            return function == Function::Tg || function == Function::Ctg;
    }
    return false;
}

std::optional<MultipleAngle> multipleAngle(Function function, int multiple, MultipleForm form) {
    // The only check of the request; the writer and the polynomial builders take its outcome for
    // granted. The bound on the multiple also limits the size of the coefficients, which are held
    // in long long.
    if (multiple < kMinMultiple || multiple > kMaxMultiple || !formFits(function, form)) {
        return std::nullopt;
    }
    return MultipleWriter(function, multiple, form).run();
}

// The function and form have to be those the sum was made for, since the powers themselves do not
// say which variables they belong to.
std::string powerSumText(const PowerSum& sum, Function function, MultipleForm form) {
    return sumText(sum, namesOf(function, form));
}

double powerSumValue(const PowerSum& sum, Function function, MultipleForm form, double x) {
    double a = std::sin(x);
    double b = std::cos(x);
    if (form == MultipleForm::Tangent) {
        a = function == Function::Ctg ? 1 / std::tan(x) : std::tan(x);
        // Terms of the Tangent form have power 0 in b, so 1 is a neutral value here.
        b = 1;
    }
    double total = 0;
    for (const PowerTerm& t : sum) {
        // std::pow gives 1 for exponent 0 even when the base is 0, so constant terms keep their
        // value at x = 0 for sin, cos and tg. An empty sum gives 0.
        total += static_cast<double>(t.coefficient) * std::pow(a, t.first) * std::pow(b, t.second);
    }
    return total;
}

}  // namespace telm
