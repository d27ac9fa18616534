#include "engine/derivation.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/expansion.h"
#include "engine/hyperbolic.h"
#include "engine/quotient.h"
#include "engine/relation.h"

namespace telm {

namespace {

bool isQuotient(Function function) {
    return function == Function::Tg || function == Function::Ctg;
}

char otherSign(char sign) {
    return sign == '+' ? '-' : '+';
}

char productSign(char a, char b) {
    return a == b ? '+' : '-';
}

// The relation's arguments: the sign before argument k (k from 2) and the
// texts of the first k arguments grouped left to right: "X1", "X1+X2",
// "(X1+X2)-X3", "((X1+X2)-X3)+X4".
class Relation {
  public:
    Relation(std::string_view text, int count) : text_(text), count_(count) {}

    int count() const { return count_; }
    char sign(int k) const { return text_[static_cast<std::size_t>(3 * k - 4)]; }
    std::string argument(int k) const { return std::string("X") + static_cast<char>('0' + k); }
    std::string grouped(int k) const {
        std::string out = argument(1);
        for (int i = 2; i <= k; ++i) {
            if (i > 2) out = "(" + out + ")";
            out += sign(i);
            out += argument(i);
        }
        return out;
    }
    std::string plain() const { return std::string(text_); }

  private:
    std::string_view text_;
    int count_;
};

// A function of one argument, "sin(X3)", or of a sum, "cos((X1+X2)-X3)".
std::string call(std::string_view name, const std::string& argument) {
    return std::string(name) + "(" + argument + ")";
}

// The sine and cosine theorems: f(A ± B) = f1(A) g1(B) op f2(A) g2(B).
struct TheoremParts {
    bool firstSine;       // f1
    bool firstOuterSine;  // g1
    char op;
    bool secondSine;       // f2
    bool secondOuterSine;  // g2
};

TheoremParts partsOf(bool sine, char sign) {
    if (sine) return {true, false, sign, false, true};
    return {false, false, otherSign(sign), true, true};
}

// The right side written by the engine's own template: name(A±B) rewritten
// is "(" + name + "(" + T + ")", whose inside is the right-hand side.
std::string templateRightSide(std::string_view name, char sign) {
    const std::string list = std::string("(XA") + sign + "XB)";
    std::string right = rewriteByAdditionTheorem(name, list);
    right = right.substr(1, right.size() - 2);
    // The template writes the arguments as the list does, "X" and a letter;
    // the theorem speaks of A and B.
    std::string plain;
    for (std::size_t i = 0; i < right.size(); ++i) {
        if (right[i] == 'X' && i + 1 < right.size() && (right[i + 1] == 'A' || right[i + 1] == 'B'))
            continue;
        plain += right[i];
    }
    return plain;
}

class StepWriter {
  public:
    explicit StepWriter(Derivation& derivation) : derivation_(derivation) {}

    void add(StepKind kind, StepExpression expression, StepReason reason = {}) {
        derivation_.steps.push_back({kind, std::move(expression), std::move(reason)});
    }

    const StepExpression& last() const { return derivation_.steps.back().expression; }
    void lastLayout(FormulaLayout layout) { derivation_.steps.back().expression.layout = layout; }

