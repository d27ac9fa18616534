/*
 * Parses the engine's plain text for functions of multiples of x, such as "3sin(x)-4sin(x)^3",
 * into a small tree, then writes the tree in Unicode or LaTeX notation or computes its value at a
 * given x. Reader builds the tree of Sum, Product and Atom by recursive descent; Writer and
 * sumValue walk it by the same recursion. The functions on MultipleAngle assemble the statement,
 * result, reasons and steps of a derivation, and pass their formulas through this one path. Text
 * notation skips the parser altogether, and a formula the parser refuses is shown there as it
 * stands.
 */
#include "formats/multiple_formats.h"

#include <cmath>
#include <memory>
#include <vector>

namespace telm {

namespace {

constexpr std::string_view kUnicodeMinus = "\xE2\x88\x92";

// Declared ahead because the tree is recursive: an Atom holds sums, a Sum holds products and a
// Product holds atoms. The shared_ptr members accept the type while it is still incomplete.
struct Sum;

// A part of a product: a function of a multiple of x, or a bracket, each
// perhaps raised to a power, or a fraction of two sums.
struct Atom {
    enum Kind { Call, Group, Fraction } kind = Call;
    std::string name;      // Call: "sin", "cos", "tg", "ctg"
    std::string argument;  // Call: "x", "3x", "2x+x"
    // From 1 to 99 after parsing; a Fraction keeps 1, since the reader takes no power after one.
    int power = 1;
    std::shared_ptr<Sum> inner;  // Group, and the numerator of a Fraction
    std::shared_ptr<Sum> below;  // Fraction
};

struct Product {
    long long coefficient = 1;
    // Tells "1" from no number at all: both have coefficient 1, but only a written one is shown,
    // and a product with neither a number nor an atom is refused.
    bool written = false;  // whether the coefficient is written
    std::vector<Atom> atoms;
};

// A parsed sum holds at least one term, and only its first can have the sign 0.
struct Sum {
    std::vector<std::pair<char, Product>> terms;  // the sign before each, 0 for none
};

// One pass over one text: p_ moves forward only and isn't restored on failure, so a Reader serves
// for a single call of all(). The tree copies names and arguments into strings of its own and may
// outlive the text.
class Reader {
  public:
    explicit Reader(std::string_view text) : t_(text) {}

    std::shared_ptr<Sum> all() {
        auto s = sum(0);
        // A sum stops at the first character that can't continue it, so an unmatched ")" is
        // noticed only here, as text left over.
        if (!s || p_ != t_.size()) return nullptr;
        return s;
    }

  private:
    // Bounds the recursion through nested brackets: the outermost sum has depth 0, and one inside
    // 33 brackets is refused instead of using up the stack.
    static constexpr int kMaxDepth = 32;

    bool at(char c) const { return p_ < t_.size() && t_[p_] == c; }
    bool digit() const { return p_ < t_.size() && t_[p_] >= '0' && t_[p_] <= '9'; }

    // Stops taking digits once the value reaches 10^12, so at most it gives 10^13 - 1 and can't
    // overflow. Digits beyond that stay unread, and the caller then refuses the text, because no
    // atom begins with a digit.
    std::optional<long long> number() {
        if (!digit()) return std::nullopt;
        long long n = 0;
        while (digit() && n < 1'000'000'000'000LL) n = 10 * n + (t_[p_++] - '0');
        return n;
    }

    // Reads terms until no sign follows and leaves the character after them to the caller, which
    // expects ")" or the end. A sign with nothing after it fails, since a product can't be empty.
    std::shared_ptr<Sum> sum(int depth) {
        if (depth > kMaxDepth) return nullptr;
        auto s = std::make_shared<Sum>();
        char sign = 0;
        if (at('+') || at('-')) sign = t_[p_++];
        for (;;) {
            // The new variable hides the method of the same name even in its own initializer,
            // hence "this->"; the same holds for atom below.
            std::optional<Product> product = this->product(depth);
            if (!product) return nullptr;
            s->terms.emplace_back(sign, std::move(*product));
            if (!at('+') && !at('-')) return s;
            sign = t_[p_++];
        }
    }

