/*
 * Works out a trigonometric or hyperbolic function of a signed sum of angles and records each
 * stage of the calculation as a step. workValue checks the relation and the number of angles, then
 * hands over to a Worker, which combines the angles, reads the engine's formula into terms and
 * follows one of two paths: exact surds when each angle is a multiple of 15°, decimals otherwise.
 * Both paths fill the same ValueWorking, and any exact number that does not fit ends the work as
 * Overflow. splitAngle and workSplitValue use the same machinery for a single angle by first
 * writing it as a sum or difference of two table angles.
 */
#include "values/value_working.h"

#include <array>
#include <cmath>
#include <numbers>

#include "engine/pipeline.h"
#include "engine/relation.h"
#include "values/decimal_text.h"
#include "values/exact_table.h"

namespace telm {

namespace {

constexpr double kPi = std::numbers::pi;

// A term of an engine text: its sign and its factors ("1" has none).
struct TextTerm {
    // The sign stays apart from the factors, so a term that is just 1 or -1 has an empty factor
    // list and still counts as a product of value 1.
    bool negative = false;
    std::vector<Factor> factors;
};

// Reads a sum of signed products as the engine writes its results.
std::optional<std::vector<TextTerm>> readSum(std::string_view text) {
    // Each pass consumes one term. Only the first may lack a sign; any later term without one
    // makes the whole text unreadable, as do an empty text, a sign with nothing after it, and a
    // "1" followed directly by a factor. The caller gets either the complete sum or nothing, never
    // a part of it.
    std::vector<TextTerm> terms;
    std::size_t i = 0;
    while (i < text.size()) {
        TextTerm term;
        if (text[i] == '+' || text[i] == '-') {
            term.negative = text[i] == '-';
            ++i;
        } else if (!terms.empty()) {
            return std::nullopt;
        }
        if (i < text.size() && text[i] == '1') {
            ++i;
        } else {
            while (const auto factor = factorAt(text, i)) {
                term.factors.push_back(*factor);
                i += factor->length;
            }
            if (term.factors.empty()) return std::nullopt;
        }
        terms.push_back(std::move(term));
    }
    if (terms.empty()) return std::nullopt;
    return terms;
}

double decimalValue(FactorFunction function, double x);

// The value of a function at an angle. An angle of exact degrees is
// reduced exactly, to the multiple of 90° nearest it and a rest of at most
// 45° whose radians are rounded once, so that near a zero or a pole
// (sin 180.00000001°, tg 90.0000001°) every digit shown is right.
double preciseValue(FactorFunction function, const Angle& angle) {
    // A hyperbolic function's argument is a real number, not an angle.
    const bool hyperbolic = function == FactorFunction::Sh || function == FactorFunction::Ch ||
                            function == FactorFunction::Th || function == FactorFunction::Cth;
    if (!angle.degrees || hyperbolic) return decimalValue(function, angle.radians);
    const std::int64_t n = angle.degrees->numerator();
    const std::int64_t den = angle.degrees->denominator();
    // The nearest multiple k of 90°, and the rest, exactly; an angle whose
    // numbers would overflow is taken in floating point.
    const std::optional<std::int64_t> right = checkedMultiply(90, den);
    const std::optional<std::int64_t> twice = right ? checkedMultiply(2, *right) : std::nullopt;
    const std::optional<std::int64_t> doubled = checkedMultiply(2, n);
    const std::optional<std::int64_t> shifted =
        doubled && right ? checkedAdd(*doubled, *right) : std::nullopt;
    if (!twice || !shifted) return decimalValue(function, angle.radians);
    // k is the floor of n/(90·den) + 1/2, computed in integers. For 100° shifted is 290 and twice
    // is 180, so k = 1 and the rest is 10°.
    std::int64_t k = *shifted / *twice;
    // Integer division rounds towards zero, but a floor is needed below zero. For -100° shifted is
    // -110 and the division gives 0; the correction makes k = -1 and the rest -10°, instead of a
    // rest of -100° outside the ±45° range.
    if (*shifted < 0 && *shifted % *twice != 0) --k;
    const std::int64_t rest = n - k * *right;
    const double x = static_cast<double>(rest) / static_cast<double>(den) * kPi / 180;
    // The remainder of a negative k is negative in C++, so 4 is added before the second remainder:
    // k = -1 gives quarter 3.
    const int quarter = static_cast<int>(((k % 4) + 4) % 4);
    const double s = std::sin(x);
    const double c = std::cos(x);
    // With x the rest, each quarter turn swaps sine and cosine and changes signs: sin 100° is
    // quarter 1, hence cos 10°. Tangent and cotangent repeat every 180°, so only the parity of the
    // quarter matters to them. At an exact pole the divisor is zero, so undefined angles have to
    // be settled before a quotient is asked for here.
    switch (function) {
        case FactorFunction::Sin:
            return quarter == 0 ? s : quarter == 1 ? c : quarter == 2 ? -s : -c;
        case FactorFunction::Cos:
            return quarter == 0 ? c : quarter == 1 ? -s : quarter == 2 ? -c : s;
        case FactorFunction::Tn:
            return quarter % 2 == 0 ? s / c : -c / s;
        case FactorFunction::Ctn:
            return quarter % 2 == 0 ? c / s : -s / c;
        case FactorFunction::Sh:
        case FactorFunction::Ch:
        case FactorFunction::Th:
        case FactorFunction::Cth:
            break;  // taken above
    }
    return 0;
}

// Takes the radians as they are, without the exact reduction, so close to a zero or a pole the
// result carries the rounding of x itself.
double decimalValue(FactorFunction function, double x) {
    switch (function) {
        case FactorFunction::Sin:
            return std::sin(x);
        case FactorFunction::Cos:
            return std::cos(x);
        case FactorFunction::Tn:
            return std::tan(x);
        case FactorFunction::Ctn:
            return 1 / std::tan(x);
        case FactorFunction::Sh:
            return std::sinh(x);
        case FactorFunction::Ch:
            return std::cosh(x);
        case FactorFunction::Th:
            return std::tanh(x);
        case FactorFunction::Cth:
            return 1 / std::tanh(x);
    }
    return 0;
}

// The angle is counted in steps of 15°, so 75° is passed as 5.
std::optional<ExactNumber> exactValue(FactorFunction function, std::int64_t fifteens) {
    switch (function) {
        case FactorFunction::Sin:
            return exactSin(fifteens);
        case FactorFunction::Cos:
            return exactCos(fifteens);
        case FactorFunction::Tn:
            return exactTan(fifteens);
        case FactorFunction::Ctn:
            return exactCot(fifteens);
        case FactorFunction::Sh:
        case FactorFunction::Ch:
        case FactorFunction::Th:
        case FactorFunction::Cth:
            // Hyperbolic values at arguments that are no angles have no
            // table of exact values.
            break;
    }
    return std::nullopt;
}

// Whether tg (ctg) of the angle is undefined: its cosine (sine) is zero.
bool quotientUndefined(Function function, const Angle& angle) {
    // Degrees in lowest terms that are not whole cannot be a multiple of 90°, and an angle without
    // exact degrees is never reported as undefined.
    if (!angle.degrees || !angle.degrees->isInteger()) return false;
    // The double remainder brings negative angles into 0..179, so -90° and 450° both give 90. In
    // the line below, whatever is not tg is treated as ctg, which is why this may only be asked
    // for those two functions.
    const std::int64_t r = ((angle.degrees->numerator() % 180) + 180) % 180;
    return function == Function::Tg ? r == 90 : r == 0;
}

bool isQuotient(Function function) {
    return function == Function::Tg || function == Function::Ctg;
}

// The factor refers to its argument by index and does not carry the angle: digit '1' becomes 0,
// the position in ValueWorking::arguments. A reader of the step has to look the angle up there.
ValueFactor functionFactor(const Factor& factor) {
    ValueFactor f;
    f.kind = ValueFactor::Kind::Function;
    f.function = factor.function;
    f.argument = factor.digit - '1';
    return f;
}

ValueFactor exactFactor(ExactNumber number) {
    ValueFactor f;
    f.kind = ValueFactor::Kind::Exact;
    f.exact = number;
    return f;
}

ValueFactor decimalFactor(double value) {
    ValueFactor f;
    f.kind = ValueFactor::Kind::Decimal;
    f.decimal = value;
    return f;
}

ValueSum singleNumber(ExactNumber number) {
    return {ValueTerm{false, {exactFactor(number)}}};
}

ValueSum singleDecimal(double value) {
    return {ValueTerm{false, {decimalFactor(value)}}};
}

// Compares the fields of all kinds at once. This works because the helpers above set only the
// fields of their own kind and leave the others at their defaults. Decimals must match to the last
// bit.
bool sameFactor(const ValueFactor& a, const ValueFactor& b) {
    return a.kind == b.kind && a.function == b.function && a.argument == b.argument &&
           a.exact == b.exact && a.decimal == b.decimal;
}

bool sameSum(const ValueSum& a, const ValueSum& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].negative != b[i].negative || a[i].factors.size() != b[i].factors.size()) {
            return false;
        }
        for (std::size_t j = 0; j < a[i].factors.size(); ++j) {
            if (!sameFactor(a[i].factors[j], b[i].factors[j])) return false;
        }
    }
    return true;
}

