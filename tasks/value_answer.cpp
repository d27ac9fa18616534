/*
 * Reads a pupil's written value by recursive descent and compares it with the value worked out
 * from the task. The reader goes from sums to products, signed factors, roots and numbers, and
 * each step returns a value kept twice, exactly where possible and as a decimal, with marks for
 * roots. The first failure is remembered and stops the loops, so a number is to be used only after
 * that has been checked. The verdict rests on exact equality first, and on closeness only for an
 * answer without an exact form.
 */
#include "tasks/value_answer.h"

#include <cmath>
#include <variant>

#include "values/exact_number.h"
#include "values/value_working.h"
#include "values/working_formats.h"

namespace telm::tasks {

namespace {

// What a part of the answer reads as: exact, or decimal when a decimal
// number stands in it; and whether a root stood in a denominator.
struct Number {
    // Empty once a decimal number or a root outside the field has entered; combine never brings it
    // back.
    std::optional<ExactNumber> exact;
    double decimal = 0;
    // Set when a divisor contains a root sign, and kept through later operations: 1/√3 sets it,
    // √3/3 does not.
    bool rootBelow = false;
    bool hasRoot = false;
};

struct ReadFailure {
    std::size_t position = 0;  // 1-based, in characters
    std::string message;
};

class ValueReader {
  public:
    explicit ValueReader(std::string_view text) : text_(text) {}

    std::variant<Number, ReadFailure> read() {
        skipBlanks();
        if (at_ >= text_.size()) return fail("ответ пуст");
        Number n = sum();
        // Without this check an answer such as "(2", which fails only at its very end, would pass
        // as 2.
        if (failure_) return *failure_;
        skipBlanks();
        if (at_ < text_.size()) return fail("лишний знак");
        return n;
    }

  private:
    std::string_view text_;
    std::size_t at_ = 0;
    std::optional<ReadFailure> failure_;
    int depth_ = 0;

    ReadFailure fail(std::string message) {
        // The position in characters: UTF-8 continuation bytes are not counted.
        std::size_t position = 1;
        for (std::size_t i = 0; i < at_ && i < text_.size(); ++i) {
            if ((static_cast<unsigned char>(text_[i]) & 0xC0) != 0x80) ++position;
        }
        // Only the first failure is kept, as the callers unwinding after it may fail again. at_ is
        // a byte offset: in "2−" reading stops at byte 4, after two characters, so the position is
        // 3.
        if (!failure_) failure_ = ReadFailure{position, std::move(message)};
        return *failure_;
    }

    void skipBlanks() {
        while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t')) ++at_;
    }

    // Blanks are passed even when the token does not match; otherwise at_ stays, so alternatives
    // can be tried one after another.
    bool take(std::string_view token) {
        skipBlanks();
        if (text_.substr(at_, token.size()) != token) return false;
        at_ += token.size();
        return true;
    }

    bool minus() { return take("-") || take("\xE2\x88\x92"); }
    bool times() {
        return take("*") || take("\xC2\xB7") || take("\xE2\x8B\x85") || take("\xC3\x97");
    }
    bool root() { return take("\xE2\x88\x9A") || take("sqrt"); }

    static Number combine(const Number& a, const Number& b, char op) {
        Number n;
        n.hasRoot = a.hasRoot || b.hasRoot;
        n.rootBelow = a.rootBelow || b.rootBelow || (op == '/' && b.hasRoot);
        switch (op) {
            case '+':
                n.decimal = a.decimal + b.decimal;
                break;
            case '-':
                n.decimal = a.decimal - b.decimal;
                break;
            case '*':
                n.decimal = a.decimal * b.decimal;
                break;
            default:
                n.decimal = a.decimal / b.decimal;
                break;
        }
        if (a.exact && b.exact) {
            switch (op) {
                case '+':
                    n.exact = add(*a.exact, *b.exact);
                    break;
                case '-':
                    n.exact = subtract(*a.exact, *b.exact);
                    break;
                case '*':
                    n.exact = multiply(*a.exact, *b.exact);
                    break;
                default:
                    n.exact = divide(*a.exact, *b.exact);
                    break;
            }
        }
        return n;
    }

