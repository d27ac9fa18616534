#pragma once
// The typesetter's advance rule: where each character of a formula line is
// drawn and whether it is a small subscript, from the character before it.
// Shared by the typesetter (formula.h) and the line breaker (line_breaker.h)
// so that a line is measured exactly as it is drawn. Standard library only.

namespace telm {

inline constexpr int kLineStartX = 2;

enum class LetterCase { AsWritten, UpperXAsLower };

struct CharacterStep {
    int x;
    bool small;
};

// The character as the line draws it: in the plain layout "X" is shown as
// "x", which the next character then looks back at.
constexpr char shownCharacter(char c, LetterCase letters) {
    return letters == LetterCase::UpperXAsLower && c == 'X' ? 'x' : c;
}

// The x of current, drawn after previous at x (previous is 0 for the first
// visible character): 10 further for a large character, 8 for a small one
// (after "x"), 5 less after "i", and 3 less after "(" or before ")".
constexpr CharacterStep advanceCharacter(int x, char previous, char current) {
    x += 8;
    const bool small = previous == 'x';
    if (!small) x += 2;
    if (previous == 'i') x -= 5;
    if (previous == '(' || current == ')') x -= 3;
    return {x, small};
}

}  // namespace telm