  private:
    Derivation& derivation_;
};

StepExpression plainExpression(std::string text) {
    return {std::move(text), {}, FormulaLayout::Plain};
}

StepExpression fractionExpression(std::string top, std::string bottom) {
    return {std::move(top), std::move(bottom), FormulaLayout::Fraction};
}

Condition nonZero(std::string expression) {
    return {ConditionKind::NonZero, std::move(expression), Function::Cos, 0};
}

// The route through sine and cosine ------------------------------------------

// A term of a flat sum of sines and cosines of X1 … Xk: its sign and, bit
// j - 1 for Xj, which factors are sines. Its factors stand in argument order.
struct Term {
    char sign = '+';
    std::uint32_t sines = 0;
};
using Sum = std::vector<Term>;

void appendFactor(std::string& out, bool sine, int k) {
    out += sine ? "sin(X" : "cos(X";
    out += static_cast<char>('0' + k);
    out += ')';
}

void appendProduct(std::string& out, std::uint32_t sines, int k) {
    for (int j = 1; j <= k; ++j) appendFactor(out, (sines >> (j - 1)) & 1u, j);
}

// The sums of sin and cos of the first k arguments, multiplied out term by
// term in the order the theorems give them, for every k: so the factors of
// each product are in argument order as they are formed, and the terms in
// the order of the window's normalised sum.
class SineCosine {
  public:
    SineCosine(const Relation& relation, Function function)
        : relation_(relation), function_(function) {
        const int n = relation.count();
        flat_.resize(static_cast<std::size_t>(n) + 1);
        flat_[1][0] = {Term{'+', 1u}};
        flat_[1][1] = {Term{'+', 0u}};
        for (int k = 2; k <= n; ++k) {
            for (const bool sine : {true, false}) {
                const TheoremParts parts = partsOf(sine, relation.sign(k));
                Sum& sum = flat_[static_cast<std::size_t>(k)][sine ? 0 : 1];
                sum.reserve(std::size_t{1} << (k - 1));
                const std::uint32_t bit = 1u << (k - 1);
                for (const Term& t : flatOf(parts.firstSine, k - 1)) {
                    sum.push_back({t.sign, t.sines | (parts.firstOuterSine ? bit : 0u)});
                }
                for (const Term& t : flatOf(parts.secondSine, k - 1)) {
                    sum.push_back({productSign(t.sign, parts.op),
                                   t.sines | (parts.secondOuterSine ? bit : 0u)});
                }
            }
        }
    }

    const Sum& flatOf(bool sine, int k) const {
        return flat_[static_cast<std::size_t>(k)][sine ? 0 : 1];
    }

    // How a line writes the nested expression: functions of the first k
    // arguments up to `unexpanded` left as they are, sums up to `flatUpTo`
    // multiplied out, and those of exactly `multiplied` arguments written as
    // two brackets, each already multiplied by its factor.
    struct Stage {
        int unexpanded = 1;
        int flatUpTo = 1;
        int multiplied = 0;
    };

    std::string line(bool sine, const Stage& stage) const {
        std::string out;
        write(out, sine, relation_.count(), stage);
        return out;
    }

    // Whether the sums of exactly k arguments hold a minus before a bracket:
    // for the function itself alone at the top, for both below it.
    bool minusBeforeBracket(int k) const {
        const auto minus = [&](bool sine) { return partsOf(sine, relation_.sign(k)).op == '-'; };
        if (k < relation_.count()) return true;
        if (isQuotient(function_)) return minus(true) || minus(false);
        return minus(function_ == Function::Sin);
    }

    void appendFlat(std::string& out, const Sum& sum, int k, int outer, bool outerSine) const {
        bool first = true;
        for (const Term& t : sum) {
            if (!first || t.sign == '-') out += t.sign;
            first = false;
            appendProduct(out, t.sines, k);
            if (outer != 0) appendFactor(out, outerSine, outer);
        }
    }

  private:
    void write(std::string& out, bool sine, int k, const Stage& stage) const {
        if (k == 1) {
            appendFactor(out, sine, 1);
            return;
        }
        if (k <= stage.flatUpTo) {
            appendFlat(out, flatOf(sine, k), k, 0, false);
            return;
        }
        if (k <= stage.unexpanded) {
            out += call(sine ? "sin" : "cos", relation_.grouped(k));
            return;
        }
        const TheoremParts parts = partsOf(sine, relation_.sign(k));
        if (k == stage.multiplied) {
            out += '(';
            appendFlat(out, flatOf(parts.firstSine, k - 1), k - 1, k, parts.firstOuterSine);
            out += ')';
            out += parts.op;
            out += '(';
            appendFlat(out, flatOf(parts.secondSine, k - 1), k - 1, k, parts.secondOuterSine);
            out += ')';
            return;
        }
        part(out, parts.firstSine, k - 1, stage);
        appendFactor(out, parts.firstOuterSine, k);
        out += parts.op;
        part(out, parts.secondSine, k - 1, stage);
        appendFactor(out, parts.secondOuterSine, k);
    }

