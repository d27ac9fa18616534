#pragma once
// A line of words and formulas as a derivation's reasons and conditions are
// read: the formats write it from a step's data, the display typesets it
// (words in the reason's font, formulas by the typesetter's own rules, a
// fraction with its bar). It holds texts only, so that neither side needs
// the other.

#include <string>
#include <vector>

namespace telm {

struct TextPiece {
    enum class Kind { Words, Formula, Fraction };
    Kind kind = Kind::Words;
    // Words: UTF-8, blanks included. Formula: an expression text in the
    // engine's notation ("sin(A-B)=sin(A)cos(B)-cos(A)sin(B)", "cos(X1)"),
    // each "X" drawn as "x" with its digit as a subscript. Fraction: the
    // numerator, over the denominator below.
    std::string text;
    std::string denominator;

    bool operator==(const TextPiece&) const = default;
};

using TypesetText = std::vector<TextPiece>;

inline TextPiece wordsPiece(std::string text) {
    return {TextPiece::Kind::Words, std::move(text), {}};
}
inline TextPiece formulaPiece(std::string text) {
    return {TextPiece::Kind::Formula, std::move(text), {}};
}
inline TextPiece fractionPiece(std::string numerator, std::string denominator) {
    return {TextPiece::Kind::Fraction, std::move(numerator), std::move(denominator)};
}

}  // namespace telm
