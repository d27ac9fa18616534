#include "cli/options.h"

#include <charconv>

#include "engine/integer_text.h"

namespace telm::cli {

namespace {

bool allDigits(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// A whole decimal number of digits only, within [low, high].
std::optional<long long> parseNumber(std::string_view text, long long low, long long high) {
    if (!allDigits(text)) return std::nullopt;
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if (value < low || value > high) return std::nullopt;
    return value;
}

// A seed: decimal digits only, read whole, within 64 bits.
std::optional<std::uint64_t> parseSeed(std::string_view text) {
    if (!allDigits(text)) return std::nullopt;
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

UsageError error(std::string message) {
    return UsageError{std::move(message)};
}

std::string quoted(std::string_view text) {
    return "'" + std::string(text) + "'";
}

// Reads the command line into o; an error says what was wrong.
class Parser {
  public:
    Parser(int argc, char** argv) : args_(argv + 1, argv + (argc > 0 ? argc : 1)) {}

    ParsedCommandLine parse() {
        bool optionsEnded = false;
        for (i_ = 0; i_ < args_.size(); ++i_) {
            const std::string_view arg = args_[i_];
            if (optionsEnded || arg == "-" || !arg.starts_with("-")) {
                o_.positional.emplace_back(arg);
            } else if (arg == "--") {
                optionsEnded = true;
            } else if (arg == "-h" || arg == "--help") {
                return Request::Help;
            } else if (arg == "-V" || arg == "--version") {
                return Request::Version;
            } else if (auto failure = option(arg)) {
                return *failure;
            }
        }
        return finish();
    }

  private:
    // One option, with its value inline ("--count=3") or in the next argument.
    std::optional<UsageError> option(std::string_view arg) {
        const std::size_t equals = arg.find('=');
        const std::string_view name = arg.substr(0, equals);
        std::optional<std::string_view> inlineValue;
        if (equals != std::string_view::npos) inlineValue = arg.substr(equals + 1);

        if (name == "--check" || name == "--whole" || name == "--steps") {
            if (inlineValue) return error("option '" + std::string(name) + "' takes no value");
            bool& flag = name == "--check" ? o_.check : name == "--whole" ? o_.whole : o_.steps;
            if (flag) return twice(name);
            flag = true;
            return std::nullopt;
        }
        if (name != "--count" && name != "--format" && name != "--seed" && name != "--png" &&
            name != "--svg" && name != "--pdf" && name != "--offset" && name != "--width") {
            return error("unknown option " + quoted(arg));
        }
        std::string_view value;
        if (inlineValue) {
            value = *inlineValue;
        } else if (i_ + 1 < args_.size()) {
            value = args_[++i_];
        } else {
            return error("option '" + std::string(name) + "' needs a value");
        }
        return valued(name, value);
    }

    std::optional<UsageError> valued(std::string_view name, std::string_view value) {
        if (name == "--count") {
            if (o_.countText) return twice(name);
            o_.countText = std::string(value);
        } else if (name == "--format") {
            if (o_.format) return twice(name);
            o_.format = parseFormat(value);
            if (!o_.format) {
                return error("--format needs text, latex or unicode, got " + quoted(value));
            }
        } else if (name == "--seed") {
            if (o_.seed) return twice(name);
            o_.seed = parseSeed(value);
            if (!o_.seed) {
                return error("--seed needs a number from 0 to 18446744073709551615, got " +
                             quoted(value));
            }
        } else if (name == "--png" || name == "--svg" || name == "--pdf") {
            std::optional<std::string>& file = name == "--png"   ? o_.pngFile
                                               : name == "--svg" ? o_.svgFile
                                                                 : o_.pdfFile;
            if (file) return twice(name);
            if (value.empty()) return error(std::string(name) + " needs a file name");
            file = std::string(value);
        } else if (name == "--offset") {
            if (o_.offset) return twice(name);
            const auto number = parseNumber(value, 0, 2147483647);
            if (!number) return error("--offset needs a number from 0, got " + quoted(value));
            o_.offset = static_cast<int>(*number);
        } else if (name == "--width") {
            if (o_.width) return twice(name);
            const auto number = parseNumber(value, kMinWrapWidth, kMaxWrapWidth);
            if (!number) {
                return error("--width needs a number from 200 to 20000, got " + quoted(value));
            }
            o_.width = static_cast<int>(*number);
        }
        return std::nullopt;
    }

    static UsageError twice(std::string_view name) {
        return error("option '" + std::string(name) + "' given twice");
    }

    // The positional arguments and the options that refine another.
    ParsedCommandLine finish() {
        if (o_.positional.empty()) return error("missing FUNCTION and RELATION");
        if (o_.positional.size() == 1) return error("missing RELATION after " + quoted(o_.positional[0]));
        if (o_.positional.size() > 2) return error("unexpected argument " + quoted(o_.positional[2]));
        const bool picture = o_.pngFile || o_.svgFile;
        if (o_.offset && !picture) return error("--offset needs --png or --svg");
        if (o_.whole && !o_.pngFile) return error("--whole needs --png");
        if (o_.width && !picture) return error("--width needs --png or --svg");
        const int layouts = (o_.offset ? 1 : 0) + (o_.whole ? 1 : 0) + (o_.width ? 1 : 0);
        if (layouts > 1) return error("--offset, --whole and --width exclude each other");
        if (o_.whole && o_.svgFile) return error("--whole is for --png only; use --width with --svg");
        if (o_.seed && !o_.check) return error("--seed needs --check");
        return o_;
    }

    std::vector<std::string_view> args_;
    std::size_t i_ = 0;
    Options o_;
};

}  // namespace

ParsedCommandLine parseArguments(int argc, char** argv) {
    return Parser(argc, argv).parse();
}

std::string helpText(std::string_view program) {
    const std::string p(program);
    return "Usage: " + p + " [OPTION]... sin|cos|tg|ctg RELATION\n"
           "Expands sin, cos, tg or ctg of RELATION (for example X1+X2-X3) by the addition\n"
           "theorems and prints the formula the Telm window shows.\n"
           "\n"
           "  --count TEXT       the count field's text (default: the arguments RELATION names)\n"
           "  --format FORMAT    text (default), latex or unicode\n"
           "  --steps            print the derivation, step by step\n"
           "  --check            check the result numerically at random angles\n"
           "  --seed N           the seed of the check's angles (with --check)\n"
           "  --png FILE         also write the formula picture as PNG\n"
           "  --svg FILE         also write the formula picture as SVG\n"
           "  --pdf FILE         also write the derivation as A4 pages, as PDF\n"
           "  --offset K         the picture scrolled to position K (default 0)\n"
           "  --whole            the PNG holds the whole formula on one line\n"
           "  --width W          the whole formula broken into lines of at most W pixels (200-20000)\n"
           "  -h, --help         print this help and exit\n"
           "  -V, --version      print the version and exit\n"
           "\n"
           "Options take their value as the next argument or after '=' (--count=3); '--'\n"
           "ends the options.\n"
           "Exit status: 0 success; 1 rejected relation, failed check or a file or standard\n"
           "output that cannot be written; 2 wrong usage.\n";
}

}  // namespace telm::cli
