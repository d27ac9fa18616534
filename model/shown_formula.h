#pragma once
// What a command puts on the formula picture, as data: the texts and how they
// are laid out. The engine makes it, the window stores and shows it, the
// formats rewrite it and the display draws it; none of them owns it, so it
// lives here, below all of them, and holds nothing but the standard library.

#include <string>
#include <string_view>

namespace telm {

// The functions of the four commands, and the four hyperbolic functions,
// whose addition theorems have the same shape with other signs.
enum class Function { Sin, Cos, Tg, Ctg, Sh, Ch, Th, Cth };

constexpr bool isHyperbolic(Function function) {
    return function == Function::Sh || function == Function::Ch || function == Function::Th ||
           function == Function::Cth;
}

// The trigonometric function whose expansion a hyperbolic one is read from
// (sh from sin, ch from cos, th from tg, cth from ctg); the others unchanged.
constexpr Function trigonometricCounterpart(Function function) {
    switch (function) {
        case Function::Sh:
            return Function::Sin;
        case Function::Ch:
            return Function::Cos;
        case Function::Th:
            return Function::Tg;
        case Function::Cth:
            return Function::Ctg;
        default:
            return function;
    }
}

// How the texts stand on the picture: one line, or a fraction with the
// numerator over the denominator and a bar, or the numerator alone (the
// window's one-argument fraction, whose denominator it never draws).
enum class FormulaLayout { Plain, Fraction, NumeratorOnly };

struct ShownFormula {
    std::string first;   // the plain formula, or the numerator
    std::string second;  // the denominator (fractions only)
    FormulaLayout layout = FormulaLayout::Plain;

    bool operator==(const ShownFormula&) const = default;
    bool isFraction() const { return layout != FormulaLayout::Plain; }
    bool denominatorShown() const { return layout == FormulaLayout::Fraction; }
};

// How the window shows a fraction for the count text its count field holds:
// with the denominator, unless the text is exactly "1", when the window draws
// the numerator alone.
inline FormulaLayout fractionLayout(std::string_view countText) {
    return countText == "1" ? FormulaLayout::NumeratorOnly : FormulaLayout::Fraction;
}

}  // namespace telm
