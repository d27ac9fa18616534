#pragma once
// The task runs of telm-expand: --task (one task, with --answer-key its
// answer) and --test (a test in variants, then its answer key), in text,
// Unicode, LaTeX (a document with --document) or JSON. They compute and
// write; cli/run.cpp prints and exits.

#include <cstdint>
#include <optional>
#include <string>

#include "cli/options.h"

namespace telm::cli {

struct TaskRun {
    enum class Outcome { Printed, Usage };
    Outcome outcome = Outcome::Printed;
    std::string output;   // for standard output
    std::string message;  // for standard error, without the program's name
};

// For options with --task or --test; the seed drawn when none is given.
TaskRun runTasks(const Options& options, std::uint64_t randomSeed);

// --practice-summary: the record at recordPath summarised for today, as
// the window keeps it; Failed with the reason when it cannot be read.
struct SummaryRun {
    bool failed = false;
    std::string output;
    std::string message;
};
SummaryRun runPracticeSummary(const Options& options, const std::optional<std::string>& recordPath,
                              std::int64_t today);

}  // namespace telm::cli
