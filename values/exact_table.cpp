/*
 * Gives exact values at steps of 15°, where the argument counts the steps. Only the sines from 0°
 * to 90° are stored; symmetry gives the other sines, a shift of six steps the cosines, and a
 * division the tangents and cotangents, which is nothing when the divisor is zero.
 */
#include "values/exact_table.h"

#include <array>

namespace telm {

namespace {

std::int64_t turnPosition(std::int64_t fifteens) {
    // The remainder keeps the sign of fifteens, so −1 gives −1 here and becomes 23.
    const std::int64_t k = fifteens % 24;
    return k < 0 ? k + 24 : k;
}

ExactNumber quarter(std::int64_t ones, std::int64_t root2, std::int64_t root3, std::int64_t root6,
                    std::int64_t denominator) {
    return *fromIntegerForm({{ones, root2, root3, root6}, denominator});
}

// sin of 0°, 15°, …, 90°.
ExactNumber firstQuadrantSin(std::int64_t k) {
    switch (k) {
        case 0:
            return ExactNumber(0);
        case 1:
            return quarter(0, -1, 0, 1, 4);  // (√6 − √2)/4
        case 2:
            return quarter(1, 0, 0, 0, 2);  // 1/2
        case 3:
            return quarter(0, 1, 0, 0, 2);  // √2/2
        case 4:
            return quarter(0, 0, 1, 0, 2);  // √3/2
        case 5:
            return quarter(0, 1, 0, 1, 4);  // (√6 + √2)/4
        default:
            return ExactNumber(1);
    }
}

}  // namespace

ExactNumber exactSin(std::int64_t fifteens) {
    const std::int64_t k = turnPosition(fifteens);
    if (k <= 6) return firstQuadrantSin(k);
    if (k <= 12) return firstQuadrantSin(12 - k);
    // k − 12 is from 1 to 11, so one recursion suffices: 210° is k = 14, and gives −sin 30°.
    return exactSin(k - 12).negated();
}

ExactNumber exactCos(std::int64_t fifteens) {
    return exactSin(turnPosition(fifteens) + 6);
}

std::optional<ExactNumber> exactTan(std::int64_t fifteens) {
    return divide(exactSin(fifteens), exactCos(fifteens));
}

std::optional<ExactNumber> exactCot(std::int64_t fifteens) {
    return divide(exactCos(fifteens), exactSin(fifteens));
}

}  // namespace telm
