#include "engine/derivation.h"

#include <array>
#include <cstddef>

#include "engine/distribution.h"
#include "engine/expansion.h"
#include "engine/ordering.h"
#include "engine/quotient.h"
#include "engine/relation.h"

namespace telm {

namespace {

// The four theorems in the order of the expansion's table.
struct TheoremKey {
    std::string_view name;
    char sign;
};
constexpr std::array<TheoremKey, 4> kTheorems = {{
    {"sin", '+'},
    {"sin", '-'},
    {"cos", '+'},
    {"cos", '-'},
}};
using TheoremsUsed = std::array<bool, kTheorems.size()>;

std::size_t theoremIndex(std::string_view name, char sign) {
    return (name == "sin" ? 0 : 2) + (sign == '-' ? 1 : 0);
}

// The theorem written by the engine's own template: name(A±B) rewritten is
// "(" + name + "(" + T + ")", whose inside is the right-hand side.
AdditionTheorem theoremText(const TheoremKey& key) {
    const std::string list = std::string("(XA") + key.sign + "XB)";
    std::string right = rewriteByAdditionTheorem(key.name, list);
    right = right.substr(1, right.size() - 2);
    // The template writes the arguments as the list does, "X" and a digit;
    // the theorem speaks of A and B.
    std::string plain;
    for (std::size_t i = 0; i < right.size(); ++i) {
        if (right[i] == 'X' && i + 1 < right.size() && (right[i + 1] == 'A' || right[i + 1] == 'B'))
            continue;
        plain += right[i];
    }
    return {std::string(key.name) + "(A" + key.sign + "B)", plain};
}

// Rewrites, in one pass, every function of a sum in text by the theorem for
// its last argument, exactly as the expansion rewrites it, and notes which
// theorems were used. The functions that a rewrite writes are left for the
// next level.
std::string rewriteLevel(std::string_view text, TheoremsUsed& used) {
    std::string out;
    out.reserve(2 * text.size() + 16);
    std::size_t i = 0;
    while (i < text.size()) {
        const std::string_view name = text.substr(i, 3);
        const std::size_t open = i + 3;
        if ((name == "sin" || name == "cos") && open < text.size() && text[open] == '(') {
            const std::size_t close = text.find(')', open);
            if (close != std::string_view::npos) {
                const std::string_view list = text.substr(open, close - open + 1);
                if (list.find_first_of("+-") != std::string_view::npos) {
                    out += rewriteByAdditionTheorem(name, list);
                    used[theoremIndex(name, list[list.size() - 4])] = true;
                    i = close + 1;
                    continue;
                }
            }
        }
        out += text[i];
        ++i;
    }
    return out;
}

std::string levelReason(const TheoremsUsed& used, std::vector<AdditionTheorem>& theorems) {
    for (std::size_t k = 0; k < kTheorems.size(); ++k) {
        if (used[k]) theorems.push_back(theoremText(kTheorems[k]));
    }
    std::string reason = theorems.size() == 1 ? "формула сложения: " : "формулы сложения: ";
    for (std::size_t k = 0; k < theorems.size(); ++k) {
        if (k > 0) reason += "; ";
        reason += theorems[k].left + " = " + theorems[k].right;
    }
    return reason;
}

bool isQuotient(Function function) {
    return function == Function::Tg || function == Function::Ctg;
}

// "cos x₁ cos x₂", or "cos x₁ … cos x₉" from three arguments on.
std::string divisorText(std::string_view name, int count) {
    const auto factor = [&](int digit) {
        std::string f(name);
        f += " x\xE2\x82";
        f += static_cast<char>(0x80 + digit);
        return f;
    };
    if (count == 1) return factor(1);
    if (count == 2) return factor(1) + " " + factor(2);
    return factor(1) + " \xE2\x80\xA6 " + factor(count);
}

class StepWriter {
  public:
    explicit StepWriter(Derivation& derivation) : derivation_(derivation) {}

    void add(StepKind kind, StepExpression expression, std::string reason,
             std::vector<AdditionTheorem> theorems = {}) {
        derivation_.steps.push_back(
            {kind, std::move(expression), std::move(reason), std::move(theorems)});
    }

    // A step that leaves the expression as it was is left out.
    void addIfChanged(StepKind kind, StepExpression expression, std::string reason) {
        if (expression == derivation_.steps.back().expression) return;
        add(kind, std::move(expression), std::move(reason));
    }

    const StepExpression& last() const { return derivation_.steps.back().expression; }

  private:
    Derivation& derivation_;
};

template <class Rewrite>
StepExpression rewritten(StepExpression expression, Rewrite rewrite) {
    rewrite(expression.numerator);
    if (expression.fraction) rewrite(expression.denominator);
    return expression;
}

void addLevels(StepWriter& writer, int count) {
    for (int level = 1; level < count; ++level) {
        TheoremsUsed used{};
        StepExpression next =
            rewritten(writer.last(), [&](std::string& text) { text = rewriteLevel(text, used); });
        std::vector<AdditionTheorem> theorems;
        std::string reason = levelReason(used, theorems);
        writer.add(StepKind::AdditionTheorems, std::move(next), std::move(reason),
                   std::move(theorems));
    }
}

void addDivision(StepWriter& writer, Function function, int count, std::string_view countText) {
    const bool tangent = function == Function::Tg;
    auto convert = tangent ? TangentForm : CotangentForm;
    StepExpression divided =
        rewritten(writer.last(), [&](std::string& text) { text = convert(text); });
    if (fractionLayout(countText) != FormulaLayout::Fraction) {
        divided.denominator.clear();
        divided.fraction = false;
    }
    writer.add(StepKind::Dividing, std::move(divided),
               "деление числителя и знаменателя на " + divisorText(tangent ? "cos" : "sin", count));
}

}  // namespace

std::optional<Derivation> deriveCommand(Function function, std::string_view countText,
                                        std::string_view relation) {
    const std::optional<int> count = checkRelation(countText, relation);
    if (!count) return std::nullopt;
    Derivation derivation{function, *count, {}};
    StepWriter writer(derivation);
    const std::string argument = "(" + std::string(relation) + ")";

    writer.add(StepKind::Statement, {std::string(functionName(function)) + argument, {}, false},
               {});
    if (function == Function::Tg) {
        writer.add(StepKind::Definition, {"sin" + argument, "cos" + argument, true},
                   "определение тангенса");
    }
    if (function == Function::Ctg) {
        writer.add(StepKind::Definition, {"cos" + argument, "sin" + argument, true},
                   "определение котангенса");
    }
    addLevels(writer, *count);
    writer.addIfChanged(StepKind::MultiplyingOut,
                        rewritten(writer.last(), [](std::string& text) { uproshenie(text); }),
                        "раскрытие скобок");
    writer.addIfChanged(
        StepKind::OrderingFactors,
        rewritten(writer.last(), [&](std::string& text) { uproshenieS(text, *count); }),
        "упорядочение множителей");
    if (isQuotient(function)) addDivision(writer, function, *count, countText);
    return derivation;
}

}  // namespace telm