    // A part of a product: a factor or a function of a sum as it stands, a
    // sum in brackets.
    void part(std::string& out, bool sine, int k, const Stage& stage) const {
        const bool bare = k == 1 || (k <= stage.unexpanded && k > stage.flatUpTo);
        if (!bare) out += '(';
        write(out, sine, k, stage);
        if (!bare) out += ')';
    }

    const Relation& relation_;
    Function function_;
    std::vector<std::array<Sum, 2>> flat_;
};

// The functions whose texts make the numerator and the denominator (or the
// one line) of the route through sine and cosine.
struct Lines {
    bool quotient;
    bool topSine;
    bool bottomSine;
};

Lines linesOf(Function function) {
    switch (function) {
        case Function::Sin:
            return {false, true, false};
        case Function::Cos:
            return {false, false, false};
        case Function::Tg:
            return {true, true, false};
        case Function::Ctg:
        case Function::Cth:
            return {true, false, true};
        case Function::Sh:
            return {false, true, false};
        case Function::Ch:
            return {false, false, false};
        case Function::Th:
            return {true, true, false};
    }
    return {false, true, false};
}

StepExpression stageExpression(const SineCosine& route, const Lines& lines,
                               const SineCosine::Stage& stage) {
    if (!lines.quotient) return plainExpression(route.line(lines.topSine, stage));
    return fractionExpression(route.line(lines.topSine, stage),
                              route.line(lines.bottomSine, stage));
}

std::string productText(Function function, int count) {
    std::string out;
    for (int k = 1; k <= count; ++k) appendFactor(out, function == Function::Sin, k);
    return out;
}

// Each term of a flat sum over the divisor, as a fraction inside the line.
std::string dividedTerms(const Sum& sum, int count, const std::string& divisor) {
    std::string out;
    bool first = true;
    for (const Term& t : sum) {
        if (!first || t.sign == '-') out += t.sign;
        first = false;
        out += '(';
        appendProduct(out, t.sines, count);
        out += ")/(";
        out += divisor;
        out += ')';
    }
    return out;
}

void addSineCosineRoute(StepWriter& writer, const Relation& relation, Function function,
                        std::string_view countText) {
    const int n = relation.count();
    const Lines lines = linesOf(function);
    const SineCosine route(relation, function);

    if (lines.quotient) {
        const bool tangent = function == Function::Tg;
        StepReason reason;
        reason.conditions.push_back(nonZero(call(tangent ? "cos" : "sin", relation.plain())));
        SineCosine::Stage whole;
        whole.unexpanded = n;
        writer.add(StepKind::Definition, stageExpression(route, lines, whole), std::move(reason));
    }
    for (int level = 1; level < n; ++level) {
        const int head = n - level;
        SineCosine::Stage stage;
        stage.unexpanded = head;
        StepReason reason;
        const char sign = relation.sign(head + 1);
        const bool both = level > 1 || lines.quotient;
        if (both || lines.topSine) reason.theorems.push_back({Function::Sin, sign});
        if (both || !lines.topSine) reason.theorems.push_back({Function::Cos, sign});
        reason.a = relation.grouped(head);
        reason.b = relation.argument(head + 1);
        writer.add(StepKind::AdditionTheorems, stageExpression(route, lines, stage),
                   std::move(reason));
    }
    // Multiplying out from the innermost brackets: with a minus before a
    // bracket, first each bracket multiplied by its factor, then opened.
    for (int k = 3; k <= n; ++k) {
        SineCosine::Stage opened;
        opened.flatUpTo = k;
        if (!route.minusBeforeBracket(k)) {
            writer.add(StepKind::MultiplyingOut, stageExpression(route, lines, opened));
            continue;
        }
        SineCosine::Stage multiplied;
        multiplied.flatUpTo = k - 1;
        multiplied.multiplied = k;
        writer.add(StepKind::MultiplyingBrackets, stageExpression(route, lines, multiplied));
        StepReason reason;
        reason.signsChange = true;
        writer.add(StepKind::OpeningBrackets, stageExpression(route, lines, opened),
                   std::move(reason));
    }
    if (!lines.quotient) return;

    const bool tangent = function == Function::Tg;
    const Function divisorFunction = tangent ? Function::Cos : Function::Sin;
    const std::string divisor = productText(divisorFunction, n);
    StepReason reason;
    reason.divisor = {divisorFunction, n};
    reason.conditions.push_back({ConditionKind::EachArgument, {}, divisorFunction, n});
    const Sum& top = route.flatOf(lines.topSine, n);
    const Sum& bottom = route.flatOf(lines.bottomSine, n);
    auto convert = tangent ? TangentForm : CotangentForm;
    SineCosine::Stage flat;
    flat.flatUpTo = n;
    StepExpression result{convert(route.line(lines.topSine, flat)),
                          convert(route.line(lines.bottomSine, flat)), fractionLayout(countText)};
    if (n >= 4) {
        // The rule with its first term worked out, instead of every term.
        std::string term;
        appendProduct(term, top.front().sines, n);
        reason.example = WorkedTerm{term, divisor, convert(term)};
        writer.add(StepKind::DividingByProduct, std::move(result), std::move(reason));
        return;
    }
    writer.add(StepKind::DividingTerms,
               fractionExpression(dividedTerms(top, n, divisor), dividedTerms(bottom, n, divisor)),
               std::move(reason));
    writer.add(StepKind::Cancelling, std::move(result));
}

// The route by the tangent (cotangent) addition formula ------------------------

// A product of the tangent route: bit j - 1 for tn(xj) (ctn(xj)), and
// whether the function of the head not yet written out stands in it.
struct Monomial {
    std::uint32_t factors = 0;
    bool head = false;

