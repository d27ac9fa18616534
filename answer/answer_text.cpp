/*
 * Turns a judgement of a learner's working into Russian sentences and formulas in one of three
 * notations, keeping no state between calls. reportText goes through the judged lines and asks
 * detailTexts for what stands under each verdict, which in turn gathers differenceText,
 * wrongWithoutTermsText and leftText. Formulas come by two routes: termText and monomialText print
 * terms in normal form from their exponents, while nodeText walks the tree the learner wrote and
 * keeps its shape. hintText stands apart: it builds no formula, but picks steps of a finished
 * derivation and repeats their reasons.
 */
#include "answer/answer_text.h"

#include <algorithm>
#include <array>

#include "formats/derivation_formats.h"

namespace telm::answer {

namespace {

// These digits take several bytes each in UTF-8, so a char could not hold one; the tables are
// indexed by the digit's value.
constexpr std::string_view kSubscripts[] = {"₀", "₁", "₂", "₃", "₄", "₅", "₆", "₇", "₈", "₉"};
constexpr std::string_view kSuperscripts[] = {"⁰", "¹", "²", "³", "⁴", "⁵", "⁶", "⁷", "⁸", "⁹"};

// Maps the decimal digits of n one by one, so 12 gives "¹²". n must not be negative: a minus sign
// would index the table before its start.
std::string superscript(int n) {
    std::string digits = std::to_string(n), out;
    for (char d : digits) out += kSuperscripts[d - '0'];
    return out;
}

// One factor: name of the function, the argument k (0-based) and the power.
std::string factorText(std::string_view name, int k, int power, TermFormat format) {
    // One character is enough for the index, so k = 0 prints "1" and k must not exceed 8.
    const std::string digit(1, static_cast<char>('1' + k));
    switch (format) {
        // The power stands between the name and the argument, "sin² x₁", and a power of 1 is left
        // out.
        case TermFormat::Unicode:
            return std::string(name) + (power > 1 ? superscript(power) : "") + " x" +
                   std::string(kSubscripts[k + 1]);
        case TermFormat::Latex: {
            // LaTeX has commands for sin and cos but none for tg and ctg, which are therefore set
            // upright as named operators.
            std::string command = name == "sin" || name == "cos"
                                      ? "\\" + std::string(name)
                                      : "\\operatorname{" + std::string(name) + "}";
            if (power > 1) command += "^{" + std::to_string(power) + "}";
            return command + " x_{" + digit + "}";
        }
        case TermFormat::Plain: {
            // The plain notation spells the tangents tn and ctn with a small x, but sines and
            // cosines with a capital X: "tn(x1)" beside "cos(X1)". Here the power follows the
            // bracket, "cos(X1)^2".
            const bool quotient = name == "tg" || name == "ctg";
            const std::string plainName = name == "tg"    ? "tn"
                                          : name == "ctg" ? "ctn"
                                                          : std::string(name);
            std::string text = plainName + "(" + (quotient ? "x" : "X") + digit + ")";
            if (power > 1) text += "^" + std::to_string(power);
            return text;
        }
    }
    return {};
}

// Factors come in the order of their arguments and, for one argument, sine before cosine before
// tangent. An empty result means the monomial is 1, and termText depends on that to know that the
// number must be written.
std::string monomialText(const Monomial& m, TermFormat format) {
    std::string out;
    const std::string_view between = format == TermFormat::Unicode ? " " : "";
    auto put = [&](std::string_view name, int k, int power) {
        if (!out.empty()) out += between;
        out += factorText(name, k, power, format);
    };
    for (int k = 0; k < kVariables; ++k) {
        // A sine is a single bit, so its power is always 1 here; a higher one has been rewritten
        // through cosines in the normal form.
        if ((m.sines >> k) & 1u) put("sin", k, 1);
        if (m.cosines[k] > 0) put("cos", k, m.cosines[k]);
        // One signed exponent serves both functions: 2 prints tg², −1 prints ctg to the first
        // power and 0 prints neither.
        if (m.tangents[k] > 0) put("tg", k, m.tangents[k]);
        if (m.tangents[k] < 0) put("ctg", k, -m.tangents[k]);
    }
    return out;
}

std::string_view minus(TermFormat format) {
    return format == TermFormat::Unicode ? "−" : "-";
}

// The argument of a function as written: "x₁", "2x₁", "(x₁ + x₂)".
std::string argumentText(const std::array<int, kArgumentLimit>& arguments, TermFormat format) {
    std::string out;
    // Counts the arguments written so far: the first one gets no plus before it, and a total of
    // one decides about the brackets below.
    int named = 0;
    for (int k = 0; k < kArgumentLimit; ++k) {
        const int m = arguments[static_cast<std::size_t>(k)];
        if (m == 0) continue;
        const bool unicode = format == TermFormat::Unicode;
        // From the second argument on, the sign is written as an operator. The multiples {1, 0,
        // −2} give "x₁ − 2x₃" in Unicode and "X1-2X3" in plain notation before the brackets are
        // put on.
        if (named > 0) out += unicode ? (m < 0 ? " − " : " + ") : (m < 0 ? "-" : "+");
        if (named == 0 && m < 0) out += minus(format);
        const int size = m < 0 ? -m : m;
        if (size != 1) out += std::to_string(size);
        const std::string digit(1, static_cast<char>('1' + k));
        out += format == TermFormat::Unicode ? "x" + std::string(kSubscripts[k + 1])
               : format == TermFormat::Latex ? "x_{" + digit + "}"
                                             : "X" + digit;
        ++named;
    }
    // A lone argument goes without brackets only when no number stands before it: "x₁" qualifies,
    // while "2x₁" begins with a digit and becomes "(2x₁)". Subscripts are not ASCII digits, so
    // this search does not see them.
    const bool single = named == 1 && out.find_first_of("0123456789") == 0 ? false : named == 1;
    // The blank is part of the result, so that nodeText can join name and argument without asking
    // whether a bracket follows. A minus forces brackets: "sin(−x₁)".
    if (format == TermFormat::Unicode && single && out.find("−") == std::string::npos) {
        return " " + out;
    }
    return format == TermFormat::Latex ? "\\left(" + out + "\\right)" : "(" + out + ")";
}

// The enumerator's value is the index, so the three tables must keep the order of Trig's
// enumerators.
std::string functionName(Trig function, TermFormat format) {
    static constexpr std::string_view kUnicode[] = {"sin", "cos", "tg", "ctg"};
    static constexpr std::string_view kLatex[] = {"\\sin", "\\cos", "\\operatorname{tg}",
                                                  "\\operatorname{ctg}"};
    static constexpr std::string_view kPlain[] = {"sin", "cos", "tn", "ctn"};
    const auto i = static_cast<std::size_t>(function);
    return std::string(format == TermFormat::Unicode ? kUnicode[i]
                       : format == TermFormat::Latex ? kLatex[i]
                                                     : kPlain[i]);
}

// Gives nothing for a power of 1, so callers append the result without a test. The LaTeX exponent
// is in braces because a bare ^ would raise only the first digit of 12.
std::string powerText(int power, TermFormat format) {
    if (power <= 1) return {};
    if (format == TermFormat::Unicode) return superscript(power);
    return format == TermFormat::Latex ? "^{" + std::to_string(power) + "}"
                                       : "^" + std::to_string(power);
}

// Restores a decimal from a whole number and its scale, which must be a power of ten. For number 5
// and scale 100 there are two places; "5" is padded to "005" and split into "0,05". The padding
// ensures a digit before the comma.
std::string numberText(const Node& node) {
    if (node.scale == 1) return std::to_string(node.number);
    std::string digits = std::to_string(node.number);
    std::size_t places = std::to_string(node.scale).size() - 1;
    if (digits.size() <= places) digits.insert(0, places + 1 - digits.size(), '0');
    return digits.substr(0, digits.size() - places) + "," + digits.substr(digits.size() - places);
}

// A line judged as a whole gets an empty prefix, so differenceText can put the result in front of
// each of its messages.
std::string partPrefix(Part part) {
    switch (part) {
        case Part::Whole:
            return "";
        case Part::Numerator:
            return "числитель: ";
        case Part::Denominator:
            return "знаменатель: ";
    }
    return "";
}

// The multiples of x1..x9 in an argument of the engine's reasons, such as
// "(X1+X2)-X3", grouped from the left so that a sign stands before each
// argument.
std::array<int, kArgumentLimit> multiplesOf(std::string_view text, int sign) {
    std::array<int, kArgumentLimit> out{};
    // Holds the sign in force until the next + or -. "(X1+X2)-X3" gives {1, 1, −1} with sign 1 and
    // {−1, −1, 1} with sign −1, the other places staying 0.
    int next = 1;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') next = 1;
        if (text[i] == '-') next = -1;
        // The length is checked before the next character is read, so a text ending in a bare X is
        // passed over.
        if ((text[i] == 'X' || text[i] == 'x') && i + 1 < text.size() && text[i + 1] >= '1' &&
            text[i + 1] <= '9') {
            out[static_cast<std::size_t>(text[i + 1] - '1')] += sign * next;
        }
    }
    return out;
}

// Whether a step of the theorems expands a function of a sum the hint's
// line still holds (any step, when the hint names none).
bool stillToExpand(const DerivationStep& step, const Hint& hint) {
    // With no sums to look for, or no theorems to compare, the step is kept: this test only
    // narrows a choice made by hintedStep.
    if (hint.sums.empty() || step.reason.theorems.empty()) return true;
    for (const Theorem& theorem : step.reason.theorems) {
        std::array<int, kArgumentLimit> sum = multiplesOf(step.reason.a, 1);
        // The theorem's sign stands between a and b, so it is carried into every multiple of b.
        // For a = "X1+X2", b = "X3" and the sign '-' the total is {1, 1, −1}, and the hint must
        // name exactly that sum.
        const std::array<int, kArgumentLimit> b =
            multiplesOf(step.reason.b, theorem.sign == '-' ? -1 : 1);
        for (int k = 0; k < kArgumentLimit; ++k) sum[static_cast<std::size_t>(k)] += b[k];
        for (const auto& left : hint.sums) {
            if (left == sum) return true;
        }
    }
    return false;
}

}  // namespace

