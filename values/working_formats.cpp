/*
 * Turns exact numbers, angles and whole workings into text in one of three notations. A number is
 * first split into sign, numerator and denominator by numberParts, so that each place it appears
 * in can decide where the minus and the parentheses go. Writer borrows one working and builds
 * upward from it: factors into products, products into sums, sums into expressions, and
 * expressions into steps with a lead and a reason. The public functions at the end wrap these
 * pieces, and workingText lays out what writtenSteps returns.
 */
#include "values/working_formats.h"

#include <array>
#include <cmath>
#include <string_view>

#include "values/decimal_text.h"

namespace telm {

namespace {

// These symbols are spelled as UTF-8 bytes and take more than one char each. Writer::side searches
// finished text for kMinus and kDot, so whatever writes a minus or a dot must use the same bytes.
constexpr std::string_view kMinus = "\xE2\x88\x92";
constexpr std::string_view kRoot = "\xE2\x88\x9A";
constexpr std::string_view kDot = "\xC2\xB7";
constexpr std::string_view kApprox = "\xE2\x89\x88";
constexpr std::string_view kDegree = "\xC2\xB0";
constexpr std::string_view kPi = "\xCF\x80";
constexpr std::string_view kUndefined =
    "\xD0\xBD\xD0\xB5 \xD0\xBE\xD0\xBF\xD1\x80\xD0\xB5\xD0\xB4\xD0\xB5\xD0\xBB\xD1\x91\xD0\xBD";

// The order in which a numerator's terms are written: 1, √6, √3, √2.
constexpr std::array<int, kSurdCount> kWrittenOrder = {0, 3, 2, 1};

// The sign in front of a number, without blanks; the sign between two terms comes from joined.
// LaTeX shares the ASCII hyphen with plain text.
std::string minusSign(ValueNotation n) {
    return n == ValueNotation::Unicode ? std::string(kMinus) : "-";
}

// The sign between two terms. The blanks of the Unicode form matter beyond looks: Writer::side
// recognises a sum by " + " or by the minus with a blank on both sides.
std::string joined(bool negative, ValueNotation n) {
    if (n == ValueNotation::Unicode) return negative ? " \xE2\x88\x92 " : " + ";
    return negative ? "-" : "+";
}

// magnitude·√radicand: "2√3", "2*sqrt(3)", "2\sqrt{3}".
std::string rootTerm(std::int64_t magnitude, int radicand, ValueNotation n) {
    // Radicand 1 is the rational part, written as a bare number, so a magnitude of 1 must still
    // appear as "1". Callers have already taken the sign off the magnitude.
    if (radicand == 1) return std::to_string(magnitude);
    const std::string r = std::to_string(radicand);
    std::string root;
    switch (n) {
        case ValueNotation::Unicode:
            root = std::string(kRoot) + r;
            break;
        case ValueNotation::Text:
            root = "sqrt(" + r + ")";
            break;
        case ValueNotation::Latex:
            root = "\\sqrt{" + r + "}";
            break;
    }
    // A factor of 1 is dropped before a root: √3, not 1√3.
    if (magnitude == 1) return root;
    return std::to_string(magnitude) + (n == ValueNotation::Text ? "*" : "") + root;
}

// A number taken apart, with its minus and denominator not yet placed. The default state, an empty
// numerator with no terms over 1, is what numberParts returns for a number without an integer
// form.
struct NumberParts {
    bool negative = false;  // a minus in front of the whole
    std::string numerator;
    // The numerator with each term's own sign, for a whole denominator.
    std::string signedTerms;
    // Counts the non-zero coefficients, so the number zero has 0 terms; above 1 the numerator is a
    // sum and may need parentheses.
    int terms = 0;
    std::int64_t denominator = 1;
};

// Writes the numerator twice in one pass: with a common minus taken out, and with each term's own
// sign. For -2 - √3 that gives negative = true, numerator "2 + √3" and signedTerms "−2 − √3". For
// -2 + √3 the signs are mixed, so negative stays false and the positive term leads: "√3 − 2".
NumberParts numberParts(const ExactNumber& number, ValueNotation n) {
    NumberParts p;
    const auto form = integerForm(number);
    if (!form) return p;  // the working never keeps such a number
    p.denominator = form->denominator;
    int negatives = 0;
    for (const std::int64_t c : form->coefficients) {
        p.terms += c != 0 ? 1 : 0;
        negatives += c < 0 ? 1 : 0;
    }
    // Zero must leave here: below, "all terms negative" would hold as 0 == 0 and mark it negative,
    // and order would have no first element to read.
    if (p.terms == 0) {
        p.numerator = "0";
        return p;
    }
    // All negative: a minus in front; otherwise the first positive term leads.
    p.negative = negatives == p.terms;
    // Holds indices into the coefficients, the leading term first. One is sure to be found: either
    // every term is negative, or at least one is positive.
    std::vector<int> order;
    for (const int i : kWrittenOrder) {
        if (form->coefficients[i] > 0 || (p.negative && form->coefficients[i] != 0)) {
            order.push_back(i);
            break;
        }
    }
    for (const int i : kWrittenOrder) {
        // The other terms follow in the usual written order, skipping the one already placed in
        // front.
        if (form->coefficients[i] != 0 && i != order.front()) order.push_back(i);
    }
    for (std::size_t k = 0; k < order.size(); ++k) {
        std::int64_t c = form->coefficients[order[k]];
        // With the common minus taken out every term turns positive, so the numerator of an
        // all-negative number is joined by plus signs only.
        if (p.negative) c = -c;
        if (k > 0) p.numerator += joined(c < 0, n);
        p.numerator += rootTerm(c < 0 ? -c : c, kRadicand[order[k]], n);
        const std::int64_t own = form->coefficients[order[k]];
        // The first term takes a tight minus or nothing, the later ones a joining sign.
        if (k > 0 || own < 0) p.signedTerms += k > 0 ? joined(own < 0, n) : minusSign(n);
        p.signedTerms += rootTerm(own < 0 ? -own : own, kRadicand[order[k]], n);
    }
    return p;
}

// The number without the minus that the parts put in front of it.
std::string unsignedNumber(const NumberParts& p, ValueNotation n) {
    // A denominator of 1 means no fraction bar. Otherwise a linear fraction brackets a numerator
    // of several terms, "(√6 + √2)/4", but not a single one, "√3/2"; the braces of \frac already
    // group it.
    if (p.denominator == 1) return p.numerator;
    const std::string d = std::to_string(p.denominator);
    if (n == ValueNotation::Latex) return "\\frac{" + p.numerator + "}{" + d + "}";
    return (p.terms > 1 ? "(" + p.numerator + ")" : p.numerator) + "/" + d;
}

std::string signedNumber(const NumberParts& p, ValueNotation n) {
    if (!p.negative) return unsignedNumber(p, n);
    if (p.denominator == 1 && p.terms > 1) {
        // -2 - √3: with a whole denominator each term keeps its own sign.
        return p.signedTerms;
    }
    // One minus stands for the whole fraction: -1/2 - √3/2 has the numerator "1 + √3" over 2 and
    // becomes "−(1 + √3)/2".
    return minusSign(n) + unsignedNumber(p, n);
}

// The notation has no influence here: LaTeX gets the same plain parentheses as the other two.
std::string parenthesised(const std::string& text, ValueNotation n) {
    (void)n;
    return "(" + text + ")";
}

// Whether a written number needs parentheses as a factor of a product.
bool groupedAsFactor(const NumberParts& p) {
    // A leading minus would read as a subtraction after another factor, and a bare sum would lose
    // all but one of its terms to the product. A sum over a denominator other than 1 needs nothing
    // more, as its numerator is already bracketed or inside \frac.
    return p.negative || (p.denominator == 1 && p.terms > 1);
}

// LaTeX has commands of its own for sine and cosine; the other names go through \operatorname,
// which sets them upright and spaced as functions.
std::string functionName(FactorFunction f, ValueNotation n) {
    const bool latex = n == ValueNotation::Latex;
    switch (f) {
        case FactorFunction::Sin:
            return latex ? "\\sin" : "sin";
        case FactorFunction::Cos:
            return latex ? "\\cos" : "cos";
        case FactorFunction::Tn:
            return latex ? "\\operatorname{tg}" : "tg";
        case FactorFunction::Ctn:
            return latex ? "\\operatorname{ctg}" : "ctg";
        case FactorFunction::Sh:
            return latex ? "\\operatorname{sh}" : "sh";
        case FactorFunction::Ch:
            return latex ? "\\operatorname{ch}" : "ch";
        case FactorFunction::Th:
            return latex ? "\\operatorname{th}" : "th";
        case FactorFunction::Cth:
            return latex ? "\\operatorname{cth}" : "cth";
    }
    return {};
}

// Maps the function asked for to the one used in factors, one to one, so that the statement and
// the reasons share functionName with the formula's factors. The return after the switch serves
// only a value outside the listed ones.
FactorFunction factorFunction(Function f) {
    switch (f) {
        case Function::Sin:
            return FactorFunction::Sin;
        case Function::Cos:
            return FactorFunction::Cos;
        case Function::Tg:
            return FactorFunction::Tn;
        case Function::Ctg:
            return FactorFunction::Ctn;
        case Function::Sh:
            return FactorFunction::Sh;
        case Function::Ch:
            return FactorFunction::Ch;
        case Function::Th:
            return FactorFunction::Th;
        case Function::Cth:
            return FactorFunction::Cth;
    }
    return FactorFunction::Sin;
}

// The exact degrees decide where they exist; the floating-point radians are consulted only without
// them.
bool isNegative(const Angle& a) {
    if (a.degrees) return a.degrees->sign() < 0;
    return a.radians < 0;
}

// Whether the angle after a function name needs parentheses: a negative one,
// or a linear fraction of π.
bool angleGrouped(const Angle& a, ValueNotation n) {
    if (isNegative(a)) return true;
    if (n == ValueNotation::Latex) return false;
    // Whole multiples such as "sin 2π" need no parentheses. For 45° the quotient is 1/4, not an
    // integer, so the result is "sin(π/4)", which cannot be read as (sin π)/4. The divisor is the
    // constant 180, so the quotient can be dereferenced.
    return a.unit == AngleUnit::PiRadians && a.degrees &&
           !divide(*a.degrees, Rational(180))->isInteger();
}

// Plain text brackets every argument, as in "sin(45deg)"; the other notations do so only when
// asked. Otherwise a blank separates name and argument, and in LaTeX it also ends a command such
// as \sin.
std::string applied(FactorFunction f, const std::string& argument, bool grouped, ValueNotation n) {
    if (n == ValueNotation::Text || grouped) return functionName(f, n) + "(" + argument + ")";
    return functionName(f, n) + " " + argument;
}

std::string appliedTo(FactorFunction f, const Angle& a, ValueNotation n) {
    return applied(f, angleText(a, n), angleGrouped(a, n), n);
}

// Exact degrees written as a decimal where they are one, else as a fraction;
// without the sign.
std::string degreesNumber(Rational d) {
    const std::int64_t magnitude = d.numerator() < 0 ? -d.numerator() : d.numerator();
    if (d.isInteger()) return std::to_string(magnitude);
    std::int64_t scale = 1;
    int digits = 0;
    // Looks for the smallest power of ten the denominator divides, so the decimal has no trailing
    // zeros. For 45/2 that is 10 with one digit: 45 · 5 = 225, written "22.5". For 1/3 none exists
    // and the search stops at 18 digits, since the next power of ten would overflow 64 bits.
    while (scale % d.denominator() != 0 && digits < 18) {
        scale *= 10;
        ++digits;
    }
    const auto scaled = checkedMultiply(magnitude, scale / d.denominator());
    // The fraction form serves both an endless decimal and a scaled value that does not fit. When
    // the division above left a remainder, its product is discarded here.
    if (scale % d.denominator() != 0 || !scaled) {
        return std::to_string(magnitude) + "/" + std::to_string(d.denominator());
    }
    // Leading zeros are added until at least one digit stands before the point: 1/20 has scale 100
    // and scaled value 5, which is padded to "005" and becomes "0.05".
    std::string text = std::to_string(*scaled);
    while (static_cast<int>(text.size()) <= digits) text.insert(0, "0");
    text.insert(text.size() - static_cast<std::size_t>(digits), ".");
    return text;
}

// Writes q·π with the sign in front of the whole: 3/4 gives "3π/4" and -1/2 gives "−π/2".
std::string piMultiple(Rational q, ValueNotation n) {
    const std::int64_t num = q.numerator() < 0 ? -q.numerator() : q.numerator();
    const std::int64_t den = q.denominator();
    // Zero is written without π; further down it would come out as "0π".
    if (num == 0) return "0";
    const std::string pi = n == ValueNotation::Unicode ? std::string(kPi)
                           : n == ValueNotation::Text  ? "pi"
                                                       : "\\pi";
    const std::string top = (num == 1 ? "" : std::to_string(num)) + pi;
    std::string body;
    if (den == 1) {
        body = top;
    } else if (n == ValueNotation::Latex) {
        body = "\\frac{" + top + "}{" + std::to_string(den) + "}";
    } else {
        body = top + "/" + std::to_string(den);
    }
    return (q.numerator() < 0 ? minusSign(n) : "") + body;
}

// Inside \text{} the words keep their blanks, which math mode would drop. Callers rely on this
// when they pass words with a leading or trailing blank.
std::string reasonWords(std::string_view words, ValueNotation n) {
    if (n == ValueNotation::Latex) return "\\text{" + std::string(words) + "}";
    return std::string(words);
}

// Math within a reason: as it stands, or for LaTeX outside the \text{}.
std::string listSeparator(ValueNotation n) {
    return n == ValueNotation::Latex ? ",\\ " : ", ";
}

// Writes the parts of one working in one notation. Every method is const and returns fresh text,
// so the order of calls does not matter.
class Writer {
  public:
    Writer(const ValueWorking& w, ValueNotation n) : w_(w), n_(n) {}