    bool operator==(const Monomial&) const = default;
};
struct SignedMonomial {
    char sign = '+';
    Monomial monomial;
};
using Polynomial = std::vector<SignedMonomial>;

// Writes the tangent route's texts: "tn(x3)", the head "tg((X1+X2)-X3)" or,
// where the head is being written out, the fraction that stands for it.
class TangentWriter {
  public:
    TangentWriter(const Relation& relation, bool tangent)
        : relation_(relation), tangent_(tangent) {}

    void setHead(int k) {
        headText_ = k == 1 ? single(1) : call(tangent_ ? "tg" : "ctg", relation_.grouped(k));
    }
    void setHeadFraction(const std::string& top, const std::string& bottom) {
        headText_ = "(" + top + ")/(" + bottom + ")";
    }

    std::string single(int k) const {
        std::string out = tangent_ ? "tn(x" : "ctn(x";
        out += static_cast<char>('0' + k);
        out += ')';
        return out;
    }

    void appendMonomial(std::string& out, const Monomial& m) const {
        if (m.head) out += headText_;
        for (int j = 1; j <= relation_.count(); ++j) {
            if ((m.factors >> (j - 1)) & 1u) out += single(j);
        }
        if (!m.head && m.factors == 0) out += '1';
    }

    std::string text(const Polynomial& p) const {
        std::string out;
        bool first = true;
        for (const SignedMonomial& t : p) {
            if (!first || t.sign == '-') out += t.sign;
            first = false;
            appendMonomial(out, t.monomial);
        }
        return out;
    }

