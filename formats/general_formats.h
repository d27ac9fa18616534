#pragma once
// The general formula of a function of a relation written out for people:
// the formula with the elementary symmetric sums, each written out for up to
// four arguments and defined in a sentence beyond, the count of terms, the
// arguments the relation makes negative, the proof by induction in steps
// with their reasons, and the check that the formula multiplied out holds
// the same terms as the program's result.

#include <string>
#include <string_view>

#include "formats/notation.h"
#include "model/shown_formula.h"

namespace telm {

struct GeneralText {
    std::string text;     // every line ended
    bool agrees = false;  // whether the formula equals the program's result
};

// For an accepted relation; Text is written as Unicode. A rejected relation
// gives an empty text that does not agree.
GeneralText generalFormulaText(Function function, std::string_view relation,
                               std::string_view countText, Notation notation);

}  // namespace telm
