#include "formats/derivation_typeset.h"

#include <string>

#include "formats/derivation_formats.h"
#include "formats/notation.h"

namespace telm {

namespace {

// A reason's or conditions' pieces as one line of words and formulas: the
// symbols as words, a fraction with its bar; the places where a long reason
// may go on in a new line are left to the display's own breaking.
TypesetText lineOf(const std::vector<ReasonPiece>& pieces) {
    TypesetText line;
    for (const ReasonPiece& piece : pieces) {
        switch (piece.kind) {
            case PieceKind::Words:
                line.push_back(wordsPiece(piece.words));
                break;
            case PieceKind::Formula:
                if (piece.formula.denominatorShown()) {
                    line.push_back(fractionPiece(piece.formula.first, piece.formula.second));
                } else {
                    line.push_back(formulaPiece(piece.formula.first));
                }
                break;
            // No-break blanks keep "A = x1 + x2" and "cos x1 ≠ 0" on one line.
            case PieceKind::Equals:
                line.push_back(wordsPiece("\xC2\xA0=\xC2\xA0"));
                break;
            case PieceKind::NotZero:
                line.push_back(
                    wordsPiece("\xC2\xA0\xE2\x89\xA0\xC2\xA0"
                               "0"));
                break;
            case PieceKind::Ellipsis:
                line.push_back(wordsPiece(" \xE2\x80\xA6 "));
                break;
            case PieceKind::Exponentials:
                line.push_back(wordsPiece(exponentialsIn(Notation::Unicode)));
                break;
            case PieceKind::Break:
                break;
        }
    }
    return line;
}

DerivationStepText expressionOf(const DerivationStep& step) {
    const StepExpression& e = step.expression;
    return {e.first, e.denominatorShown() ? e.second : std::string(), e.denominatorShown(), {}};
}

}  // namespace

std::vector<DerivationStepText> typesetSteps(const Derivation& derivation) {
    std::vector<DerivationStepText> steps;
    for (const DerivationStep& step : derivation.steps) {
        DerivationStepText text = expressionOf(step);
        if (step.kind != StepKind::Statement) {
            text.notes.push_back(lineOf(reasonPieces(derivation, step)));
            const std::vector<ReasonPiece> conditions = conditionPieces(step);
            if (!conditions.empty()) text.notes.push_back(lineOf(conditions));
        }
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
