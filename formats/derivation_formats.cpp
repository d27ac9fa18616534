/*
 * Turns a derivation into plain text, Unicode or LaTeX. The reason of a step, its conditions and
 * the domain of the identity are first built as lists of pieces that do not depend on the
 * notation, so the outputs share one wording. The notation is applied later, when a list is
 * flattened into a string or handed to LatexRows. Text and Unicode lines come from one loop over
 * the steps, LaTeX rows from another, and a document wraps such rows in a preamble. The first step
 * is taken as the statement that the later ones continue.
 */
#include "formats/derivation_formats.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "formats/latex_rows.h"
#include "formats/notation.h"

namespace telm {

namespace {

// Reason pieces ----------------------------------------------------------------

class Pieces {
  public:
    // Each adder returns the builder, so a reason is written as one chain in reading order. A
    // piece fills either its words or its formula and leaves the other empty.
    Pieces& words(std::string_view text) {
        pieces_.push_back({PieceKind::Words, std::string(text), {}});
        return *this;
    }
    Pieces& formula(std::string text) {
        pieces_.push_back({PieceKind::Formula, {}, {std::move(text), {}, FormulaLayout::Plain}});
        return *this;
    }
    Pieces& formula(StepExpression expression) {
        pieces_.push_back({PieceKind::Formula, {}, std::move(expression)});
        return *this;
    }
    Pieces& symbol(PieceKind kind) {
        pieces_.push_back({kind, {}, {}});
        return *this;
    }
    // Called last, since it moves the list out of the builder.
    std::vector<ReasonPiece> take() { return std::move(pieces_); }

