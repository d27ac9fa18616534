/*
 * Turns a judgement, its terms and the hint into the Russian text shown for an answer. Text is
 * built from the bottom up: a factor, a monomial, a term with its coefficient and sign, then a
 * difference, and reportText joins the differences with the verdicts line by line. The term format
 * is handed down unchanged, so one report keeps one notation, while taskText writes Unicode
 * whatever the format. hintText takes another path and collects its words from the derivation's
 * reasons. Nothing is kept between calls.
 */
#include "answer/answer_text.h"

#include "formats/derivation_formats.h"

namespace telm::answer {

namespace {

// Indexed by digit. Argument k is written with entry k + 1, so k may be at most 8.
constexpr std::string_view kSubscripts[] = {"₀", "₁", "₂", "₃", "₄", "₅", "₆", "₇", "₈", "₉"};
constexpr std::string_view kSuperscripts[] = {"⁰", "¹", "²", "³", "⁴", "⁵", "⁶", "⁷", "⁸", "⁹"};

// Needs n of 0 or more, because a minus sign in the digits would index before the table. 12 gives
// "¹²".
std::string superscript(int n) {
    std::string digits = std::to_string(n), out;
    for (char d : digits) out += kSuperscripts[d - '0'];
    return out;
}

// One factor: name of the function, the argument k (0-based) and the power.
std::string factorText(std::string_view name, int k, int power, TermFormat format) {
    // A single character, so this too holds only for k from 0 to 8; k = 2 gives "3".
    const std::string digit(1, static_cast<char>('1' + k));
    switch (format) {
        case TermFormat::Unicode:
            return std::string(name) + (power > 1 ? superscript(power) : "") + " x" +
                   std::string(kSubscripts[k + 1]);
        // LaTeX itself defines \sin and \cos but not \tg or \ctg, which therefore go through
        // \operatorname.
        case TermFormat::Latex: {
            std::string command = name == "sin" || name == "cos"
                                      ? "\\" + std::string(name)
                                      : "\\operatorname{" + std::string(name) + "}";
            if (power > 1) command += "^{" + std::to_string(power) + "}";
            return command + " x_{" + digit + "}";
        }
        // The plain notation changes both the name and the letter case for tg and ctg: the square
        // of tg of the first argument is "tn(x1)^2", that of sin would start "sin(X1)".
        case TermFormat::Plain: {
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

std::string monomialText(const Monomial& m, TermFormat format) {
    std::string out;
    // Only Unicode needs a blank here; in the other two formats a bracket or a backslash already
    // shows where a factor ends or begins.
    const std::string_view between = format == TermFormat::Unicode ? " " : "";
    auto put = [&](std::string_view name, int k, int power) {
        if (!out.empty()) out += between;
        out += factorText(name, k, power, format);
    };
    for (int k = 0; k < kVariables; ++k) {
        // A sine is one bit of a mask, so its power is 1. Tangents hold a signed exponent: 2 is
        // written as tg², −2 as ctg².
        if ((m.sines >> k) & 1u) put("sin", k, 1);
        if (m.cosines[k] > 0) put("cos", k, m.cosines[k]);
        if (m.tangents[k] > 0) put("tg", k, m.tangents[k]);
        if (m.tangents[k] < 0) put("ctg", k, -m.tangents[k]);
    }
    return out;
}

std::string_view minus(TermFormat format) {
    return format == TermFormat::Unicode ? "−" : "-";
}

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

}  // namespace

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

std::string termText(const Term& term, TermFormat format, bool withSign) {
    std::string out;
    std::int64_t c = term.coefficient;
    if (c < 0) {
        if (withSign) out += minus(format);
        // The magnitude of the least 64-bit number has no positive twin.
        c = c == INT64_MIN ? c : -c;
    }
    const std::string factors = monomialText(term.monomial, format);
    // For the least number c is still negative at this point, so its magnitude is spelled out as
    // digits; to_string would add a second minus.
    const std::string magnitude =
        c == INT64_MIN ? std::string("9223372036854775808") : std::to_string(c);
    // A bare number keeps its 1, but before factors a 1 is left out: −1 alone is "−1", −1 with cos
    // x₁ is "−cos x₁", and −2 with cos x₁ is "−2 cos x₁".
    if (factors.empty()) return out + magnitude;
    if (c != 1) out += magnitude + (format == TermFormat::Unicode ? " " : "");
    return out + factors;
}

std::string differenceText(const Difference& d, TermFormat format) {
    const std::string prefix = partPrefix(d.part);
    switch (d.kind) {
        case DifferenceKind::Missing:
            return prefix + "не хватает слагаемого " + termText(d.term, format, true);
        case DifferenceKind::Extra:
            return prefix + "лишнее слагаемое " + termText(d.term, format, true);
        case DifferenceKind::WrongSign:
            // compare() puts the expected term here, so its sign is the right one; it is left off
            // so as not to stand beside the words that call it wrong.
            return prefix + "неверный знак у слагаемого " + termText(d.term, format, false);
        case DifferenceKind::WrongFactor:
            // The term is the one written, not the one expected; after it come the factor found in
            // it and the factor that belongs there.
            return prefix + "в слагаемом " + termText(d.term, format, false) + ": " +
                   monomialText(d.written, format) + " вместо " + monomialText(d.expected, format);
    }
    return {};
}

std::string taskText(const AnswerTask& task) {
    static constexpr std::string_view kNames[] = {"sin", "cos", "tg", "ctg"};
    // The enum's value is the index, so kNames must keep the order of Function.
    std::string out(kNames[static_cast<int>(task.function)]);
    out += "(";
    for (int k = 0; k < task.count; ++k) {
        // The sign of the first argument is not printed, as a relation begins without one.
        if (k > 0) out += task.signs[static_cast<std::size_t>(k)] < 0 ? " − " : " + ";
        out += "x" + std::string(kSubscripts[k + 1]);
    }
    return out + ")";
}

std::string wrongWithoutTermsText(const AnswerTask& task, const LineJudgement& line) {
    if (line.verdict != Verdict::Wrong || !line.differences.empty()) return {};
    // Tested first, because a zero denominator leaves the line without a value to call unequal.
    if (line.denominatorZero) return "знаменатель тождественно равен нулю";
    return "выражение не равно " + taskText(task);
}

std::string readErrorText(const LineJudgement& line) {
    if (!line.error) return {};
    return "строка " + std::to_string(line.line) + ", символ " +
           std::to_string(line.error->position) + ": " + line.error->message;
}

std::string tooLongText() {
    return "ответ длиннее " + std::to_string(kAnswerCharacterLimit) +
           " символов: такой ответ не проверяется";
}

std::string reportText(const AnswerTask& task, const Judgement& judgement, TermFormat format) {
    std::string out;
    // An answer refused as too long has no lines, so its report is empty and tooLongText has to be
    // used instead.
    for (const LineJudgement& line : judgement.lines) {
        out += "строка " + std::to_string(line.line) + ": ";
        out += verdictText(line.verdict);
        out += "\n";
        for (const Difference& d : line.differences) out += "  " + differenceText(d, format) + "\n";
        const std::string why = wrongWithoutTermsText(task, line);
        if (!why.empty()) out += "  " + why + "\n";
    }
    return out;
}

bool hintedStep(StepKind hinted, StepKind kind) {
    // The relation runs one way: a hinted MultiplyingOut accepts OpeningBrackets, but a hinted
    // OpeningBrackets accepts only itself.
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
    std::vector<std::string> seen;
    const auto say = [&](const DerivationStep& step) {
        const std::string reason = reasonText(derivation, step);
        if (reason.empty()) return;
        // Steps are compared by the text of their reasons, since several steps may share one rule
        // and it should be read once.
        for (const std::string& s : seen) {
            if (s == reason) return;
        }
        seen.push_back(reason);
        out += reason + "\n";
    };
    // The hint's order comes first and the derivation's order second, so all reasons for one
    // hinted kind stand together.
    for (StepKind kind : hint.steps) {
        for (const DerivationStep& step : derivation.steps) {
            if (hintedStep(kind, step.kind)) say(step);
        }
    }
    // A wrong sign after brackets: the rule for a minus before a bracket, in
    // the words of the derivation's step that opens such a bracket. A task
    // with no minus before any bracket has no such rule to give.
    if (hint.minusBeforeBracket) {
        for (const DerivationStep& step : derivation.steps) {
            if (step.kind == StepKind::OpeningBrackets && step.reason.signsChange) say(step);
        }
    }
    if (out.empty()) out = "у этого задания нет шагов вывода\n";
    return out;
}

}  // namespace telm::answer