// The views point to string literals and stay valid after the call.
std::string_view verdictText(Verdict verdict) {
    switch (verdict) {
        case Verdict::Right:
            return "верно";
        case Verdict::RightUnfinished:
            return "верно, но не до конца раскрыто";
        case Verdict::Wrong:
            return "неверно";
        case Verdict::Unreadable:
            return "не прочитана";
        case Verdict::Unjudged:
            return "слишком велика для проверки";
    }
    return "";
}

// Sign, number and factors are built separately, because the number is dropped when it is 1 and
// factors follow. With cos x₁ the coefficient −1 gives "−cos x₁" and 3 gives "3 cos x₁"; without
// factors 3 gives "3". When withSign is false, −3 prints as 3.
std::string termText(const Term& term, TermFormat format, bool withSign) {
    std::string out;
    std::int64_t c = term.coefficient;
    if (c < 0) {
        if (withSign) out += minus(format);
        // The magnitude of the least 64-bit number has no positive twin.
        c = c == INT64_MIN ? c : -c;
    }
    const std::string factors = monomialText(term.monomial, format);
    // The least 64-bit number is still negative at this point, so its magnitude, one more than the
    // type can hold, is spelled out.
    const std::string magnitude =
        c == INT64_MIN ? std::string("9223372036854775808") : std::to_string(c);
    // Without factors the number is written even when it is 1, or the term would be empty.
    if (factors.empty()) return out + magnitude;
    if (c != 1) out += magnitude + (format == TermFormat::Unicode ? " " : "");
    return out + factors;
}

