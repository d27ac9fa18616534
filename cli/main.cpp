// telm-expand: the engine's results for scripts and for people at a terminal.
// It prints exactly the texts the window stores for a command, or the same
// formula as LaTeX or Unicode, and can check it numerically before printing.

#include <charconv>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/integer_text.h"
#include "engine/pipeline.h"
#include "engine/relation.h"
#include "formats/check.h"
#include "formats/formula_formats.h"

#ifdef TELM_PICTURES
#include "cli/picture.h"
#endif
#if defined(TELM_PICTURE_PROGRAM) && !defined(TELM_PICTURES)
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>
#endif

namespace {

constexpr int kExitRejected = 1;
constexpr int kExitUsage = 2;
// A result whose largest relative difference from the mathematics is above
// this is reported as wrong; a correct one stays near the rounding error.
constexpr double kCheckLimit = 1e-9;

enum class Format { Text, Latex, Unicode };

struct Options {
    std::optional<std::string> countText;
    std::optional<std::string> pngFile;
    std::optional<int> offset;
    std::optional<Format> format;
    bool check = false;
    std::optional<std::uint64_t> seed;
    bool whole = false;
    std::vector<std::string_view> positional;
};

int usage() {
    std::fputs(
        "usage: telm-expand [--count TEXT] [--format text|latex|unicode] [--check [--seed N]] "
        "[--png FILE [--offset K | --whole]] sin|cos|tg|ctg RELATION\n",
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

// A seed: decimal digits only, read whole, within 64 bits.
std::optional<std::uint64_t> parseSeed(std::string_view text) {
    if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) {
        return std::nullopt;
    }
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<Format> parseFormat(std::string_view text) {
    if (text == "text") return Format::Text;
    if (text == "latex") return Format::Latex;
    if (text == "unicode") return Format::Unicode;
    return std::nullopt;
}

// Reads the command line; nothing when it is wrong usage. Every option may
// be given once, and the options that refine another need that one.
std::optional<Options> parseArguments(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--count") {
            if (o.countText || !hasValue) return std::nullopt;
            o.countText = argv[++i];
        } else if (arg == "--png") {
            if (o.pngFile || !hasValue || !*argv[i + 1]) return std::nullopt;
            o.pngFile = argv[++i];
        } else if (arg == "--offset") {
            if (o.offset || !hasValue) return std::nullopt;
            o.offset = parseOffset(argv[++i]);
            if (!o.offset) return std::nullopt;
        } else if (arg == "--format") {
            if (o.format || !hasValue) return std::nullopt;
            o.format = parseFormat(argv[++i]);
            if (!o.format) return std::nullopt;
        } else if (arg == "--seed") {
            if (o.seed || !hasValue) return std::nullopt;
            o.seed = parseSeed(argv[++i]);
            if (!o.seed) return std::nullopt;
        } else if (arg == "--check" || arg == "--whole") {
            bool& flag = arg == "--check" ? o.check : o.whole;
            if (flag) return std::nullopt;
            flag = true;
        } else if (arg.starts_with("--")) {
            return std::nullopt;
        } else {
            o.positional.push_back(arg);
        }
    }
    if (o.positional.size() != 2) return std::nullopt;
    // A scroll offset only means something for the window's picture, and a
    // seed only for a check.
    if ((o.offset || o.whole) && !o.pngFile) return std::nullopt;
    if (o.offset && o.whole) return std::nullopt;
    if (o.seed && !o.check) return std::nullopt;
    return o;
}

// Everything the command prints on standard output, each line ended.
std::string outputText(const telm::CommandResult& result, Format format) {
    // The terminal has room for the denominator even where the window's
    // one-argument fraction leaves it out.
    const telm::ShownFormula shown{result.first, result.second, result.quotient, true};
    switch (format) {
        case Format::Text:
            return result.quotient ? result.first + "\n" + result.second + "\n"
                                   : result.first + "\n";
        case Format::Latex:
            return telm::latexText(shown) + "\n";
        case Format::Unicode:
            return telm::unicodeText(shown) + "\n";
    }
    return {};
}

std::uint64_t randomSeed() {
    std::random_device device;
    return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}

void printCheckReport(const telm::CheckReport& report, bool passed) {
    std::fprintf(stderr,
                 "telm-expand: checked at %d random angles (seed %" PRIu64
                 "): largest relative difference %.2g%s\n",
                 report.samples, report.seed, report.largestRelativeDifference,
                 passed ? "" : ", above the limit 1e-9");
}

#if defined(TELM_PICTURE_PROGRAM) && !defined(TELM_PICTURES)
// Replaces this process by the picture program: the one TELM_EXPAND_PNG
// names, else the installed one in ../libexec/telm/ from this program's
// folder, else the one beside this program, as in the build tree.
int runPictureProgram(char** argv) {
    std::vector<std::string> candidates;
    if (const char* chosen = std::getenv("TELM_EXPAND_PNG"); chosen && *chosen) {
        candidates.emplace_back(chosen);
    } else {
        std::error_code error;
        const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
        if (!error) {
            const std::filesystem::path folder = self.parent_path();
            candidates.push_back(
                (folder / ".." / "libexec" / "telm" / TELM_PICTURE_PROGRAM).string());
            candidates.push_back((folder / TELM_PICTURE_PROGRAM).string());
        }
    }
    for (const std::string& picture : candidates) {
        argv[0] = const_cast<char*>(picture.c_str());
        ::execv(picture.c_str(), argv);
    }
    std::fprintf(stderr,
                 "telm-expand: picture output needs %s (installed in libexec/telm, "
                 "or named by TELM_EXPAND_PNG)\n",
                 TELM_PICTURE_PROGRAM);
    return kExitRejected;
}
#endif

}  // namespace