    // A number may stand only at the front: "2sin(x)cos(x)" gives coefficient 2 and two atoms,
    // while "sin(x)2" fails because the loop accepts only atoms.
    std::optional<Product> product(int depth) {
        Product product;
        if (digit()) {
            product.coefficient = *number();
            product.written = true;
        }
        while (p_ < t_.size() && !at('+') && !at('-') && !at(')')) {
            std::optional<Atom> atom = this->atom(depth);
            if (!atom) return std::nullopt;
            product.atoms.push_back(std::move(*atom));
        }
        if (!product.written && product.atoms.empty()) return std::nullopt;
        return product;
    }

    // No "^" means power 1, not a failure; an empty result means a "^" without a number from 1 to
    // 99 after it.
    std::optional<int> power() {
        if (!at('^')) return 1;
        ++p_;
        const std::optional<long long> n = number();
        if (!n || *n < 1 || *n > 99) return std::nullopt;
        return static_cast<int>(*n);
    }

    std::optional<Atom> atom(int depth) {
        Atom atom;
        // A bracket is a group until a "/" follows it; then a second bracket must come, and the
        // pair becomes a fraction.
        if (at('(')) {
            ++p_;
            atom.inner = sum(depth + 1);
            if (!atom.inner || !at(')')) return std::nullopt;
            ++p_;
            if (at('/')) {
                ++p_;
                if (!at('(')) return std::nullopt;
                ++p_;
                atom.below = sum(depth + 1);
                if (!atom.below || !at(')')) return std::nullopt;
                ++p_;
                atom.kind = Atom::Fraction;
                // Returns before a power is looked for, so in "(a)/(b)^2" the "^" is left over and
                // the whole text is refused.
                return atom;
            }
            atom.kind = Atom::Group;
        } else {
            for (const std::string_view name : {"sin", "cos", "ctg", "tg"}) {
                // The "(" is part of the match, so a name without an argument is refused, and the
                // step past both leaves p_ at the argument's first character.
                if (t_.substr(p_).starts_with(std::string(name) + "(")) {
                    atom.name = name;
                    p_ += name.size() + 1;
                    break;
                }
            }
            if (atom.name.empty()) return std::nullopt;
            // The first ")" ends the argument, as an argument holds no brackets; multipleOf
            // refuses one that does.
            const std::size_t close = t_.find(')', p_);
            if (close == std::string_view::npos) return std::nullopt;
            atom.argument = std::string(t_.substr(p_, close - p_));
            if (!multipleOf(atom.argument)) return std::nullopt;
            p_ = close + 1;
        }
        const std::optional<int> raised = power();
        if (!raised) return std::nullopt;
        atom.power = *raised;
        return atom;
    }

  public:
    // The multiple of x that an argument "x", "3x" or "2x+x" stands for.
    static std::optional<int> multipleOf(std::string_view argument) {
        // Adds up the terms: "2x+x" gives 2 + 1 = 3, a bare "x" counting as 1. An empty argument
        // and "0x" leave the total at 0 and are refused.
        int total = 0;
        std::size_t p = 0;
        while (p < argument.size()) {
            int k = 0;
            bool any = false;
            // Stops once k has reached 100, so 999 is the largest factor; in "1000x" the last 0
            // stays unread, is not the "x" expected next, and the argument is refused.
            while (p < argument.size() && argument[p] >= '0' && argument[p] <= '9' && k < 100) {
                k = 10 * k + (argument[p++] - '0');
                any = true;
            }
            if (p == argument.size() || argument[p] != 'x') return std::nullopt;
            ++p;
            total += any ? k : 1;
            if (p < argument.size() && argument[p++] != '+') return std::nullopt;
            // The line above has already stepped over the "+", so without this check "x+" would
            // end the loop and pass as "x".
            if (p == argument.size() && argument.back() == '+') return std::nullopt;
        }
        if (total == 0) return std::nullopt;
        return total;
    }

