#pragma once
// What is wrong with a relation the check refused, in words for a terminal:
// where and why ("X2+X1: arguments go in order X1, X2, …", "the count says 3
// but the relation has 2 arguments"). The window keeps its one message; the
// terminal prints this under it. It explains a refusal and decides nothing:
// whether a relation is accepted is the relation check's alone.

#include <string>
#include <string_view>

namespace telm::cli {

// The reason for a relation that checkRelation refused with this count
// text; empty when it finds nothing to say.
std::string relationFault(std::string_view countText, std::string_view relation);

}  // namespace telm::cli
