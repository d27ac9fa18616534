#pragma once
// The exact sine, cosine, tangent and cotangent of a whole multiple of 15°
// (π/12), as exact numbers: the table a student knows for 0°, 30°, 45°, 60°
// and 90°, with 15° and 75° from the half-angle values, carried round the
// circle by the reduction formulas.

#include <cstdint>
#include <optional>

#include "values/exact_number.h"

namespace telm {

ExactNumber exactSin(std::int64_t fifteens);
ExactNumber exactCos(std::int64_t fifteens);
// Nothing where the tangent (cotangent) is not defined.
std::optional<ExactNumber> exactTan(std::int64_t fifteens);
std::optional<ExactNumber> exactCot(std::int64_t fifteens);

}  // namespace telm
