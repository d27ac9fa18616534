#pragma once
// The derivation of a command (model/derivation_step.h): made here, step by
// step, from the relation, so that its last step is what the window shows.
// No words are written here: how a step and its reason read for people
// belongs to the formats layer, and how they are drawn to the display.

#include <optional>
#include <string>
#include <string_view>

#include "engine/pipeline.h"
#include "model/derivation_step.h"
#include "model/shown_formula.h"

namespace telm {

// A theorem in the engine's notation with the letters A and B: left
// "sin(A-B)", right "sin(A)cos(B)-cos(A)sin(B)"; for tg and ctg the right
// side is a fraction, "tg(A)+tg(B)" over "1-tg(A)tg(B)".
struct TheoremText {
    std::string left;
    StepExpression right;
};
TheoremText theoremText(Theorem theorem);

// The derivation of function for the relation by route, with the count text
// read as the relation check reads it. Nothing for a rejected relation. Its
// last step is what the window shows for the same command: the normalised
// sum, or the numerator and the denominator of the fraction (for a count
// text of exactly "1" the numerator alone). sin and cos have one route; the
// tangent route asked of them gives the route through sine and cosine.
std::optional<Derivation> deriveCommand(Function function, std::string_view countText,
                                        std::string_view relation, Route route = Route::SineCosine);

}  // namespace telm
