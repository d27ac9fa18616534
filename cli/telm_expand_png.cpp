// telm-expand-png: telm-expand with picture output, drawn by the window's own
// typesetter on an off-screen bitmap.

#include "cli/picture.h"
#include "cli/run.h"

int main(int argc, char** argv) {
    return telm::cli::run(argc, argv, {{}, telm::cli::writeFormulaPicture});
}