  private:
    std::vector<ReasonPiece> pieces_;
};

// Writes one factor in the engine's notation: Cos and 3 give "cos(X3)". Functions other than Cos,
// Ch and Sh come out as sin. The index becomes a single character, so it has to stay within one
// digit.
std::string factorText(Function function, int digit) {
    std::string text = function == Function::Cos  ? "cos(X"
                       : function == Function::Ch ? "ch(X"
                       : function == Function::Sh ? "sh(X"
                                                  : "sin(X";
    text += static_cast<char>('0' + digit);
    text += ')';
    return text;
}

// A product of five or more factors as its first two, "…" and its last,
// as the divisors are written from five arguments on; others as they stand.
std::string shortProduct(const std::string& product) {
    std::vector<std::string> factors;
    for (std::size_t i = 0; i < product.size();) {
        // A factor runs up to its first ')', so factors may not hold nested brackets. A text with
        // anything after its last ')' is returned unchanged.
        const std::size_t close = product.find(')', i);
        if (close == std::string::npos) return product;
        factors.push_back(product.substr(i, close + 1 - i));
        i = close + 1;
    }
    if (factors.size() < 5) return product;
    // "cos(X1)cos(X2)cos(X3)cos(X4)cos(X5)" becomes "cos(X1)cos(X2)…cos(X5)". The escaped bytes
    // are the ellipsis in UTF-8.
    return factors[0] + factors[1] + "\xE2\x80\xA6" + factors.back();
}

// The divisor cos x1 cos x2 … in full up to four arguments, from five the
// first two, an ellipsis and the last.
void addDivisor(Pieces& pieces, const Divisor& divisor) {
    // The product is written out whole, with arguments numbered from 1, and shortProduct alone
    // decides whether to cut it.
    std::string product;
    for (int k = 1; k <= divisor.count; ++k) product += factorText(divisor.function, k);
    pieces.formula(shortProduct(product));
}

// Writes each theorem as an equation, then says once what A and B stand for in this step, since
// the same pair serves all the theorems listed.
void addTheorems(Pieces& pieces, const StepReason& reason) {
    for (std::size_t k = 0; k < reason.theorems.size(); ++k) {
        if (k > 0) pieces.words("; ").symbol(PieceKind::Break);
        const TheoremText theorem = theoremText(reason.theorems[k]);
        pieces.formula(theorem.left).symbol(PieceKind::Equals).formula(theorem.right);
    }
    pieces.words(", ").symbol(PieceKind::Break).words("где ");
    pieces.formula(std::string("A")).symbol(PieceKind::Equals).formula(reason.a).words(", ");
    pieces.formula(std::string("B")).symbol(PieceKind::Equals).formula(reason.b);
}

// The genitive form, as it follows the word "определение". Everything but Ctg, Th and Cth is named
// as the tangent, so this is meant for the quotient functions; functionGenitive covers the sines
// and cosines.
std::string_view quotientName(Function function) {
    switch (function) {
        case Function::Ctg:
            return "котангенса";
        case Function::Th:
            return "гиперболического тангенса";
        case Function::Cth:
            return "гиперболического котангенса";
        default:
            break;
    }
    return "тангенса";
}

// The hyperbolic theorems by name: "формула гиперболического синуса суммы"
// (or разности), or both functions' formulas at once.
void addHyperbolicTheoremWords(Pieces& pieces, const StepReason& reason) {
    // Any count but one takes the plural wording and returns, so front() below is reached with
    // exactly one theorem.
    if (reason.theorems.size() != 1) {
        bool sums = false;
        bool differences = false;
        for (const Theorem& theorem : reason.theorems)
            (theorem.sign == '+' ? sums : differences) = true;
        // The flags record which signs occur at all: a '+' and a '-' theorem together give "суммы
        // и разности: ", while two '+' theorems give "суммы: ".
        pieces.words("формулы гиперболических синуса и косинуса ")
            .words(sums && differences ? "суммы и разности: "
                   : sums              ? "суммы: "
                                       : "разности: ");
        return;
    }
    const Theorem& theorem = reason.theorems.front();
    pieces.words("формула гиперболического ")
        .words(theorem.function == Function::Sh ? "синуса " : "косинуса ")
        .words(theorem.sign == '+' ? "суммы: " : "разности: ");
}

std::string_view functionGenitive(Function function) {
    switch (function) {
        case Function::Sin:
            return "синуса";
        case Function::Cos:
            return "косинуса";
        case Function::Tg:
            return "тангенса";
        case Function::Ctg:
            return "котангенса";
        case Function::Sh:
            return "гиперболического синуса";
        case Function::Ch:
            return "гиперболического косинуса";
        case Function::Th:
            return "гиперболического тангенса";
        case Function::Cth:
            return "гиперболического котангенса";
    }
    return {};
}

// The name of the formula a level uses: "формула синуса суммы", "формулы
// синуса и косинуса разности", "формула тангенса суммы".
std::string formulaName(const StepReason& reason) {
    // Gives a general name when no theorem is listed, and keeps the front() call at the end valid.
    if (reason.theorems.empty()) return "формула сложения";
    std::string out = reason.theorems.size() == 1 ? "формула " : "формулы ";
    for (std::size_t k = 0; k < reason.theorems.size(); ++k) {
        // Commas separate the names and " и " goes before the last, so Sin and Cos give "синуса и
        // косинуса".
        if (k > 0) out += k + 1 == reason.theorems.size() ? " и " : ", ";
        out += functionGenitive(reason.theorems[k].function);
    }
    // The sign of the first theorem names the whole level, so one sum or difference word covers
    // the list.
    out += reason.theorems.front().sign == '-' ? " разности" : " суммы";
    return out;
}

// The definition that turns each cancelled quotient into a tangent
// (cotangent): "sin x / cos x = tg x".
void addQuotientDefinition(Pieces& pieces, Function function) {
    // Two independent choices: cotangents swap numerator and denominator, and hyperbolic functions
    // change the names. Cth takes both, giving ch(x) over sh(x) = cth(x).
    const bool cotangent = function == Function::Ctg || function == Function::Cth;
    const bool hyperbolic = isHyperbolic(function);
    const std::string sine = hyperbolic ? "sh(x)" : "sin(x)";
    const std::string cosine = hyperbolic ? "ch(x)" : "cos(x)";
    pieces.words("определение ").words(quotientName(function)).words(": ");
    pieces.formula(StepExpression{cotangent ? cosine : sine, cotangent ? sine : cosine,
                                  FormulaLayout::Fraction});
    const std::string_view quotient =
        hyperbolic ? (cotangent ? "cth(x)" : "th(x)") : (cotangent ? "ctg(x)" : "tg(x)");
    pieces.symbol(PieceKind::Equals).formula(std::string(quotient));
}

constexpr std::string_view kFractionProperty = "основное свойство дроби: ";

// Chooses the wording by the kind of step. Conditions are not written here; conditionPieces
// supplies them, so that callers can place them separately. A Statement adds no words of its own.
std::vector<ReasonPiece> piecesOf(Function function, const DerivationStep& step) {
    const StepReason& reason = step.reason;
    Pieces pieces;
    switch (step.kind) {
        case StepKind::Statement:
            break;
        case StepKind::Grouping:
            pieces.words("сочетательный закон: группировка слева направо");
            break;
        case StepKind::Definition:
            pieces.words("определение ").words(quotientName(function));
            break;
        case StepKind::AdditionTheorems:
            if (isHyperbolic(function)) {
                addHyperbolicTheoremWords(pieces, reason);
                addTheorems(pieces, reason);
                break;
            }
            // Circular functions share the wording of the tangent formula, where formulaName
            // builds the name. Hyperbolic ones have left by the break above, because their name
            // also covers sums and differences listed together.
            [[fallthrough]];
        case StepKind::TangentFormula:
            pieces.words(formulaName(reason)).words(": ");
            addTheorems(pieces, reason);
            break;
        case StepKind::MultiplyingOut:
            pieces.words("распределительный закон: раскрытие скобок");
            break;
        case StepKind::MultiplyingBrackets:
            pieces.words("распределительный закон: умножение каждой скобки на её множитель");
            break;
        case StepKind::OpeningBrackets:
            pieces.words(reason.signsChange
                             ? "раскрытие скобок: минус перед скобкой меняет знаки слагаемых"
                             : "раскрытие скобок");
            break;
        case StepKind::OrderingFactors:
            pieces.words("переместительный закон: упорядочение множителей");
            break;
        case StepKind::DividingTerms:
            pieces.words(kFractionProperty).words("деление числителя и знаменателя на ");
            addDivisor(pieces, reason.divisor);
            break;
        case StepKind::Cancelling:
            pieces.words("сокращение дробей; ").symbol(PieceKind::Break);
            addQuotientDefinition(pieces, function);
            break;
        case StepKind::DividingByProduct:
            pieces.words(kFractionProperty).words("деление числителя и знаменателя на ");
            addDivisor(pieces, reason.divisor);
            // The example is optional and shows one term divided by the divisor. Its three
            // products are shortened separately, so each keeps to the same limit of factors as the
            // divisor before it.
            if (reason.example) {
                pieces.words(", ").symbol(PieceKind::Break).words("например ");
                pieces.formula(StepExpression{shortProduct(reason.example->term),
                                              shortProduct(reason.example->divisor),
                                              FormulaLayout::Fraction});
                pieces.symbol(PieceKind::Equals).formula(shortProduct(reason.example->quotient));
            }
            pieces.words("; ").symbol(PieceKind::Break);
            addQuotientDefinition(pieces, function);
            break;
        case StepKind::ClearingFraction:
            pieces.words(kFractionProperty).words("умножение числителя и знаменателя на ");
            pieces.formula(reason.multiplier);
            break;
        case StepKind::OrderingTerms:
            pieces.words("переместительный закон: перестановка слагаемых");
            break;
        case StepKind::ChangingSigns:
            pieces.words(kFractionProperty).words("умножение числителя и знаменателя на ");
            pieces.formula("-1");
            break;
        case StepKind::ResultNotation:
            pieces.words("запись результата");
            break;
    }
    // Stands after the switch so that it can follow the wording of any kind of step. The words
    // after the symbol continue the same sentence, so these pieces must stay in this order.
    if (reason.fromExponentials) {
        pieces.words("; ").symbol(PieceKind::Break).words("по определению ");
        pieces.symbol(PieceKind::Exponentials);
        pieces.words(", и формулы сложения гиперболических функций следуют из этих определений");
    }
    return pieces.take();
}

// Symbols and formulas in one of the notations ------------------------------

}  // namespace

// Sits between the two unnamed namespaces to keep external linkage, while pieceIn below uses the
// same spelling for the Exponentials piece.
std::string exponentialsIn(Notation notation) {
    switch (notation) {
        case Notation::Latex:
            return "\\operatorname{sh} x=\\frac{e^{x}-e^{-x}}{2},\\ \\operatorname{ch} "
                   "x=\\frac{e^{x}+e^{-x}}{2}";
        case Notation::Unicode:
            // exp rather than superscripts, which the fonts of the window
            // and the worksheet do not all hold.
            return "sh x = (exp x \xE2\x88\x92 exp(\xE2\x88\x92x))/2, ch x = (exp x + "
                   "exp(\xE2\x88\x92x))/2";
        case Notation::Text:
            break;
    }
    return "sh(x) = (exp(x)-exp(-x))/2, ch(x) = (exp(x)+exp(-x))/2";
}

namespace {

// The kind decides which field is read. Words come back unchanged in each notation; only formulas
// and symbols differ.
std::string pieceIn(const ReasonPiece& piece, Notation notation) {
    switch (piece.kind) {
        case PieceKind::Words:
            return piece.words;
        case PieceKind::Formula:
            return notation == Notation::Text ? stepExpressionText(piece.formula)
                                              : expressionInNotation(piece.formula, notation);
        case PieceKind::Equals:
            // Math mode ignores plain spaces, so the LaTeX form goes without them.
            return notation == Notation::Latex ? "=" : " = ";
        case PieceKind::NotZero:
            return notation == Notation::Latex ? "\\neq 0" : " \xE2\x89\xA0 0";
        case PieceKind::Ellipsis:
            // The space after \ldots ends the command name, so a letter that follows is not taken
            // as part of it.
            return notation == Notation::Latex ? "\\ldots " : "\xE2\x80\xA6";
        case PieceKind::Exponentials:
            return exponentialsIn(notation);
        // A break adds no characters to a string. It matters only to a consumer that works on the
        // list of pieces itself.
        case PieceKind::Break:
            return {};
    }
    return {};
}

std::string piecesIn(const std::vector<ReasonPiece>& pieces, Notation notation) {
    std::string out;
    for (const ReasonPiece& piece : pieces) out += pieceIn(piece, notation);
    return out;
}

// The reason and, after "; ", its conditions.
std::string reasonIn(const Derivation& derivation, const DerivationStep& step, Notation notation) {
    std::string out = piecesIn(reasonPieces(derivation, step), notation);
    const std::vector<ReasonPiece> conditions = conditionPieces(step);
    // The separator is added only when there are conditions, so a reason never ends in a stray ";
    // ".
    if (!conditions.empty()) out += "; " + piecesIn(conditions, notation);
    return out;
}

std::string bracketed(const Derivation& derivation, const DerivationStep& step, Notation notation) {
    return "  [" + reasonIn(derivation, step, notation) + "]";
}

// A step that only writes the function of one argument in the window's
// notation: outside the engine's own notation it reads as the statement
// again, so only its conditions are written, after the statement.
bool restatesStatement(const DerivationStep& step, Notation notation) {
    return step.kind == StepKind::ResultNotation && notation != Notation::Text;
}

// One line per step: the first stands alone, and later ones start with "= " and end with their
// reason in square brackets. A step that restates the statement gets no line of its own.
std::string derivationLines(const Derivation& derivation, Notation notation) {
    std::string out;
    for (std::size_t i = 0; i < derivation.steps.size(); ++i) {
        const DerivationStep& step = derivation.steps[i];
        if (restatesStatement(step, notation)) {
            // Takes back the newline of the line before, so that the bracketed conditions land on
            // that line, and then a new one is added. Without this they would start a line with no
            // expression.
            if (!out.empty() && out.back() == '\n') out.pop_back();
            out += "  [" + piecesIn(conditionPieces(step), notation) + "]\n";
            continue;
        }
        if (i > 0) out += "= ";
        // Any notation but Text is written as Unicode here, so LaTeX must go through
        // derivationRows instead.
        out += notation == Notation::Text ? stepExpressionText(step.expression)
                                          : stepExpressionUnicode(step.expression);
        if (i > 0) out += bracketed(derivation, step, notation);
        out += '\n';
    }
    return out;
}

}  // namespace

// Only the function is needed from the derivation: it selects the tangent or cotangent definition
// and the circular or hyperbolic wording.
std::vector<ReasonPiece> reasonPieces(const Derivation& derivation, const DerivationStep& step) {
    return piecesOf(derivation.function, step);
}

std::vector<ReasonPiece> conditionPieces(const DerivationStep& step) {
    Pieces pieces;
    const std::vector<Condition>& conditions = step.reason.conditions;
    // An empty list tells callers to leave out the separator as well, so the leading "при " must
    // not be added before this test.
    if (conditions.empty()) return {};
    pieces.words("при ");
    bool first = true;
    // The flag is shared by both kinds of condition, so the comma comes before every written
    // condition but the first, whichever kind that was.
    const auto separate = [&] {
        if (!first) pieces.words(", ").symbol(PieceKind::Break);
        first = false;
    };
    for (const Condition& condition : conditions) {
        if (condition.kind == ConditionKind::NonZero) {
            separate();
            pieces.formula(condition.expression).symbol(PieceKind::NotZero);
            continue;
        }
        // Each argument: in full up to four, from five the first, an
        // ellipsis and the last.
        for (int k = 1; k <= condition.count; ++k) {
            // For a count of 6 this writes k = 1, an ellipsis at k = 2, nothing for 3 to 5, and
            // then k = 6: "cos(X1) ≠ 0, …, cos(X6) ≠ 0". The comma after the ellipsis comes from
            // separate().
            if (condition.count > 4 && k > 1 && k < condition.count) {
                if (k == 2) {
                    pieces.words(", ").symbol(PieceKind::Ellipsis);
                }
                continue;
            }
            separate();
            pieces.formula(factorText(condition.function, k)).symbol(PieceKind::NotZero);
        }
    }
    return pieces.take();
}

namespace {

// The conditions of every step, each once, in the order they first appear;
// a condition on every argument as one per argument.
std::vector<std::string> gatheredConditions(const Derivation& derivation) {
    // Conditions are compared as text, so two spellings of the same expression would both be kept.
    // The search is linear, which keeps the order of first appearance without a second container.
    std::vector<std::string> out;
    const auto add = [&](std::string expression) {
        if (std::find(out.begin(), out.end(), expression) == out.end()) {
            out.push_back(std::move(expression));
        }
    };
    for (const DerivationStep& step : derivation.steps) {
        for (const Condition& condition : step.reason.conditions) {
            if (condition.kind == ConditionKind::NonZero) {
                add(condition.expression);
                continue;
            }
            // Written out per argument, without the ellipsis of conditionPieces, so that a
            // condition repeated in a later step, or given there as a single expression, is
            // recognised as the same text.
            for (int k = 1; k <= condition.count; ++k) add(factorText(condition.function, k));
        }
    }
    return out;
}

// Matches "cos(X1)": seven characters with the X at index 4. "cos(X1+X2)" has ten and does not
// match. The test depends on the exact form factorText writes, with a three-letter name and a
// one-digit index.
bool isArgumentCondition(const std::string& condition) {
    return condition.size() == 7 && condition[4] == 'X';
}

// What the identity itself needs: the function of every argument (cos for
// tg, sin for ctg) and of the relation not zero, so that both sides are
// defined.
bool neededByTheIdentity(const Derivation& derivation, const std::string& condition) {
    const std::string name = derivation.function == Function::Ctg ? "sin(" : "cos(";
    if (!condition.starts_with(name)) return false;
    if (isArgumentCondition(condition)) return true;
    // Strips the name and the closing bracket: "cos(X1-X2)" has 10 characters, and 10 - 4 - 1 = 5
    // leaves "X1-X2".
    const std::string inside = condition.substr(name.size(), condition.size() - name.size() - 1);
    const std::string& statement = derivation.steps.front().expression.first;
    // The argument of the statement is cut out the same way, from after its first '(' up to its
    // last character, so "tg(X1-X2)" also gives "X1-X2". The match is by characters, so both must
    // be spelled alike.
    const std::size_t open = statement.find('(');
    return open != std::string::npos &&
           inside == statement.substr(open + 1, statement.size() - open - 2);
}

// Unlike conditionPieces this writes every condition in full, as the list has already been
// expanded to one entry per argument.
void addNonZero(Pieces& pieces, const std::vector<std::string>& conditions) {
    for (std::size_t k = 0; k < conditions.size(); ++k) {
        if (k > 0) pieces.words(", ").symbol(PieceKind::Break);
        pieces.formula(conditions[k]).symbol(PieceKind::NotZero);
    }
}

}  // namespace

std::vector<std::vector<ReasonPiece>> domainPieces(const Derivation& derivation) {
    // This test also protects neededByTheIdentity, which reads the first step.
    if (derivation.steps.empty()) return {};
    const std::vector<std::string> conditions = gatheredConditions(derivation);
    if (conditions.empty()) {
        return {Pieces().words("Тождество верно при любых значениях аргументов.").take()};
    }
    // For tg(X1+X2), the conditions on cos(X1), cos(X2) and cos(X1+X2) are needed. One that does
    // not begin with "cos(" goes to stronger, as does a cosine of some other expression.
    std::vector<std::string> needed;
    std::vector<std::string> stronger;
    for (const std::string& c : conditions) {
        (neededByTheIdentity(derivation, c) ? needed : stronger).push_back(c);
    }
    // The arguments' conditions in their order, then the relation's.
    std::stable_sort(needed.begin(), needed.end(), [](const std::string& a, const std::string& b) {
        // Argument conditions come first, ordered by text and so by their digit. Two relation
        // conditions compare as equal, and the stable sort keeps their order. Thus cos(X1+X2),
        // cos(X2), cos(X1) becomes cos(X1), cos(X2), cos(X1+X2).
        if (isArgumentCondition(a) != isArgumentCondition(b)) return isArgumentCondition(a);
        return isArgumentCondition(a) && a < b;
    });
    std::vector<std::vector<ReasonPiece>> out;
    Pieces line;
    line.words(derivation.count == 1 ? "Выражение определено при " : "Тождество верно при ");
    addNonZero(line, needed);
    line.words(".");
    out.push_back(line.take());
    // The second sentence appears only when some step asks for more than the identity does, so the
    // result has one line or two.
    if (!stronger.empty()) {
        Pieces more;
        more.words("Промежуточные шаги требуют ещё ");
        addNonZero(more, stronger);
        more.words(
            "; это сильнее, чем нужно: тождество верно и там, где эти условия нарушены, "
            "если обе его части определены.");
        out.push_back(more.take());
    }
    return out;
}

std::string reasonText(const Derivation& derivation, const DerivationStep& step) {
    return reasonIn(derivation, step, Notation::Text);
}

std::string reasonUnicode(const Derivation& derivation, const DerivationStep& step) {
    return reasonIn(derivation, step, Notation::Unicode);
}

std::string piecesText(const std::vector<ReasonPiece>& pieces) {
    return piecesIn(pieces, Notation::Text);
}

std::string piecesUnicode(const std::vector<ReasonPiece>& pieces) {
    return piecesIn(pieces, Notation::Unicode);
}

// The brackets keep the quotient whole: "1+a" over "1-b" gives "(1+a)/(1-b)", while without them
// the slash would apply only to the neighbouring terms. They are written even around a single
// factor.
std::string stepExpressionText(const StepExpression& expression) {
    if (!expression.denominatorShown()) return expression.first;
    return "(" + expression.first + ")/(" + expression.second + ")";
}

std::string stepExpressionUnicode(const StepExpression& expression) {
    return expressionInNotation(expression, Notation::Unicode);
}

std::string stepExpressionLatex(const StepExpression& expression) {
    return expressionInNotation(expression, Notation::Latex);
}

std::string derivationText(const Derivation& derivation) {
    return derivationLines(derivation, Notation::Text);
}

std::string derivationUnicode(const Derivation& derivation) {
    return derivationLines(derivation, Notation::Unicode);
}

std::string derivationLatex(const Derivation& derivation) {
    return derivationLatex(derivation, 0);
}

namespace {

// The LaTeX counterpart of derivationLines. It passes on pieces rather than finished strings, so
// the breaks in them reach LatexRows. The Document target adds the domain and the answer after the
// steps; a fragment ends with the last step.
LatexRows derivationRows(const Derivation& derivation, LatexTarget target) {
    LatexRows rows(target);
    for (std::size_t i = 0; i < derivation.steps.size(); ++i) {
        const DerivationStep& step = derivation.steps[i];
        if (i == 0) {
            rows.statement(step.expression);
            continue;
        }
        if (restatesStatement(step, Notation::Latex)) {
            // No step row is added, so the conditions follow the row already written, as they do
            // in derivationLines.
            rows.reason(conditionPieces(step));
            continue;
        }
        rows.step(step.expression);
        std::vector<ReasonPiece> reason = reasonPieces(derivation, step);
        const std::vector<ReasonPiece> conditions = conditionPieces(step);
        if (!conditions.empty()) {
            // The same "; " that reasonIn writes between reason and conditions, here with a break
            // after it because the pieces are still a list.
            reason.push_back({PieceKind::Words, "; ", {}});
            reason.push_back({PieceKind::Break, {}, {}});
            reason.insert(reason.end(), conditions.begin(), conditions.end());
        }
        rows.reason(reason);
    }
    if (target == LatexTarget::Document) {
        // The domain gathered once, and the answer, as on the worksheet.
        for (const std::vector<ReasonPiece>& line : domainPieces(derivation)) rows.paragraph(line);
        rows.paragraph({{PieceKind::Words, "\\textbf{Ответ:}", {}}});
        rows.statement(derivation.steps.front().expression);
        // The answer is the statement followed by the last step. With a single step, or a last
        // step that only restates the statement, the statement stands alone and is not written as
        // equal to itself.
        if (derivation.steps.size() > 1 &&
            !restatesStatement(derivation.steps.back(), Notation::Latex)) {
            rows.step(derivation.steps.back().expression);
        }
    }
    return rows;
}

// Reads just the first and last steps, so no reasons, conditions or intermediate forms appear. The
// last step is left out under the same rule as in the answer of derivationRows, and an empty
// derivation gives no rows.
LatexRows resultRows(const Derivation& derivation, LatexTarget target) {
    LatexRows rows(target);
    if (derivation.steps.empty()) return rows;
    rows.statement(derivation.steps.front().expression);
    if (derivation.steps.size() > 1 &&
        !restatesStatement(derivation.steps.back(), Notation::Latex)) {
        rows.step(derivation.steps.back().expression);
    }
    return rows;
}

}  // namespace

std::string derivationLatex(const Derivation& derivation, std::size_t rowsPerEnvironment) {
    return derivationRows(derivation, LatexTarget::Fragment).take(rowsPerEnvironment);
}

std::string resultLatexRows(const Derivation& derivation, std::size_t rowsPerEnvironment) {
    return resultRows(derivation, LatexTarget::Fragment).take(rowsPerEnvironment);
}

// Both forms use the Document target and the same preamble; the flag decides only whether the
// steps and the domain are written or just the result.
std::string derivationDocument(const Derivation& derivation, bool steps) {
    LatexRows rows = steps ? derivationRows(derivation, LatexTarget::Document)
                           : resultRows(derivation, LatexTarget::Document);
    return latexDocument(rows.take(kDocumentRowsPerEnvironment));
}

// Puts the rows into the document body unchanged, so they must already be LaTeX source with their
// environments closed. T2A and babel serve the Russian words of the reasons, and amsmath provides
// \operatorname and \allowdisplaybreaks. The fleqn option has to stay with the \mathindent
// setting, which puts the formulas flush with the left margin.
std::string latexDocument(const std::string& rows) {
    return "\\documentclass[11pt,a4paper,fleqn]{article}\n"
           "\\usepackage[T2A]{fontenc}\n"
           "\\usepackage[utf8]{inputenc}\n"
           "\\usepackage[russian]{babel}\n"
           "\\usepackage{amsmath}\n"
           // babel's russian declares \\tg and \\ctg at the start of the
           // document; without it they are declared here.
           "\\AtBeginDocument{\\providecommand{\\tg}{\\operatorname{tg}}"
           "\\providecommand{\\ctg}{\\operatorname{ctg}}}\n"
           "\\allowdisplaybreaks\n"
           // The reasons' lines may stretch where their formulas leave few
           // places to break, rather than run into the margin.
           "\\sloppy\n"
           "\\setlength{\\mathindent}{0pt}\n"
           "\\begin{document}\n" +
           rows + "\\end{document}\n";
}

}  // namespace telm
