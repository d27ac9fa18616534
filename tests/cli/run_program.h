#pragma once
// Runs a program to its end and collects what it wrote, for the tests of
// telm-expand. A failure to start or to exit normally is a test failure.

#include <string>
#include <vector>

struct ProgramOutcome {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs the executable with the arguments, stdin from /dev/null, and collects
// both output streams until it exits.
ProgramOutcome runProgram(const std::string& executable, const std::vector<std::string>& args);