    // Writes one factor as it must look inside a product, where negative numbers are bracketed:
    // "(−1/2)". A function is not bracketed as a whole; appliedTo brackets its argument when that
    // is needed. The argument's index is used without a range check.
    std::string factor(const ValueFactor& f) const {
        switch (f.kind) {
            case ValueFactor::Kind::Function:
                return appliedTo(f.function, w_.arguments[static_cast<std::size_t>(f.argument)],
                                 n_);
            case ValueFactor::Kind::Exact: {
                const NumberParts p = numberParts(f.exact, n_);
                const std::string written = signedNumber(p, n_);
                return groupedAsFactor(p) ? parenthesised(written, n_) : written;
            }
            case ValueFactor::Kind::Decimal: {
                const std::string written = decimalText(f.decimal, n_);
                return f.decimal < 0 ? parenthesised(written, n_) : written;
            }
        }
        return {};
    }

    std::string product(const ValueTerm& t) const {
        // A product of no factors is 1, so a term with nothing left in it still shows a number.
        if (t.factors.empty()) return "1";
        std::string out;
        for (std::size_t i = 0; i < t.factors.size(); ++i) {
            if (i > 0) out += separator(t.factors[i]);
            out += factor(t.factors[i]);
        }
        return out;
    }

    // Splits each term into a sign and a body, so that a lone negative number is written as a
    // subtraction and not as "+ −1/2". In a longer product a negative factor stays in its
    // parentheses and only the term's own sign is used.
    std::string sum(const ValueSum& s) const {
        std::string out;
        for (std::size_t i = 0; i < s.size(); ++i) {
            const ValueTerm& t = s[i];
            bool negative = t.negative;
            std::string body;
            if (t.factors.size() == 1 && t.factors[0].kind == ValueFactor::Kind::Exact) {
                // A lone number carries its own sign into the joining sign.
                NumberParts p = numberParts(t.factors[0].exact, n_);
                const bool wholeSum = p.denominator == 1 && p.terms > 1;
                if (wholeSum && p.negative && s.size() == 1 && !negative) {
                    body = p.signedTerms;  // -2 - √3 stands alone as it is
                } else {
                    // Two minuses cancel: a subtracted -1/2 has both flags true, which gives
                    // false, and is joined as " + 1/2".
                    negative = negative != p.negative;
                    p.negative = false;
                    body = unsignedNumber(p, n_);
                    if (s.size() > 1 && wholeSum) body = parenthesised(body, n_);
                }
            } else if (t.factors.size() == 1 && t.factors[0].kind == ValueFactor::Kind::Decimal) {
                // The same rule for decimals; the body takes the absolute value because the sign
                // now lives in the flag.
                negative = negative != (t.factors[0].decimal < 0);
                body = decimalText(std::fabs(t.factors[0].decimal), n_);
            } else {
                body = product(t);
            }
            if (i == 0) {
                // The first term has nothing to join to, so it gets a tight minus or no sign.
                out += negative ? minusSign(n_) + body : body;
            } else {
                out += joined(negative, n_) + body;
            }
        }
        return out;
    }

