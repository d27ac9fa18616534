#pragma once
// The words of a judgement (answer/judge.h): each line's verdict, the terms
// that differ, the messages for lines that cannot be read, and the hint from
// the derivation's own reasons. Terms are written in Unicode ("cos x₁"),
// LaTeX ("\cos x_{1}") or the engine's plain notation ("cos(X1)").

#include <string>
#include <string_view>
#include <vector>

#include "answer/judge.h"
#include "engine/derivation.h"

namespace telm::answer {

enum class TermFormat { Unicode, Latex, Plain };

// "верно", "верно, но не до конца раскрыто", "неверно", "не прочитана",
// "слишком велика для проверки".
std::string_view verdictText(Verdict verdict);

// A term with its sign ("−cos x₁ cos x₂ sin x₃") or without it.
std::string termText(const Term& term, TermFormat format, bool withSign);

// One difference, for example "не хватает слагаемого −cos x₁ cos x₂ sin x₃";
// a difference in a fraction's part begins "числитель: " or "знаменатель: ".
std::string differenceText(const Difference& difference, TermFormat format);

// A part of a line as the learner wrote it, in the format given:
// "sin² x₂", "sin(x₁ + x₂)", "2 cos x₁ sin x₂".
std::string nodeText(const Node& node, TermFormat format);

// The task in Unicode: "sin(x₁ + x₂ − x₃)".
std::string taskText(const AnswerTask& task);

// Why a wrong line has no differences term by term, or empty when it has them.
std::string wrongWithoutTermsText(const AnswerTask& task, const LineJudgement& line);

// The most differences named under one line; the rest are counted ("и ещё 3").
inline constexpr std::size_t kDifferencesShown = 5;

// What is said under a line's verdict, one entry a line: where reading
// stopped ("символ 14: ожидалась скобка"), which part of a chain of
// equalities the verdict is about, the differences (at most
// kDifferencesShown, then how many more), why a wrong line has none, and
// what an unfinished line still holds.
std::vector<std::string> detailTexts(const AnswerTask& task, const LineJudgement& line,
                                     TermFormat format);

// "строка 2, символ 14: ожидалась скобка".
std::string readErrorText(const LineJudgement& line);

// The message for an answer refused as too long.
std::string tooLongText();

// The lines telm-expand prints: "строка N: verdict", each difference under a
// wrong line indented by two blanks.
std::string reportText(const AnswerTask& task, const Judgement& judgement, TermFormat format);

// Whether a derivation's step of kind is one of the steps a hint names by
// hinted: multiplying out takes in the lines that multiply and open the
// brackets, dividing (DividingTerms) the cancelling and the division in one
// step, the addition theorems the tangent formula.
bool hintedStep(StepKind hinted, StepKind kind);

// The hint for the first wrong line: the reasons of the derivation's steps
// the line needed, one a line, and for a wrong sign after brackets the
// derivation's rule for a minus before a bracket, where the task has one.
std::string hintText(const Hint& hint, const Derivation& derivation);

}  // namespace telm::answer
