#include "cli/options.h"

#include <charconv>

#include "cli/quoting.h"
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

std::optional<StepsRoute> parseRoute(std::string_view text) {
    if (text == "sincos") return StepsRoute::SineCosine;
    if (text == "tangent") return StepsRoute::Tangent;
    return std::nullopt;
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

// "X1=45,X2=30": argument names X1 to X9 (or x1 to x9), each with a value.
// The values themselves are read when the command runs.
std::optional<std::string> readAssignments(std::string_view text,
                                           std::vector<std::pair<int, std::string>>& at) {
    for (std::size_t start = 0;;) {
        const std::size_t comma = text.find(',', start);
        const std::string_view item = text.substr(start, comma - start);
        const std::size_t equals = item.find('=');
        const std::string_view name = item.substr(0, equals);
        if (equals == std::string_view::npos || name.size() != 2 ||
            (name[0] != 'X' && name[0] != 'x') || name[1] < '1' || name[1] > '9') {
            return "--at needs X1=VALUE,X2=VALUE,..., got " + quoted(item);
        }
        const int number = name[1] - '0';
        for (const auto& [given, value] : at) {
            if (given == number) return "--at gives X" + std::to_string(number) + " twice";
        }
        at.emplace_back(number, std::string(item.substr(equals + 1)));
        if (comma == std::string_view::npos) return std::nullopt;
        start = comma + 1;
    }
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

        if (name == "--check" || name == "--whole" || name == "--steps" || name == "--hint" ||
            name == "--document") {
            if (inlineValue) return error("option '" + std::string(name) + "' takes no value");
            bool& flag = name == "--check"      ? o_.check
                         : name == "--whole"    ? o_.whole
                         : name == "--hint"     ? o_.hint
                         : name == "--document" ? o_.document
                                                : o_.steps;
            if (flag) return twice(name);
            flag = true;
            return std::nullopt;
        }
        if (name != "--count" && name != "--format" && name != "--seed" && name != "--png" &&
            name != "--svg" && name != "--pdf" && name != "--offset" && name != "--width" &&
            name != "--answer" && name != "--answer-file" && name != "--at" && name != "--angle" &&
            name != "--route") {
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
        } else if (name == "--route") {
            if (o_.route) return twice(name);
            o_.route = parseRoute(value);
            if (!o_.route) return error("--route needs sincos or tangent, got " + quoted(value));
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
        } else if (name == "--answer") {
            if (o_.answerText) return twice(name);
            o_.answerText = std::string(value);
        } else if (name == "--answer-file") {
            if (o_.answerFile) return twice(name);
            if (value.empty()) return error("--answer-file needs a file name");
            o_.answerFile = std::string(value);
        } else if (name == "--at") {
            if (auto wrong = readAssignments(value, o_.at)) return error(*wrong);
        } else if (name == "--angle") {
            if (o_.angle) return twice(name);
            o_.angle = std::string(value);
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

    // --angle A FUNCTION: one angle, no relation, no other arguments' options.
    ParsedCommandLine finishAngle() {
        if (!o_.at.empty() || o_.countText) return error("--angle excludes --at and --count");
        if (o_.check || o_.seed || o_.pngFile || o_.svgFile || o_.pdfFile || o_.offset ||
            o_.whole || o_.width || judging()) {
            return error(o_.pdfFile ? "--angle excludes --pdf"
                                    : "--angle excludes --check, --answer, --png and --svg");
        }
        if (o_.route) return error("--angle excludes --route");
        if (o_.positional.empty()) return error("missing FUNCTION after --angle");
        if (o_.positional.size() > 1)
            return error("unexpected argument " + quoted(o_.positional[1]));
        return o_;
    }

    // Whether a learner's working is to be judged: --answer and its options.
    bool judging() const { return o_.answerText || o_.answerFile || o_.hint; }

    static UsageError twice(std::string_view name) {
        return error("option '" + std::string(name) + "' given twice");
    }

    // The positional arguments and the options that refine another.
    ParsedCommandLine finish() {
        if (o_.document && (o_.angle || !o_.at.empty() || judging())) {
            return error("--document excludes --angle, --at and --answer");
        }
        if (o_.angle) return finishAngle();
        if (!o_.at.empty()) {
            if (o_.check || o_.pngFile || o_.svgFile || judging()) {
                return error("--at excludes --check, --answer, --png and --svg");
            }
            if (o_.pdfFile) return error("--at excludes --pdf");
        }
        if (o_.positional.empty()) return error("missing FUNCTION and RELATION");
        if (o_.positional.size() == 1)
            return error("missing RELATION after " + quoted(o_.positional[0]));
        if (o_.positional.size() > 2)
            return error("unexpected argument " + quoted(o_.positional[2]));
        const bool picture = o_.pngFile || o_.svgFile;
        if (o_.offset && !picture) return error("--offset needs --png or --svg");
        if (o_.whole && !o_.pngFile) return error("--whole needs --png");
        if (o_.width && !picture) return error("--width needs --png or --svg");
        const int layouts = (o_.offset ? 1 : 0) + (o_.whole ? 1 : 0) + (o_.width ? 1 : 0);
        if (layouts > 1) return error("--offset, --whole and --width exclude each other");
        if (o_.whole && o_.svgFile)
            return error("--whole is for --png only; use --width with --svg");
        if (o_.seed && !o_.check) return error("--seed needs --check");
        if (o_.route && !o_.steps && !o_.pdfFile) return error("--route needs --steps or --pdf");
        if (o_.document && o_.format != Format::Latex) {
            return error("--document needs --format latex");
        }
        if (o_.route && o_.positional[0] != "tg" && o_.positional[0] != "ctg") {
            return error("--route is for tg and ctg only");
        }
        const bool answer = o_.answerText || o_.answerFile;
        if (o_.answerText && o_.answerFile)
            return error("--answer and --answer-file exclude each other");
        if (answer && o_.steps)
            return error("--answer checks a working and cannot go with --steps");
        if (answer && o_.check) return error("--answer cannot go with --check");
        if (answer && picture) return error("--answer cannot go with --png or --svg");
        if (answer && o_.pdfFile) return error("--answer cannot go with --pdf");
        if (o_.hint && !answer) return error("--hint needs --answer or --answer-file");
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
    return "Usage: " + p +
           " [OPTION]... sin|cos|tg|ctg RELATION\n"
           "  or:  " +
           p +
           " [--format FORMAT] [--steps] --angle A sin|cos|tg|ctg\n"
           "Expands sin, cos, tg or ctg of RELATION (for example X1+X2-X3) by the addition\n"
           "theorems and prints the formula the Telm window shows.\n"
           "\n"
           "  --count TEXT       the count field's text (default: the arguments RELATION names)\n"
           "  --format FORMAT    text (default), latex or unicode\n"
           "  --steps            print the derivation, step by step\n"
           "  --route ROUTE      the derivation of tg or ctg (--steps, --pdf) through sincos\n"
           "                     (default) or by the tangent (cotangent) formula: tangent\n"
           "  --document         with --format latex: a complete document for pdflatex\n"
           "  --at X1=V,...      the value at these angles (45, 45deg, pi/4, 0.7 radians);\n"
           "                     may be repeated: --at X1=45 --at X2=30\n"
           "  --angle A          split angle A into two table angles and give the value\n"
           "  --answer TEXT      judge TEXT, a working of one or more lines, against the task\n"
           "  --answer-file FILE judge the working in FILE ('-': standard input)\n"
           "  --hint             with --answer: a hint for the first wrong line\n"
           "  --check            check the result numerically at random angles\n"
           "  --seed N           the seed of the check's angles (with --check)\n"
           "  --png FILE         also write the formula picture as PNG\n"
           "  --svg FILE         also write the formula picture as SVG\n"
           "  --pdf FILE         also write the derivation as A4 pages, as PDF\n"
           "  --offset K         the picture scrolled to position K (default 0)\n"
           "  --whole            the PNG holds the whole formula on one line\n"
           "  --width W          the whole formula broken into lines of at most W pixels "
           "(200-20000)\n"
           "  -h, --help         print this help and exit\n"
           "  -V, --version      print the version and exit\n"
           "\n"
           "Options take their value as the next argument or after '=' (--count=3); '--'\n"
           "ends the options.\n"
           "With --answer, one verdict a line of the working; --format chooses how the\n"
           "differing terms are written (unicode by default, latex, or text as Telm prints).\n"
           "Exit status: 0 success (with --answer: every line read and the last one right\n"
           "and finished); 1 rejected relation, failed check, an answer that is not, an\n"
           "unreadable or undefined value, or a file or standard output that cannot be\n"
           "written; 2 wrong usage.\n";
}

}  // namespace telm::cli
