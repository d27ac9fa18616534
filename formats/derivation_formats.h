#pragma once
// A derivation (engine/derivation.h) written out for people: one line a step
// as plain text or Unicode, or amsmath rows for LaTeX. The expressions keep
// the notation of formula_formats.h; the reasons are written here, and only
// here, from each step's data: the words, the theorems with A and B, the
// divisors and the conditions. The window draws the same pieces.

#include <cstddef>
#include <string>
#include <vector>

#include "engine/derivation.h"

namespace telm {

// What the reason of step says, for example "формула синуса разности: ",
// sin(A-B), " = ", sin(A)cos(B)-cos(A)sin(B), ", где A = ", X1+X2, ...;
// empty for the statement. Without the conditions.
std::vector<ReasonPiece> reasonPieces(const Derivation& derivation, const DerivationStep& step);

// The step's conditions: "при ", cos(X1+X2), " ≠ 0", ...; empty without.
std::vector<ReasonPiece> conditionPieces(const DerivationStep& step);

// The domain of the derivation, gathered once from the conditions of all
// its steps: "Тождество верно при " and what the identity itself needs (the
// function of each argument and of the relation not zero: cos for tg, sin
// for ctg); then, where steps of the route ask for more, a second line
// naming those stronger conditions. For sin and cos one line: it holds for
// every value; for one argument where the function is defined.
std::vector<std::vector<ReasonPiece>> domainPieces(const Derivation& derivation);

// A reason's or conditions' pieces in plain text (formulas in the engine's
// notation), or in Unicode (formulas as stepExpressionUnicode writes them).
std::string piecesText(const std::vector<ReasonPiece>& pieces);
std::string piecesUnicode(const std::vector<ReasonPiece>& pieces);

// The reason of step with its conditions after "; ", as the text and
// Unicode lines write it inside their brackets; empty for the statement.
std::string reasonText(const Derivation& derivation, const DerivationStep& step);
std::string reasonUnicode(const Derivation& derivation, const DerivationStep& step);

// One step's expression as plain text: the text itself, a fraction as
// "(NUMERATOR)/(DENOMINATOR)".
std::string stepExpressionText(const StepExpression& expression);

// In Unicode, with the factors as unicodeText writes them ("sin x₁ cos x₂"),
// a function of a sum as "sin(x₁ + x₂)", a group followed by a factor as
// "(…) cos x₃", and a fraction as "(…) / (…)".
std::string stepExpressionUnicode(const StepExpression& expression);

// In LaTeX, with the factors as latexText writes them ("\sin x_{1}"), a
// function of a sum as "\sin(x_{1}+x_{2})", a fraction as "\frac{…}{…}".
std::string stepExpressionLatex(const StepExpression& expression);

// The first line the function of the relation ("sin(X1+X2-X3)"); each
// further line "= ", the expression and, after two blanks, the reason in
// square brackets, its conditions after "; " inside them. Every line ends
// with a line break.
std::string derivationText(const Derivation& derivation);

// The same lines in Unicode; the theorems of a reason in the same notation
// ("sin(A + B) = sin A cos B + cos A sin B").
std::string derivationUnicode(const Derivation& derivation);

// An align* environment: the first row the function of the relation and
// "&= " with the first step, each further step "&= " with its expression,
// each reason with its conditions on rows of their own under its step, as
// \text{\small ...} with formulas in "$...$" between the words; a fraction
// too wide for the column as "\frac{P}{Q}, где" and rows "P &= ...",
// "Q &= ..."; the functions as \operatorname{tg} (beyond 200 of them as
// \mathop{\mathrm{tg}}, which KaTeX sets at its default limits). Needs amsmath, and for the
// Cyrillic reasons T2A with babel's russian (or a Unicode engine). With rowsPerEnvironment not 0,
// as several such environments, parted between steps after about that many rows (LatexRows::take).
std::string derivationLatex(const Derivation& derivation);
std::string derivationLatex(const Derivation& derivation, std::size_t rowsPerEnvironment);

// The function of the relation and the result alone, in the same rows:
// "F(R) &= " and the last step, broken as a step is.
std::string resultLatexRows(const Derivation& derivation, std::size_t rowsPerEnvironment = 0);

// A complete document around LaTeX rows: an A4 article at 11 pt with the
// Cyrillic set-up (T2A, UTF-8, babel's russian), amsmath, displays flush
// left and display breaks allowed, so that a derivation runs over as many
// pages as it needs.
std::string latexDocument(const std::string& rows);

// A complete document of the derivation (or, without steps, of the function
// of the relation and its result): its rows as derivationLatex writes them,
// but with the functions as \tg and \ctg, which the document declares, and
// each reason as \intertext in smaller type, broken into lines by TeX.
std::string derivationDocument(const Derivation& derivation, bool steps);

// How many rows a document's environment holds before the next one starts.
inline constexpr std::size_t kDocumentRowsPerEnvironment = 300;

}  // namespace telm
