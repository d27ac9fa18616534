#include "engine/hyperbolic.h"

namespace telm {

void turnHyperbolicSigns(std::string& sum) {
    std::size_t start = 0;  // the sign before the term, or 0 for the first
    int sines = 0;
    const auto finish = [&](std::size_t end) {
        if ((sines & 2) != 0 && start < end && (sum[start] == '+' || sum[start] == '-')) {
            sum[start] = sum[start] == '+' ? '-' : '+';
        }
        sines = 0;
    };
    for (std::size_t i = 0; i < sum.size(); ++i) {
        const char c = sum[i];
        if (c == '+' || c == '-') {
            finish(i);
            start = i;
        } else if (c == 's' && i + 2 < sum.size() && sum[i + 1] == 'i' && sum[i + 2] == 'n') {
            ++sines;
        }
    }
    finish(sum.size());
}

std::string hyperbolicNames(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    for (std::size_t i = 0; i < text.size();) {
        const std::string_view rest = text.substr(i);
        if (rest.starts_with("sin(")) {
            out += "sh(";
            i += 4;
        } else if (rest.starts_with("cos(")) {
            out += "ch(";
            i += 4;
        } else if (rest.starts_with("ctn(")) {
            out += "cth(";
            i += 4;
        } else if (rest.starts_with("tn(")) {
            out += "th(";
            i += 3;
        } else {
            out += text[i++];
        }
    }
    return out;
}

}  // namespace telm
