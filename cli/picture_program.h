#pragma once
// Where telm-expand finds its picture writer, telm-expand-png, and how it
// hands a picture run over to it. Pictures need Qt, which would triple the
// memory of every text run, so they are drawn by that second program.

#include <string>
#include <vector>

namespace telm::cli {

// The places to look, best first: the TELM_EXPAND_PNG environment variable
// (for tests and packagers), the installation's libexec folder relative to
// this program, the same folder where the build installs, and the build tree.
std::vector<std::string> pictureProgramCandidates();

// Replaces this process by the first candidate that can be run, given the
// same arguments. Returns only on failure, with the exit status after a
// message that says what failed.
int handOverToPictureProgram(char** argv);

}  // namespace telm::cli