  private:
    const Relation& relation_;
    bool tangent_;
    std::string headText_;
};

// The formula at argument k: the function of (head ± xk) as a fraction in
// the head H and c = tn(xk) (ctn(xk)): tg: (H ± c) / (1 ∓ H c); ctg:
// (H c - 1) / (H + c) and (H c + 1) / (c - H).
std::pair<Polynomial, Polynomial> formulaAt(bool tangent, char sign, int k) {
    const Monomial head{0, true};
    const Monomial c{1u << (k - 1), false};
    const Monomial headC{1u << (k - 1), true};
    const Monomial one{0, false};
    if (tangent) return {{{'+', head}, {sign, c}}, {{'+', one}, {otherSign(sign), headC}}};
    // ctg(A + B) = (ctg A ctg B - 1) / (ctg A + ctg B), the sum in the
    // order of its arguments; ctg(A - B) = (ctg A ctg B + 1) / (ctg B - ctg A).
    const Polynomial bottom =
        sign == '+' ? Polynomial{{'+', head}, {'+', c}} : Polynomial{{'+', c}, {'-', head}};
    return {{{'+', headC}, {otherSign(sign), one}}, bottom};
}

Monomial times(const Monomial& a, const Monomial& b) {
    return {a.factors | b.factors, a.head || b.head};
}

// One product of the line that clears the fraction: sign, a bracket (or,
// where the multiplier is 1 and no minus stands before it, the bracket's
// terms spliced in) and the monomial it is multiplied by.
struct Cleared {
    char sign = '+';
    const Polynomial* bracket = nullptr;
    Monomial multiplier;
};

class TangentRoute {
  public:
    TangentRoute(StepWriter& writer, const Relation& relation, Function function,
                 std::string_view countText)
        : writer_(writer),
          relation_(relation),
          tangent_(function == Function::Tg),
          writer2_(relation, tangent_),
          countText_(countText) {}

    void run() {
        const int n = relation_.count();
        // Level 1: the formula for the whole argument.
        auto [top, bottom] = formulaAt(tangent_, relation_.sign(n), n);
        writer2_.setHead(n - 1);
        writer_.add(StepKind::TangentFormula, fraction(top, bottom), formulaReason(n));
        for (int k = n - 1; k >= 2; --k) {
            // The head's formula substituted into both lines.
            auto [u, v] = formulaAt(tangent_, relation_.sign(k), k);
            writer2_.setHead(k - 1);
            const std::string uText = writer2_.text(u);
            const std::string vText = writer2_.text(v);
            writer2_.setHeadFraction(uText, vText);
            writer_.add(StepKind::TangentFormula, fraction(top, bottom), formulaReason(k));
            writer2_.setHead(k - 1);
            // Numerator and denominator multiplied by the inner denominator.
            StepReason clearing;
            clearing.multiplier = vText;
            clearing.conditions.push_back(nonZero(vText));
            const std::vector<Cleared> topCleared = cleared(top, u, v);
            const std::vector<Cleared> bottomCleared = cleared(bottom, u, v);
            writer_.add(StepKind::ClearingFraction,
                        fractionExpression(clearedText(topCleared), clearedText(bottomCleared)),
                        std::move(clearing));
            multiplyOut(topCleared, bottomCleared, top, bottom);
        }
        finish(top, bottom);
    }

  private:
    StepExpression fraction(const Polynomial& top, const Polynomial& bottom) const {
        return fractionExpression(writer2_.text(top), writer2_.text(bottom));
    }

    // tg(A ± B) with A the first k - 1 arguments grouped and B the k-th;
    // it holds where cos A, cos B and cos(A ± B) are not zero (sin for ctg).
    StepReason formulaReason(int k) const {
        StepReason reason;
        reason.theorems.push_back({tangent_ ? Function::Tg : Function::Ctg, relation_.sign(k)});
        reason.a = relation_.grouped(k - 1);
        reason.b = relation_.argument(k);
        const std::string_view name = tangent_ ? "cos" : "sin";
        reason.conditions.push_back(nonZero(call(name, reason.a)));
        reason.conditions.push_back(nonZero(call(name, reason.b)));
        reason.conditions.push_back(
            nonZero(call(name, k == relation_.count() ? relation_.plain() : relation_.grouped(k))));
        return reason;
    }

