#pragma once
// A derivation (engine/derivation.h) written out for people: one line a step
// as plain text or Unicode, or one amsmath align* environment for LaTeX. The
// expressions keep the notation of formula_formats.h; the texts and reasons
// come from the engine, this file only writes them.

#include <string>

#include "engine/derivation.h"

namespace telm {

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
// square brackets. Every line ends with a line break.
std::string derivationText(const Derivation& derivation);

// The same lines in Unicode; the theorems of a reason in the same notation
// ("sin(A + B) = sin A cos B + cos A sin B").
std::string derivationUnicode(const Derivation& derivation);

// An align* environment, one row a step: the first row the function of the
// relation, each further row "&= " with the expression and the reason as
// \text{...} after \quad. Needs amsmath, and for the Cyrillic reasons T2A
// with babel's russian (or a Unicode engine); KaTeX renders it as it stands.
std::string derivationLatex(const Derivation& derivation);

}  // namespace telm
