#include "engine/expansion.h"

#include <algorithm>

#include "engine/relation.h"

namespace telm {

namespace {

std::string joinTemplate(std::string_view a, std::string_view b, std::string_view second,
                         std::string_view third) {
    std::string t;
    t.reserve(2 * a.size() + 2 * b.size() + 20);
    t.append(a).append(")cos(").append(b).append(second).append(a).append(third).append(b).append(
        ")");
    return t;
}

}  // namespace

std::string sinusplus(std::string_view a, std::string_view b) {
    return joinTemplate(a, b, ")+cos(", ")sin(");
}
std::string sinusminus(std::string_view a, std::string_view b) {
    return joinTemplate(a, b, ")-cos(", ")sin(");
}
std::string cosinusplus(std::string_view a, std::string_view b) {
    return joinTemplate(a, b, ")-sin(", ")sin(");
}
std::string cosinusminus(std::string_view a, std::string_view b) {
    return joinTemplate(a, b, ")+sin(", ")sin(");
}

namespace {

std::string templateFor(int mode, char sign, std::string_view a, std::string_view b) {
    return mode == 1 ? (sign == '+' ? sinusplus(a, b) : sinusminus(a, b))
                     : (sign == '+' ? cosinusplus(a, b) : cosinusminus(a, b));
}

// The rewrite with the template chosen by the function mode (1 sine, 2
// cosine), as the scan has set it; name is the function name before the list.
std::string rewriteWithMode(int mode, std::string_view name, std::string_view list) {
    // Head A: "X" and the list from its third character up to the last sign;
    // last argument B: "X" and the digit before ")".
    const std::size_t q = list.size() - 1;
    const std::string a = "X" + std::string(list.substr(2, q - 3 - 2));
    const std::string b = std::string("X") + list[q - 1];
    const std::string t = templateFor(mode, list[q - 3], a, b);

    std::string replacement;
    replacement.reserve(t.size() + 8);
    replacement.append("(").append(name).append("(").append(t).append(")");
    return replacement;
}

}  // namespace

std::string rewriteByAdditionTheorem(std::string_view name, std::string_view list) {
    return rewriteWithMode(name == "sin" ? 1 : 2, name, list);
}

std::string expandAddition(std::string_view function, std::string_view relation) {
    std::string w;
    w.reserve(24u << kMaxArguments);
    w.append(function).append("(").append(relation).append(")");

    // The scan below relies on well-formed argument lists; anything else is
    // handed back as written.
    const int ownCount = static_cast<int>((relation.size() + 1) / 3);
    if ((function != "sin" && function != "cos") ||
        !checkRelation(std::to_string(ownCount), relation)) {
        return w;
    }

    int mode = function == "sin" ? 1 : 2;
    // j is the 0-based index of the scan position; it starts at the "(" after
    // the function name.
    for (std::size_t j = 3; j < w.size(); ++j) {
        const char c = w[j];
        if (c == 'o') mode = 2;
        if (c == 'i') mode = 1;
        if (c != '(') continue;

        const std::size_t q = w.find(')', j);
        const auto signs = std::count_if(w.begin() + static_cast<std::ptrdiff_t>(j),
                                         w.begin() + static_cast<std::ptrdiff_t>(q),
                                         [](char ch) { return ch == '+' || ch == '-'; });
        if (signs == 0) continue;

        const std::string replacement = rewriteWithMode(mode, std::string_view(w).substr(j - 3, 3),
                                                        std::string_view(w).substr(j, q - j + 1));
        w.replace(j - 3, q - (j - 3) + 1, replacement);
        // The function name now ends at j and its rewritten list opens at j+1,
        // which the loop's increment visits next.
    }
    return w;
}

}  // namespace telm