    // Each product of p: one with the head H gives its multiplier times U
    // (H = U / V, times V), one without gives itself times V.
    static std::vector<Cleared> cleared(const Polynomial& p, const Polynomial& u,
                                        const Polynomial& v) {
        std::vector<Cleared> out;
        for (const SignedMonomial& t : p) {
            out.push_back({t.sign, t.monomial.head ? &u : &v, {t.monomial.factors, false}});
        }
        return out;
    }

    static bool bracketed(const Cleared& c) { return c.sign == '-' || c.multiplier.factors != 0; }

    std::string clearedText(const std::vector<Cleared>& products) const {
        std::string out;
        bool first = true;
        for (const Cleared& c : products) {
            if (!bracketed(c)) {
                if (!first) out += '+';
                out += writer2_.text(*c.bracket);
            } else {
                if (!first || c.sign == '-') out += c.sign;
                out += '(' + writer2_.text(*c.bracket) + ')';
                if (c.multiplier.factors != 0) writer2_.appendMonomial(out, c.multiplier);
            }
            first = false;
        }
        return out;
    }

    static Polynomial product(const Cleared& c) {
        Polynomial out;
        for (const SignedMonomial& t : *c.bracket) {
            out.push_back({productSign(t.sign, c.sign), times(t.monomial, c.multiplier)});
        }
        return out;
    }

    // The line with each bracket multiplied by its multiplier, kept as a
    // bracket where it is not spliced in.
    std::string multipliedText(const std::vector<Cleared>& products) const {
        std::string out;
        bool first = true;
        for (const Cleared& c : products) {
            Polynomial inside;
            for (const SignedMonomial& t : *c.bracket) {
                inside.push_back({t.sign, times(t.monomial, c.multiplier)});
            }
            if (!bracketed(c)) {
                if (!first) out += '+';
                out += writer2_.text(inside);
            } else {
                if (!first || c.sign == '-') out += c.sign;
                out += '(' + writer2_.text(inside) + ')';
            }
            first = false;
        }
        return out;
    }

    void multiplyOut(const std::vector<Cleared>& topCleared,
                     const std::vector<Cleared>& bottomCleared, Polynomial& top,
                     Polynomial& bottom) {
        top.clear();
        bottom.clear();
        bool minus = false;
        bool brackets = false;
        for (const auto* side : {&topCleared, &bottomCleared}) {
            for (const Cleared& c : *side) {
                minus = minus || (c.sign == '-' && c.bracket->size() > 1);
                brackets = brackets || bracketed(c);
            }
        }
        for (const Cleared& c : topCleared) {
            for (const SignedMonomial& t : product(c)) top.push_back(t);
        }
        for (const Cleared& c : bottomCleared) {
            for (const SignedMonomial& t : product(c)) bottom.push_back(t);
        }
        if (!brackets) return;
        if (minus) {
            writer_.add(
                StepKind::MultiplyingBrackets,
                fractionExpression(multipliedText(topCleared), multipliedText(bottomCleared)));
            StepReason reason;
            reason.signsChange = true;
            writer_.add(StepKind::OpeningBrackets, fraction(top, bottom), std::move(reason));
            return;
        }
        writer_.add(StepKind::MultiplyingOut, fraction(top, bottom));
    }

    // The window's order of the terms, and its signs: both lines negated
    // where the route ends with the opposite signs, then the terms put in
    // the window's order where they stand in another.
    void finish(Polynomial top, Polynomial bottom) {
        const std::optional<ShownFormula> shown =
            runCommand(tangent_ ? Function::Tg : Function::Ctg, countText_, relation_.plain());
        if (!shown) return;
        StepExpression result = *shown;
        result.layout = fractionLayout(countText_);
        const std::string shownTop = shown->first;
        const std::string shownBottom = shown->second;
        if (!sameTerms(top, shownTop)) {
            for (SignedMonomial& t : top) t.sign = otherSign(t.sign);
            for (SignedMonomial& t : bottom) t.sign = otherSign(t.sign);
            // The leading term of a line keeps no "+": the line written
            // again starts as the window's would.
            StepReason reason;
            reason.multiplier = "-1";
            writer_.add(StepKind::ChangingSigns, fraction(top, bottom), std::move(reason));
        }
        if (writer2_.text(top) != shownTop || writer2_.text(bottom) != shownBottom) {
            writer_.add(StepKind::OrderingTerms, std::move(result));
            return;
        }
        // The last line written as the window shows it: the same texts, in
        // its layout.
        writer_.lastLayout(result.layout);
    }