    std::string expression(const ValueExpression& e) const {
        // Without the fraction flag the denominator is ignored.
        if (!e.fraction) return sum(e.numerator);
        const std::string top = sum(e.numerator);
        const std::string bottom = sum(e.denominator);
        if (n_ == ValueNotation::Latex) return "\\frac{" + top + "}{" + bottom + "}";
        // The blanks set this bar apart from the one inside a number, such as "√3/2". Only the
        // linear forms go through side, as \frac groups by itself.
        const std::string over = n_ == ValueNotation::Unicode ? " / " : "/";
        return side(top) + over + side(bottom);
    }

    // Writes the function at the combined angle and, with several arguments, how that angle is
    // made up: "sin 75° = sin(45° + 30°)". workingText aligns its LaTeX rows at the first " = " in
    // this text, so the blanks around it must stay in every notation.
    std::string statement() const {
        const FactorFunction f = factorFunction(w_.function);
        const std::string whole = appliedTo(f, w_.combined, n_);
        if (w_.arguments.size() == 1) return whole;
        std::string inside;
        for (std::size_t i = 0; i < w_.arguments.size(); ++i) {
            const Angle& a = w_.arguments[i];
            std::string written = angleText(a, n_);
            if (i > 0) {
                // The subtracted flags run parallel to the arguments, and the one at index 0 is
                // not read. A later negative argument is bracketed to keep two signs apart: "45° +
                // (−30°)".
                inside += joined(w_.subtracted[i], n_);
                if (isNegative(a)) written = "(" + written + ")";
            }
            inside += written;
        }
        return whole + " = " + applied(f, inside, true, n_);
    }