bool sameExpression(const ValueExpression& a, const ValueExpression& b) {
    return a.fraction == b.fraction && sameSum(a.numerator, b.numerator) &&
           sameSum(a.denominator, b.denominator);
}

// The engine's texts the working starts from, read into terms.
struct Texts {
    // An empty denominator goes with fraction = false; the later stages test the flag, not the
    // list.
    std::vector<TextTerm> numerator;
    std::vector<TextTerm> denominator;
    bool fraction = false;
};

struct Overflow {};

class Worker {
  public:
    // Expects a relation that checkRelation has accepted and exactly count angles. The relation is
    // kept as a view, so its text must outlive the Worker.
    Worker(Function function, int count, std::string_view relation,
           const std::vector<Angle>& angles)
        : relation_(relation), count_(count) {
        w_.function = function;
        w_.arguments = angles;
        // Each argument takes two characters and each sign one, so the sign before argument i
        // stands at 3i - 1: in "X1-X2+X3" that is position 2 for the second argument and 5 for the
        // third. The layout holds only for one-digit argument numbers and no spaces.
        for (int i = 0; i < count; ++i)
            w_.subtracted.push_back(i > 0 && relation[3 * i - 1] == '-');
    }

    ValueResult run() {
        // The combined angle comes first because the later stages read it: for the direct decimal
        // value and, on the decimal path, to recognise an undefined result.
        if (!combine()) return ValueFailure::Overflow;
        const std::optional<Texts> texts = engineTexts();
        if (!texts) return ValueFailure::Overflow;
        step(ValueStepKind::Statement, {});
        step(ValueStepKind::Substitution, substituted(*texts));
        const bool exact = allFifteens();
        const bool done = exact ? exactSteps(*texts) : decimalSteps(*texts);
        if (!done) return ValueFailure::Overflow;
        return w_;
    }

