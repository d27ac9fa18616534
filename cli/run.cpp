#include "cli/run.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <limits>
#include <new>
#include <random>

#include "answer/judge.h"
#include "cli/answer_output.h"
#include "cli/catalogue.h"
#include "cli/file_output.h"
#include "cli/options.h"
#include "cli/quoting.h"
#include "cli/relation_message.h"
#include "cli/steps_output.h"
#include "cli/task_output.h"
#include "cli/values_output.h"
#include "engine/derivation.h"
#include "engine/pipeline.h"
#include "engine/relation.h"
#include "formats/check.h"
#include "formats/derivation_typeset.h"
#include "formats/formula_formats.h"
#include "formats/general_formats.h"
#include "formats/mathml.h"
#include "formats/multiple_formats.h"
#include "tasks/practice_record.h"
#include "values/angle.h"
#include "values/decimal_text.h"

namespace telm::cli {

namespace {

void say(std::string_view program, std::string_view message) {
    const std::string shown = translatedText(message);
    std::fprintf(stderr, "%.*s: %.*s\n", static_cast<int>(program.size()), program.data(),
                 static_cast<int>(shown.size()), shown.data());
}

int usage(std::string_view program, std::string_view message) {
    say(program, message);
    const std::string tryHelp = translatedLine("Try '" + std::string(program) + " --help'.");
    std::fprintf(stderr, "%s\n", tryHelp.c_str());
    return kExitUsage;
}

// The window's error text without the blanks that pad it on the label.
std::string trimmedErrorText() {
    std::string text(kRelationErrorText);
    while (!text.empty() && text.front() == ' ') text.erase(text.begin());
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

// A refused relation: the window's message, then where and why.
int sayRejected(std::string_view program, std::string_view count, std::string_view relation) {
    say(program, trimmedErrorText());
    const std::string fault =
        relation.empty() && count.empty() ? "" : relationFault(count, relation);
    if (!fault.empty()) say(program, fault);
    return kExitRejected;
}

// The result as the command prints it, each line ended.
std::string resultText(const ShownFormula& result, Format format) {
    switch (format) {
        case Format::Text:
        case Format::Json:  // refused for a formula when the options are read
            return result.isFraction() ? result.first + "\n" + result.second + "\n"
                                       : result.first + "\n";
        case Format::Latex:
            return latexText(result) + "\n";
        case Format::Unicode:
            return unicodeText(result) + "\n";
        case Format::Mathml:
            return mathmlFormula(result) + "\n";
    }
    return {};
}

std::uint64_t randomSeed() {
    std::random_device device;
    return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}

std::string checkReportText(const CheckReport& report, bool passed) {
    char line[200];
    std::snprintf(line, sizeof line,
                  "checked at %d random angles (seed %" PRIu64
                  "): largest relative difference %.2g",
                  report.samples, report.seed, report.largestRelativeDifference);
    return passed ? line : line + (", above the limit " + checkLimitText());
}

// Standard output as the program found it when it started.
struct StandardOutput {
    bool closed = false;
};

// When the program was started with its standard output closed, the
// descriptor is taken by /dev/null for the run, so that no file the program
// opens (Qt opens several) can take its place and receive the output; the
// output itself still counts as failed.
StandardOutput guardClosedStandardOutput() {
    if (::fcntl(STDOUT_FILENO, F_GETFD) != -1 || errno != EBADF) return {};
    const int null = ::open("/dev/null", O_WRONLY);
    if (null >= 0 && null != STDOUT_FILENO) {
        ::dup2(null, STDOUT_FILENO);
        ::close(null);
    }
    return {.closed = true};
}

// Writes everything to standard output and makes sure it got there: a full
// disk or a closed output is a failure, not a success.
bool printed(const StandardOutput& out, std::string_view text) {
    if (out.closed) {
        errno = EBADF;
        return false;
    }
    const bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
    return std::fflush(stdout) == 0 && written && !std::ferror(stdout);
}

int printFailed(std::string_view program) {
    const int error = errno;
    say(program, std::string("cannot write standard output: ") + std::strerror(error));
    return kExitRejected;
}

// The picture files a run asks for, in the order they are written.
std::vector<PictureRequest> pictureRequests(const Options& o, const std::string& count) {
    std::vector<PictureRequest> requests;
    for (const auto& [file, format] :
         {std::pair{o.pngFile, PictureFormat::Png}, std::pair{o.svgFile, PictureFormat::Svg},
          std::pair{o.pdfFile, PictureFormat::Pdf}}) {
        if (!file) continue;
        requests.push_back({*file, descriptorTarget(*file), format, o.offset.value_or(0), count,
                            o.whole, o.width});
    }
    return requests;
}

std::string optionOf(PictureFormat format) {
    switch (format) {
        case PictureFormat::Png:
            return "--png";
        case PictureFormat::Svg:
            return "--svg";
        case PictureFormat::Pdf:
            break;
    }
    return "--pdf";
}

// Whether a descriptor is open on the same file, pipe or terminal as
// standard output.
bool sameAsStandardOutput(int fd) {
    if (fd == STDOUT_FILENO) return true;
    struct stat out {};
    struct stat other {};
    return ::fstat(STDOUT_FILENO, &out) == 0 && ::fstat(fd, &other) == 0 &&
           out.st_dev == other.st_dev && out.st_ino == other.st_ino;
}

// A picture that goes into a descriptor needs it open for writing when the
// run starts, before any library opens files of its own that could take its
// number; two pictures in one descriptor would be one unreadable stream.
// Returns the exit status to end with, or nothing when all is well.
std::optional<int> checkDescriptors(const std::vector<PictureRequest>& requests,
                                    const StandardOutput& out, std::string_view program) {
    for (std::size_t i = 0; i < requests.size(); ++i) {
        for (std::size_t k = i + 1; k < requests.size(); ++k) {
            if (requests[i].descriptor && requests[i].descriptor == requests[k].descriptor) {
                return usage(program, optionOf(requests[i].format) + " and " +
                                          optionOf(requests[k].format) +
                                          " cannot both be written to descriptor " +
                                          std::to_string(*requests[i].descriptor));
            }
        }
    }
    for (const PictureRequest& request : requests) {
        if (!request.descriptor) continue;
        const int fd = *request.descriptor;
        const int flags = ::fcntl(fd, F_GETFL);
        std::string reason;
        if (fd == STDOUT_FILENO && out.closed) {
            reason = "standard output is closed";
        } else if (flags == -1) {
            reason = "descriptor " + std::to_string(fd) + " is not open";
        } else if ((flags & O_ACCMODE) == O_RDONLY) {
            reason = "descriptor " + std::to_string(fd) + " is open for reading only";
        }
        if (!reason.empty()) {
            say(program, "cannot write " + quoted(request.file) + ": " + reason);
            return kExitRejected;
        }
    }
    return std::nullopt;
}

int runValueCommand(const Options& o, const StandardOutput& out, std::string_view program) {
    const ValueRun value = runValues(o);
    switch (value.outcome) {
        case ValueRun::Outcome::Usage:
            return usage(program, value.message);
        case ValueRun::Outcome::Failed:
            // The working up to an undefined value comes first, then why.
            if (!value.output.empty() && !printed(out, value.output)) return printFailed(program);
            say(program, value.message);
            return kExitRejected;
        case ValueRun::Outcome::Rejected: {
            // --angle makes its own relation, which the check never refuses.
            if (o.positional.size() < 2) return sayRejected(program, "", "");
            const std::string& relation = o.positional[1];
            return sayRejected(program,
                               o.countText ? *o.countText : std::to_string(argumentCount(relation)),
                               relation);
        }
        case ValueRun::Outcome::Printed:
            break;
    }
    return printed(out, translatedText(value.output)) ? kExitSuccess : printFailed(program);
}

// The working of --answer or --answer-file judged: the verdicts on standard
// output, the lines that cannot be read on standard error.
int runAnswer(const Options& o, Function function, const std::string& relation,
              const std::string& count, const StandardOutput& out, std::string_view program) {
    std::string text;
    if (o.answerText) {
        text = *o.answerText;
    } else {
        std::string error;
        const std::optional<std::string> read =
            readAnswerFile(*o.answerFile, 4 * answer::kAnswerCharacterLimit, error);
        if (!read) {
            say(program, "не удаётся прочитать файл «" + *o.answerFile + "»: " + error);
            return kExitRejected;
        }
        text = *read;
    }
    const AnswerOutcome outcome =
        answerOutcome(function, relation, count, text, o.format, o.hint ? o.hintLevel : 0);
    if (!printed(out, translatedText(outcome.out))) return printFailed(program);
    for (const std::string& message : outcome.errors) say(program, message);
    return outcome.status;
}

int runTaskCommand(const Options& o, const StandardOutput& out, std::string_view program) {
    const TaskRun tasks = runTasks(o, randomSeed());
    if (tasks.outcome == TaskRun::Outcome::Usage) return usage(program, tasks.message);
    return printed(out, tasks.output) ? kExitSuccess : printFailed(program);
}

// Today in the local calendar, as the window's practice counts days.
std::int64_t today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    return tasks::dayNumber(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

int runSummaryCommand(const Options& o, const StandardOutput& out, std::string_view program) {
    const SummaryRun summary = runPracticeSummary(
        o, tasks::recordPath(std::getenv("XDG_STATE_HOME"), std::getenv("HOME")), today());
    if (summary.failed) {
        say(program, summary.message);
        return kExitRejected;
    }
    return printed(out, summary.output) ? kExitSuccess : printFailed(program);
}

Notation notationOf(Format format) {
    switch (format) {
        case Format::Text:
        case Format::Json:  // refused for a formula when the options are read
            return Notation::Text;
        case Format::Latex:
            return Notation::Latex;
        case Format::Unicode:
        case Format::Mathml:  // refused for these when the options are read
            break;
    }
    return Notation::Unicode;
}

// The largest relative difference between every line of a multiple angle
// (its result alone without --steps) and the function of Kx at random x.
CheckReport checkMultiple(const MultipleAngle& angle, bool steps, std::uint64_t seed) {
    std::mt19937_64 generator(seed);
    CheckReport report{seed, 0, 0.0};
    std::vector<std::string> texts;
    if (steps) {
        for (const MultipleStep& step : angle.steps) texts.push_back(step.expression);
    }
    const std::string top = powerSumText(angle.first, angle.function, angle.form);
    texts.push_back(angle.isFraction()
                        ? "(" + top + ")/(" +
                              powerSumText(angle.second, angle.function, angle.form) + ")"
                        : top);
    for (int draws = 0; report.samples < 32 && draws < 32 * 64; ++draws) {
        const double x = -3.14159265358979 +
                         6.28318530717959 * static_cast<double>(generator() >> 11) * 0x1.0p-53;
        const double kx = angle.multiple * x;
        if (std::abs(std::sin(x)) < 1e-3 || std::abs(std::cos(x)) < 1e-3 ||
            std::abs(std::sin(kx)) < 1e-3 || std::abs(std::cos(kx)) < 1e-3) {
            continue;
        }
        const double expected = angle.function == Function::Sin   ? std::sin(kx)
                                : angle.function == Function::Cos ? std::cos(kx)
                                : angle.function == Function::Tg  ? std::tan(kx)
                                                                  : 1 / std::tan(kx);
        for (const std::string& text : texts) {
            const std::optional<double> value = multipleTextValue(text, x);
            const double difference =
                value ? std::abs(*value - expected) / std::max(1.0, std::abs(expected))
                      : std::numeric_limits<double>::infinity();
            report.largestRelativeDifference = std::max(
                report.largestRelativeDifference,
                std::isfinite(difference) ? difference : std::numeric_limits<double>::infinity());
        }
        ++report.samples;
    }
    return report;
}

int runMultiple(const Options& o, const StandardOutput& out, std::string_view program) {
    const Function function = *parseFunction(o.positional[0]);
    const bool quotient = function == Function::Tg || function == Function::Ctg;
    const MultipleForm form =
        o.form.value_or(quotient ? MultipleForm::Tangent : MultipleForm::SineCosine);
    const std::optional<MultipleAngle> angle = multipleAngle(function, *o.multiple, form);
    if (!angle) return usage(program, "--multiple has no such form of " + o.positional[0]);
    const Notation notation = notationOf(o.format.value_or(Format::Text));
    std::string output =
        o.steps ? multipleStepsText(*angle, notation) : multipleResultText(*angle, notation);
    if (!o.at.empty()) {
        const std::string& text = o.at.front().second;
        const AngleReading reading = readAngle(text);
        if (const auto* wrong = std::get_if<AngleError>(&reading)) {
            say(program, "X: " + angleErrorEnglish(*wrong, text));
            return kExitRejected;
        }
        const double x = std::get<Angle>(reading).radians;
        const std::string top = powerSumText(angle->first, function, form);
        const std::string whole =
            angle->isFraction()
                ? "(" + top + ")/(" + powerSumText(angle->second, function, form) + ")"
                : top;
        const std::optional<double> value = multipleTextValue(whole, x);
        if (!value || !std::isfinite(*value) || std::abs(*value) > 1e15) {
            say(program, o.positional[0] + " of " + std::to_string(*o.multiple) +
                             "x is undefined at x = " + text);
            return kExitRejected;
        }
        const std::string line = "\xE2\x89\x88 " + significantText(*value);
        output = o.steps ? output + line + "  [x = " + text + "]\n" : line + "\n";
    }
    std::string report;
    if (o.check) {
        const CheckReport checked = checkMultiple(*angle, o.steps, o.seed ? *o.seed : randomSeed());
        const bool passed = checkPassed(checked.largestRelativeDifference);
        report = checkReportText(checked, passed);
        if (!passed) {
            say(program, report);
            return kExitRejected;
        }
    }
    if (!printed(out, output)) return printFailed(program);
    if (!report.empty()) say(program, report);
    return kExitSuccess;
}

int runGeneral(const Options& o, Function function, const std::string& relation,
               const std::string& count, const StandardOutput& out, std::string_view program) {
    const GeneralText general = generalFormulaText(function, relation, count,
                                                   notationOf(o.format.value_or(Format::Unicode)));
    if (!printed(out, general.text)) return printFailed(program);
    if (!general.agrees) {
        say(program, "the general formula differs from the result");
        return kExitRejected;
    }
    return kExitSuccess;
}

int runCommandLine(const Options& o, char** argv, const StandardOutput& out,
                   std::string_view program, const PictureSupport& pictures) {
    if (o.practiceSummary) return runSummaryCommand(o, out, program);
    if (o.task || o.test) return runTaskCommand(o, out, program);
    if (o.multiple) return runMultiple(o, out, program);
    if (o.angle || !o.at.empty()) return runValueCommand(o, out, program);
    const std::optional<Function> function = parseFunction(o.positional[0]);
    if (!function) {
        return usage(program, "unknown function " + quoted(o.positional[0]) +
                                  " (sin, cos, tg, ctg, sh, ch, th or cth)");
    }
    const std::string& relation = o.positional[1];

    // Without --count the count is the number of arguments the relation names.
    const std::string count = o.countText ? *o.countText : std::to_string(argumentCount(relation));
    const std::optional<ShownFormula> result = runCommand(*function, count, relation);
    if (!result) return sayRejected(program, count, relation);
    if (o.general) return runGeneral(o, *function, relation, count, out, program);
    if ((o.answerText || o.answerFile) && isHyperbolic(*function)) {
        return usage(program, "--answer judges a working of sin, cos, tg or ctg");
    }
    if (o.answerText || o.answerFile) return runAnswer(o, *function, relation, count, out, program);
    std::vector<PictureRequest> requests = pictureRequests(o, count);
    if (const std::optional<int> wrong = checkDescriptors(requests, out, program)) return *wrong;
    if (!requests.empty() && !pictures.write) {
        // The picture writer finds standard output as this program found it.
        if (out.closed) ::close(STDOUT_FILENO);
        if (pictures.handOver) return pictures.handOver(argv);
        say(program, "this build has no picture output");
        return kExitUsage;
    }

    // The check and the pictures come first, so that a wrong result or a
    // failed write prints nothing on standard output.
    const Format format = o.format.value_or(Format::Text);
    const StepsRoute route = o.route.value_or(StepsRoute::SineCosine);
    const ShownFormula shown =
        o.order == TermOrder::Symmetric ? symmetricOrder(*function, *result) : *result;
    std::string output = o.document && format == Format::Mathml
                             ? mathmlDocumentText(*function, relation, count, o.steps, route)
                         : o.document
                             ? latexDocumentText(*function, relation, count, o.steps, route)
                         : o.steps ? stepsText(*function, relation, count, format, route)
                                   : resultText(shown, format);
    std::string report;
    if (o.check) {
        const std::uint64_t seed = o.seed ? *o.seed : randomSeed();
        const CheckReport checked = o.steps ? checkSteps(*function, relation, count, seed, route)
                                            : checkResult(*function, relation, shown, seed);
        const bool passed = checkPassed(checked.largestRelativeDifference);
        report = checkReportText(checked, passed);
        if (!passed) {
            say(program, report);
            return kExitRejected;
        }
    }
    // A picture written to standard output takes the place of the text.
    bool pictureOnStandardOutput = false;
    for (PictureRequest& request : requests) {
        std::string error;
        if (request.format == PictureFormat::Pdf) {
            const std::optional<Derivation> derivation =
                deriveCommand(*function, count, relation,
                              o.route == StepsRoute::Tangent ? Route::Tangent : Route::SineCosine);
            if (derivation) request.worksheet = worksheetText(*derivation);
        }
        if (!pictures.write(*result, request, error)) {
            say(program, "cannot write " + quoted(request.file) + ": " + error);
            return kExitRejected;
        }
        if (request.descriptor && sameAsStandardOutput(*request.descriptor)) {
            pictureOnStandardOutput = true;
        }
    }
    if (!pictureOnStandardOutput && !printed(out, output)) return printFailed(program);
    if (!report.empty()) say(program, report);
    return kExitSuccess;
}

}  // namespace

std::string programName(const char* argv0, std::string_view fallback) {
    if (!argv0 || !*argv0) return std::string(fallback);
    const std::string_view path = argv0;
    const std::size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

bool checkPassed(double largestRelativeDifference) {
    // Written so that a difference that is not a number fails.
    return largestRelativeDifference <= kCheckLimit;
}

std::string checkLimitText() {
    char text[16];
    std::snprintf(text, sizeof text, "%.0e", kCheckLimit);
    std::string limit = text;
    // printf writes two exponent digits at least: "1e-09".
    const std::size_t exponent = limit.find("e-0");
    if (exponent != std::string::npos) limit.erase(exponent + 2, 1);
    return limit;
}

namespace {

// The messages' language: --lang where it is given and known, before the
// options are read so that their errors speak it too; else the locale's.
void chooseLanguage(int argc, char** argv) {
    std::optional<Language> chosen;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--") break;
        if (arg.starts_with("--lang=")) {
            chosen = languageNamed(arg.substr(7));
        } else if (arg == "--lang" && i + 1 < argc) {
            chosen = languageNamed(argv[++i]);
        }
    }
    setLanguage(chosen.value_or(languageOfEnvironment()));
}

int runGuarded(int argc, char** argv, std::string_view program, const PictureSupport& pictures) {
    const StandardOutput out = guardClosedStandardOutput();
    // A write beyond the file size limit (ulimit -f) fails with EFBIG and a
    // message instead of ending the run by a signal.
    ::signal(SIGXFSZ, SIG_IGN);
    chooseLanguage(argc, argv);
    const ParsedCommandLine parsed = parseArguments(argc, argv);
    if (const auto* wrong = std::get_if<UsageError>(&parsed)) return usage(program, wrong->message);
    if (const auto* request = std::get_if<Request>(&parsed)) {
        const std::string text = *request == Request::Help
                                     ? translatedText(helpText(program))
                                     : std::string(program) + " " + TELM_VERSION + "\n";
        return printed(out, text) ? kExitSuccess : printFailed(program);
    }
    return runCommandLine(std::get<Options>(parsed), argv, out, program, pictures);
}

}  // namespace

int run(int argc, char** argv, std::string_view program, const PictureSupport& pictures) {
    try {
        return runGuarded(argc, argv, program, pictures);
    } catch (const std::bad_alloc&) {
        say(program, "not enough memory");
        return kExitRejected;
    }
}

}  // namespace telm::cli
