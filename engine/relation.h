#pragma once
// The relation between the arguments: the count read from the count text,
// the check that accepts or rejects a relation text such as "X1+X2-X3", and
// the default relation offered for a count. The window's handlers that show
// the error label and refill the relation field live with the window.

#include <optional>
#include <string>
#include <string_view>

namespace telm {

constexpr int kMaxArguments = 9;

// The number of arguments a relation text of this length names: "X1" takes
// two characters and each further "+Xk" three. The count a command uses
// when none is given; whether the text is a relation is checked elsewhere.
constexpr int argumentCount(std::string_view relation) {
    return static_cast<int>((relation.size() + 1) / 3);
}

// The count a count text stands for: its integer reading, stop ignored.
int readCount(std::string_view countText);

// Accepts the relation with its count N (1 to 9), or rejects it.
std::optional<int> checkRelation(std::string_view countText, std::string_view relationText);

// "X1", then "+X2" up to "+Xv"; counts outside 1..9 are clamped into it.
std::string defaultRelation(int count);

// The error text the window shows on a rejected relation, with its padding.
inline constexpr std::string_view kRelationErrorText =
    " неверная связь между аргументами или аргументы. ";

}  // namespace telm