  private:
    // One angle off the 15° grid sends the whole working to decimals: sin(45° + 20°) uses no table
    // values, not even for the 45°.
    bool allFifteens() const {
        for (const Angle& a : w_.arguments) {
            if (!a.fifteens()) return false;
        }
        return true;
    }

    // The signed sum of the arguments, exact when each of them is.
    bool combine() {
        bool exact = true;
        bool anyDegrees = false;
        Rational degrees;
        double radians = 0;
        for (std::size_t i = 0; i < w_.arguments.size(); ++i) {
            const Angle& a = w_.arguments[i];
            anyDegrees = anyDegrees || a.unit == AngleUnit::Degrees;
            radians += w_.subtracted[i] ? -a.radians : a.radians;
            if (!a.degrees) {
                exact = false;
                continue;
            }
            const auto sum =
                w_.subtracted[i] ? subtract(degrees, *a.degrees) : add(degrees, *a.degrees);
            if (!sum) return false;
            degrees = *sum;
        }
        // Mixed units are shown in degrees: 45° and π/6 combine to 75°, while π/4 and π/6 stay a
        // multiple of π. If even one argument has no exact degrees, the sum is kept only as
        // rounded radians.
        if (exact) {
            w_.combined =
                exactAngle(degrees, anyDegrees ? AngleUnit::Degrees : AngleUnit::PiRadians);
            return true;
        }
        w_.combined.unit = AngleUnit::Radians;
        w_.combined.radians = radians;
        w_.combined.decimalText = significantText(radians);
        return true;
    }

