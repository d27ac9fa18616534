/*
 * Builds a Russian explanation line by line and compares the multiplied-out general formula with
 * the result of the ordinary command. generalFormulaText checks the relation, obtains both
 * formulas and settles whether they agree before a GeneralWriter writes anything. The writer's
 * steps append to one shared buffer in reading order, so the formula names the sums before later
 * lines define and prove them. isSum separates functions written as one row of sums from those
 * written as a fraction, and hyperbolic_ selects names and signs. The relation's minus signs go
 * into the variables, so the sums themselves are the same for every relation.
 */
#include "formats/general_formats.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/general_formula.h"
#include "engine/pipeline.h"
#include "engine/relation.h"

namespace telm {

namespace {

// The UTF-8 bytes of U+2212, the mathematical minus; LaTeX output uses the ASCII hyphen instead,
// see minus().
constexpr std::string_view kMinus = "\xE2\x88\x92";

// Good for one run: out_ is never cleared, so a second run would append a second explanation to
// the first. The relation is held as a view, so its characters must outlive the writer.
class GeneralWriter {
  public:
    // The count must belong to the relation, since arguments() indexes the relation by it without
    // a bounds check; generalFormulaText passes the count that checkRelation returned.
    GeneralWriter(Function function, std::string_view relation, int count, Notation notation)
        : f_(function),
          relation_(relation),
          n_(count),
          latex_(notation == Notation::Latex),
          hyperbolic_(isHyperbolic(function)) {}

    // The order of the calls is the order of the lines in the text. The verdict comes in from
    // outside; nothing here recomputes it.
    std::string run(bool agrees, const ShownFormula& result) {
        formula();
        variables();
        sums();
        counts(result);
        proof();
        line(std::string("Проверка: формула, раскрытая по наборам аргументов, ") +
             (agrees ? "совпадает" : "не совпадает") + " с результатом программы для " +
             math("N = " + std::to_string(n_)) + ".");
        return out_;
    }

  private:
    // Maps a hyperbolic function to its trigonometric partner, so that the branches on the kind of
    // formula need only the trigonometric names; hyperbolic_ keeps the difference.
    Function base() const { return trigonometricCounterpart(f_); }
    bool isSum() const { return base() == Function::Sin || base() == Function::Cos; }

    // LaTeX takes the whole index in braces, while Unicode needs one subscript character per index
    // character: "n+1" becomes "ₙ₊₁" and "12" becomes "₁₂". A character without a case here is
    // copied at full height, so a new index letter needs its own branch.
    std::string sub(const std::string& index) const {
        if (latex_) return "_{" + index + "}";
        std::string out;
        for (const char c : index) {
            if (c >= '0' && c <= '9') {
                out += "\xE2\x82";
                // The subscript digits are consecutive, U+2080 to U+2089, so only the last byte
                // varies: 3 gives 0x83.
                out += static_cast<char>(0x80 + (c - '0'));
            } else if (c == 'k') {
                out += "\xE2\x82\x96";
            } else if (c == 'n') {
                out += "\xE2\x82\x99";
            } else if (c == '+') {
                out += "\xE2\x82\x8A";
            } else if (c == '-') {
                out += "\xE2\x82\x8B";
            } else {
                out += c;
            }
        }
        return out;
    }
    std::string minus() const { return latex_ ? "-" : std::string(kMinus); }
    // LaTeX's math mode spaces binary signs itself; the Unicode form has to bring its own blanks.
    std::string joinSign(bool negative) const {
        return latex_ ? (negative ? "-" : "+") : (negative ? " " + minus() + " " : " + ");
    }
    std::string name(Function f) const {
        return std::string(
            functionNameIn(functionName(f), latex_ ? Notation::Latex : Notation::Unicode));
    }
    std::string math(const std::string& text) const { return latex_ ? "$" + text + "$" : text; }
    void line(const std::string& text) { out_ += text + "\n"; }

    // The letter of the general formula's sums: e for tangents and
    // cotangents, σ for the sums of products of sines and cosines.
    std::string letter() const { return isSum() ? (latex_ ? "\\sigma" : "\xCF\x83") : "e"; }
    // The variable of argument i: t for tangents, u for cotangents.
    std::string variable() const { return base() == Function::Ctg ? "u" : "t"; }

