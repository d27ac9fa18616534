/*
 * Holds the command line's options as one table of rows and gives that table, a lookup by name and
 * the help text to callers. A row joins an option's names, help lines, choices and rules with two
 * functions: .given tells whether the option was set in Options, and .read stores its value there.
 * The readers share one signature and return a Failure, which is empty on success and otherwise
 * the message for the user. A reader judges its own value only; clashes and dependencies between
 * options stand as data in the rows' excludes and needs. The table is built on first use and never
 * changes afterwards, and the help text is made from the same rows, so a new row appears in the
 * help by itself.
 */
#include "cli/option_table.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <type_traits>
#include <utility>

#include "cli/quoting.h"
#include "tasks/generator.h"
#include "tasks/task.h"

namespace telm::cli {

namespace {

using Failure = std::optional<std::string>;

// Empty text fails as well, so an option given an empty value is refused instead of being read as
// 0.
bool allDigits(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// A whole decimal number of digits only, read whole, within [low, high].
template <typename Number>
std::optional<Number> parseNumber(std::string_view text, Number low, Number high) {
    // The digit test comes first because from_chars accepts a leading minus for a signed type.
    // Leading zeros pass: "007" is read as 7.
    if (!allDigits(text)) return std::nullopt;
    Number value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // A digit string too large for Number ends here: from_chars reports it as out of range and
    // leaves value at 0, which must not be taken for the result.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    // Both limits are allowed values themselves.
    if (value < low || value > high) return std::nullopt;
    return value;
}

// The range is the caller's wording, put after "from": "1 to 40" gives "needs a number from 1 to
// 40", while setOffset passes "0" alone and names no upper end.
std::string numberWanted(const OptionRow& row, std::string_view range, std::string_view value) {
    return std::string(row.name) + " needs a number from " + std::string(range) + ", got " +
           quoted(value);
}

// "X1=45,X2=30": argument names X1 to X9 (or x1 to x9), each with a value;
// "X=30" (number 0) for the one argument of a multiple angle. The values
// themselves are read when the command runs.
Failure readAssignments(std::string_view text, std::vector<std::pair<int, std::string>>& at) {
    // One item is read per turn. In "X1=45,X2=30" the first comma is at 5, so the item is "X1=45"
    // and the next start is 6; then no comma is found and substr cuts the huge length to the rest
    // of the text. After a trailing comma start equals the text's size, which substr allows, and
    // the empty item is refused below. A failure leaves the pairs read before it in at.
    for (std::size_t start = 0;;) {
        const std::size_t comma = text.find(',', start);
        const std::string_view item = text.substr(start, comma - start);
        const std::size_t equals = item.find('=');
        const std::string_view name = item.substr(0, equals);
        const bool single = name == "X" || name == "x";
        // The length is tested before name[0] and name[1] are read, so a shorter name is never
        // indexed past its end. "X10=5" fails by its length and "X0=5" by its digit. Only the
        // first '=' divides the item, so a value may contain another one.
        if (!single && (equals == std::string_view::npos || name.size() != 2 ||
                        (name[0] != 'X' && name[0] != 'x') || name[1] < '1' || name[1] > '9')) {
            return "--at needs X1=VALUE,X2=VALUE,..., got " + quoted(item);
        }
        // A bare "X" without '=' passes the test above, because single skips it. Without this
        // second test equals + 1 would wrap round to 0 below and the name itself would be stored
        // as its value.
        if (equals == std::string_view::npos) {
            return "--at needs X1=VALUE,X2=VALUE,..., got " + quoted(item);
        }
        // The name's digit is 1 to 9 here, so 0 is free to stand for the plain X and cannot
        // collide with a numbered argument.
        const int number = single ? 0 : name[1] - '0';
        // The list may already hold pairs from an earlier --at, so --at X1=45 --at x1=30 is
        // refused just as "X1=45,x1=30" is; both spellings give the number 1. Since a number is
        // stored once, the list has at most ten pairs and a plain search is enough.
        for (const auto& [given, value] : at) {
            if (given == number) {
                return "--at gives X" + (single ? std::string() : std::to_string(number)) +
                       " twice";
            }
        }
        // The value is copied out of the argument's text without being looked at, so "X1=" stores
        // an empty value and is no failure here.
        at.emplace_back(number, std::string(item.substr(equals + 1)));
        // With no comma left, this item was the last one and the whole text has been read.
        if (comma == std::string_view::npos) return std::nullopt;
        start = comma + 1;
    }
}

// Whether the option a member of the options holds was given.
template <auto member>
bool isGiven(const Options& o) {
    // The field's type picks the test at compile time. A type with has_value, such as
    // std::optional, counts as given even when it holds an empty text or 0; that is why this
    // branch comes before the one for containers, where only the content can tell. The list of
    // --at pairs takes the last branch.
    const auto& field = o.*member;
    if constexpr (std::is_same_v<std::remove_cvref_t<decltype(field)>, bool>) {
        return field;
    } else if constexpr (requires { field.has_value(); }) {
        return field.has_value();
    } else {
        return !field.empty();
    }
}

// The row and the value go unused; they are parameters so that the function fits .read like the
// readers that need them. Setting a flag twice changes nothing.
template <auto member>
Failure setFlag(Options& o, const OptionRow&, std::string_view) {
    o.*member = true;
    return std::nullopt;
}

// --hint, or --hint=LEVEL with a level of 1 to 3.
Failure setHint(Options& o, const OptionRow&, std::string_view value) {
    // The flag is set before the level is judged, so it stays set even when the level is refused.
    // An empty value leaves hintLevel as it was.
    o.hint = true;
    if (value.empty()) return std::nullopt;
    // Exactly one character is taken, so "12" and "01" are refused as well as "4".
    if (value.size() != 1 || value[0] < '1' || value[0] > '3') {
        return "--hint takes 1, 2 or 3, not " + quoted(value);
    }
    // The character's distance from '0' is the level: '2' gives 2.
    o.hintLevel = value[0] - '0';
    return std::nullopt;
}

// Any text is accepted, an empty one too; its meaning is not judged here. The option keeps a copy
// of its own, so it does not depend on how long the argument's text lives.
template <auto member>
Failure setText(Options& o, const OptionRow&, std::string_view value) {
    o.*member = std::string(value);
    return std::nullopt;
}

// Unlike setText this refuses an empty value, so a missing name is reported while the options are
// read. Any other text, "-" included, is stored as it stands; whether the file can be opened is
// not tested here.
template <auto member>
Failure setFile(Options& o, const OptionRow& row, std::string_view value) {
    if (value.empty()) return std::string(row.name) + " needs a file name";
    o.*member = std::string(value);
    return std::nullopt;
}

// One of the row's choices, stored as the value it stands for.
template <auto member>
Failure setChoice(Options& o, const OptionRow& row, std::string_view value) {
    using Value = typename std::remove_cvref_t<decltype(o.*member)>::value_type;
    // Words are compared exactly: "Latex" or "lat" does not stand for latex.
    for (const Choice& choice : row.choices) {
        if (choice.word == value) {
            // makeTable stores each choice as the int of an enumerator, and this cast turns it
            // back into the member's own enum. The compiler cannot see a mismatch, so a row's
            // choices must come from the same enum as the member its .read names.
            o.*member = static_cast<Value>(choice.value);
            return std::nullopt;
        }
    }
    // The words come from the row itself, so the message follows the choices: a wrong --lang gives
    // "--lang needs ru or en, got" and the value.
    return std::string(row.name) + " needs " + choiceList(row.choices) + ", got " + quoted(value);
}

// Every 64-bit number is a seed, so the limits exclude nothing and only overflow can fail:
// 18446744073709551615 is read and 18446744073709551616 is refused. The result goes straight into
// the option, so a refused value leaves it unset, also in the other number readers.
Failure setSeed(Options& o, const OptionRow& row, std::string_view value) {
    constexpr std::uint64_t kLargest = std::numeric_limits<std::uint64_t>::max();
    o.seed = parseNumber<std::uint64_t>(value, 0, kLargest);
    if (!o.seed) return numberWanted(row, "0 to " + std::to_string(kLargest), value);
    return std::nullopt;
}

// The upper limit is simply the largest int, so it is not tied to the length of a formula, and the
// message names the lower end only.
Failure setOffset(Options& o, const OptionRow& row, std::string_view value) {
    o.offset = parseNumber<int>(value, 0, std::numeric_limits<int>::max());
    if (!o.offset) return numberWanted(row, "0", value);
    return std::nullopt;
}

// Serves both the error message of setWidth (" to ") and the help line of --width ("-"), so the
// two show the same limits when the constants change.
std::string wrapWidthRange(std::string_view between) {
    return std::to_string(kMinWrapWidth) + std::string(between) + std::to_string(kMaxWrapWidth);
}

// A width outside the limits is refused, not moved to the nearest limit.
Failure setWidth(Options& o, const OptionRow& row, std::string_view value) {
    o.width = parseNumber<int>(value, kMinWrapWidth, kMaxWrapWidth);
    if (!o.width) return numberWanted(row, wrapWidthRange(" to "), value);
    return std::nullopt;
}

// The message takes its limits from the constants, but the help lines of --multiple spell out
// "from 2 to 9" by hand, so a change of the constants needs a change there too.
Failure setMultiple(Options& o, const OptionRow& row, std::string_view value) {
    o.multiple = parseNumber<int>(value, kMinMultiple, kMaxMultiple);
    if (!o.multiple) {
        return numberWanted(
            row, std::to_string(kMinMultiple) + " to " + std::to_string(kMaxMultiple), value);
    }
    return std::nullopt;
}

// Adds to the pairs already in o.at instead of replacing them, which is what lets the repeatable
// --at collect its angles over several options.
Failure addAssignments(Options& o, const OptionRow&, std::string_view value) {
    return readAssignments(value, o.at);
}

// For --help and --version, whose rows carry a request and no reader: they set no field in Options
// that could be tested.
bool neverGiven(const Options&) {
    return false;
}

// A working to judge goes with no other output.
const std::vector<OptionRule>& judgingExcludes() {
    // One list serves the rows of --answer and --answer-file, which both judge a working, so a new
    // clash is added in one place. Each rule pairs its option names with the message for that
    // clash, which is why the rules are separate.
    static const std::vector<OptionRule> rules = {
        {{"--steps"}, "--answer checks a working and cannot go with --steps"},
        {{"--check"}, "--answer cannot go with --check"},
        {{"--png", "--svg"}, "--answer cannot go with --png or --svg"},
        {{"--pdf"}, "--answer cannot go with --pdf"},
    };
    return rules;
}

// Adds the clash between the two ways of giving an answer to a copy of the shared list. It must
// not go into judgingExcludes, because the row of --answer-file uses that list too and would then
// exclude itself.
std::vector<OptionRule> answerExcludes() {
    std::vector<OptionRule> rules = {
        {{"--answer-file"}, "--answer and --answer-file exclude each other"}};
    rules.insert(rules.end(), judgingExcludes().begin(), judgingExcludes().end());
    return rules;
}

// The limits come from the task generator's constants, for the test and the message alike; the
// help line of --level writes its range and default by hand.
Failure setLevel(Options& o, const OptionRow& row, std::string_view value) {
    o.level = parseNumber<int>(value, tasks::kMinLevel, tasks::kMaxLevel);
    if (!o.level) {
        return numberWanted(
            row, std::to_string(tasks::kMinLevel) + " to " + std::to_string(tasks::kMaxLevel),
            value);
    }
    return std::nullopt;
}

// The lower limit is 1, so a test without tasks cannot be asked for. The "1 to 40" in the help of
// --tasks is plain text and must be kept in step with kMaxTestTasks.
Failure setTaskCount(Options& o, const OptionRow& row, std::string_view value) {
    o.tasks = parseNumber<int>(value, 1, tasks::kMaxTestTasks);
    if (!o.tasks) return numberWanted(row, "1 to " + std::to_string(tasks::kMaxTestTasks), value);
    return std::nullopt;
}

// Works as setTaskCount does, with kMaxVariants as the upper limit; here too the help line repeats
// the range by hand.
Failure setVariants(Options& o, const OptionRow& row, std::string_view value) {
    o.variants = parseNumber<int>(value, 1, tasks::kMaxVariants);
    if (!o.variants) return numberWanted(row, "1 to " + std::to_string(tasks::kMaxVariants), value);
    return std::nullopt;
}

// A task or a test is a run of its own: no formula, picture or check beside it.
std::vector<OptionRule> taskExcludes(std::string_view option) {
    // Both messages are string literals, so the view stays valid after the function returns. A
    // text put together here would need an owner.
    const std::string_view message =
        option == "--task"
            ? "--task goes with --level, --seed, --answer-key and --format only"
            : "--test goes with --tasks, --variants, --level, --seed, --solutions, --format and "
              "--document only";
    // The list is the same for both options; only the message differs. --document is left out
    // because --test allows it, and the row of --task adds it for itself. --tasks, --variants,
    // --solutions and --answer-key are not here either: their own rows say which of the two they
    // need.
    return {{{"--count", "--steps", "--route", "--at", "--angle", "--answer", "--answer-file",
              "--hint", "--check", "--png", "--svg", "--pdf", "--offset", "--whole", "--width",
              "--multiple", "--form", "--general", "--order"},
             message}};
}

// The clash with --task is stated here and not in the row of --task, and it has its own message
// because the general one only lists what --test goes with.
std::vector<OptionRule> testExcludes() {
    std::vector<OptionRule> rules = {{{"--task"}, "--task and --test exclude each other"}};
    const std::vector<OptionRule> more = taskExcludes("--test");
    rules.insert(rules.end(), more.begin(), more.end());
    return rules;
}

// The three pairs are spread over two rows: --offset names --whole and --width, and --whole names
// --width. One shared text gives the same message for each pair.
constexpr std::string_view kLayoutsExclusive = "--offset, --whole and --width exclude each other";
// Used by the rows of both --at and --angle, so their clash reads the same from either side.
constexpr std::string_view kAtAndCount = "--angle excludes --at and --count";

// The rows stand in the order in which the help prints them, and a designated initializer must
// keep the order of OptionRow's fields. A row names its Options member in .given and again through
// .read; the two must agree, or the option would be stored in one field and looked for in another.
std::vector<OptionRow> makeTable() {
    // Option names inside excludes and needs are plain text the compiler does not check, so
    // renaming an option means changing every rule that quotes it. The lists are written out in
    // full: a new option that cannot go with --practice-summary, --task or --test has to be added
    // to theirs.
    return {
        {.name = "--count",
         .valueName = "TEXT",
         .help = {"the count field's text (default: the arguments RELATION names)"},
         .given = isGiven<&Options::countText>,
         .read = setText<&Options::countText>},
        {.name = "--format",
         .valueName = "FORMAT",
         .help = {"text (default), latex, unicode or mathml; json for tasks, tests and",
                  "practice"},
         .completion = Completion::Choices,
         .choices = {{"text", static_cast<int>(Format::Text)},
                     {"latex", static_cast<int>(Format::Latex)},
                     {"unicode", static_cast<int>(Format::Unicode)},
                     {"json", static_cast<int>(Format::Json)},
                     {"mathml", static_cast<int>(Format::Mathml)}},
         .given = isGiven<&Options::format>,
         .read = setChoice<&Options::format>},
        {.name = "--steps",
         .help = {"print the derivation, step by step"},
         .given = isGiven<&Options::steps>,
         .read = setFlag<&Options::steps>},
        {.name = "--route",
         .valueName = "ROUTE",
         .help = {"the derivation of tg or ctg (--steps, --pdf) through sincos",
                  "(default) or by the tangent (cotangent) formula: tangent"},
         .completion = Completion::Choices,
         .choices = {{"sincos", static_cast<int>(StepsRoute::SineCosine)},
                     {"tangent", static_cast<int>(StepsRoute::Tangent)}},
         .needs = {{{"--steps", "--pdf"}, "--route needs --steps or --pdf"}},
         .given = isGiven<&Options::route>,
         .read = setChoice<&Options::route>},
        {.name = "--document",
         .help = {"with --format latex: a complete document for pdflatex;",
                  "with --format mathml: an XHTML page for a browser"},
         .excludes = {{{"--angle", "--at", "--answer", "--answer-file", "--hint"},
                       "--document excludes --angle, --at and --answer"}},
         .given = isGiven<&Options::document>,
         .read = setFlag<&Options::document>},
        {.name = "--at",
         .valueName = "X1=V,...",
         .help = {"the value at these angles (45, 22.5, 45deg in degrees; pi/4, 0.7rad);",
                  "may be repeated: --at X1=45 --at X2=30"},
         .excludes = {{{"--angle"}, kAtAndCount},
                      {{"--check", "--answer", "--answer-file", "--hint", "--png", "--svg"},
                       "--at excludes --check, --answer, --png and --svg"},
                      {{"--pdf"}, "--at excludes --pdf"}},
         .repeatable = true,
         .given = isGiven<&Options::at>,
         .read = addAssignments},
        {.name = "--angle",
         .valueName = "A",
         .help = {"split angle A into two table angles and give the value"},
         .excludes = {{{"--at", "--count"}, kAtAndCount},
                      {{"--pdf"}, "--angle excludes --pdf"},
                      {{"--check", "--seed", "--png", "--svg", "--offset", "--whole", "--width",
                        "--answer", "--answer-file", "--hint"},
                       "--angle excludes --check, --answer, --png and --svg"},
                      {{"--route"}, "--angle excludes --route"}},
         .given = isGiven<&Options::angle>,
         .read = setText<&Options::angle>},
        {.name = "--answer",
         .valueName = "TEXT",
         .help = {"judge TEXT, a working of one or more lines, against the task"},
         .excludes = answerExcludes(),
         .given = isGiven<&Options::answerText>,
         .read = setText<&Options::answerText>},
        {.name = "--answer-file",
         .valueName = "FILE",
         .help = {"judge the working in FILE ('-': standard input)"},
         .completion = Completion::Files,
         .excludes = judgingExcludes(),
         .given = isGiven<&Options::answerFile>,
         .read = setFile<&Options::answerFile>},
        {.name = "--hint",
         .help = {"with --answer: a hint for the first wrong or unfinished line;",
                  "=2 adds the next step, =3 the derivation too"},
         .needs = {{{"--answer", "--answer-file"}, "--hint needs --answer or --answer-file"}},
         .optionalValue = "1|2|3",
         .given = isGiven<&Options::hint>,
         .read = setHint},
        {.name = "--check",
         .help = {"check the result numerically at random angles"},
         .given = isGiven<&Options::check>,
         .read = setFlag<&Options::check>},
        {.name = "--seed",
         .valueName = "N",
         .help = {"the seed of the check's angles (--check), or of the tasks",
                  "of --task and --test"},
         .needs = {{{"--check", "--task", "--test"}, "--seed needs --check, --task or --test"}},
         .given = isGiven<&Options::seed>,
         .read = setSeed},
        {.name = "--task",
         .help = {"print one task of --level made from --seed"},
         .excludes =
             [] {
                 // The lambda is called on the spot to extend the shared list for this one row.
                 // --document needs its own rule because taskExcludes leaves it out for the sake
                 // of --test.
                 std::vector<OptionRule> rules = taskExcludes("--task");
                 rules.push_back({{"--document"}, "--document is for --test, not --task"});
                 return rules;
             }(),
         .given = isGiven<&Options::task>,
         .read = setFlag<&Options::task>},
        {.name = "--answer-key",
         .help = {"with --task: print its answer too"},
         .needs = {{{"--task"}, "--answer-key needs --task"}},
         .given = isGiven<&Options::answerKey>,
         .read = setFlag<&Options::answerKey>},
        {.name = "--test",
         .help = {"print a test of --tasks in --variants, then its answer key"},
         .excludes = testExcludes(),
         .given = isGiven<&Options::test>,
         .read = setFlag<&Options::test>},
        {.name = "--solutions",
         .help = {"with --test: each task's derivation in the answer key"},
         .needs = {{{"--test"}, "--solutions needs --test"}},
         .given = isGiven<&Options::solutions>,
         .read = setFlag<&Options::solutions>},
        {.name = "--practice-summary",
         .help = {"the summary of the window's practice record"},
         .excludes = {{{"--task",        "--test",       "--level",     "--seed",     "--tasks",
                        "--variants",    "--answer-key", "--solutions", "--document", "--count",
                        "--steps",       "--route",      "--at",        "--angle",    "--answer",
                        "--answer-file", "--hint",       "--check",     "--png",      "--svg",
                        "--pdf",         "--offset",     "--whole",     "--width",    "--multiple",
                        "--form",        "--general",    "--order"},
                       "--practice-summary goes with --format only"}},
         .given = isGiven<&Options::practiceSummary>,
         .read = setFlag<&Options::practiceSummary>},
        {.name = "--level",
         .valueName = "L",
         .help = {"the tasks' level, 1 (easiest) to 4 (default 2)"},
         .needs = {{{"--task", "--test"}, "--level needs --task or --test"}},
         .given = isGiven<&Options::level>,
         .read = setLevel},
        {.name = "--tasks",
         .valueName = "N",
         .help = {"the number of tasks of --test, 1 to 40 (default 6)"},
         .needs = {{{"--test"}, "--tasks needs --test"}},
         .given = isGiven<&Options::tasks>,
         .read = setTaskCount},
        {.name = "--variants",
         .valueName = "V",
         .help = {"the number of variants of --test, 1 to 6 (default 2)"},
         .needs = {{{"--test"}, "--variants needs --test"}},
         .given = isGiven<&Options::variants>,
         .read = setVariants},
        {.name = "--png",
         .valueName = "FILE",
         .help = {"also write the formula picture as PNG"},
         .completion = Completion::Files,
         .given = isGiven<&Options::pngFile>,
         .read = setFile<&Options::pngFile>},
        {.name = "--svg",
         .valueName = "FILE",
         .help = {"also write the formula picture as SVG"},
         .completion = Completion::Files,
         .given = isGiven<&Options::svgFile>,
         .read = setFile<&Options::svgFile>},
        {.name = "--pdf",
         .valueName = "FILE",
         .help = {"also write the derivation as A4 pages, as PDF"},
         .completion = Completion::Files,
         .given = isGiven<&Options::pdfFile>,
         .read = setFile<&Options::pdfFile>},
        {.name = "--offset",
         .valueName = "K",
         .help = {"the picture scrolled to position K (default 0)"},
         .excludes = {{{"--whole", "--width"}, kLayoutsExclusive}},
         .needs = {{{"--png", "--svg"}, "--offset needs --png or --svg"}},
         .given = isGiven<&Options::offset>,
         .read = setOffset},
        {.name = "--whole",
         .help = {"the PNG holds the whole formula on one line"},
         .excludes = {{{"--width"}, kLayoutsExclusive},
                      {{"--svg"}, "--whole is for --png only; use --width with --svg"}},
         .needs = {{{"--png"}, "--whole needs --png"}},
         .given = isGiven<&Options::whole>,
         .read = setFlag<&Options::whole>},
        {.name = "--width",
         .valueName = "W",
         .help = {"the whole formula broken into lines of at most W pixels (" +
                  wrapWidthRange("-") + ")"},
         .needs = {{{"--png", "--svg"}, "--width needs --png or --svg"}},
         .given = isGiven<&Options::width>,
         .read = setWidth},
        {.name = "--multiple",
         .valueName = "K",
         .help = {"FUNCTION of the multiple angle K x (K from 2 to 9), with like",
                  "terms collected; takes no RELATION: --multiple 3 sin"},
         .excludes = {{{"--angle", "--count", "--general"},
                       "--multiple excludes --angle, --count and --general"},
                      {{"--answer", "--answer-file", "--hint"}, "--multiple excludes --answer"},
                      {{"--png", "--svg", "--pdf", "--document", "--route", "--order"},
                       "--multiple excludes --png, --svg, --pdf, --document, --route and "
                       "--order"}},
         .given = isGiven<&Options::multiple>,
         .read = setMultiple},
        {.name = "--form",
         .valueName = "FORM",
         .help = {"the form of --multiple: sincos (in sin x and cos x, the default",
                  "for sin and cos), chebyshev (cos Kx in powers of cos x, sin Kx",
                  "for odd K in powers of sin x) or tangent (tg Kx in tg x, ctg Kx",
                  "in ctg x; the default for tg and ctg)"},
         .completion = Completion::Choices,
         .choices = {{"sincos", static_cast<int>(MultipleForm::SineCosine)},
                     {"chebyshev", static_cast<int>(MultipleForm::Chebyshev)},
                     {"tangent", static_cast<int>(MultipleForm::Tangent)}},
         .needs = {{{"--multiple"}, "--form needs --multiple"}},
         .given = isGiven<&Options::form>,
         .read = setChoice<&Options::form>},
        {.name = "--general",
         .help = {"the general formula of FUNCTION for the arguments of RELATION,",
                  "with the elementary symmetric sums e1, e2, ..., and its proof"},
         .excludes = {{{"--steps", "--check", "--at", "--angle", "--answer", "--answer-file",
                        "--hint", "--png", "--svg", "--pdf", "--document", "--route"},
                       "--general excludes --steps, --check, --at, --angle, --answer and the "
                       "pictures"}},
         .given = isGiven<&Options::general>,
         .read = setFlag<&Options::general>},
        {.name = "--order",
         .valueName = "ORDER",
         .help = {"the order of the result's terms: window (default) or symmetric",
                  "(grouped by the elementary symmetric sums e1, e2, ...)"},
         .completion = Completion::Choices,
         .choices = {{"window", static_cast<int>(TermOrder::Window)},
                     {"symmetric", static_cast<int>(TermOrder::Symmetric)}},
         .excludes = {{{"--steps", "--at", "--angle", "--answer", "--answer-file", "--hint",
                        "--png", "--svg", "--pdf", "--document", "--general"},
                       "--order excludes --steps, --at, --angle, --answer, --general and the "
                       "pictures"}},
         .given = isGiven<&Options::order>,
         .read = setChoice<&Options::order>},
        {.name = "--lang",
         .valueName = "LANG",
         .help = {"the language of messages and help: ru or en"},
         .completion = Completion::Choices,
         .choices = {{"ru", static_cast<int>(Language::Russian)},
                     {"en", static_cast<int>(Language::English)}},
         .given = isGiven<&Options::language>,
         .read = setChoice<&Options::language>},
        {.name = "--help",
         .shortName = "-h",
         .help = {"print this help and exit"},
         .request = Request::Help,
         .given = neverGiven},
        {.name = "--version",
         .shortName = "-V",
         .help = {"print the version and exit"},
         .request = Request::Version,
         .given = neverGiven},
    };
}

// The option's names and value as --help shows them: "-h, --help".
std::string helpLabel(const OptionRow& row) {
    // The '=' of an optional value is shown inside the brackets and without a space, because such
    // a value is joined to the name, as in --hint=2, while a required one is shown after a space.
    std::string label;
    if (!row.shortName.empty()) label.append(row.shortName).append(", ");
    label.append(row.name);
    if (row.takesValue()) label.append(" ").append(row.valueName);
    if (!row.optionalValue.empty()) label.append("[=").append(row.optionalValue).append("]");
    return label;
}

}  // namespace

// The local static is filled by the first call, once even with several threads, and lives until
// the program ends. References and pointers to its rows therefore stay valid, which findOption
// relies on.
const std::vector<OptionRow>& optionTable() {
    static const std::vector<OptionRow> table = makeTable();
    return table;
}

// The name must be whole and carry its dashes, as "--count" or "-h": a shortened name or one with
// "=value" still attached finds nothing and gives a null pointer. The caller does not own the row.
const OptionRow* findOption(std::string_view name) {
    for (const OptionRow& row : optionTable()) {
        // Most rows have no short name. Without the test for an empty one, an empty name would
        // match the first such row, --count.
        if (row.name == name || (!row.shortName.empty() && row.shortName == name)) return &row;
    }
    return nullptr;
}

// Joins the words for a message: two give "ru or en", three give "sincos, chebyshev or tangent".
// One word stands alone, and an empty list gives an empty text.
std::string choiceList(const std::vector<Choice>& choices) {
    std::string list;
    for (std::size_t i = 0; i < choices.size(); ++i) {
        // The joiner goes before each word but the first. With three words, i = 1 compares 2 with
        // 3 and adds a comma, and i = 2 compares 3 with 3 and adds " or ".
        if (i > 0) list += i + 1 == choices.size() ? " or " : ", ";
        list += choices[i].word;
    }
    return list;
}

// The usage lines take the program's name from the caller and the middle part comes from the
// option table, while the text around them is fixed. The result is returned, not printed, so the
// caller chooses the stream.
std::string helpText(std::string_view program) {
    // The help lines start in one column, right of the longest label.
    constexpr std::size_t kHelpColumn = 21;
    // A string of its own is needed because the usage text is joined with +, which does not take a
    // string_view beside a string.
    const std::string p(program);
    std::string text = "Usage: " + p +
                       " [OPTION]... sin|cos|tg|ctg RELATION\n"
                       "  or:  " +
                       p +
                       " [--format FORMAT] [--steps] --angle A sin|cos|tg|ctg\n"
                       "  or:  " +
                       p +
                       " [OPTION]... --multiple K sin|cos|tg|ctg\n"
                       "  or:  " +
                       p +
                       " [OPTION]... sh|ch|th|cth RELATION\n"
                       "  or:  " +
                       p +
                       " [OPTION]... --task|--test\n"
                       "Expands sin, cos, tg or ctg of RELATION (for example X1+X2-X3) by the "
                       "addition\n"
                       "theorems and prints the formula the Telm window shows; sh, ch, th and "
                       "cth by\n"
                       "the hyperbolic addition theorems, their --at values plain real numbers.\n"
                       "\n";
    for (const OptionRow& row : optionTable()) {
        // The two spaces in front and the one behind count towards the column: "-h, --help" has 10
        // characters, makes 13 with them and is padded by 8 to reach 21.
        std::string line = "  " + helpLabel(row) + " ";
        for (const std::string& help : row.help) {
            // The sizes are unsigned, so without this test a label beyond the column would make
            // the difference wrap round to a huge padding. A label of 18 characters, such as
            // "--practice-summary", fills the 21 exactly; a longer one keeps its single space and
            // pushes its help line to the right.
            if (line.size() < kHelpColumn) line.append(kHelpColumn - line.size(), ' ');
            text += line + help + "\n";
            // Emptied so that the row's next help line starts with padding alone, under the first.
            // The label is printed with the first help line, so a row without help lines would not
            // show up at all.
            line.clear();
        }
    }
    // These closing notes belong to no single row, so they are written by hand and have to be
    // changed along with the exit statuses and the argument rules they describe.
    return text +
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
