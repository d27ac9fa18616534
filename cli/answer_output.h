#pragma once
// The --answer run of telm-expand: the learner's working judged against the
// task, as the lines it prints, the messages for standard error and the exit
// status. Reading the working from a file or standard input is here too.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/options.h"
#include "model/shown_formula.h"

namespace telm::cli {

struct AnswerOutcome {
    std::string out;                  // the verdicts, each line ended
    std::vector<std::string> errors;  // messages for standard error, without the program's name
    int status = 0;
};

// Judges answer for function of relation (already accepted with countText);
// a hint level of 1 to 3 adds the hint of that level for the first wrong or
// unfinished line after the verdicts, 0 none.
AnswerOutcome answerOutcome(Function function, std::string_view relation,
                            std::string_view countText, std::string_view answer,
                            std::optional<Format> format, int hintLevel);

// Reads the working from file, "-" being standard input, at most limit bytes
// and one more (so that a longer one is known to be too long). Nothing when
// it cannot be read; error then says why.
std::optional<std::string> readAnswerFile(const std::string& file, std::size_t limit,
                                          std::string& error);

}  // namespace telm::cli
