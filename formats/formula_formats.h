#pragma once
// The result texts of a command in the forms people take elsewhere: the
// stored text itself, LaTeX for documents and Unicode for a terminal or a
// screen reader. The texts come in as the engine writes them; this file only
// rewrites their notation and never computes or checks a value (check.h
// does that). Drawing the formula belongs to the display layer.

#include <string>

#include "model/shown_formula.h"

namespace telm {

// The stored text as it stands; a fraction as "(numerator)/(denominator)",
// the numerator alone when only it is on show.
std::string plainText(const ShownFormula& formula);

// A formula for LaTeX's math mode, for example
// "\sin x_{1}\cos x_{2}+\cos x_{1}\sin x_{2}" or, for a fraction,
// "\frac{\operatorname{tg} x_{1}}{1}" (\operatorname{ctg} for cotangents;
// beyond 200 of them \mathop{\mathrm{tg}}, which KaTeX sets at its default
// limits); the numerator alone when only it is on show. \operatorname
// needs the amsmath package. A character
// that is not part of a factor is copied, except LaTeX's special characters
// (# $ % & _ { } \ ^ ~), which are written so that they print as themselves.
std::string latexText(const ShownFormula& formula);

// A formula in UTF-8 that reads as one in a terminal, for example
// "sin x₁ cos x₂ + cos x₁ sin x₂"; a fraction is the numerator, a line break
// and the denominator ("tg x₁ + tg x₂" over "1 − tg x₁ tg x₂"), the
// numerator alone when only it is on show. The joining signs stand between
// spaces, with U+2212 for minus; a factor follows a factor after one space;
// argument digits are subscripts. Every other byte is copied as it stands.
std::string unicodeText(const ShownFormula& formula);

}  // namespace telm