    std::string statementReason() const {
        std::string out;
        for (std::size_t i = 0; i < w_.arguments.size(); ++i) {
            if (i > 0) out += listSeparator(n_);
            out += argumentText(static_cast<int>(i), n_) + " = " + angleText(w_.arguments[i], n_);
        }
        return out;
    }

    // Lists the values looked up in the table, in the order the substituted formula first uses
    // them, for example "sin 45° = √2/2". The pairs are gathered from the formula before
    // substitution, because afterwards only numbers are left.
    std::string tableReason(const ValueExpression& substituted) const {
        std::vector<std::pair<FactorFunction, int>> seen;
        const auto note = [&](const ValueSum& s) {
            for (const ValueTerm& t : s) {
                for (const ValueFactor& f : t.factors) {
                    const std::pair key{f.function, f.argument};
                    bool known = false;
                    for (const auto& k : seen) known = known || k == key;
                    if (!known) seen.push_back(key);
                }
            }
        };
        note(substituted.numerator);
        note(substituted.denominator);
        std::string out = reasonWords("табличные значения: ", n_);
        // A second check for repeats, this time on the finished text: two arguments with the same
        // angle are different pairs but give the same entry.
        std::vector<std::string> written;
        for (const auto& [function, argument] : seen) {
            const Angle& a = w_.arguments[static_cast<std::size_t>(argument)];
            std::string entry =
                appliedTo(function, a, n_) + " = " + exactValueText(function, argument);
            bool known = false;
            for (const std::string& w : written) known = known || w == entry;
            if (!known) written.push_back(std::move(entry));
        }
        for (std::size_t i = 0; i < written.size(); ++i) {
            if (i > 0) out += listSeparator(n_);
            out += written[i];
        }
        return out;
    }

