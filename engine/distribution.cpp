#include "engine/distribution.h"

#include <string_view>

namespace telm {

namespace {

constexpr std::size_t kFactorLength = 7;

// A grouping parenthesis is a "(" not followed by "X" (a factor's own "(" is).
std::size_t findGroup(const std::string& text, std::size_t from) {
    for (std::size_t i = text.find('(', from); i != std::string::npos; i = text.find('(', i + 1)) {
        if (i + 1 >= text.size() || text[i + 1] != 'X') return i;
    }
    return std::string::npos;
}

std::size_t findPartner(const std::string& text, std::size_t open) {
    int depth = 1;
    for (std::size_t i = open + 1; i < text.size(); ++i) {
        if (text[i] == '(') ++depth;
        if (text[i] == ')' && --depth == 0) return i;
    }
    return std::string::npos;
}

// "sin(Xd)" or "cos(Xd)" with d a digit, starting at pos.
bool isFactorAt(const std::string& text, std::size_t pos) {
    if (pos + kFactorLength > text.size()) return false;
    const std::string_view f(text.data() + pos, kFactorLength);
    return (f.starts_with("sin(X") || f.starts_with("cos(X")) && f[5] >= '0' && f[5] <= '9' &&
           f[6] == ')';
}

// The content of a group with the trailing factor written before every sign
// and after its end; with invert, the signs on the content's own level flip.
void distribute(std::string_view content, std::string_view factor, bool invert, std::string& out) {
    out.clear();
    int depth = 0;
    for (char c : content) {
        if (c == '+' || c == '-') {
            out.append(factor);
            if (invert && depth == 0) c = c == '+' ? '-' : '+';
            out.push_back(c);
            continue;
        }
        if (c == '(') ++depth;
        if (c == ')') --depth;
        out.push_back(c);
    }
    out.append(factor);
}

}  // namespace

void uproshenie(std::string& text) {
    std::string replacement;
    replacement.reserve(text.size() * 3);
    // Each rewrite changes the text only from its group on, and nothing before
    // that group is a grouping parenthesis, so the next search may start at
    // the group instead of at the beginning: it finds the same group.
    std::size_t from = 0;
    for (;;) {
        const std::size_t open = findGroup(text, from);
        if (open == std::string::npos) return;
        const std::size_t close = findPartner(text, open);
        if (close == std::string::npos) return;
        from = open;

        if (close + 1 == text.size()) {
            text.erase(close, 1);
            text.erase(open, 1);
            continue;
        }
        if (!isFactorAt(text, close + 1)) return;

        const std::string_view content(text.data() + open + 1, close - open - 1);
        const std::string_view factor(text.data() + close + 1, kFactorLength);
        const bool invert = open > 0 && text[open - 1] == '-';
        distribute(content, factor, invert, replacement);
        text.replace(open, close + kFactorLength - open + 1, replacement);
    }
}

}  // namespace telm
