#include "cli/options.h"

#include <charconv>

#include "engine/integer_text.h"

namespace telm::cli {

namespace {

// A scroll offset: decimal digits only, read whole.
std::optional<int> parseOffset(std::string_view text) {
    if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) {
        return std::nullopt;
    }
    const IntegerReading reading = textToInteger(text);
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

}  // namespace

std::string_view usageText() {
    return "usage: telm-expand [--count TEXT] [--format text|latex|unicode] [--check [--seed N]] "
           "[--png FILE [--offset K | --whole]] sin|cos|tg|ctg RELATION\n";
}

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

}  // namespace telm::cli