// For a wrong sign the term is shown without one, since the sign is the thing in dispute; missing
// and extra terms keep theirs, as it belongs to what must be added or removed.
std::string differenceText(const Difference& d, TermFormat format) {
    const std::string prefix = partPrefix(d.part);
    switch (d.kind) {
        case DifferenceKind::Missing:
            return prefix + "не хватает слагаемого " + termText(d.term, format, true);
        case DifferenceKind::Extra:
            return prefix + "лишнее слагаемое " + termText(d.term, format, true);
        case DifferenceKind::WrongSign:
            return prefix + "неверный знак у слагаемого " + termText(d.term, format, false);
        case DifferenceKind::WrongFactor:
            return prefix + "в слагаемом " + termText(d.term, format, false) + ": " +
                   monomialText(d.written, format) + " вместо " + monomialText(d.expected, format);
        case DifferenceKind::WrongCoefficient:
            // An empty monomial makes termText print a bare number, and a coefficient of 1 makes
            // it print the factors alone. Written 3 against 2 before cos x₁ reads "коэффициент 3
            // вместо 2 у слагаемого cos x₁".
            return prefix + "коэффициент " + termText({{}, d.writtenCoefficient}, format, true) +
                   " вместо " + termText({{}, d.term.coefficient}, format, true) +
                   " у слагаемого " + termText({d.term.monomial, 1}, format, false);
        case DifferenceKind::Swapped:
            return prefix + "числитель и знаменатель переставлены";
        case DifferenceKind::ExtraWritten:
            // This kind carries the learner's own node instead of a term. Its sign is held apart
            // because in the tree it belongs to the sum around the node.
            return prefix + "лишнее слагаемое " +
                   (d.nodeSign < 0 ? std::string(minus(format)) : std::string()) +
                   (d.node.empty() ? std::string() : nodeText(d.node.front(), format));
    }
    return {};
}

