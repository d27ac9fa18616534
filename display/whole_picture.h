#pragma once
// The whole formula as one picture, typeset by the same rules as the formula
// picture but wide enough for every character, on white: for copying and for
// picture files, where the window's fixed width would cut the formula.

#include <memory>
#include <string_view>

#include "toolkit/canvas.h"

namespace telm {

// A plain formula (quotient false: first is the text) or a fraction (first
// over second, the bar and second drawn only with withDenominator).
std::unique_ptr<TCanvas> WholeFormulaPicture(std::string_view first, std::string_view second,
                                             bool quotient, bool withDenominator);

}  // namespace telm
