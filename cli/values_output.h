#pragma once
// The value runs of telm-expand: --at (the formula at given angles) and
// --angle (one angle split into two table angles), each with or without
// --steps. They compute and write; cli/run.cpp prints and exits.

#include <string>

#include "cli/options.h"

namespace telm::cli {

struct ValueRun {
    // Rejected: the relation check refuses the relation, which is said in
    // the window's words as for every other command.
    enum class Outcome { Printed, Failed, Usage, Rejected };
    Outcome outcome = Outcome::Printed;
    std::string output;   // for standard output
    std::string message;  // for standard error, without the program's name
};

// For options with --at, or with --angle.
ValueRun runValues(const Options& options);

}  // namespace telm::cli
