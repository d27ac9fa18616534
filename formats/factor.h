#pragma once
// Recognition of one factor of the engine's result texts, shared by the
// notations of formula_formats.h and the evaluator of evaluation.h so that
// both read the same texts the same way.

#include <cstddef>
#include <optional>
#include <string_view>

namespace telm {

enum class FactorFunction { Sin, Cos, Tn, Ctn, Sh, Ch, Th, Cth };

struct Factor {
    FactorFunction function = FactorFunction::Sin;
    char digit = '1';        // the argument digit, '0' to '9'
    std::size_t length = 0;  // characters the factor occupies in the text
};

// The factor that begins at pos, exactly as the engine writes one: "sin(Xd)",
// "cos(Xd)", "tn(xd)" or "ctn(xd)", or a hyperbolic "sh(Xd)", "ch(Xd)",
// "th(xd)" or "cth(xd)", with one decimal digit d. Anything else,
// including a factor cut off by the end of the text, is no factor.
std::optional<Factor> factorAt(std::string_view text, std::size_t pos);

}  // namespace telm
