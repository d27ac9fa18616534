#pragma once
// Factor ordering: one pass over every term of the flat sum of products that
// puts its factors in ascending order of argument. It works on fixed
// positions and never parses the text, so it needs the argument count.

#include <string>

namespace telm {

// Rewrites text in place for count arguments. A text whose length is not the
// one of count arguments' terms, or a count outside 2..9, is left unchanged;
// a factor whose digit is not an argument number from 1 to count is not moved
// on its own turn (an exchange for another factor may still move it).
void uproshenieS(std::string& text, int count);

}  // namespace telm
