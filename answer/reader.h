#pragma once
// Reads one line of a learner's working into an expression tree: sines,
// cosines, tangents and cotangents of arguments x1 to x9 (or of sums and
// differences of them), integer coefficients, brackets, products and
// fractions, in the notations people type. It only reads: what a line is
// worth, and whether it is right, is the judge's work (answer/judge.h).

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace telm::answer {

enum class Trig { Sin, Cos, Tg, Ctg };

enum class NodeKind {
    Sum,       // children joined by signs (+1 or -1)
    Product,   // children multiplied (+1) or divided by (-1)
    Number,    // a whole number, or a decimal (number / scale)
    Function,  // a function of an argument or of a sum of arguments
    Group,     // a bracket around its one child
    Power,     // its one child to a whole power
};

// The highest argument number a line may name.
inline constexpr int kArgumentLimit = 9;

struct Node {
    NodeKind kind = NodeKind::Number;
    std::int64_t number = 0;  // Number
    std::int64_t scale = 1;   // Number: a power of ten the number is divided by ("0,5")
    Trig function = Trig::Sin;
    // Function: how many times each argument x1..x9 is added (negative:
    // subtracted) in the function's argument; index 0 is x1.
    std::array<int, kArgumentLimit> arguments{};
    int exponent = 1;  // Function (sin² x1) and Power
    std::vector<Node> children;
    std::vector<int> signs;  // Sum: +1 or -1 a child; Product: +1 times, -1 divided by
};

// Where reading stopped: the 1-based character (not byte) and what was
// expected there, in Russian, for example "ожидалась скобка".
struct ReadError {
    int position = 0;
    std::string message;
};

using ReadResult = std::variant<Node, ReadError>;

// The deepest nesting of brackets a line may hold.
inline constexpr int kBracketLimit = 200;

// Reads one line (UTF-8) whole. A leading "=" (as in "= sin x1 cos x2 + …",
// the way a working continues) is skipped, and so is a "." or ";" that ends
// the line.
ReadResult readLine(std::string_view line);

// A line that may be a chain of equalities ("sin(x1+x2) = sin x1 cos x2 + …"):
// its parts in order, or where reading stopped (counted in the whole line).
using ChainResult = std::variant<std::vector<Node>, ReadError>;
ChainResult readChain(std::string_view line);

// Whether a line holds nothing but blanks.
bool isBlankLine(std::string_view line);

}  // namespace telm::answer