// Recursion over the tree as written. No arithmetic is done and brackets are printed where a Group
// node stands, so the learner recognises the line apart from its spacing.
std::string nodeText(const Node& node, TermFormat format) {
    const bool unicode = format == TermFormat::Unicode;
    switch (node.kind) {
        case NodeKind::Number:
            return numberText(node);
        case NodeKind::Function: {
            const std::string argument = argumentText(node.arguments, format);
            const std::string name =
                functionName(node.function, format) + powerText(node.exponent, format);
            return format == TermFormat::Latex && argument.front() != '\\' ? name + " " + argument
                                                                           : name + argument;
        }
        case NodeKind::Group:
            return (format == TermFormat::Latex ? "\\left(" : "(") +
                   nodeText(node.children[0], format) +
                   (format == TermFormat::Latex ? "\\right)" : ")");
        case NodeKind::Power:
            return nodeText(node.children[0], format) + powerText(node.exponent, format);
        case NodeKind::Sum: {
            std::string out;
            for (std::size_t i = 0; i < node.children.size(); ++i) {
                // signs runs parallel to children: −1 means a minus in a Sum and a division in a
                // Product.
                const bool negative = node.signs[i] < 0;
                if (i == 0) {
                    if (negative) out += minus(format);
                } else {
                    out += unicode ? (negative ? " − " : " + ") : (negative ? " - " : " + ");
                }
                out += nodeText(node.children[i], format);
            }
            return out;
        }
        case NodeKind::Product: {
            // A product with a fraction or a number among its factors
            // shows its multiplications, so that "1 / tg x₁ · 1 / tg x₂"
            // reads as written.
            bool marked = false;
            // A number in first place needs no dot, "2 cos x₁", but one further on would run into
            // the factor before it, hence "cos x₁ · 2". One such factor marks the whole product.
            for (std::size_t i = 0; i < node.children.size(); ++i) {
                if (node.signs[i] < 0 || (i > 0 && node.children[i].kind == NodeKind::Number))
                    marked = true;
            }
            const std::string times = format == TermFormat::Plain   ? "*"
                                      : format == TermFormat::Latex ? (marked ? " \\cdot " : " ")
                                                                    : (marked ? " · " : " ");
            std::string out;
            for (std::size_t i = 0; i < node.children.size(); ++i) {
                if (i > 0) out += node.signs[i] < 0 ? " / " : times;
                out += nodeText(node.children[i], format);
            }
            return out;
        }
    }
    return {};
}

std::string taskText(const AnswerTask& task) {
    static constexpr std::string_view kNames[] = {"sin", "cos", "tg", "ctg"};
    // The table ends at ctg; makeTask gives no task for the hyperbolic functions, whose values
    // would fall outside it.
    std::string out(kNames[static_cast<int>(task.function)]);
    out += "(";
    for (int k = 0; k < task.count; ++k) {
        // makeTask gives the first argument the sign +1, so nothing is written before it.
        if (k > 0) out += task.signs[static_cast<std::size_t>(k)] < 0 ? " − " : " + ";
        out += "x" + std::string(kSubscripts[k + 1]);
    }
    return out + ")";
}