int main(int argc, char** argv) {
    const std::optional<Options> options = parseArguments(argc, argv);
    if (!options) return usage();
#ifndef TELM_PICTURES
    if (options->pngFile) {
#ifdef TELM_PICTURE_PROGRAM
        // Pictures need Qt, which would triple the memory of every text run;
        // the program beside this one draws them, given the same arguments.
        return runPictureProgram(argv);
#else
        std::fputs("telm-expand: this build has no picture output\n", stderr);
        return kExitUsage;
#endif
    }
#endif
    const std::optional<telm::Function> function = telm::parseFunction(options->positional[0]);
    if (!function) return usage();
    const std::string_view relation = options->positional[1];

    // Without --count the count is the number of arguments the relation names.
    const std::string count =
        options->countText ? *options->countText : std::to_string((relation.size() + 1) / 3);
    const std::optional<telm::CommandResult> result = telm::runCommand(*function, count, relation);
    if (!result) {
        const std::string_view error = trimmedErrorText();
        std::fwrite(error.data(), 1, error.size(), stderr);
        std::fputc('\n', stderr);
        return kExitRejected;
    }

    // The check and the picture come first, so that a wrong result or a
    // failed write prints nothing on standard output.
    std::optional<telm::CheckReport> report;
    if (options->check) {
        report = telm::checkResult(*function, relation, *result,
                                   options->seed ? *options->seed : randomSeed());
        if (!(report->largestRelativeDifference <= kCheckLimit)) {
            printCheckReport(*report, false);
            return kExitRejected;
        }
    }
#ifdef TELM_PICTURES
    if (options->pngFile) {
        const telm::PictureRequest request{*options->pngFile, options->offset.value_or(0), count,
                                           options->whole};
        std::string error;
        if (!telm::writeFormulaPicture(*result, request, error)) {
            std::fprintf(stderr, "telm-expand: cannot write %s: %s\n", options->pngFile->c_str(),
                         error.c_str());
            return kExitRejected;
        }
    }
#endif
    const std::string output = outputText(*result, options->format.value_or(Format::Text));
    std::fwrite(output.data(), 1, output.size(), stdout);
    if (report) printCheckReport(*report, true);
    return 0;
}