  private:
    std::string_view t_;
    std::size_t p_ = 0;
};

// Takes n digit by digit, 12 becoming "¹²"; n must not be negative, since a minus sign would index
// outside the table.
std::string superscript(int n) {
    static constexpr std::string_view kDigits[] = {
        "\xE2\x81\xB0", "\xC2\xB9",     "\xC2\xB2",     "\xC2\xB3",     "\xE2\x81\xB4",
        "\xE2\x81\xB5", "\xE2\x81\xB6", "\xE2\x81\xB7", "\xE2\x81\xB8", "\xE2\x81\xB9"};
    const std::string digits = std::to_string(n);
    std::string out;
    for (const char d : digits) out += kDigits[d - '0'];
    return out;
}

// Turns the tree back into text, in LaTeX for Notation::Latex and in Unicode otherwise; Text never
// gets here, as multipleTextIn returns it beforehand.
class Writer {
  public:
    explicit Writer(Notation notation) : n_(notation) {}

    std::string sum(const Sum& s) const {
        std::string out;
        for (std::size_t i = 0; i < s.terms.size(); ++i) {
            const char sign = s.terms[i].first;
            // A sign before the first term belongs to that term and takes no blanks in Unicode,
            // while one between two terms has a blank on each side: "−a + b".
            if (sign != 0) out += signText(sign, i > 0);
            out += product(s.terms[i].second);
        }
        return out;
    }

    std::string atom(const Atom& a) const {
        const bool latex = n_ == Notation::Latex;
        if (a.kind == Atom::Fraction) {
            if (latex) return "\\frac{" + sum(*a.inner) + "}{" + sum(*a.below) + "}";
            return "(" + sum(*a.inner) + ")/(" + sum(*a.below) + ")";
        }
        if (a.kind == Atom::Group) return "(" + sum(*a.inner) + ")" + powerText(a.power);
        std::string out(functionNameIn(a.name, n_));
        // The power goes between the name and the argument, so "sin(x)^2" becomes "sin² x". A
        // single multiple loses its parentheses, while a sum such as "2x+x" keeps them, or the
        // function would seem to end at the "+".
        out += powerText(a.power);
        if (a.argument.find('+') == std::string::npos) return out + " " + a.argument;
        std::string argument;
        for (const char c : a.argument)
            argument += c == '+' && !latex ? std::string(" + ") : std::string(1, c);
        return out + "(" + argument + ")";
    }

  private:
    std::string signText(char sign, bool joins) const {
        if (n_ == Notation::Latex) return std::string(1, sign);
        const std::string s = sign == '-' ? std::string(kUnicodeMinus) : std::string("+");
        return joins ? " " + s + " " : s;
    }

    std::string powerText(int power) const {
        if (power == 1) return {};
        if (n_ == Notation::Latex) return "^{" + std::to_string(power) + "}";
        return superscript(power);
    }

    std::string product(const Product& p) const {
        std::string out;
        if (p.written) out += std::to_string(p.coefficient);
        for (std::size_t i = 0; i < p.atoms.size(); ++i) {
            const bool group = p.atoms[i].kind != Atom::Call;
            // A blank between the parts in Unicode, but none after a number
            // before a bracket: "3(1 − cos² x)".
            if (n_ == Notation::Unicode && (i > 0 || (p.written && !group))) out += ' ';
            out += atom(p.atoms[i]);
        }
        return out;
    }

