// telm-expand-png: telm-expand with picture output, drawn by the window's own
// typesetter on an off-screen bitmap. telm-expand starts it under its own
// name, so that messages name the program the user ran; started directly it
// answers for itself.

#include "cli/picture.h"
#include "cli/run.h"

int main(int argc, char** argv) {
    const std::string program =
        telm::cli::programName(argc > 0 ? argv[0] : nullptr, "telm-expand-png");
    return telm::cli::run(argc, argv, program, {{}, telm::cli::writeFormulaPicture});
}