    std::string arguments() const {
        std::string out;
        for (int i = 1; i <= n_; ++i) {
            // Reads the sign before argument i, given that each argument takes two characters and
            // each sign one: in "x1+x2-x3" the sign before x3 is at 3 * 3 - 4 = 5. The test i > 1
            // also keeps the unsigned index from wrapping below zero.
            if (i > 1) out += joinSign(relation_[3 * static_cast<std::size_t>(i) - 4] == '-');
            out += "x" + sub(std::to_string(i));
        }
        return out;
    }

    // Writes one side of the formula from its signed sizes: size 1, then size 3 with a minus,
    // gives "e₁ − e₃". A leading term shows its sign only when negative. Size 0 becomes "1" for
    // tangents and cotangents, being an empty product, but keeps its letter for sines and cosines,
    // where it is the product of all the cosines.
    std::string side(bool denominator) const {
        std::string out;
        const std::vector<SignedSize> sizes = generalSizes(f_, n_, denominator);
        for (std::size_t i = 0; i < sizes.size(); ++i) {
            if (i > 0) {
                out += joinSign(sizes[i].minus);
            } else if (sizes[i].minus) {
                out += minus();
            }
            out += sizes[i].size == 0 && !isSum() ? "1"
                                                  : letter() + sub(std::to_string(sizes[i].size));
        }
        return out;
    }

    void formula() {
        std::string left = name(f_) + "(" + arguments() + ")";
        std::string right;
        if (isSum()) {
            right = side(false);
        } else if (latex_) {
            right = "\\frac{" + side(false) + "}{" + side(true) + "}";
        } else {
            // The parentheses keep numerator and denominator apart, as the Unicode form puts the
            // fraction on one line.
            right = "(" + side(false) + ") / (" + side(true) + ")";
        }
        line(math(left + " = " + right));
    }

    void variables() {
        const std::vector<int> negative = subtractedArguments(relation_, n_);
        const Function single = isSum() ? (hyperbolic_ ? Function::Sh : Function::Sin)
                                : base() == Function::Tg
                                    ? (hyperbolic_ ? Function::Th : Function::Tg)
                                    : (hyperbolic_ ? Function::Cth : Function::Ctg);
        std::string names;
        std::string signs;
        // Each subtracted argument takes its minus here. For sines and cosines it goes inside, y₂
        // = −x₂, because the products need both functions of y₂; for the others it stands before
        // the function, t₂ = −tg x₂.
        for (int i = 1; i <= n_; ++i) {
            const bool minusHere = std::find(negative.begin(), negative.end(), i) != negative.end();
            const std::string x = "x" + sub(std::to_string(i));
            if (i > 1) names += ", ";
            names += isSum() ? "y" + sub(std::to_string(i)) + " = " + (minusHere ? minus() : "") + x
                             : variable() + sub(std::to_string(i)) + " = " +
                                   (minusHere ? minus() : "") + name(single) + " " + x;
        }
        if (isSum()) {
            line("где " + math(letter() + sub("k")) + " — сумма по всем наборам из " + math("k") +
                 " аргументов " + math(names) + " произведений " +
                 (hyperbolic_ ? "гиперболических синусов" : "синусов") + " аргументов набора на " +
                 (hyperbolic_ ? "гиперболические косинусы" : "косинусы") + " остальных;");
        } else {
            line("где " + math(letter() + sub("k")) + " — элементарные симметрические суммы " +
                 math(names) + ";");
        }
        // Ends the sentence that the line above left open with a semicolon; with nothing
        // subtracted there is no sign rule to explain.
        if (negative.empty()) {
            line("связь не вычитает ни одного аргумента.");
            return;
        }
        std::string list;
        for (std::size_t i = 0; i < negative.size(); ++i) {
            if (i > 0) list += ", ";
            list += "x" + sub(std::to_string(negative[i]));
        }
        // The function whose oddness lets the minus be taken out. Sums also contain cosines, which
        // are even, so the line below states that second rule for them alone.
        const std::string odd =
            isSum() ? name(hyperbolic_ ? Function::Sh : Function::Sin) : name(single);
        line("знак " + minus() + " в связи перед " + math(list) +
             (negative.size() == 1 ? " делает этот аргумент отрицательным: "
                                   : " делает эти аргументы отрицательными: ") +
             math(odd + "(" + minus() + "x) = " + minus() + odd + " x") +
             (isSum()
                  ? ", а " + math(name(hyperbolic_ ? Function::Ch : Function::Cos) + "(" + minus() +
                                  "x) = " + name(hyperbolic_ ? Function::Ch : Function::Cos) + " x")
                  : std::string()) +
             ".");
    }

