#pragma once
// A derivation as the display typesets it (model/derivation_text.h): each
// step's expression and its notes, the reason and the conditions, written
// from the step's data as lines of words and formulas; and the worksheet of
// a derivation. The words are this layer's; the display only draws them.

#include <vector>

#include "engine/derivation.h"
#include "model/derivation_text.h"

namespace telm {

// Every step with its notes, the statement first.
std::vector<DerivationStepText> typesetSteps(const Derivation& derivation);

// The worksheet: the statement, the last step as the result, the steps.
WorksheetText worksheetText(const Derivation& derivation);

}  // namespace telm