    // Names the zero denominator: the tangent is a quotient by the cosine, the cotangent by the
    // sine. So tg 90° is explained by "cos 90° = 0".
    std::string undefinedReason() const {
        const bool tg = w_.function == Function::Tg;
        const FactorFunction zero = tg ? FactorFunction::Cos : FactorFunction::Sin;
        return appliedTo(zero, w_.combined, n_) + " = 0";
    }

    // The function at the combined angle: "sin 75°".
    std::string combinedName() const {
        return appliedTo(factorFunction(w_.function), w_.combined, n_);
    }

    std::string undefinedLine() const {
        const std::string name = combinedName();
        if (n_ == ValueNotation::Latex) return name + "\\ \\text{" + std::string(kUndefined) + "}";
        return name + " " + std::string(kUndefined);
    }

    // Turns each step into a line that starts with "=" and its expression; the cases then change
    // the lead, the reason or the whole line. Two things carry over between steps: the last
    // substituted formula, for the table reason, and the kind of the step before.
    std::vector<WrittenStep> steps() const {
        std::vector<WrittenStep> out;
        // Points into the working's own steps, which stay unchanged while this runs.
        const ValueExpression* substituted = nullptr;
        ValueStepKind previous = ValueStepKind::Statement;
        for (const ValueStep& s : w_.steps) {
            // The kind is carried over at the top of the loop because a skipped substitution
            // leaves the body early with continue.
            const ValueStepKind before = previous;
            previous = s.kind;
            WrittenStep line{"=", expression(s.expression), {}};
            switch (s.kind) {
                case ValueStepKind::Statement:
                    line = {"", statement(), statementReason()};
                    break;
                case ValueStepKind::Substitution:
                    // Remembered before the line may be skipped, since the table step still needs
                    // the formula when it is not shown.
                    substituted = &s.expression;
                    // With one argument the formula is the function as stated.
                    if (w_.arguments.size() == 1 && !w_.quotientOfSums) continue;
                    line.reason = substitutionReason();
                    break;
                case ValueStepKind::TableValues:
                    line.reason = substituted ? tableReason(*substituted) : std::string();
                    break;
                case ValueStepKind::DecimalValues:
                    // Rounded values no longer equal the line above, so the lead changes from "="
                    // to the approximation sign.
                    line.lead = approx();
                    line.reason = reasonWords("десятичные значения", n_);
                    break;
                case ValueStepKind::Products:
                    // Right after the conjugate step the multiplication is an expansion of
                    // brackets, so it is described that way.
                    line.reason = reasonWords(
                        before == ValueStepKind::Conjugate ? "раскрытие скобок" : "умножение", n_);
                    break;
                case ValueStepKind::Collected:
                    line.reason = reasonWords(
                        s.expression.fraction ? "сложение в числителе и знаменателе" : "сложение",
                        n_);
                    break;
                case ValueStepKind::Simplified:
                    line.reason = reasonWords("сокращение дроби", n_);
                    break;
                case ValueStepKind::Conjugate:
                    // A lone root is multiplied by itself; a sum by its conjugate.
                    line.reason =
                        reasonWords(s.multiplier.termCount() == 1
                                        ? "умножение числителя и знаменателя на "
                                        : "умножение числителя и знаменателя на сопряжённое ",
                                    n_) +
                        signedNumber(numberParts(s.multiplier, n_), n_);
                    break;
                case ValueStepKind::Result:
                    line.reason = reasonWords("деление на знаменатель", n_);
                    break;
                case ValueStepKind::ZeroNumerator:
                    line.reason = reasonWords("числитель равен нулю", n_);
                    break;
                case ValueStepKind::Approximation:
                    line.lead = approx();
                    // For an exact value the decimal is only a check of the result; otherwise it
                    // is the answer itself, and the reason says it is approximate.
                    line.reason =
                        reasonWords(w_.kind == ValueKind::Exact ? "проверка: десятичное значение"
                                                                : "значение приближённое",
                                    n_);
                    break;
            }
            out.push_back(std::move(line));
        }
        // An undefined value has no result to continue with "=", so a closing line without a lead
        // states it and names the zero denominator.
        if (w_.kind == ValueKind::Undefined) {
            out.push_back({"", undefinedLine(),
                           reasonWords("знаменатель равен нулю: ", n_) + undefinedReason()});
        }
        return out;
    }