    std::optional<Texts> engineTexts() {
        const Function f = w_.function;
        if (!isQuotient(f)) {
            auto sum = readSum(normalisedSum(f, relation_, count_));
            if (!sum) return std::nullopt;
            return Texts{std::move(*sum), {}, false};
        }
        // The usual tangent formula is built from the tangents of the arguments, so it cannot be
        // used when one of them does not exist, even if the result does: tg(90° + 45°) is -1. The
        // working then goes through sin(sum)/cos(sum), inverted for ctg, and the first such
        // argument is remembered.
        for (std::size_t i = 0; i < w_.arguments.size(); ++i) {
            if (quotientUndefined(f, w_.arguments[i])) {
                w_.quotientOfSums = true;
                w_.undefinedArgument = static_cast<int>(i);
                break;
            }
        }
        std::string numerator;
        std::string denominator;
        if (w_.quotientOfSums) {
            const bool tg = f == Function::Tg;
            numerator = normalisedSum(tg ? Function::Sin : Function::Cos, relation_, count_);
            denominator = normalisedSum(tg ? Function::Cos : Function::Sin, relation_, count_);
        } else {
            const auto shown = runCommand(f, std::to_string(count_), relation_);
            if (!shown) return std::nullopt;
            numerator = shown->first;
            denominator = shown->second;
        }
        auto n = readSum(numerator);
        auto d = readSum(denominator);
        if (!n || !d) return std::nullopt;
        // tg x₁ over 1 is tg x₁.
        const bool overOne = d->size() == 1 && !d->front().negative && d->front().factors.empty();
        // Dropping a denominator of 1 also clears the fraction flag, so the exact path ends once
        // the sum is collected and skips the quotient steps.
        return Texts{std::move(*n), overOne ? std::vector<TextTerm>{} : std::move(*d), !overOne};
    }

    void step(ValueStepKind kind, ValueExpression expression, ExactNumber multiplier = {}) {
        // A step that would repeat the previous expression is dropped. For sin 30° the table value
        // 1/2 is already the collected sum, so no Collected step appears. The closing step can
        // vanish in the same way, so the result must be read from the exact and approximate
        // fields, not from the last step.
        if (!w_.steps.empty() && kind != ValueStepKind::Statement &&
            sameExpression(expression, w_.steps.back().expression)) {
            return;
        }
        w_.steps.push_back({kind, std::move(expression), multiplier});
    }

    // Replaces the factors and keeps the shape and signs of the sum; the substitution, table value
    // and decimal steps differ only in the make function they pass.
    template <class MakeFactor>
    static ValueSum mapped(const std::vector<TextTerm>& terms, MakeFactor make) {
        ValueSum sum;
        for (const TextTerm& t : terms) {
            ValueTerm term{t.negative, {}};
            for (const Factor& f : t.factors) term.factors.push_back(make(f));
            sum.push_back(std::move(term));
        }
        return sum;
    }

    template <class MakeFactor>
    static ValueExpression mapped(const Texts& texts, MakeFactor make) {
        ValueExpression e;
        e.fraction = texts.fraction;
        e.numerator = mapped(texts.numerator, make);
        if (texts.fraction) e.denominator = mapped(texts.denominator, make);
        return e;
    }

    static ValueExpression substituted(const Texts& texts) { return mapped(texts, functionFactor); }

    // The table value of a factor, each function of each argument worked
    // out once: the products of nine arguments meet each of them hundreds
    // of times.
    const std::optional<ExactNumber>& tableValue(const Factor& f) {
        const auto argument = static_cast<std::size_t>(f.digit - '1');
        const auto function = static_cast<std::size_t>(f.function);
        // The table is sized once, on first use, and never grows again, so a returned reference
        // stays valid during later calls. The entry is filled by dereferencing fifteens(), which
        // ties this method to the exact path.
        if (table_.size() < w_.arguments.size()) table_.resize(w_.arguments.size());
        TableEntry& entry = table_[argument][function];
        if (!entry.known) {
            entry.value = exactValue(f.function, *w_.arguments[argument].fifteens());
            entry.known = true;
        }
        return entry.value;
    }

    // The exact value of a sum of products, and each product.
    std::optional<ExactNumber> exactSum(const std::vector<TextTerm>& terms, ValueSum& products,
                                        bool& multiplied) {
        ExactNumber sum;
        for (const TextTerm& t : terms) {
            ExactNumber product(1);
            // The flag is only ever raised, and numerator and denominator share it: one real
            // product in either makes the Products step worth showing.
            multiplied = multiplied || t.factors.size() > 1;
            for (const Factor& f : t.factors) {
                const std::optional<ExactNumber>& value = tableValue(f);
                if (!value) return std::nullopt;
                const auto p = multiply(product, *value);
                if (!p) return std::nullopt;
                product = *p;
            }
            // The sign moves into the number, so every listed product is an added term. For
            // cos(45° + 30°) the list is √6/4 and -√2/4, and the returned sum is (√6 - √2)/4.
            if (t.negative) product = product.negated();
            products.push_back({false, {exactFactor(product)}});
            const auto s = add(sum, product);
            if (!s) return std::nullopt;
            sum = *s;
        }
        return sum;
    }

