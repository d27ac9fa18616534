#pragma once
// The command line of telm-expand, read into options. It only reads: what
// the options mean for a run is decided in cli/run.h.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace telm::cli {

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

// Reads the command line; nothing when it is wrong usage. Every option may
// be given once, and the options that refine another need that one.
std::optional<Options> parseArguments(int argc, char** argv);

// The usage line, for wrong usage.
std::string_view usageText();

}  // namespace telm::cli