  private:
    std::string approx() const {
        if (n_ == ValueNotation::Latex) return "\\approx";
        return std::string(kApprox);
    }

    std::string substitutionReason() const {
        if (!w_.quotientOfSums) return reasonWords("подстановка значений в выведенную формулу", n_);
        // In this case undefinedArgument must be a valid index: it picks the argument at which the
        // function itself has no value, and that is the reason given for going through sines and
        // cosines.
        const Angle& a = w_.arguments[static_cast<std::size_t>(w_.undefinedArgument)];
        const FactorFunction f = factorFunction(w_.function);
        return reasonWords("через синусы и косинусы, так как ", n_) + appliedTo(f, a, n_) +
               reasonWords(" " + std::string(kUndefined), n_);
    }

    std::string exactValueText(FactorFunction f, int argument) const {
        // The value is that of the table step, found again by its position.
        for (std::size_t k = 0; k + 1 < w_.steps.size(); ++k) {
            if (w_.steps[k].kind != ValueStepKind::Substitution) continue;
            const ValueExpression& from = w_.steps[k].expression;
            const ValueExpression& to = w_.steps[k + 1].expression;
            const std::string found = lookup(from.numerator, to.numerator, f, argument);
            // An empty string means "not in the numerator", and the denominator is searched next.
            // The search ends at the first substitution step.
            if (!found.empty()) return found;
            return lookup(from.denominator, to.denominator, f, argument);
        }
        return {};
    }