    Number sum() {
        Number n = product();
        while (!failure_) {
            if (take("+")) {
                n = combine(n, product(), '+');
            } else if (minus()) {
                n = combine(n, product(), '-');
            } else {
                break;
            }
        }
        return n;
    }

    // Factors joined by a sign or written side by side: "2√3", "2(√3 − 1)".
    Number product() {
        // Operators of equal rank are applied from left to right and a divisor is one factor:
        // "1/2√3" is (1/2)·√3, not 1/(2√3).
        Number n = signedFactor();
        while (!failure_) {
            if (times()) {
                n = combine(n, signedFactor(), '*');
            } else if (take("/") || take(":")) {
                const Number d = signedFactor();
                if (d.exact && d.exact->isZero()) {
                    fail("деление на нуль");
                    break;
                }
                n = combine(n, d, '/');
            } else if (startsFactor()) {
                n = combine(n, factor(), '*');
            } else {
                break;
            }
        }
        return n;
    }

    // Signs do not count as a start: in "2 − 1" the minus must go back to sum and not begin
    // another factor of the product.
    bool startsFactor() {
        skipBlanks();
        if (at_ >= text_.size()) return false;
        const char c = text_[at_];
        return c == '(' || (c >= '0' && c <= '9') || text_.substr(at_, 3) == "\xE2\x88\x9A" ||
               text_.substr(at_, 4) == "sqrt";
    }

    // Signs in front of a factor, any number of them, read in a loop.
    Number signedFactor() {
        bool negative = false;
        for (;;) {
            if (minus()) {
                negative = !negative;
            } else if (!take("+")) {
                break;
            }
        }
        Number n = factor();
        if (!negative) return n;
        // Negation is done as 0 − n through combine, which keeps the exact value, the decimal and
        // the root marks in step.
        Number zero;
        zero.exact = ExactNumber();
        return combine(zero, n, '-');
    }

    Number factor() {
        skipBlanks();
        if (take("(")) {
            // Each bracket goes one level deeper into the recursion, so the depth is limited: the
            // 51st open one is a failure.
            if (++depth_ > 50) {
                fail("слишком много скобок");
                return {};
            }
            Number n = sum();
            --depth_;
            if (!failure_ && !take(")")) fail("ожидалась закрывающая скобка");
            return n;
        }
        if (root()) return rootOf();
        return number();
    }

    // √n with n whole: √8 = 2√2, √12 = 2√3; √(…) of a whole number too.
    Number rootOf() {
        const bool bracket = take("(");
        // Only a plain number is read under the root, in brackets or not, so "√(2+1)" fails at the
        // plus sign.
        Number under = number();
        if (failure_) return under;
        if (bracket && !take(")")) {
            fail("ожидалась закрывающая скобка");
            return under;
        }
        Number n;
        n.hasRoot = true;
        n.decimal = std::sqrt(under.decimal);
        if (!under.exact || !under.exact->isRational()) return n;
        const Rational r = under.exact->coefficient(Surd::One);
        // The upper bound keeps the search for square factors below to k ≤ 1000; a larger radicand
        // keeps only its decimal.
        if (r.denominator() != 1 || r.numerator() < 0 || r.numerator() > 1'000'000) return n;
        std::int64_t radicand = r.numerator();
        std::int64_t outside = 1;
        // Takes square factors out: 72 is divided by 4 and then by 9, leaving radicand 2 and
        // outside 6, that is 6√2.
        for (std::int64_t k = 2; k * k <= radicand; ++k) {
            while (radicand % (k * k) == 0) {
                radicand /= k * k;
                outside *= k;
            }
        }
        for (int s = 0; s < kSurdCount; ++s) {
            if (kRadicand[static_cast<std::size_t>(s)] == radicand) {
                n.exact = ExactNumber::term(static_cast<Surd>(s), Rational(outside));
            }
        }
        return n;  // a root outside the field, √5, stays decimal and so is not the value
    }