namespace {

// The task's function of the same relation with another function.
std::string relatedTaskText(const AnswerTask& task, Function function) {
    // Only the function changes in the copy. Its polynomials still belong to the old one, but
    // taskText reads just the function, the count and the signs.
    AnswerTask other = task;
    other.function = function;
    return taskText(other);
}

// The product of the cosines (sines) of every argument of the task.
std::string productText(const AnswerTask& task, bool sines, TermFormat format) {
    // For three arguments this gives "cos x₁ cos x₂ cos x₃", the product by which the terms are
    // divided to reach tangents.
    Monomial m;
    for (int k = 0; k < task.count; ++k) {
        if (sines) m.sines = static_cast<std::uint16_t>(m.sines | (1u << k));
        if (!sines) m.cosines[static_cast<std::size_t>(k)] = 1;
    }
    return monomialText(m, format);
}

std::string leftText(const AnswerTask& task, const Left& left, TermFormat format) {
    // An index past the end gives an empty text, so a Left with fewer nodes than its sentence
    // expects shortens the sentence.
    const auto node = [&](std::size_t i) {
        return i < left.nodes.size() ? nodeText(left.nodes[i], format) : std::string();
    };
    switch (left.kind) {
        case LeftKind::FunctionOfSum: {
            std::string out = "осталось " + node(0);
            for (std::size_t i = 1; i < left.nodes.size(); ++i) out += ", " + node(i);
            return out;
        }
        case LeftKind::Bracket:
            return "осталась скобка " + node(0);
        case LeftKind::Power:
            // The judge files "sin x₁ sin x₁" under Power as well, so the node's kind decides the
            // wording.
            if (!left.nodes.empty() && left.nodes[0].kind == NodeKind::Product)
                return "осталось не перемноженное произведение " + node(0);
            return "осталась степень " + node(0);
        case LeftKind::Uncollected:
            return "остались подобные слагаемые " + node(0) + " и " + node(1);
        case LeftKind::NestedFraction:
            return "осталась дробь в дроби: " + node(0);
        case LeftKind::UnitFactor:
            return "остался множитель 1: " + node(0);
        case LeftKind::CommonFactor:
            // The number is 0 when the common factor is not a whole number. Neither that nor ±1
            // tells the learner anything, so the sentence then goes without it.
            if (left.number > 1 || left.number < -1)
                return "остался общий множитель " + std::to_string(left.number) +
                       " числителя и знаменателя";
            return "остался общий множитель числителя и знаменателя";
        case LeftKind::Undivided:
            return "не выполнено деление числителя и знаменателя на " +
                   productText(task, task.function == Function::Ctg, format);
    }
    return {};
}

}  // namespace

// The reasons are tried from the most particular to the most general; the last sentence fits any
// wrong line. Empty means there is nothing to add.
std::string wrongWithoutTermsText(const AnswerTask& task, const LineJudgement& line) {
    if (line.verdict != Verdict::Wrong || !line.differences.empty()) return {};
    if (line.denominatorZero) return "знаменатель тождественно равен нулю";
    // judgeLine clears the differences once it has found these brackets, which is what lets the
    // text get this far.
    if (line.brackets) {
        return "не хватает скобок: (" + line.brackets->text + "), символы " +
               std::to_string(line.brackets->from) + "–" + std::to_string(line.brackets->to);
    }
    if (line.numeratorOnly) {
        // tg is sin over cos and ctg is cos over sin, so the two names change places with the
        // task.
        const bool tangent = task.function == Function::Tg;
        return "записано только разложение " +
               relatedTaskText(task, tangent ? Function::Sin : Function::Cos) +
               ": не выполнено деление на " +
               relatedTaskText(task, tangent ? Function::Cos : Function::Sin);
    }
    return "выражение не равно " + taskText(task);
}

// Names the line itself, unlike the entry in detailTexts, which stands beneath a verdict already
// numbered.
std::string readErrorText(const LineJudgement& line) {
    if (!line.error) return {};
    return "строка " + std::to_string(line.line) + ", символ " +
           std::to_string(line.error->position) + ": " + line.error->message;
}

std::string tooLongText() {
    return "ответ длиннее " + std::to_string(kAnswerCharacterLimit) +
           " символов: такой ответ не проверяется";
}

