#include "engine/expansion.h"

#include <cstring>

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

namespace {

// The expansion of sin (sine) or cos of the first k arguments, written at out:
// S(1) = "sin(X1)", C(1) = "cos(X1)", and for k >= 2
// S(k) = "(" S(k-1) "cos(Xk)" s C(k-1) "sin(Xk)" ")",
// C(k) = "(" C(k-1) "cos(Xk)" s' S(k-1) "sin(Xk)" ")",
// s the sign before argument k and s' the other one. This is what the scan
// of the addition theorems leaves, each rewrite expanded in its place.
char* writeExpansion(char* out, bool sine, int k, std::string_view relation) {
    const auto factor = [&](bool ofSine, int argument) {
        std::memcpy(out, ofSine ? "sin(X" : "cos(X", 5);
        out[5] = static_cast<char>('0' + argument);
        out[6] = ')';
        out += 7;
    };
    if (k == 1) {
        factor(sine, 1);
        return out;
    }
    const char sign = relation[3 * static_cast<std::size_t>(k) - 4];
    *out++ = '(';
    out = writeExpansion(out, sine, k - 1, relation);
    factor(false, k);
    *out++ = sine == (sign == '+') ? '+' : '-';
    out = writeExpansion(out, !sine, k - 1, relation);
    factor(true, k);
    *out++ = ')';
    return out;
}

}  // namespace

std::string expandAddition(std::string_view function, std::string_view relation) {
    // A relation the check does not accept for its own length, or another
    // function name, is handed back as written.
    const int count = argumentCount(relation);
    if ((function != "sin" && function != "cos") ||
        !checkRelation(std::to_string(count), relation)) {
        std::string w;
        w.reserve(function.size() + relation.size() + 2);
        w.append(function).append("(").append(relation).append(")");
        return w;
    }
    std::string w((std::size_t{24} << (count - 1)) - 17, '\0');
    writeExpansion(w.data(), function == "sin", count, relation);
    return w;
}

}  // namespace telm
