#pragma once
// The hyperbolic functions of a relation, read from the trigonometric
// expansion of the same relation. Since sin(ix) = i sh x and cos(ix) = ch x,
// the hyperbolic addition theorems are the trigonometric ones with the sign
// of every product of two sines turned: a term of sin or cos of the relation
// with k sine factors becomes the term with k sh factors, its sign turned
// where k mod 4 is 2 or 3. The terms keep their order, so the hyperbolic
// results are in the same normal form as the trigonometric ones.

#include <string>
#include <string_view>

namespace telm {

// Turns, in place, the sign of every term of a flat sum of products of
// "sin(Xd)" and "cos(Xd)" (a normalised sum) whose count of sines is 2 or 3
// modulo 4. The first term, which the engine writes without a sign, holds
// one sine (sin) or none (cos) and keeps its sign.
void turnHyperbolicSigns(std::string& sum);

// The hyperbolic names in place of the trigonometric ones: "sin(" becomes
// "sh(", "cos(" "ch(", "tn(" "th(" and "ctn(" "cth(".
std::string hyperbolicNames(std::string_view text);

}  // namespace telm