    // Only position links a factor to its value, so the step after the substitution must keep the
    // same order of terms and factors. The bounds stop at the shorter of the two lists.
    std::string lookup(const ValueSum& from, const ValueSum& to, FactorFunction f,
                       int argument) const {
        for (std::size_t i = 0; i < from.size() && i < to.size(); ++i) {
            for (std::size_t j = 0; j < from[i].factors.size() && j < to[i].factors.size(); ++j) {
                const ValueFactor& x = from[i].factors[j];
                if (x.function == f && x.argument == argument) {
                    return signedNumber(numberParts(to[i].factors[j].exact, n_), n_);
                }
            }
        }
        return {};
    }

    // The sign depends only on the factor that follows. A function name needs none, "sin 45° cos
    // 30°", while a number gets a dot or an asterisk so that it does not run into what stands
    // before it.
    std::string separator(const ValueFactor& next) const {
        if (next.kind == ValueFactor::Kind::Function)
            return n_ == ValueNotation::Unicode ? " " : "";
        if (n_ == ValueNotation::Unicode) return " " + std::string(kDot) + " ";
        return n_ == ValueNotation::Text ? "*" : "\\cdot ";
    }

    // One side of a linear fraction, in parentheses unless it is one item.
    std::string side(const std::string& text) const {
        // A product too: "a / b · c" would read as (a / b) · c.
        const bool grouped = n_ == ValueNotation::Unicode
                                 ? text.find(" + ") != std::string::npos ||
                                       text.find(" \xE2\x88\x92 ") != std::string::npos ||
                                       text.find('/') != std::string::npos ||
                                       text.find(kDot) != std::string::npos ||
                                       text.starts_with(kMinus)
                                 : text.find_first_of("+-/*") != std::string::npos;
        // Works on the finished text, so it depends on the exact signs and blanks the other
        // methods write: "√6 + √2" is bracketed, "4" is not.
        return grouped ? "(" + text + ")" : text;
    }