    bool exactSteps(const Texts& texts) {
        // An undefined table value (tg 90°) never reaches here: such a
        // quotient is worked over sines and cosines.
        step(ValueStepKind::TableValues,
             mapped(texts, [&](const Factor& f) { return exactFactor(*tableValue(f)); }));
        ValueExpression products;
        products.fraction = texts.fraction;
        bool multiplied = false;
        const auto numerator = exactSum(texts.numerator, products.numerator, multiplied);
        if (!numerator) return false;
        std::optional<ExactNumber> denominator = ExactNumber(1);
        if (texts.fraction)
            denominator = exactSum(texts.denominator, products.denominator, multiplied);
        if (!denominator) return false;
        if (multiplied) step(ValueStepKind::Products, products);
        if (!texts.fraction) {
            step(ValueStepKind::Collected, {singleNumber(*numerator), {}, false});
            // The kind needs no change here, since a ValueWorking starts out as Exact.
            w_.exact = *numerator;
            return approximation();
        }
        step(ValueStepKind::Collected,
             {singleNumber(*numerator), singleNumber(*denominator), true});
        // tg(45° + 45°) arrives here as 2 over 0. Returning now keeps a zero denominator out of
        // reduced and the final division; exact and approximate stay at 0, so only the kind tells
        // the result is undefined.
        if (denominator->isZero()) {
            w_.kind = ValueKind::Undefined;
            return true;
        }
        if (numerator->isZero()) {
            // Nothing to simplify or rationalise: 0 over any number is 0.
            w_.exact = ExactNumber(0);
            step(ValueStepKind::ZeroNumerator, {singleNumber(w_.exact), {}, false});
            return approximation();
        }
        return quotientSteps(*numerator, *denominator);
    }

    // Numerator and denominator with whole coefficients and no common factor,
    // the denominator's leading sign positive.
    static std::optional<std::pair<ExactNumber, ExactNumber>> reduced(const ExactNumber& n,
                                                                      const ExactNumber& d) {
        // Needs a nonzero denominator, since otherwise the common divisor could be 0.
        // Cross-multiplying by the other side's denominator clears both at once, and the gcd over
        // all coefficients then shrinks them. For tg(45° + 30°), (1 + √3/3)/(1 - √3/3) becomes (3
        // + √3)/(3 - √3).
        const auto nf = integerForm(n);
        const auto df = integerForm(d);
        if (!nf || !df) return std::nullopt;
        IntegerForm top;
        IntegerForm bottom;
        std::int64_t common = 0;
        int negatives = 0;
        int nonzero = 0;
        for (int i = 0; i < kSurdCount; ++i) {
            const auto t = checkedMultiply(nf->coefficients[i], df->denominator);
            const auto b = checkedMultiply(df->coefficients[i], nf->denominator);
            if (!t || !b) return std::nullopt;
            top.coefficients[i] = *t;
            bottom.coefficients[i] = *b;
            common = gcd64(gcd64(common, *t), *b);
            negatives += *b < 0 ? 1 : 0;
            nonzero += *b != 0 ? 1 : 0;
        }
        // Both signs flip only when every nonzero term of the denominator is negative: -1 - √3
        // turns into 1 + √3, while -1 + √3 stays as it is.
        const std::int64_t divisor = negatives == nonzero ? -common : common;
        for (int i = 0; i < kSurdCount; ++i) {
            top.coefficients[i] /= divisor;
            bottom.coefficients[i] /= divisor;
        }
        const auto a = fromIntegerForm(top);
        const auto b = fromIntegerForm(bottom);
        if (!a || !b) return std::nullopt;
        return std::pair{*a, *b};
    }

