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

namespace telm {

// A text of a derivation's step (model/derivation_step.h) of sin, cos, tg
// or ctg rewritten into the hyperbolic one: with sin x = -i sh(ix) … every
// part of a product carries a power of i (sin, tn, tg 1; cos, "1" 0; ctn,
// ctg 3; a bracket the power of its first term; a fraction the difference),
// and a term whose power differs by 2 from the first one of its sum has its
// sign turned. exponent is the power the whole text must carry (that of the
// function it equals); a text that carries the other one has every sign of
// its top sum turned. The names become the hyperbolic ones. A text that
// does not read comes back renamed only.
std::string hyperbolicStepText(std::string_view text, int exponent);

// The power of i that a text of a derivation's step carries, as above, or
// -1 for a text that does not read.
int stepTextExponent(std::string_view text);

}  // namespace telm
