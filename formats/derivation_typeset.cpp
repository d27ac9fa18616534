#include "formats/derivation_typeset.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "formats/derivation_formats.h"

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

constexpr std::string_view kNotZero =
    "\xC2\xA0\xE2\x89\xA0\xC2\xA0"
    "0";

// The conditions of every step, each once, in the order they first appear;
// a condition on every argument as one per argument.
std::vector<std::string> gatheredConditions(const Derivation& derivation) {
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
            for (int k = 1; k <= condition.count; ++k) {
                std::string factor = condition.function == Function::Sin ? "sin(X" : "cos(X";
                factor += static_cast<char>('0' + k);
                add(factor + ")");
            }
        }
    }
    return out;
}

// What the identity itself needs: the function of every argument (cos for
// tg, sin for ctg) and of the relation not zero, so that both sides are
// defined.
bool neededByTheIdentity(const Derivation& derivation, const std::string& condition) {
    const std::string name = derivation.function == Function::Ctg ? "sin(" : "cos(";
    if (!condition.starts_with(name)) return false;
    const std::string inside = condition.substr(name.size(), condition.size() - name.size() - 1);
    const std::string& statement = derivation.steps.front().expression.first;
    const std::size_t open = statement.find('(');
    const std::string relation = statement.substr(open + 1, statement.size() - open - 2);
    const bool argument = inside.size() == 2 && inside[0] == 'X';
    return argument || inside == relation;
}

void addConditions(TypesetText& line, const std::vector<std::string>& conditions) {
    for (std::size_t k = 0; k < conditions.size(); ++k) {
        if (k > 0) line.push_back(wordsPiece(", "));
        line.push_back(formulaPiece(conditions[k]));
        line.push_back(wordsPiece(std::string(kNotZero)));
    }
}

std::vector<TypesetText> domainOf(const Derivation& derivation) {
    const std::vector<std::string> conditions = gatheredConditions(derivation);
    if (conditions.empty()) {
        return {{wordsPiece("Тождество верно при любых значениях аргументов.")}};
    }
    std::vector<std::string> needed;
    std::vector<std::string> stronger;
    for (const std::string& c : conditions) {
        (neededByTheIdentity(derivation, c) ? needed : stronger).push_back(c);
    }
    // The arguments' conditions in their order, then the relation's.
    std::stable_sort(needed.begin(), needed.end(), [](const std::string& a, const std::string& b) {
        const bool argumentA = a.size() == 7;
        const bool argumentB = b.size() == 7;
        if (argumentA != argumentB) return argumentA;
        return argumentA && a < b;
    });
    std::vector<TypesetText> out;
    TypesetText line{wordsPiece("Тождество верно при ")};
    addConditions(line, needed);
    line.push_back(wordsPiece("."));
    out.push_back(std::move(line));
    if (!stronger.empty()) {
        TypesetText more{wordsPiece("Промежуточные шаги требуют ещё ")};
        addConditions(more, stronger);
        more.push_back(
            wordsPiece("; это сильнее, чем нужно: тождество верно и там, где эти условия "
                       "нарушены, если обе его части определены."));
        out.push_back(std::move(more));
    }
    return out;
}

TypesetText taskOf(const Derivation& derivation) {
    const std::string& statement = derivation.steps.front().expression.first;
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
    }
    return {};
}

}  // namespace

WorksheetText worksheetText(const Derivation& derivation) {
    WorksheetText sheet;
    sheet.steps = typesetSteps(derivation);
    if (!derivation.steps.empty()) {
        sheet.statement = expressionOf(derivation.steps.front());
        sheet.result = expressionOf(derivation.steps.back());
        sheet.task = taskOf(derivation);
        sheet.domain = domainOf(derivation);
    }
    sheet.title = "Вывод формулы";
    sheet.signature = {wordsPiece("Фамилия, имя: ______________________________"),
                       wordsPiece("        Дата: ______________")};
    sheet.answerLabel = "Ответ:";
    return sheet;
}

}  // namespace telm
