#pragma once
// Tangent and cotangent forms of a normalised sum of products: every term
// divided by the product of the cosines (tangent) or sines (cotangent) of all
// arguments, written with "tn(xd)" or "ctn(xd)". Pure text rewriting.

#include <string>
#include <string_view>

namespace telm {

std::string TangentForm(std::string_view text);
std::string CotangentForm(std::string_view text);

}  // namespace telm
