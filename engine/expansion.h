#pragma once
// The addition-theorem expansion: "sin" or "cos" of an accepted relation text
// rewritten, by text alone, into a nested expression in which every sine and
// cosine has a single argument. Multiplying out and ordering come afterwards
// (distribution.h, ordering.h).

#include <string>
#include <string_view>

namespace telm {

// The four addition-theorem templates. Each takes the head A and the last
// argument B and gives the rewritten list without its leading function name,
// which stays in the text in front of it.
std::string sinusplus(std::string_view a, std::string_view b);
std::string sinusminus(std::string_view a, std::string_view b);
std::string cosinusplus(std::string_view a, std::string_view b);
std::string cosinusminus(std::string_view a, std::string_view b);

// One rewrite of the expansion: name ("sin" or "cos") applied to list, an
// argument list of two or more arguments from its "(" to its ")", becomes
// "(" + name + "(" + T + ")", T the template of name and of the list's last
// sign applied to the list's head and last argument.
std::string rewriteByAdditionTheorem(std::string_view name, std::string_view list);

// Expands function ("sin" or "cos") of the relation text. A relation that is
// not accepted for its own length, or another function name, is left
// unexpanded: the result is then just function + "(" + relation + ")".
std::string expandAddition(std::string_view function, std::string_view relation);

}  // namespace telm