    // A whole or decimal number, with a point or a comma.
    Number number() {
        skipBlanks();
        const std::size_t start = at_;
        std::int64_t whole = 0;
        int digits = 0;
        while (at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9') {
            // Fifteen digits stay below 2⁵³, so whole can neither overflow nor lose a digit when
            // turned into a double.
            if (++digits > 15) {
                fail("слишком длинное число");
                return {};
            }
            whole = whole * 10 + (text_[at_++] - '0');
        }
        Number n;
        if (at_ < text_.size() && (text_[at_] == '.' || text_[at_] == ',') && digits > 0) {
            ++at_;
            double scale = 0.1;
            double value = static_cast<double>(whole);
            while (at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9') {
                value += (text_[at_++] - '0') * scale;
                scale /= 10;
            }
            // No exact value is set, so a decimal can at best be Approximate, even "0,5" for 1/2.
            n.decimal = value;
            return n;
        }
        if (at_ == start) {
            fail("ожидалось число");
            return n;
        }
        n.exact = ExactNumber(whole);
        n.decimal = static_cast<double>(whole);
        return n;
    }
};

std::optional<ValueWorking> working(const Task& task) {
    std::vector<Angle> angles;
    for (std::int64_t degrees : task.angles) angles.push_back(degreesAngle(degrees));
    ValueResult result =
        workValue(task.function, std::to_string(task.count), task.relation, angles);
    if (ValueWorking* w = std::get_if<ValueWorking>(&result)) {
        if (w->kind == ValueKind::Exact) return std::move(*w);
    }
    return std::nullopt;
}

}  // namespace

ValueJudgement judgeValue(const Task& task, std::string_view answer) {
    const std::optional<ValueWorking> expected =
        task.kind == TaskKind::Value ? working(task) : std::nullopt;
    if (!expected) return {ValueVerdict::Unreadable, "это задание не на значение"};
    const auto read = ValueReader(answer).read();
    if (const ReadFailure* f = std::get_if<ReadFailure>(&read)) {
        return {ValueVerdict::Unreadable,
                "не прочитано: символ " + std::to_string(f->position) + ": " + f->message};
    }
    const Number& n = std::get<Number>(read);
    const std::string value = numberText(expected->exact, ValueNotation::Unicode);
    // Exact equality comes first, so 1/√3 for √3/3 is recognised as equal and then marked
    // Unfinished for the root it was written with.
    if (n.exact && *n.exact == expected->exact) {
        if (n.rootBelow) {
            return {ValueVerdict::Unfinished,
                    "верно, но не до конца упрощено: освободитесь от корня в знаменателе (" +
                        value + ")"};
        }
        return {ValueVerdict::Right, "верно"};
    }
    const double exact = expected->exact.toDouble();
    // The tolerance is 0.005 for values up to 1 and grows in proportion beyond that. For sin 75° ≈
    // 0.9659 the answer 0.97 is 0.0041 off and passes, 0.96 is 0.0059 off and does not. An exact
    // fraction such as 97/100 gets no such allowance.
    if (!n.exact && std::fabs(n.decimal - exact) <= 5e-3 * std::max(1.0, std::fabs(exact))) {
        return {ValueVerdict::Approximate, "верно приближённо, но нужно точное значение"};
    }
    // Tells a lost sign from other errors; a value of 0 equals its own negation but has been
    // accepted above.
    if (n.exact && *n.exact == expected->exact.negated()) {
        return {ValueVerdict::Wrong, "неверно: знак не тот"};
    }
    return {ValueVerdict::Wrong, "неверно"};
}

}  // namespace telm::tasks
