#pragma once
// The --steps output of telm-expand: the derivation of a command written out
// in one of the formats, and the numeric check of every one of its lines.

#include <cstdint>
#include <string>
#include <string_view>

#include "cli/options.h"
#include "formats/check.h"
#include "model/shown_formula.h"

namespace telm::cli {

// The derivation's lines, each ended; the relation must be accepted.
std::string stepsText(Function function, std::string_view relation, std::string_view countText,
                      Format format, StepsRoute route = StepsRoute::SineCosine);

// A complete LaTeX document: the derivation's rows, or without steps the
// function of the relation and the result; the relation must be accepted.
std::string latexDocumentText(Function function, std::string_view relation,
                              std::string_view countText, bool steps,
                              StepsRoute route = StepsRoute::SineCosine);

// A complete XHTML page around what --format mathml prints: the derivation
// with steps, the result alone without; the relation must be accepted.
std::string mathmlDocumentText(Function function, std::string_view relation,
                               std::string_view countText, bool steps,
                               StepsRoute route = StepsRoute::SineCosine);

// Checks every line of the derivation at random angles, as checkResult does
// for the result alone.
CheckReport checkSteps(Function function, std::string_view relation, std::string_view countText,
                       std::uint64_t seed, StepsRoute route = StepsRoute::SineCosine);

}  // namespace telm::cli
