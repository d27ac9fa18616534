#pragma once
// The command line of the window program: --help and --version answer
// without opening a window, --lang chooses the windows' language, Qt's own options (-platform and
// the like) pass through to Qt, and anything else is wrong usage.

#include <optional>
#include <string>

#include "model/ui_language.h"

namespace telm::app {

struct Answer {
    int status = 0;
    std::string out;  // for standard output
    std::string err;  // for standard error
};

// What to answer instead of opening the window, or nothing to open it.
std::optional<Answer> answerCommandLine(int argc, char** argv);

// The windows' language: the last --lang, else the locale's.
Language languageChosen(int argc, char** argv);

}  // namespace telm::app