    // What the denominator is multiplied by to lose one kind of root: a
    // single root term by its root, otherwise the conjugate that changes
    // the sign of √2 (and √6) first, of √3 then.
    static ExactNumber conjugateOf(const ExactNumber& d) {
        // A lone root is removed by multiplying by that root alone: 2√3 times √3 is 6. Index 0 is
        // skipped because it holds the rational part, and a purely rational denominator never gets
        // here.
        if (d.termCount() == 1) {
            for (int i = 1; i < kSurdCount; ++i) {
                if (!d.coefficients()[i].isZero()) {
                    return ExactNumber::term(static_cast<Surd>(i), Rational(1));
                }
            }
        }
        const bool root2 =
            !d.coefficient(Surd::Root2).isZero() || !d.coefficient(Surd::Root6).isZero();
        const ExactNumber c = root2 ? d.conjugateRoot2() : d.conjugateRoot3();
        // Times -c is as good, and reads better when c's terms are all negative.
        for (const Rational& r : c.coefficients()) {
            if (r.sign() > 0) return c;
        }
        // For √2 - 1 the conjugate is -√2 - 1; its negative, 1 + √2, gives the denominator 1
        // instead of -1.
        return c.negated();
    }

    bool quotientSteps(ExactNumber numerator, ExactNumber denominator) {
        auto r = reduced(numerator, denominator);
        if (!r) return false;
        step(ValueStepKind::Simplified, {singleNumber(r->first), singleNumber(r->second), true});
        // At most two rounds are needed: the first conjugate removes √2 and √6 together, leaving
        // at most √3 for the second. Continuing (3 + √3)/(3 - √3), multiplying by 3 + √3 gives (12
        // + 6√3)/6, which reduces to 2 + √3 over 1. Reducing in each round also keeps the
        // coefficients small, which delays overflow.
        while (!r->second.isRational()) {
            const ExactNumber c = conjugateOf(r->second);
            ValueExpression times{{ValueTerm{false, {exactFactor(r->first), exactFactor(c)}}},
                                  {ValueTerm{false, {exactFactor(r->second), exactFactor(c)}}},
                                  true};
            step(ValueStepKind::Conjugate, times, c);
            const auto n = multiply(r->first, c);
            const auto d = multiply(r->second, c);
            if (!n || !d) return false;
            step(ValueStepKind::Products, {singleNumber(*n), singleNumber(*d), true});
            r = reduced(*n, *d);
            if (!r) return false;
        }
        const auto value = divide(r->first, r->second);
        // A value whose whole-number form does not fit is treated as overflow too, even though the
        // division itself succeeded.
        if (!value || !integerForm(*value)) return false;
        w_.exact = *value;
        step(ValueStepKind::Result, {singleNumber(*value), {}, false});
        return approximation();
    }

    // The decimal value of the function at the combined angle, computed on
    // its own as the check of the exact one.
    double directValue() const {
        // Indexed by the numeric value of Function, so the entries must follow the order of that
        // enum.
        static constexpr FactorFunction kOf[] = {
            FactorFunction::Sin, FactorFunction::Cos, FactorFunction::Tn, FactorFunction::Ctn,
            FactorFunction::Sh,  FactorFunction::Ch,  FactorFunction::Th, FactorFunction::Cth};
        return preciseValue(kOf[static_cast<int>(w_.function)], w_.combined);
    }

    bool approximation() {
        // The floating-point rounding of an exact zero is no digit worth showing.
        const double direct = directValue();
        // Cannot swallow a real value: at multiples of 15° the smallest nonzero magnitude of the
        // four trigonometric functions is sin 15°, about 0.26. It also turns a negative zero, as
        // computed for sin 180°, into plain 0.
        w_.approximate = std::fabs(direct) < 1e-14 ? 0 : direct;
        step(ValueStepKind::Approximation, {singleDecimal(w_.approximate), {}, false});
        return true;
    }

    // Reads only the decimal field, so it is meant for sums built with decimalFactor; a term
    // without factors counts as 1.
    static double decimalSum(const ValueSum& sum) {
        double total = 0;
        for (const ValueTerm& t : sum) {
            double product = 1;
            for (const ValueFactor& f : t.factors) product *= f.decimal;
            total += t.negative ? -product : product;
        }
        return total;
    }