    // A reference, not a copy: the working must outlive the Writer.
    const ValueWorking& w_;
    ValueNotation n_;
};

}  // namespace

std::string numberText(const ExactNumber& number, ValueNotation notation) {
    return signedNumber(numberParts(number, notation), notation);
}

std::string argumentText(int index, ValueNotation n) {
    const int digit = index + 1;
    if (n == ValueNotation::Text) return "x" + std::to_string(digit);
    if (n == ValueNotation::Latex) return "x_{" + std::to_string(digit) + "}";
    // "x" and the subscript digit, U+2081 to U+2089.
    std::string name = "x\xE2\x82";
    // Adds the last byte of a three-byte UTF-8 character: index 0 gives digit 1 and the byte 0x81.
    // This holds for indices 0 to 8 only, while the other two notations take any number.
    name += static_cast<char>(0x80 + digit);
    return name;
}

std::string angleText(const Angle& angle, ValueNotation n) {
    switch (angle.unit) {
        case AngleUnit::Degrees: {
            // Without exact degrees neither this unit nor multiples of π can be written exactly,
            // so both fall through to the radian text at the end.
            if (!angle.degrees) break;
            const std::string sign = angle.degrees->sign() < 0 ? minusSign(n) : "";
            const std::string number = degreesNumber(*angle.degrees);
            if (n == ValueNotation::Latex) return sign + number + "^{\\circ}";
            return sign + number + (n == ValueNotation::Text ? "deg" : std::string(kDegree));
        }
        case AngleUnit::PiRadians:
            if (!angle.degrees) break;
            // Angles in multiples of π are held as exact degrees too: 45 / 180 = 1/4, written
            // "π/4".
            return piMultiple(*divide(*angle.degrees, Rational(180)), n);
        case AngleUnit::Radians:
            break;
    }
    std::string text = angle.decimalText;
    // The angle's own decimal text is preferred; the floating-point value is formatted only when
    // there is none.
    if (text.empty()) text = significantText(angle.radians);
    // Only the leading ASCII hyphen, one byte long, is replaced by the notation's minus.
    if (text.starts_with("-")) text = minusSign(n) + text.substr(1);
    // A number alone reads as degrees: radians always say so.
    text += n == ValueNotation::Latex  ? "\\,\\mathrm{rad}"
            : n == ValueNotation::Text ? "rad"
                                       : " rad";
    return text;
}

std::string decimalText(double value, ValueNotation n) {
    std::string out = significantText(value);
    if (out.starts_with("-")) out = minusSign(n) + out.substr(1);
    return out;
}

std::string valueText(const ValueWorking& working, ValueNotation notation) {
    switch (working.kind) {
        case ValueKind::Exact:
            return numberText(working.exact, notation);
        case ValueKind::Approximate: {
            // The approximation sign is part of the value here, which is why valueLine puts just a
            // blank before it and not " = ".
            const std::string sign =
                notation == ValueNotation::Latex ? "\\approx " : std::string(kApprox) + " ";
            return sign + decimalText(working.approximate, notation);
        }
        case ValueKind::Undefined:
            return notation == ValueNotation::Latex ? "\\text{" + std::string(kUndefined) + "}"
                                                    : std::string(kUndefined);
    }
    return {};
}

std::string undefinedText(const ValueWorking& working, ValueNotation notation) {
    const Writer writer(working, notation);
    return writer.undefinedLine() + ": " + writer.undefinedReason();
}

std::string valueLine(const ValueWorking& working, ValueNotation notation) {
    const Writer writer(working, notation);
    switch (working.kind) {
        case ValueKind::Exact:
            return writer.combinedName() + " = " + valueText(working, notation);
        case ValueKind::Approximate:
            return writer.combinedName() + " " + valueText(working, notation);
        case ValueKind::Undefined:
            break;
    }
    // An undefined value takes its whole line, name and reason included, from undefinedText, so
    // both functions give the same sentence.
    return undefinedText(working, notation);
}

std::vector<WrittenStep> writtenSteps(const ValueWorking& working, ValueNotation notation) {
    // The temporary Writer refers to the working only during this call; the returned steps own
    // their strings.
    return Writer(working, notation).steps();
}

std::string workingText(const ValueWorking& working, ValueNotation notation) {
    const std::vector<WrittenStep> steps = writtenSteps(working, notation);
    std::string out;
    if (notation == ValueNotation::Latex) {
        out += "\\begin{align*}\n";
        for (std::size_t i = 0; i < steps.size(); ++i) {
            const WrittenStep& s = steps[i];
            if (i > 0) {
                // The "&" before the lead marks the alignment point, so each "=" or "≈" stands
                // under the first row's "=".
                out += "&" + s.lead + " " + s.expression;
            } else if (const std::size_t equals = s.expression.find(" = ");
                       equals != std::string::npos) {
                // "sin 75° &= sin(45° + 30°)": the rows below align at its "=".
                out += s.expression.substr(0, equals) + " &= " + s.expression.substr(equals + 3);
            } else {
                // With a single argument the statement has no " = ", so this row is written
                // without an alignment mark.
                out += s.expression;
            }
            if (!s.reason.empty()) out += " \\quad " + s.reason;
            // The last row gets no line break command, which would otherwise open an empty row
            // before the environment ends.
            out += i + 1 < steps.size() ? " \\\\\n" : "\n";
        }
        out += "\\end{align*}\n";
        return out;
    }
    for (const WrittenStep& s : steps) {
        // A step without a lead starts at its expression, with no stray blank in front.
        if (!s.lead.empty()) out += s.lead + " ";
        out += s.expression;
        if (!s.reason.empty()) out += "  [" + s.reason + "]";
        out += "\n";
    }
    return out;
}

}  // namespace telm
