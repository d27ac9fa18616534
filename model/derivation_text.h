#pragma once
// A derivation as the display draws it: each step's expression as plain
// texts and the notes under it (its reason, then its conditions) as lines of
// words and formulas, and the worksheet made of them. The formats write
// these from the engine's steps; the display lays them out and draws them.

#include <string>
#include <vector>

#include "model/typeset_text.h"

namespace telm {

// One step's expression: a plain formula text, or a fraction.
struct DerivationStepText {
    std::string numerator;
    std::string denominator;  // fractions only
    bool fraction = false;
    // Drawn under the step, each from a line of its own: the reason, then
    // the conditions. None for the statement.
    std::vector<TypesetText> notes = {};
};

// What a printed worksheet holds: the function of the relation, the
// result the window shows, and the derivation from one to the other; its
// title, the task and a line for the pupil's name and the date above the
// steps; the domain gathered once below them, each line a paragraph; the
// answer (the statement "=" the result; the statement alone where the
// result is empty) in a frame after its label.
struct WorksheetText {
    DerivationStepText statement;
    DerivationStepText result;
    std::vector<DerivationStepText> steps;
    std::string title = {};
    TypesetText task = {};
    TypesetText signature = {};
    std::vector<TypesetText> domain = {};
    std::string answerLabel = {};
};

}  // namespace telm