    Notation n_;
};

double callValue(const Atom& a, double x) {
    // Dereferenced without a check: the reader has already refused any argument for which
    // multipleOf gives nothing.
    const double angle = *Reader::multipleOf(a.argument) * x;
    if (a.name == "sin") return std::sin(angle);
    if (a.name == "cos") return std::cos(angle);
    if (a.name == "tg") return std::tan(angle);
    return 1 / std::tan(angle);
}

// Declared ahead because atomValue and sumValue call each other.
double sumValue(const Sum& s, double x);

double atomValue(const Atom& a, double x) {
    switch (a.kind) {
        case Atom::Call:
            return std::pow(callValue(a, x), a.power);
        case Atom::Group:
            return std::pow(sumValue(*a.inner, x), a.power);
        case Atom::Fraction:
            break;
    }
    return sumValue(*a.inner, x) / sumValue(*a.below, x);
}

double sumValue(const Sum& s, double x) {
    double total = 0;
    for (const auto& [sign, product] : s.terms) {
        // An unwritten coefficient is 1 and leaves the product of the atoms unchanged.
        double value = static_cast<double>(product.coefficient);
        for (const Atom& a : product.atoms) value *= atomValue(a, x);
        total += sign == '-' ? -value : value;
    }
    return total;
}

// The one fraction a text is at the top, or null.
const Atom* topFraction(const Sum& s) {
    // A sign, a number or a second factor beside the fraction rules it out, so "-(a)/(b)" is
    // written as an ordinary sum.
    if (s.terms.size() != 1 || s.terms[0].first != 0) return nullptr;
    const Product& p = s.terms[0].second;
    if (p.written || p.atoms.size() != 1 || p.atoms[0].kind != Atom::Fraction) return nullptr;
    return &p.atoms[0];
}

std::string functionWord(Function function) {
    switch (function) {
        case Function::Sin:
            return "синуса";
        case Function::Cos:
            return "косинуса";
        case Function::Tg:
            return "тангенса";
        default:
            break;
    }
    return "котангенса";
}

// These names must stay the ones the reader accepts and callValue compares with, since they are
// put into texts that are parsed again.
std::string nameOf(Function function) {
    switch (function) {
        case Function::Sin:
            return "sin";
        case Function::Cos:
            return "cos";
        case Function::Tg:
            return "tg";
        default:
            break;
    }
    return "ctg";
}

// A text the reader refuses comes back unchanged, so a derivation shows it in the engine's
// notation instead of losing it.
std::string in(std::string_view text, Notation notation) {
    return multipleTextIn(text, notation).value_or(std::string(text));
}

// A theorem with the letters A and B, written through the notation: the
// notation reads multiples of x only, so A and B go in as 7x and 9x, which
// no theorem holds otherwise, and come back by name.
std::string lettered(std::string_view theorem, Notation notation) {
    std::string text;
    for (const char c : theorem) {
        if (c == 'A' || c == 'B') {
            text += c == 'A' ? "7x" : "9x";
        } else {
            text += c;
        }
    }
    std::string written = in(text, notation);
    for (const auto& [from, to] : {std::pair{"7x", "A"}, std::pair{"9x", "B"}}) {
        for (std::size_t at = written.find(from); at != std::string::npos;
             at = written.find(from, at + 1)) {
            written.replace(at, 2, to);
        }
    }
    return written;
}

std::string multipleName(int k) {
    return k == 1 ? "x" : std::to_string(k) + "x";
}

}  // namespace

// Gives nothing for a text outside the grammar, except in Text notation, which returns it unread
// and so checks nothing.
std::optional<std::string> multipleTextIn(std::string_view text, Notation notation) {
    if (notation == Notation::Text) return std::string(text);
    const std::shared_ptr<Sum> s = Reader(text).all();
    if (!s) return std::nullopt;
    const Writer writer(notation);
    // In Unicode a fraction that makes up the whole text gets blanks around its "/"; one inside a
    // longer text is written by Writer::atom without them.
    if (const Atom* fraction = topFraction(*s); fraction && notation == Notation::Unicode) {
        return "(" + writer.sum(*fraction->inner) + ") / (" + writer.sum(*fraction->below) + ")";
    }
    return writer.sum(*s);
}

std::optional<double> multipleTextValue(std::string_view text, double x) {
    const std::shared_ptr<Sum> s = Reader(text).all();
    if (!s) return std::nullopt;
    return sumValue(*s, x);
}

std::string multipleStatement(const MultipleAngle& angle, Notation notation) {
    return in(nameOf(angle.function) + "(" + multipleName(angle.multiple) + ")", notation);
}

// A fraction takes one line in LaTeX, as a single \frac, but two in the other notations: the
// numerator, then the denominator. Each line ends with a line break.
std::string multipleResultText(const MultipleAngle& angle, Notation notation) {
    const std::string top = powerSumText(angle.first, angle.function, angle.form);
    if (!angle.isFraction()) return in(top, notation) + "\n";
    const std::string bottom = powerSumText(angle.second, angle.function, angle.form);
    if (notation == Notation::Latex) return in("(" + top + ")/(" + bottom + ")", notation) + "\n";
    return in(top, notation) + "\n" + in(bottom, notation) + "\n";
}

std::string multipleReasonText(const MultipleAngle& angle, const MultipleStep& step,
                               Notation notation) {
    const std::string f = nameOf(angle.function);
    const std::string k = multipleName(angle.multiple);
    const std::string earlier = multipleName(step.multiple);
    switch (step.kind) {
        case MultipleStepKind::Statement:
            return {};
        case MultipleStepKind::SplittingAngle:
            // With multiple 3 and an earlier multiple 2 this reads "3x = 2x + x", the same split
            // that the addition theorem then names A = 2x and B = x.
            return k + " = " + earlier + " + x";
        case MultipleStepKind::AdditionTheorem: {
            std::string theorem;
            switch (angle.function) {
                case Function::Sin:
                    theorem = "sin(A)cos(B)+cos(A)sin(B)";
                    break;
                case Function::Cos:
                    theorem = "cos(A)cos(B)-sin(A)sin(B)";
                    break;
                case Function::Tg:
                    theorem = "(tg(A)+tg(B))/(1-tg(A)tg(B))";
                    break;
                default:
                    theorem = "(ctg(A)ctg(B)-1)/(ctg(B)+ctg(A))";
                    break;
            }
            return "формула " + functionWord(angle.function) +
                   " суммы: " + lettered(f + "(7x+9x)", notation) + " = " +
                   lettered(theorem, notation) + ", где A = " + earlier + ", B = x";
        }
        case MultipleStepKind::Substituting:
            // A step with the target multiple itself puts in the sine and cosine of the whole
            // angle; otherwise the expressions for the earlier multiple go in.
            if (step.multiple == angle.multiple) {
                return "подстановка " + in("sin(" + k + ")", notation) + " и " +
                       in("cos(" + k + ")", notation) + ", выведенных по формулам сложения";
            }
            // "+" binds tighter than "?:", so the tangent form names one function and the other
            // form the sine and cosine joined by "и".
            return "подстановка выведенных ранее выражений для " +
                   (angle.form == MultipleForm::Tangent
                        ? in(f + "(" + earlier + ")", notation)
                        : in("sin(" + earlier + ")", notation) + " и " +
                              in("cos(" + earlier + ")", notation));
        case MultipleStepKind::MultiplyingOut:
            return "раскрытие скобок";
        case MultipleStepKind::CollectingTerms:
            // The flag asks for the Chebyshev wording, which depends on parity for the sine: sin
            // 3x = 3 sin x − 4 sin³ x is a polynomial in sin x, while sin 2x = 2 sin x cos x is
            // sin x times one in cos x.
            if (step.flag) {
                return angle.function == Function::Cos
                           ? "приведение подобных слагаемых; " + in("cos(" + k + ")", notation) +
                                 " как многочлен Чебышёва от " + in("cos(x)", notation)
                       : angle.multiple % 2 == 1
                           ? "приведение подобных слагаемых; при нечётном кратном " +
                                 in("sin(" + k + ")", notation) + " как многочлен от " +
                                 in("sin(x)", notation) + " (форма Чебышёва)"
                           : "приведение подобных слагаемых; " + in("sin(x)", notation) +
                                 ", умноженный на многочлен от " + in("cos(x)", notation) +
                                 " (форма Чебышёва)";
            }
            return "приведение подобных слагаемых";
        case MultipleStepKind::Pythagorean:
            // The flag picks which square is replaced: the sine's when set, the cosine's
            // otherwise.
            return step.flag ? in("sin(x)^2", notation) + " = " + in("1-cos(x)^2", notation)
                             : in("cos(x)^2", notation) + " = " + in("1-sin(x)^2", notation);
        case MultipleStepKind::ClearingFraction:
            return "умножение числителя и знаменателя на знаменатель выражения для " +
                   in(f + "(" + earlier + ")", notation);
        case MultipleStepKind::Definition:
            return angle.function == Function::Tg ? "определение тангенса"
                                                  : "определение котангенса";
    }
    return {};
}

// One line a step: the first bare, each later one after "= " with its reason in brackets. The
// first is chosen by position, not by kind, so the statement has to lead the steps; with no steps
// the text is empty.
std::string multipleStepsText(const MultipleAngle& angle, Notation notation) {
    std::string out;
    for (std::size_t i = 0; i < angle.steps.size(); ++i) {
        const MultipleStep& step = angle.steps[i];
        const std::string expression = in(step.expression, notation);
        if (i == 0) {
            out += expression + "\n";
            continue;
        }
        out += "= " + expression + "  [" + multipleReasonText(angle, step, notation) + "]\n";
    }
    return out;
}

}  // namespace telm