    // Whether p holds the terms of text with the same signs, in any order.
    bool sameTerms(const Polynomial& p, const std::string& text) const {
        std::vector<std::string> mine;
        for (const SignedMonomial& t : p) {
            std::string s(1, t.sign);
            writer2_.appendMonomial(s, t.monomial);
            mine.push_back(std::move(s));
        }
        std::vector<std::string> theirs;
        std::size_t i = 0;
        while (i < text.size()) {
            std::string s(1, '+');
            if (text[i] == '+' || text[i] == '-') s[0] = text[i++];
            while (i < text.size() && text[i] != '+' && text[i] != '-') s += text[i++];
            theirs.push_back(std::move(s));
        }
        if (mine.size() != theirs.size()) return false;
        std::sort(mine.begin(), mine.end());
        std::sort(theirs.begin(), theirs.end());
        return mine == theirs;
    }

    StepWriter& writer_;
    const Relation& relation_;
    bool tangent_;
    TangentWriter writer2_;
    std::string_view countText_;
};

}  // namespace

TheoremText theoremText(Theorem theorem) {
    const char sign = theorem.sign;
    switch (theorem.function) {
        case Function::Sh:
            return {std::string("sh(A") + sign + "B)",
                    plainExpression(std::string("sh(A)ch(B)") + sign + "ch(A)sh(B)")};
        case Function::Ch:
            return {std::string("ch(A") + sign + "B)",
                    plainExpression(std::string("ch(A)ch(B)") + sign + "sh(A)sh(B)")};
        case Function::Th:
            return {std::string("th(A") + sign + "B)",
                    fractionExpression(std::string("th(A)") + sign + "th(B)",
                                       std::string("1") + sign + "th(A)th(B)")};
        case Function::Cth:
            return {std::string("cth(A") + sign + "B)",
                    fractionExpression(std::string("cth(A)cth(B)") + sign + "1",
                                       std::string("cth(B)") + sign + "cth(A)")};
        case Function::Sin:
        case Function::Cos: {
            const std::string_view name = functionName(theorem.function);
            return {std::string(name) + "(A" + sign + "B)",
                    plainExpression(templateRightSide(name, sign))};
        }
        case Function::Tg:
            return {std::string("tg(A") + sign + "B)",
                    fractionExpression(std::string("tg(A)") + sign + "tg(B)",
                                       std::string("1") + otherSign(sign) + "tg(A)tg(B)")};
        case Function::Ctg:
            return {std::string("ctg(A") + sign + "B)",
                    fractionExpression(
                        std::string("ctg(A)ctg(B)") + otherSign(sign) + "1",
                        sign == '+' ? std::string("ctg(A)+ctg(B)") : std::string("ctg(B)-ctg(A)"))};
    }
    return {};
}

namespace {

// The power of i that sh, ch, th and cth of the relation carry as the
// trigonometric function of i times it: sin(ix) = i sh x, tg(ix) = i th x,
// ctg(ix) = -i cth x.
int exponentOf(Function function) {
    switch (trigonometricCounterpart(function)) {
        case Function::Sin:
        case Function::Tg:
            return 1;
        case Function::Ctg:
            return 3;
        default:
            break;
    }
    return 0;
}

Function hyperbolicOf(Function function) {
    switch (function) {
        case Function::Sin:
            return Function::Sh;
        case Function::Cos:
            return Function::Ch;
        case Function::Tg:
            return Function::Th;
        case Function::Ctg:
            return Function::Cth;
        default:
            break;
    }
    return function;
}

StepExpression hyperbolicExpression(const StepExpression& e, int exponent) {
    StepExpression out = e;
    if (!e.isFraction()) {
        out.first = hyperbolicStepText(e.first, exponent);
        return out;
    }
    const int below = std::max(stepTextExponent(e.second), 0);
    out.first = hyperbolicStepText(e.first, (below + exponent) % 4);
    out.second = hyperbolicStepText(e.second, below);
    return out;
}

// A text whose sign does not matter (a condition, a divisor, a product).
std::string hyperbolicText(const std::string& text) {
    return text.empty() ? text : hyperbolicStepText(text, std::max(stepTextExponent(text), 0));
}

// The derivation of sh, ch, th or cth: the trigonometric one of the same
// relation and route, each step rewritten by hyperbolicStepText, each
// theorem, condition and divisor named hyperbolically. Since every step of
// the trigonometric derivation is an identity of polynomials in the sines
// and cosines that needs no sin² + cos² = 1, the rewritten steps hold too,
// and the last is the hyperbolic result, term for term.
std::optional<Derivation> deriveHyperbolic(Function function, std::string_view countText,
                                           std::string_view relation, Route route) {
    std::optional<Derivation> derivation =
        deriveCommand(trigonometricCounterpart(function), countText, relation, route);
    if (!derivation) return std::nullopt;
    derivation->function = function;
    const int exponent = exponentOf(function);
    for (DerivationStep& step : derivation->steps) {
        step.expression = hyperbolicExpression(step.expression, exponent);
        StepReason& r = step.reason;
        for (Theorem& theorem : r.theorems) theorem.function = hyperbolicOf(theorem.function);
        r.divisor.function = hyperbolicOf(r.divisor.function);
        if (r.example) {
            r.example->term = hyperbolicText(r.example->term);
            r.example->divisor = hyperbolicText(r.example->divisor);
            r.example->quotient = hyperbolicText(r.example->quotient);
        }
        r.multiplier = hyperbolicText(r.multiplier);
        for (Condition& condition : r.conditions) {
            condition.expression = hyperbolicText(condition.expression);
            condition.function = hyperbolicOf(condition.function);
        }
    }
    // The first step that uses a theorem or a definition says where the
    // hyperbolic ones come from.
    for (DerivationStep& step : derivation->steps) {
        if (step.kind == StepKind::AdditionTheorems || step.kind == StepKind::TangentFormula ||
            step.kind == StepKind::Definition) {
            step.reason.fromExponentials = true;
            break;
        }
    }
    return derivation;
}

}  // namespace

std::optional<Derivation> deriveCommand(Function function, std::string_view countText,
                                        std::string_view relation, Route route) {
    if (isHyperbolic(function)) return deriveHyperbolic(function, countText, relation, route);
    const std::optional<int> count = checkRelation(countText, relation);
    if (!count) return std::nullopt;
    if (!isQuotient(function)) route = Route::SineCosine;
    Derivation derivation{function, route, *count, {}};
    StepWriter writer(derivation);
    const Relation args(relation, *count);
    const std::string name(functionName(function));

    writer.add(StepKind::Statement, plainExpression(call(name, args.plain())));
    if (*count == 1) {
        // sin x1 and cos x1 are their own result; tg x1 and ctg x1 are
        // written as the window writes them.
        if (!isQuotient(function)) return derivation;
        const std::optional<ShownFormula> shown = runCommand(function, countText, relation);
        StepExpression result = *shown;
        result.layout = fractionLayout(countText);
        StepReason reason;
        reason.conditions.push_back(
            nonZero(call(function == Function::Tg ? "cos" : "sin", args.plain())));
        writer.add(StepKind::ResultNotation, std::move(result), std::move(reason));
        return derivation;
    }
    if (*count >= 3) {
        writer.add(StepKind::Grouping, plainExpression(call(name, args.grouped(*count))));
    }
    if (route == Route::Tangent) {
        TangentRoute(writer, args, function, countText).run();
    } else {
        addSineCosineRoute(writer, args, function, countText);
    }
    return derivation;
}

}  // namespace telm
