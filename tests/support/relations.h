#pragma once
// Every relation of n arguments, by number: for the tests that walk all of
// them.

#include <string>

// The relation of n arguments whose sign before argument k is "-" exactly
// when bit k-2 of signs is set.
inline std::string relationOf(int n, unsigned signs) {
    std::string text = "X1";
    for (int k = 2; k <= n; ++k) {
        text += (signs >> (k - 2)) & 1u ? '-' : '+';
        text += 'X';
        text += static_cast<char>('0' + k);
    }
    return text;
}
