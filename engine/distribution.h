#pragma once
// Product distribution: multiplies out every parenthesised group of the
// expansion's nested text, so that a flat sum of products is left. The factors
// of each term are put in order afterwards (ordering.h).

#include <string>

namespace telm {

// Rewrites text in place. A text the expansion never produces (a group without
// its partner, or a group followed by something other than a factor or the end
// of the text) is rewritten up to that group and left as it then stands.
void uproshenie(std::string& text);

}  // namespace telm
