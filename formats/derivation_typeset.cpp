#include "formats/derivation_typeset.h"

#include <string>

namespace telm {

namespace {

// The reason of a step as one line: a theorem step names its theorems as
// formulas; every other step says what it does.
TypesetText reasonOf(const DerivationStep& step) {
    TypesetText reason;
    if (step.kind == StepKind::AdditionTheorems && !step.theorems.empty()) {
        reason.push_back(wordsPiece("формулы сложения: "));
        for (std::size_t i = 0; i < step.theorems.size(); ++i) {
            if (i > 0) reason.push_back(wordsPiece("; "));
            reason.push_back(formulaPiece(step.theorems[i].left + "=" + step.theorems[i].right));
        }
        return reason;
    }
    reason.push_back(wordsPiece(step.reason));
    return reason;
}

DerivationStepText expressionOf(const DerivationStep& step) {
    return {step.expression.numerator, step.expression.denominator, step.expression.fraction, {}};
}

}  // namespace

std::vector<DerivationStepText> typesetSteps(const Derivation& derivation) {
    std::vector<DerivationStepText> steps;
    for (const DerivationStep& step : derivation.steps) {
        DerivationStepText text = expressionOf(step);
        if (step.kind != StepKind::Statement) text.notes.push_back(reasonOf(step));
        steps.push_back(std::move(text));
    }
    return steps;
}

WorksheetText worksheetText(const Derivation& derivation) {
    WorksheetText sheet;
    sheet.steps = typesetSteps(derivation);
    if (!derivation.steps.empty()) {
        sheet.statement = expressionOf(derivation.steps.front());
        sheet.result = expressionOf(derivation.steps.back());
    }
    return sheet;
}

}  // namespace telm