std::vector<std::string> detailTexts(const AnswerTask& task, const LineJudgement& line,
                                     TermFormat format) {
    std::vector<std::string> out;
    if (line.error) {
        out.push_back("символ " + std::to_string(line.error->position) + ": " +
                      line.error->message);
    }
    // judgeLine numbers the parts from 1, and only for a chain of two or more. A right chain needs
    // no part singled out.
    if (line.chainPart > 0 && line.verdict != Verdict::Right) {
        out.push_back("часть " + std::to_string(line.chainPart) + " из " +
                      std::to_string(line.chainParts) + " цепочки равенств");
    }
    // Eight differences give five entries and then "и ещё 3".
    const std::size_t shown = std::min(line.differences.size(), kDifferencesShown);
    for (std::size_t i = 0; i < shown; ++i)
        out.push_back(differenceText(line.differences[i], format));
    if (line.differences.size() > shown) {
        out.push_back("и ещё " + std::to_string(line.differences.size() - shown));
    }
    const std::string why = wrongWithoutTermsText(task, line);
    if (!why.empty()) out.push_back(why);
    // The verdict must be tested first: a line with a zero denominator, or one not judged, may
    // still hold entries in left from the scan of its shape.
    if (line.verdict == Verdict::RightUnfinished) {
        for (const Left& left : line.left) out.push_back(leftText(task, left, format));
    }
    return out;
}

// The number comes from line.line and is not counted here, because blank lines have no entry. An
// answer refused as too long has no entries either and gives an empty text.
std::string reportText(const AnswerTask& task, const Judgement& judgement, TermFormat format) {
    std::string out;
    for (const LineJudgement& line : judgement.lines) {
        out += "строка " + std::to_string(line.line) + ": ";
        out += verdictText(line.verdict);
        out += "\n";
        for (const std::string& detail : detailTexts(task, line, format)) {
            out += "  " + detail + "\n";
        }
    }
    return out;
}

// The relation goes one way: a hint for MultiplyingOut takes in OpeningBrackets, while a hint for
// OpeningBrackets would match only itself, through the default case.
bool hintedStep(StepKind hinted, StepKind kind) {
    switch (hinted) {
        case StepKind::MultiplyingOut:
            return kind == StepKind::MultiplyingOut || kind == StepKind::MultiplyingBrackets ||
                   kind == StepKind::OpeningBrackets;
        case StepKind::DividingTerms:
            return kind == StepKind::DividingTerms || kind == StepKind::Cancelling ||
                   kind == StepKind::DividingByProduct;
        case StepKind::AdditionTheorems:
            return kind == StepKind::AdditionTheorems || kind == StepKind::TangentFormula;
        default:
            return kind == hinted;
    }
}

std::string hintText(const Hint& hint, const Derivation& derivation) {
    std::string out;
    // Several steps may share one reason, and the last loop can reach a step already told, so each
    // reason is remembered and printed once.
    std::vector<std::string> seen;
    const auto say = [&](const DerivationStep& step) {
        const std::string reason = reasonUnicode(derivation, step);
        if (reason.empty()) return;
        for (const std::string& s : seen) {
            if (s == reason) return;
        }
        seen.push_back(reason);
        out += reason + "\n";
    };
    for (StepKind kind : hint.steps) {
        std::vector<const DerivationStep*> steps;
        for (const DerivationStep& step : derivation.steps) {
            if (hintedStep(kind, step.kind)) steps.push_back(&step);
        }
        // Of the theorems, those for the functions of sums still left, when
        // the line says which; all of them when none matches.
        std::vector<const DerivationStep*> left;
        // Steps without theorems pass this test, so for the other kinds the narrowed list equals
        // the full one.
        for (const DerivationStep* step : steps) {
            if (stillToExpand(*step, hint)) left.push_back(step);
        }
        for (const DerivationStep* step : left.empty() ? steps : left) say(*step);
    }
    // A wrong sign after brackets: the rule for a minus before a bracket, in
    // the words of the derivation's step that opens such a bracket. A task
    // with no minus before any bracket has no such rule to give.
    if (hint.minusBeforeBracket) {
        // Where the steps named above already gave this reason, say drops it here.
        for (const DerivationStep& step : derivation.steps) {
            if (step.kind == StepKind::OpeningBrackets && step.reason.signsChange) say(step);
        }
    }
    // The result is never empty, so a caller can show it as it is.
    if (out.empty()) out = "у этого задания нет шагов вывода\n";
    return out;
}

}  // namespace telm::answer
