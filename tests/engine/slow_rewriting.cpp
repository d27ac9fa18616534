/*
 * Literal versions of the engine's text steps, written to be easy to follow rather than fast.
 * expandAddition replaces function calls by addition templates, uproshenie multiplies the
 * resulting groups out, uproshenieS puts the factors of each term in order, and TangentForm and
 * CotangentForm turn an ordered sum into half of a quotient. Each step takes the text the previous
 * one leaves. The templates, argumentCount and checkRelation come from the engine itself, so they
 * are shared and not reimplemented here.
 */
#include "slow_rewriting.h"

#include <algorithm>

#include "engine/expansion.h"
#include "engine/relation.h"

namespace telm::slow {

namespace {

// The expansion's rewrite of one function of a list: "(" + name + "(" + the
// template of the mode and of the list's last sign + ")".
std::string rewriteWithMode(int mode, std::string_view name, std::string_view list) {
    // The list includes both parentheses and needs at least one sign, or the lengths below would
    // wrap around. For (X1+X2+X3), q is 9, a becomes X1+X2, b becomes X3 and the sign is the plus
    // at index 6.
    const std::size_t q = list.size() - 1;
    const std::string a = "X" + std::string(list.substr(2, q - 3 - 2));
    const std::string b = std::string("X") + list[q - 1];
    const char sign = list[q - 3];
    const std::string t = mode == 1 ? (sign == '+' ? sinusplus(a, b) : sinusminus(a, b))
                                    : (sign == '+' ? cosinusplus(a, b) : cosinusminus(a, b));
    std::string replacement;
    replacement.append("(").append(name).append("(").append(t).append(")");
    return replacement;
}

}  // namespace

std::string expandAddition(std::string_view function, std::string_view relation) {
    std::string w;
    w.append(function).append("(").append(relation).append(")");
    const int ownCount = argumentCount(relation);
    // An unknown function or a malformed relation comes back as plain function(relation). The
    // rewriting below relies on this check for names of three letters and one-digit arguments.
    if ((function != "sin" && function != "cos") ||
        !checkRelation(std::to_string(ownCount), relation)) {
        return w;
    }

    int mode = function == "sin" ? 1 : 2;
    // Index 3 is the first parenthesis, right after the name, so mode has to be set beforehand.
    // Later names set it through their second letter, o or i.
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
        // The replacement starts three places before j with "(" and the name, so the next step of
        // j lands on the inner parenthesis, and a list that still has signs is split again. The
        // name is the same, so mode still holds. The views into w are no longer used by the time w
        // changes.
        w.replace(j - 3, q - (j - 3) + 1, replacement);
    }
    return w;
}

