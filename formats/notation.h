#pragma once
// The engine's expression texts in people's notations, as the derivation
// formats write them: every form a derivation's step can take (factors,
// functions of sums and of grouped sums, groups, fractions inside a line,
// "1") in Unicode, or in LaTeX as a row of pieces with their widths, so that
// a long formula can be broken into rows. Internal to the formats layer.

#include <string>
#include <string_view>
#include <vector>

#include "model/shown_formula.h"

namespace telm {

enum class Notation { Text, Unicode, Latex };

// The text in Unicode ("sin(x₁ + x₂) cos x₃ − …") or LaTeX
// ("\sin(x_{1}+x_{2})\cos x_{3}-…"); Text gives it back as it stands.
std::string textIn(std::string_view text, Notation notation);

// A formula or a fraction: in Unicode "(…) / (…)", in LaTeX "\frac{…}{…}",
// in Text "(…)/(…)"; the numerator alone where only it is on show.
std::string expressionInNotation(const ShownFormula& expression, Notation notation);

// One piece of a LaTeX row and its width in points at 11 pt, taken a little
// wide, so that rows measured by it fit. A row may be broken before a piece
// that joins summands (a sign outside every fraction) and, where a term is
// too long, before a factor that follows another part of a product.
struct LatexPiece {
    std::string tex;
    double width = 0;
    bool signBreak = false;
    bool factorBreak = false;
};
std::vector<LatexPiece> latexPieces(std::string_view text);

// A function's name ("sin", "tg", "sh") as the notation writes it: "tg" in
// Unicode, "\\operatorname{tg}" in LaTeX; the name itself in Text or where
// the notation has no other.
std::string_view functionNameIn(std::string_view name, Notation notation);

// LaTeX names of the functions; the rows that hold them may write them
// otherwise where the target asks for it (formats/latex_rows.h).
inline constexpr std::string_view kLatexTg = "\\operatorname{tg}";
inline constexpr std::string_view kLatexCtg = "\\operatorname{ctg}";
inline constexpr std::string_view kLatexSh = "\\operatorname{sh}";
inline constexpr std::string_view kLatexCh = "\\operatorname{ch}";
inline constexpr std::string_view kLatexTh = "\\operatorname{th}";
inline constexpr std::string_view kLatexCth = "\\operatorname{cth}";

// The definitions of sh and ch by the exponential in a notation, as the
// piece Exponentials stands for them.
std::string exponentialsIn(Notation notation);

}  // namespace telm
