// telm-expand: the engine's results for scripts and for people at a terminal.
// It prints exactly the texts the window stores for a command, or the same
// formula as LaTeX or Unicode, or its derivation, and can check it
// numerically before printing; pictures it hands over to telm-expand-png.

#include "cli/picture_program.h"
#include "cli/run.h"

int main(int argc, char** argv) {
    return telm::cli::run(argc, argv, "telm-expand", {telm::cli::handOverToPictureProgram, {}});
}