    // One product of a sum. For sines and cosines every argument appears, with the sine if it is
    // in the set and the cosine if not: {1, 3} of three gives "sin y₁ cos y₂ sin y₃". For the
    // others only the set's variables are multiplied: "t₁t₃".
    std::string setProduct(const std::vector<int>& set) const {
        std::string out;
        if (isSum()) {
            const std::string s = name(hyperbolic_ ? Function::Sh : Function::Sin);
            const std::string c = name(hyperbolic_ ? Function::Ch : Function::Cos);
            for (int i = 1; i <= n_; ++i) {
                const bool in = std::find(set.begin(), set.end(), i) != set.end();
                if (i > 1) out += latex_ ? "" : " ";
                out += (in ? s : c) + " y" + sub(std::to_string(i));
            }
            return out;
        }
        if (set.empty()) return "1";
        for (const int i : set) out += variable() + sub(std::to_string(i));
        return out;
    }

    void sums() {
        // Beyond four arguments one sentence replaces the lists, which grow quickly: C(4, 2) is 6
        // products, C(8, 4) already 70.
        if (n_ > 4) {
            line("(каждая " + math(letter() + sub("k")) + " — сумма " +
                 math("C(" + std::to_string(n_) + ", k)") + " произведений по наборам из " +
                 math("k") + " различных номеров из " + math("1, …, " + std::to_string(n_)) + ")");
            return;
        }
        std::vector<int> sizes;
        for (const bool denominator : {false, true}) {
            for (const SignedSize& size : generalSizes(f_, n_, denominator)) {
                // For tangents and cotangents size 0 is dropped, because side() has written it as
                // 1 and no letter is left to define.
                if (isSum() || size.size > 0) sizes.push_back(size.size);
            }
        }
        // Numerator and denominator use different sizes, so sorting puts the definitions in the
        // order of their indices whichever side they come from.
        std::sort(sizes.begin(), sizes.end());
        {
            for (const int size : sizes) {
                std::string text = letter() + sub(std::to_string(size)) + " = ";
                std::vector<std::vector<int>> sets;
                std::vector<int> current;
                collect(1, size, current, sets);
                for (std::size_t i = 0; i < sets.size(); ++i) {
                    // Always a plus: the relation's signs are inside the variables and the
                    // alternating ones are in the general formula.
                    if (i > 0) text += joinSign(false);
                    text += setProduct(sets[i]);
                }
                line(math(text));
            }
        }
    }

    // Appends each set of the given size once, its numbers ascending, by extending current only
    // with numbers larger than its last: size 2 of three gives {1,2}, {1,3}, {2,3}. Each push is
    // undone after the recursion, so current returns as it came. Size 0 yields one empty set,
    // which gives σ₀ its single product.
    void collect(int from, int size, std::vector<int>& current,
                 std::vector<std::vector<int>>& out) const {
        if (static_cast<int>(current.size()) == size) {
            out.push_back(current);
            return;
        }
        for (int i = from; i <= n_; ++i) {
            current.push_back(i);
            collect(i + 1, size, current, out);
            current.pop_back();
        }
    }

    // Counts the signs after the first character and adds one, so a leading minus opens no extra
    // term: "-a+b" has two. It relies on signs standing only between terms; an empty text has
    // none.
    static std::size_t termsIn(std::string_view text) {
        std::size_t terms = text.empty() ? 0 : 1;
        for (std::size_t i = 1; i < text.size(); ++i) terms += text[i] == '+' || text[i] == '-';
        return terms;
    }

