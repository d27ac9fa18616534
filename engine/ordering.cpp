#include "engine/ordering.h"

#include <cstring>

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
            // The closing ")" is the same in both factors; swap the six before
            // it, as copies of a constant length that compile to a few moves.
            char* a = term + 7 * (j - 1);
            char* b = term + 7 * (v - 1);
            char held[6];
            std::memcpy(held, a, 6);
            std::memcpy(a, b, 6);
            std::memcpy(b, held, 6);
        }
    }
}

}  // namespace telm
