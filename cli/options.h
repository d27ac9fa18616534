#pragma once
// The command line of telm-expand, read into options: GNU-style long options
// ("--count 3" or "--count=3", "-h", "-V", "--" to end the options). It only
// reads; what the options mean for a run is decided in cli/run.h.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "cli/catalogue.h"
#include "engine/general_formula.h"
#include "engine/multiple_angle.h"

namespace telm::cli {

// Json is for tasks and tests only.
enum class Format { Text, Latex, Unicode, Json, Mathml };

// The way --steps takes for tg and ctg: through sine and cosine, or by the
// tangent (cotangent) addition formula.
enum class StepsRoute { SineCosine, Tangent };

inline constexpr int kMinWrapWidth = 200;
inline constexpr int kMaxWrapWidth = 20000;

struct Options {
    std::optional<std::string> countText;
    std::optional<std::string> pngFile;
    std::optional<std::string> svgFile;
    std::optional<std::string> pdfFile;
    std::optional<int> offset;
    std::optional<int> width;
    std::optional<Format> format;
    bool check = false;
    std::optional<std::uint64_t> seed;
    bool whole = false;
    bool steps = false;
    std::optional<StepsRoute> route;
    bool document = false;
    // The learner's working to judge: the text itself, or a file ("-" for
    // standard input), one line of working a line.
    std::optional<std::string> answerText;
    std::optional<std::string> answerFile;
    bool hint = false;
    int hintLevel = 1;  // --hint=2: the next step too; --hint=3: the derivation too
    // --at: the value text of each argument, by its number (1 for X1).
    std::vector<std::pair<int, std::string>> at;
    // --angle: the one angle to split.
    std::optional<std::string> angle;
    // --task and --test: one task, or a test in variants with its key.
    bool task = false;
    bool test = false;
    std::optional<int> level;
    std::optional<int> tasks;
    std::optional<int> variants;
    bool answerKey = false;
    bool solutions = false;
    // --practice-summary: the practice record's summary.
    bool practiceSummary = false;
    // --multiple K: the multiple angle K x of the function, in a form.
    std::optional<int> multiple;
    std::optional<MultipleForm> form;
    // --general: the general formula of the function and its proof.
    bool general = false;
    // --order: the order of the result's terms.
    std::optional<TermOrder> order;
    // --lang: the language of the messages and the help.
    std::optional<Language> language;
    std::vector<std::string> positional;
};

enum class Request { Help, Version };

// What is wrong with a command line, in words for the user.
struct UsageError {
    std::string message;
};

// Options to run with, a request for help or the version, or wrong usage.
using ParsedCommandLine = std::variant<Options, Request, UsageError>;
ParsedCommandLine parseArguments(int argc, char** argv);

// The full usage, one line an option, for --help.
std::string helpText(std::string_view program);

}  // namespace telm::cli