    bool decimalSteps(const Texts& texts) {
        const ValueExpression values = mapped(texts, [&](const Factor& f) {
            const Angle& a = w_.arguments[static_cast<std::size_t>(f.digit - '1')];
            return decimalFactor(preciseValue(f.function, a));
        });
        step(ValueStepKind::DecimalValues, values);
        double value = decimalSum(values.numerator);
        if (texts.fraction) {
            const double d = decimalSum(values.denominator);
            // Rounding may leave a tiny nonzero denominator where the true one is zero, as for
            // tg(50° + 40°) with 1 - tg 50° · tg 40°. The combined angle, known exactly as 90°,
            // settles that case.
            if (d == 0 || quotientUndefined(w_.function, w_.combined)) {
                w_.kind = ValueKind::Undefined;
                return true;
            }
            value /= d;
        }
        // The sum of rounded products loses digits to cancellation near a
        // zero of the value; an angle of exact degrees gives it directly.
        if (w_.combined.degrees) value = directValue();
        w_.kind = ValueKind::Approximate;
        w_.approximate = value;
        step(ValueStepKind::Approximation, {singleDecimal(value), {}, false});
        return true;
    }

    struct TableEntry {
        bool known = false;
        std::optional<ExactNumber> value;
    };

    std::string_view relation_;
    int count_ = 0;
    ValueWorking w_;
    // By argument, then by FactorFunction.
    std::vector<std::array<TableEntry, 4>> table_;
};

}  // namespace

ValueResult workValue(Function function, std::string_view countText, std::string_view relation,
                      const std::vector<Angle>& angles) {
    // Both checks must come before the Worker is built, because it indexes the relation and the
    // angles by count without checking again.
    const std::optional<int> count = checkRelation(countText, relation);
    if (!count) return ValueFailure::RejectedRelation;
    if (angles.size() != static_cast<std::size_t>(*count)) return ValueFailure::WrongArguments;
    return Worker(function, *count, relation, angles).run();
}

std::optional<AngleSplit> splitAngle(const Angle& angle, std::optional<Function> function) {
    const auto fifteens = angle.fifteens();
    if (!fifteens || *fifteens == 0) return std::nullopt;
    const bool negative = *fifteens < 0;
    const std::int64_t target = (negative ? -*fifteens : *fifteens) * 15;
    // Multiples of 15° such as 15°, 75° and 105° fail this test; they can be results of a split
    // but not parts of one.
    const auto isTable = [](std::int64_t d) { return d % 30 == 0 || d % 45 == 0; };
    // Whether the function is defined at a part (the mirror of a part is
    // defined with it): tg not at 90° + k·180°, ctg not at k·180°.
    const auto defined = [&](std::int64_t d) {
        const std::int64_t r = d % 180;
        if (function == Function::Tg) return r != 90;
        if (function == Function::Ctg) return r != 0;
        return true;
    };
    // Parts where the function is defined first, so that tg and ctg need no
    // detour through sine and cosine wherever such a split exists.
    for (const bool definedParts : {true, false}) {
        std::optional<AngleSplit> best;
        for (const bool subtracted : {false, true}) {
            for (const std::int64_t second : {30, 45, 60, 90}) {
                const std::int64_t first = subtracted ? target + second : target - second;
                // Leaves out the mirrored sum: 75° is found as 45° + 30°, not again as 30° + 45°.
                if (first < second && !subtracted) continue;
                if (first <= 0 || !isTable(first)) continue;
                if (definedParts && !(defined(first) && defined(second))) continue;
                // The smallest first part wins: 165° could be 135° + 30° or 120° + 45°, and the
                // latter is taken. Differences are tried only when no sum was found, as for 15°,
                // which becomes 45° - 30°.
                if (!best || first < best->first) best = AngleSplit{first, second, subtracted};
            }
            if (best) break;
        }
        if (!best) continue;
        if (negative) {
            // -(B + C) = -B - C and -(B - C) = -B + C.
            best->first = -best->first;
            best->subtracted = !best->subtracted;
        }
        return best;
    }
    return std::nullopt;
}

ValueResult workSplitValue(Function function, const Angle& angle, const AngleSplit& split) {
    // Parts of an angle not written as a multiple of π are given in degrees. The first part may be
    // negative: -75° is worked as -45° - 30°, with the minus of the first part inside the angle
    // and not in the relation.
    const AngleUnit unit =
        angle.unit == AngleUnit::PiRadians ? AngleUnit::PiRadians : AngleUnit::Degrees;
    const std::vector<Angle> parts = {exactAngle(Rational(split.first), unit),
                                      exactAngle(Rational(split.second), unit)};
    return workValue(function, "2", split.subtracted ? "X1-X2" : "X1+X2", parts);
}

}  // namespace telm
