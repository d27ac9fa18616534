// telm-expand: the engine's results for scripts and for people at a terminal.
// It prints exactly the texts the window stores for a command.

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/integer_text.h"
#include "engine/pipeline.h"
#include "engine/relation.h"

#ifdef TELM_PICTURES
#include "cli/picture.h"
#endif

namespace {

constexpr int kExitRejected = 1;
constexpr int kExitUsage = 2;

int usage() {
    std::fputs(
        "usage: telm-expand [--count TEXT] [--offset K] [--png FILE] sin|cos|tg|ctg RELATION\n",
        stderr);
    return kExitUsage;
}

std::string_view trimmedErrorText() {
    std::string_view text = telm::kRelationErrorText;
    text.remove_prefix(text.find_first_not_of(' '));
    text.remove_suffix(text.size() - 1 - text.find_last_not_of(' '));
    return text;
}

// A scroll offset: decimal digits only, read whole.
std::optional<int> parseOffset(std::string_view text) {
    if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) {
        return std::nullopt;
    }
    const telm::IntegerReading reading = telm::textToInteger(text);
    if (reading.errorPosition != 0) return std::nullopt;
    return reading.value;
}

}  // namespace

int main(int argc, char** argv) {
    std::optional<std::string> countText;
    std::optional<std::string> pngFile;
    std::optional<int> offset;
    std::vector<std::string_view> positional;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--count") {
            if (countText || !hasValue) return usage();
            countText = argv[++i];
        } else if (arg == "--png") {
            if (pngFile || !hasValue || !*argv[i + 1]) return usage();
            pngFile = argv[++i];
        } else if (arg == "--offset") {
            if (offset || !hasValue) return usage();
            offset = parseOffset(argv[++i]);
            if (!offset) return usage();
        } else if (arg.starts_with("--")) {
            return usage();
        } else {
            positional.push_back(arg);
        }
    }
    if (positional.size() != 2) return usage();
    // A scroll offset only means something for a picture.
    if (offset && !pngFile) return usage();
#ifndef TELM_PICTURES
    if (pngFile) {
        std::fputs("telm-expand: this build has no picture output\n", stderr);
        return kExitUsage;
    }
#endif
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
#ifdef TELM_PICTURES
    // The picture comes first, so that a failed write prints nothing on
    // standard output.
    if (pngFile) {
        std::string error;
        if (!telm::writeFormulaPicture(*result, {*pngFile, offset.value_or(0), count}, error)) {
            std::fprintf(stderr, "telm-expand: cannot write %s: %s\n", pngFile->c_str(),
                         error.c_str());
            return kExitRejected;
        }
    }
#endif
    std::fwrite(result->first.data(), 1, result->first.size(), stdout);
    std::fputc('\n', stdout);
    if (result->quotient) {
        std::fwrite(result->second.data(), 1, result->second.size(), stdout);
        std::fputc('\n', stdout);
    }
    return 0;
}
