// telm-expand: the engine's results for scripts and for people at a terminal.
// It prints exactly the texts the window stores for a command.

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/pipeline.h"
#include "engine/relation.h"

namespace {

constexpr int kExitRejected = 1;
constexpr int kExitUsage = 2;

int usage() {
    std::fputs("usage: telm-expand [--count TEXT] sin|cos|tg|ctg RELATION\n", stderr);
    return kExitUsage;
}

std::string_view trimmedErrorText() {
    std::string_view text = telm::kRelationErrorText;
    text.remove_prefix(text.find_first_not_of(' '));
    text.remove_suffix(text.size() - 1 - text.find_last_not_of(' '));
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    std::optional<std::string> countText;
    std::vector<std::string_view> positional;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--count") {
            if (countText || i + 1 >= argc) return usage();
            countText = argv[++i];
        } else if (arg.starts_with("--")) {
            return usage();
        } else {
            positional.push_back(arg);
        }
    }
    if (positional.size() != 2) return usage();
    const std::optional<telm::Function> function = telm::parseFunction(positional[0]);
    if (!function) return usage();
    const std::string_view relation = positional[1];

    // Without --count the count is the number of arguments the relation names.
    const std::string count = countText ? *countText : std::to_string((relation.size() + 1) / 3);
    const std::optional<telm::CommandResult> result = telm::runCommand(*function, count, relation);
    if (!result) {
        const std::string_view error = trimmedErrorText();
        std::fwrite(error.data(), 1, error.size(), stderr);
        std::fputc('\n', stderr);
        return kExitRejected;
    }
    std::fwrite(result->first.data(), 1, result->first.size(), stdout);
    std::fputc('\n', stdout);
    if (result->quotient) {
        std::fwrite(result->second.data(), 1, result->second.size(), stdout);
        std::fputc('\n', stdout);
    }
    return 0;
}
