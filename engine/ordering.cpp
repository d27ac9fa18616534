#include "engine/ordering.h"

#include <algorithm>

#include "engine/relation.h"

namespace telm {

void uproshenieS(std::string& text, int count) {
    if (count < 2 || count > kMaxArguments) return;
    const std::size_t n = static_cast<std::size_t>(count);
    const std::size_t terms = std::size_t{1} << (n - 1);
    const std::size_t stride = 7 * n + 1;
    if (text.size() != terms * stride - 1) return;

    for (std::size_t t = 0; t < terms; ++t) {
        char* term = text.data() + t * stride;
        for (std::size_t j = 1; j <= n; ++j) {
            const char digit = term[7 * (j - 1) + 5];
            if (digit < '1' || digit > '0' + count) continue;
            const std::size_t v = static_cast<std::size_t>(digit - '0');
            if (v == j) continue;
            // The closing ")" is the same in both factors; swap the six before it.
            std::swap_ranges(term + 7 * (j - 1), term + 7 * (j - 1) + 6, term + 7 * (v - 1));
        }
    }
}

}  // namespace telm
