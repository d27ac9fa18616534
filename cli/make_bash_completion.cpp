// Writes telm-expand's bash completion, made from its option table, to the
// file the build names.
//
//   telm-make-bash-completion FILE

#include <cstdio>
#include <fstream>

#include "cli/bash_completion.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: telm-make-bash-completion FILE\n");
        return 2;
    }
    const std::string script = telm::cli::bashCompletionScript();
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out.write(script.data(), static_cast<std::streamsize>(script.size()));
    out.close();
    if (!out) {
        std::fprintf(stderr, "telm-make-bash-completion: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
