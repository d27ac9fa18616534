#include "formats/derivation_typeset.h"

#include <algorithm>
#include <string>
#include <string_view>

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
        // The function of one argument written as the window writes it is,
        // in the display's textbook style, the statement again: only its
        // conditions are shown, under the statement.
        if (step.kind == StepKind::ResultNotation && !steps.empty()) {
            const std::vector<ReasonPiece> conditions = conditionPieces(step);
            if (!conditions.empty()) steps.back().notes.push_back(lineOf(conditions));
            continue;
        }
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

namespace {

TypesetText taskOf(const Derivation& derivation) {
    const std::string& statement = derivation.steps.front().expression.first;
    if (derivation.count == 1) {
        return {wordsPiece("Запишите "), formulaPiece(statement),
                wordsPiece(" и условие, при котором выражение определено.")};
    }
    switch (derivation.function) {
        case Function::Sin:
        case Function::Cos:
            return {wordsPiece("Разложите "), formulaPiece(statement),
                    wordsPiece(" по формулам сложения.")};
        case Function::Tg:
            return {wordsPiece("Выразите "), formulaPiece(statement),
                    wordsPiece(" через тангенсы аргументов.")};
        case Function::Ctg:
            return {wordsPiece("Выразите "), formulaPiece(statement),
                    wordsPiece(" через котангенсы аргументов.")};
        case Function::Sh:
        case Function::Ch:
            return {wordsPiece("Разложите "), formulaPiece(statement),
                    wordsPiece(" по формулам сложения гиперболических функций.")};
        case Function::Th:
            return {wordsPiece("Выразите "), formulaPiece(statement),
                    wordsPiece(" через гиперболические тангенсы аргументов.")};
        case Function::Cth:
            return {wordsPiece("Выразите "), formulaPiece(statement),
                    wordsPiece(" через гиперболические котангенсы аргументов.")};
    }
    return {};
}

}  // namespace

WorksheetText worksheetText(const Derivation& derivation) {
    WorksheetText sheet;
    sheet.steps = typesetSteps(derivation);
    if (!derivation.steps.empty()) {
        sheet.statement = expressionOf(derivation.steps.front());
        // The function of one argument is its own answer: no "=" after it.
        if (derivation.steps.back().kind != StepKind::ResultNotation) {
            sheet.result = expressionOf(derivation.steps.back());
        }
        sheet.task = taskOf(derivation);
        for (const std::vector<ReasonPiece>& line : domainPieces(derivation)) {
            sheet.domain.push_back(lineOf(line));
        }
    }
    sheet.title = "Вывод формулы";
    sheet.signature = {wordsPiece("Фамилия, имя: ______________________________"),
                       wordsPiece("        Дата: ______________")};
    sheet.answerLabel = "Ответ:";
    return sheet;
}

}  // namespace telm
