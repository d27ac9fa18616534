#include "cli/run.h"

#include <cinttypes>
#include <cstdio>
#include <random>
#include <string_view>

#include "cli/options.h"
#include "engine/pipeline.h"
#include "engine/relation.h"
#include "formats/check.h"
#include "formats/formula_formats.h"

namespace telm::cli {

namespace {

int usage() {
    const std::string_view text = usageText();
    std::fwrite(text.data(), 1, text.size(), stderr);
    return kExitUsage;
}

std::string_view trimmedErrorText() {
    std::string_view text = kRelationErrorText;
    text.remove_prefix(text.find_first_not_of(' '));
    text.remove_suffix(text.size() - 1 - text.find_last_not_of(' '));
    return text;
}

// Everything the command prints on standard output, each line ended.
std::string outputText(const ShownFormula& result, Format format) {
    switch (format) {
        case Format::Text:
            return result.isFraction() ? result.first + "\n" + result.second + "\n"
                                       : result.first + "\n";
        case Format::Latex:
            return latexText(result) + "\n";
        case Format::Unicode:
            return unicodeText(result) + "\n";
    }
    return {};
}

std::uint64_t randomSeed() {
    std::random_device device;
    return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}

void printCheckReport(const CheckReport& report, bool passed) {
    std::fprintf(stderr,
                 "telm-expand: checked at %d random angles (seed %" PRIu64
                 "): largest relative difference %.2g%s\n",
                 report.samples, report.seed, report.largestRelativeDifference,
                 passed ? "" : ", above the limit 1e-9");
}

}  // namespace

bool checkPassed(double largestRelativeDifference) {
    // Written so that a difference that is not a number fails.
    return largestRelativeDifference <= kCheckLimit;
}

int run(int argc, char** argv, const PictureSupport& pictures) {
    const std::optional<Options> options = parseArguments(argc, argv);
    if (!options) return usage();
    const std::optional<Function> function = parseFunction(options->positional[0]);
    if (!function) return usage();
    const std::string_view relation = options->positional[1];

    // Without --count the count is the number of arguments the relation names.
    const std::string count =
        options->countText ? *options->countText : std::to_string((relation.size() + 1) / 3);
    const std::optional<ShownFormula> result = runCommand(*function, count, relation);
    if (!result) {
        const std::string_view error = trimmedErrorText();
        std::fwrite(error.data(), 1, error.size(), stderr);
        std::fputc('\n', stderr);
        return kExitRejected;
    }
    if (options->pngFile && !pictures.write) {
        if (pictures.handOver) return pictures.handOver(argv);
        std::fputs("telm-expand: this build has no picture output\n", stderr);
        return kExitUsage;
    }

    // The check and the picture come first, so that a wrong result or a
    // failed write prints nothing on standard output.
    std::optional<CheckReport> report;
    if (options->check) {
        report = checkResult(*function, relation, *result,
                             options->seed ? *options->seed : randomSeed());
        if (!checkPassed(report->largestRelativeDifference)) {
            printCheckReport(*report, false);
            return kExitRejected;
        }
    }
    if (options->pngFile) {
        const PictureRequest request{*options->pngFile, PictureFormat::Png,
                                     options->offset.value_or(0), count,
                                     options->whole, std::nullopt};
        std::string error;
        if (!pictures.write(*result, request, error)) {
            std::fprintf(stderr, "telm-expand: cannot write %s: %s\n", options->pngFile->c_str(),
                         error.c_str());
            return kExitRejected;
        }
    }
    const std::string output = outputText(*result, options->format.value_or(Format::Text));
    std::fwrite(output.data(), 1, output.size(), stdout);
    if (report) printCheckReport(*report, true);
    return kExitSuccess;
}

}  // namespace telm::cli
