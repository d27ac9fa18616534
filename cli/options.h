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

namespace telm::cli {

enum class Format { Text, Latex, Unicode, Mathml };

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
    // --at: the value text of each argument, by its number (1 for X1).
    std::vector<std::pair<int, std::string>> at;
    // --angle: the one angle to split.
    std::optional<std::string> angle;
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