    // Counts in the program's own result, not in the expansion. For sines and cosines the sets of
    // every second size make up half of all 2^N sets: for the sine of three arguments C(3,1) +
    // C(3,3) = 4 = 2^2.
    void counts(const ShownFormula& result) {
        if (isSum()) {
            line("Слагаемых: " + std::to_string(termsIn(result.first)) + " = " +
                 math(latex_ ? "2^{N-1} = 2^{" + std::to_string(n_ - 1) + "}"
                             : "2^(N" + minus() + "1) = 2^" + std::to_string(n_ - 1)) +
                 ".");
            return;
        }
        line("Слагаемых: в числителе " + std::to_string(termsIn(result.first)) +
             ", в знаменателе " + std::to_string(termsIn(result.second)) + ".");
    }

    // Argues for a general n, so it depends on the function and the notation but not on the
    // relation or the actual count.
    void proof() {
        const std::string k = letter() + sub("k");
        line("Доказательство по индукции по числу аргументов " + math("n") + ".");
        if (isSum()) {
            const std::string s = name(hyperbolic_ ? Function::Sh : Function::Sin);
            const std::string c = name(hyperbolic_ ? Function::Ch : Function::Cos);
            line("База: " + math("n = 1") + ": " +
                 math(s + " y" + sub("1") + " = " + letter() + sub("1")) + ", " +
                 math(c + " y" + sub("1") + " = " + letter() + sub("0")) + "  [" + letter() +
                 sub("1") + " = " + s + " y" + sub("1") + ", " + letter() + sub("0") + " = " + c +
                 " y" + sub("1") + "]");
            // The only sign that differs between the two families is in the cosine of a sum: minus
            // for the trigonometric one, plus for the hyperbolic one.
            line("Шаг: от " + math("n") + " к " + math("n + 1") + ": " +
                 math(s + "(A + y" + sub("n+1") + ") = " + s + " A " + c + " y" + sub("n+1") +
                      " + " + c + " A " + s + " y" + sub("n+1")) +
                 ", " +
                 math(c + "(A + y" + sub("n+1") + ") = " + c + " A " + c + " y" + sub("n+1") +
                      (hyperbolic_ ? " + " : " " + minus() + " ") + s + " A " + s + " y" +
                      sub("n+1")) +
                 ", где " + math("A = y" + sub("1") + " + … + y" + sub("n")) + "  [" +
                 (hyperbolic_ ? "формулы гиперболических синуса и косинуса суммы"
                              : "формулы сложения") +
                 "]");
            // Splits the sets by whether they hold the new argument, which adds a cosine if not
            // and a sine if so. For n = 1 and k = 1 this gives σ₁(2) = sin y₁ cos y₂ + cos y₁ sin
            // y₂.
            line("Тождество: " +
                 math(k + "(n + 1) = " + k + "(n) " + c + " y" + sub("n+1") + " + " + letter() +
                      sub("k-1") + "(n) " + s + " y" + sub("n+1")) +
                 "  [набор из " + math("k") + " аргументов либо не содержит " +
                 math("y" + sub("n+1")) + ", либо содержит его; то же тождество, что " +
                 math("e" + sub("k") + "(t" + sub("1") + "…t" + sub("n+1") + ") = e" + sub("k") +
                      "(t" + sub("1") + "…t" + sub("n") + ") + t" + sub("n+1") + " e" + sub("k-1") +
                      "(t" + sub("1") + "…t" + sub("n") + ")") +
                 "]");
            // For instance, the cosine step turns σ₁ into −σ₂ through the formula's minus, while
            // hyperbolic formulas bring no minus at all.
            line("Знаки " +
                 (hyperbolic_
                      ? "все +, как и в формулах сложения, так что формула верна для n + 1."
                      : "чередуются через два: слагаемое из " + letter() + sub("k-1") +
                            " переходит в " + letter() + sub("k") +
                            " со знаком формулы сложения, так что формула верна для n + 1."));
            return;
        }
        const bool cot = base() == Function::Ctg;
        const std::string v = variable();
        // The cotangent's denominator is shown as e₀ rather than 1 because its leading sum has
        // size n − 1, which is 0 here.
        line("База: " + math("n = 1") + ": " +
             (cot ? math(name(f_) + " x" + sub("1") + " = " + v + sub("1") + " / 1 = e" + sub("1") +
                         " / e" + sub("0"))
                  : math(name(f_) + " x" + sub("1") + " = " + v + sub("1") + " / 1 = e" + sub("1") +
                         " / 1")) +
             "  [" + math("e" + sub("1") + " = " + v + sub("1")) + "]");
        const std::string p = "P";
        const std::string q = "Q";
        // Both forms clear the inner fraction by multiplying by Q. With P = t₁ and Q = 1 the
        // tangent step gives (t₁ + t₂) / (1 − t₂t₁), and with P = u₁ the cotangent step gives
        // (u₂u₁ − 1) / (u₂ + u₁). The letters t and u are spelled out here and must match
        // variable().
        std::string step;
        if (!cot) {
            step = "(P / Q + t" + sub("n+1") + ") / (1 " + (hyperbolic_ ? "+" : minus()) + " t" +
                   sub("n+1") + " P / Q) = (P + t" + sub("n+1") + " Q) / (Q " +
                   (hyperbolic_ ? "+" : minus()) + " t" + sub("n+1") + " P)";
        } else {
            step = "(u" + sub("n+1") + " P / Q " + (hyperbolic_ ? "+" : minus()) + " 1) / (u" +
                   sub("n+1") + " + P / Q) = (u" + sub("n+1") + " P " +
                   (hyperbolic_ ? "+" : minus()) + " Q) / (u" + sub("n+1") + " Q + P)";
        }
        line("Шаг: от " + math("n") + " к " + math("n + 1") + ": пусть " +
             math(name(f_) + "(A) = P / Q") + " для " +
             math("A = x" + sub("1") + " + … + x" + sub("n")) + "; тогда " +
             math(name(f_) + "(A + x" + sub("n+1") + ") = " + step) + "  [" +
             (hyperbolic_ ? (cot ? "формула гиперболического котангенса суммы"
                                 : "формула гиперболического тангенса суммы")
                          : (cot ? "формула котангенса суммы" : "формула тангенса суммы")) +
             "; числитель и знаменатель умножены на " + math(q) + "]");
        // The same split by the new number: e₂ of three variables is t₁t₂ + t₃(t₁ + t₂), that is
        // e₂ of two plus t₃ times e₁ of two.
        line("Тождество: " +
             math("e" + sub("k") + "(" + v + sub("1") + "…" + v + sub("n+1") + ") = e" + sub("k") +
                  "(" + v + sub("1") + "…" + v + sub("n") + ") + " + v + sub("n+1") + " e" +
                  sub("k-1") + "(" + v + sub("1") + "…" + v + sub("n") + ")") +
             "  [набор из " + math("k") + " номеров либо не содержит " + math("n + 1") +
             ", либо содержит его; так новые числитель и знаменатель — те же суммы " +
             math(p + ", " + q) + " для " + math("n + 1") + " аргументов]");
    }

    Function f_;
    std::string_view relation_;
    int n_;
    bool latex_;
    bool hyperbolic_;
    std::string out_;
};

}  // namespace

// Both optionals are tested before either is used, and a failure of either returns the default
// value, with no text and agrees false.
GeneralText generalFormulaText(Function function, std::string_view relation,
                               std::string_view countText, Notation notation) {
    const std::optional<int> count = checkRelation(countText, relation);
    const std::optional<ShownFormula> result = runCommand(function, countText, relation);
    if (!count || !result) return {};
    const ShownFormula expanded = generalExpansion(function, relation, *count);
    // Works on a copy that takes the expansion's layout, so the comparison is about the terms and
    // not the form of display; the untouched result still goes to the writer for its term counts.
    ShownFormula compared = *result;
    compared.layout = expanded.layout;
    const bool agrees = sameTerms(expanded, compared);
    // The same flag goes into the closing sentence and the returned struct, so the two cannot
    // contradict each other.
    return {GeneralWriter(function, relation, *count, notation).run(agrees, *result), agrees};
}

}  // namespace telm
