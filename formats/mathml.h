#pragma once
// The result and the derivation of a command in MathML Core, as Chromium and
// Firefox set it themselves: tg and ctg upright, one-letter arguments
// italic with their digit as a subscript, the true minus, fractions as
// <mfrac>. Browsers do not break a formula into lines, so a long sum is
// written as rows of a table, broken where the display's line breaker
// breaks the same text (display/line_breaker.h). The texts are read as the
// engine writes them; the words of the reasons are derivation_formats.h's.

#include <string>
#include <string_view>

#include "engine/derivation.h"
#include "model/shown_formula.h"

namespace telm {

// The width of a row in the line breaker's units (about ten a character of
// the engine's text); a row of this width reads well on a desktop page.
inline constexpr int kMathmlRowWidth = 600;

// A formula as one <math display="block"> element with the MathML
// namespace, so that it stands in HTML and in XHTML alike, and with an
// aria-label in words (mathmlSpokenText) for readers that do not read
// MathML. A fraction is an <mfrac>; the numerator alone when only it is on
// show.
std::string mathmlFormula(const ShownFormula& formula, int rowWidth = kMathmlRowWidth);

// The content of such an element without the element itself: an <mrow>, a
// <mtable> of rows or an <mfrac>; each row at most rowWidth as the line
// breaker measures it, unless one factor alone is wider.
std::string mathmlExpression(const ShownFormula& formula, int rowWidth = kMathmlRowWidth);

// A formula in words for a screen reader: the Unicode notation, a fraction
// read as one ("дробь: числитель tg x₁ + tg x₂; знаменатель 1 − tg x₁ tg x₂").
std::string mathmlSpokenText(const ShownFormula& formula);

// A reason's or conditions' pieces (derivation_formats.h) as HTML: the
// words as text, each run of formulas and symbols as one inline <math>.
std::string mathmlPieces(const std::vector<ReasonPiece>& pieces);

// A step's expression as a block <math>, after "=" for every step but the
// statement.
std::string mathmlStepFormula(const DerivationStep& step, int rowWidth = kMathmlRowWidth);

// A step's reason and, after "; ", its conditions, as mathmlPieces writes
// them; empty for the statement.
std::string mathmlReason(const Derivation& derivation, const DerivationStep& step);

// One step of a derivation as an HTML <div class="telm-step">: its
// expression as a block <math>, after "=" for every step but the
// statement, and, except for the statement, a <p class="telm-reason"> with
// its reason and conditions.
std::string mathmlStep(const Derivation& derivation, const DerivationStep& step,
                       int rowWidth = kMathmlRowWidth);

// The whole derivation: a <div class="telm-derivation" lang="ru"> holding
// every step, one line each, ended by a line break.
std::string derivationMathml(const Derivation& derivation, int rowWidth = kMathmlRowWidth);

// A complete XHTML page around a fragment of the above, for a browser to
// open from a file: UTF-8, Russian, a style that sets the rows of a table
// flush left and the formulas in an OpenType MATH font where one is
// installed.
std::string mathmlDocument(std::string_view title, const std::string& body);

}  // namespace telm