namespace {

constexpr std::size_t kFactorLength = 7;

std::size_t findGroup(const std::string& text) {
    // A parenthesis directly before X holds an argument; any other one opens a group. Searching
    // from the left finds an outer group before those nested in it.
    for (std::size_t i = text.find('('); i != std::string::npos; i = text.find('(', i + 1)) {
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

bool isFactorAt(const std::string& text, std::size_t pos) {
    // Checked first, so that the view and the reads at 5 and 6 stay inside the text.
    if (pos + kFactorLength > text.size()) return false;
    const std::string_view f(text.data() + pos, kFactorLength);
    return (f.starts_with("sin(X") || f.starts_with("cos(X")) && f[5] >= '0' && f[5] <= '9' &&
           f[6] == ')';
}

}  // namespace

void uproshenie(std::string& text) {
    // Every search starts again at the beginning of the text.
    for (;;) {
        const std::size_t open = findGroup(text);
        if (open == std::string::npos) return;
        const std::size_t close = findPartner(text, open);
        if (close == std::string::npos) return;

        if (close + 1 == text.size()) {
            // The closing parenthesis goes first, because erasing the opening one would shift its
            // index.
            text.erase(close, 1);
            text.erase(open, 1);
            continue;
        }
        // A group followed by something other than a factor ends the work, and the text keeps what
        // earlier rounds have done.
        if (!isFactorAt(text, close + 1)) return;

        const std::string content = text.substr(open + 1, close - open - 1);
        const std::string factor = text.substr(close + 1, kFactorLength);
        const bool invert = open > 0 && text[open - 1] == '-';
        std::string replacement;
        int depth = 0;
        for (char c : content) {
            if (c == '+' || c == '-') {
                // The factor goes before signs at every depth. With factor F, (A+B)C-D becomes
                // (AF+B)CF-DF, and opening the inner group later gives AFC+BCF-DF: the last inner
                // term gets its F from behind the group. This is how X4 can end up ahead of X3.
                replacement += factor;
                // Signs inside a nested group are left alone; they are handled when that group is
                // opened, by the sign then standing before it.
                if (invert && depth == 0) c = c == '+' ? '-' : '+';
                replacement += c;
                continue;
            }
            if (c == '(') ++depth;
            if (c == ')') --depth;
            replacement += c;
        }
        replacement += factor;
        text.replace(open, close + kFactorLength - open + 1, replacement);
    }
}

void uproshenieS(std::string& text, int count) {
    if (count < 2 || count > kMaxArguments) return;
    const std::size_t n = static_cast<std::size_t>(count);
    const std::size_t terms = std::size_t{1} << (n - 1);
    const std::size_t stride = 7 * n + 1;
    // Each term has n factors of seven characters and a sign, except the last, which has no sign.
    // For n = 4 that is 8 * 29 - 1 = 231, and this exact length keeps the indexing below in range.
    if (text.size() != terms * stride - 1) return;

    for (std::size_t t = 0; t < terms; ++t) {
        const std::size_t term = t * stride;
        for (std::size_t j = 1; j <= n; ++j) {
            const char digit = text[term + 7 * (j - 1) + 5];
            if (digit < '1' || digit > '0' + count) continue;
            const std::size_t v = static_cast<std::size_t>(digit - '0');
            if (v == j) continue;
            // Six characters are enough, since the seventh is the closing parenthesis. Place v now
            // holds its own factor, while whatever arrived at place j is not looked at again in
            // this pass.
            for (std::size_t k = 0; k < 6; ++k) {
                std::swap(text[term + 7 * (j - 1) + k], text[term + 7 * (v - 1) + k]);
            }
        }
    }
}

namespace {

struct QuotientPlan {
    char kept;
    char keptSecond;
    std::string_view word;
    char dropped;
    char droppedSecond;
};

std::string convert(std::string_view text, const QuotientPlan& plan) {
    const std::size_t length = text.size();
    // 1-based reading; a position past either end holds no character.
    auto at = [&](std::size_t pos) { return pos >= 1 && pos <= length ? text[pos - 1] : '\0'; };

    std::string out;
    std::size_t i = 1;
    while (i <= length) {
        const char c = at(i);
        if (c == plan.kept && at(i + 1) == plan.keptSecond) {
            out.append(plan.word);
            // Skips the name and its parenthesis, which the word already contains; the argument is
            // then copied character by character.
            i += 4;
        } else if (c == plan.dropped && at(i + 1) == plan.droppedSecond) {
            std::size_t e = i;
            // Jumps from factor to factor while the first letter is still the dropped one. The
            // second letter matched, so i is below length and e moves on by at least seven, which
            // keeps the outer loop advancing.
            while (e < length) {
                e += 7;
                if (at(e) != plan.dropped) break;
            }
            const bool keptAfter = e <= length && at(e) == plan.kept;
            const bool keptBefore = i >= 8 && at(i - 7) == plan.kept;
            // For cos(X1)cos(X2)-sin(X1) in tangents the run ends at the minus with nothing kept
            // on either side, so 1 stands for the term. In sin(X1)cos(X2) the s seven places back
            // prevents it.
            if (!keptAfter && !keptBefore) out.push_back('1');
            i = e;
        } else {
            out.push_back(c == 'X' ? 'x' : c);
            ++i;
        }
    }
    return out;
}

}  // namespace

std::string TangentForm(std::string_view text) {
    return convert(text, {'s', 'i', "tn(", 'c', 'o'});
}
std::string CotangentForm(std::string_view text) {
    return convert(text, {'c', 'o', "ctn(", 's', 'i'});
}

}  // namespace telm::slow
