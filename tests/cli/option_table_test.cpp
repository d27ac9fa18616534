// telm-expand's option table against what is made from it and what is
// written beside it: every row read the same generic way, every rule naming
// an option of the table, the manual page listing exactly the table's
// options, and the generated bash completion offering each option and
// completing its value as the row says. A row added without its manual entry
// fails here.

#include "cli/option_table.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "run_program.h"

namespace telm::cli {
namespace {

namespace fs = std::filesystem;

// Turns words into the argc and argv that main would get, with the program's name as argv[0]. The
// name is inserted before any pointer is taken, because inserting moves the strings. The pointers
// reach into this function's own copy of the words, so they are valid only until it returns.
ParsedCommandLine parse(std::vector<std::string> words) {
    words.insert(words.begin(), "telm-expand");
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    // The closing null is not counted in argc, which is taken from words: {"sin", "X1"} gives argc
    // 3 and four pointers.
    argv.push_back(nullptr);
    return parseArguments(static_cast<int>(words.size()), argv.data());
}

// Any other outcome gives a fixed text instead of an exception, so a comparison with the expected
// message fails readably.
std::string usageMessage(const ParsedCommandLine& parsed) {
    const auto* wrong = std::get_if<UsageError>(&parsed);
    return wrong ? wrong->message : "(no usage error)";
}

// A value the row's option accepts: its first choice, or a number or an
// assignment that it reads without complaint.
std::optional<std::string> acceptedValue(const OptionRow& row) {
    if (!row.choices.empty()) return std::string(row.choices.front().word);
    // The first candidate that read takes without returning a complaint wins. Each one gets fresh
    // Options, so a rejected attempt leaves nothing behind for the next.
    for (const std::string candidate : {"300", "X1=45", "3", "1"}) {
        Options o;
        if (!row.read(o, row, candidate)) return candidate;
    }
    // EveryOptionIsReadByItsRow stops here with a failure. A new valued row that has no choices
    // and takes none of the four candidates needs one added to the list.
    return std::nullopt;
}

TEST(OptionTable, NamesAreUniqueAndEveryRuleNamesAnotherOption) {
    std::vector<std::string_view> names;
    for (const OptionRow& row : optionTable()) {
        SCOPED_TRACE(row.name);
        EXPECT_TRUE(row.name.starts_with("--"));
        EXPECT_FALSE(row.help.empty());
        EXPECT_NE(row.given, nullptr);
        // A row either answers with a request or has a read function, never both and never
        // neither. The tests below rely on this when they call row.read after ruling out request
        // rows.
        EXPECT_EQ(row.read == nullptr, row.request.has_value());
        EXPECT_EQ(row.completion == Completion::Choices, !row.choices.empty());
        names.push_back(row.name);
        // Short and long names share one list, so a clash is found between rows as well as within
        // one.
        if (!row.shortName.empty()) names.push_back(row.shortName);
        for (const auto* rules : {&row.excludes, &row.needs}) {
            for (const OptionRule& rule : *rules) {
                EXPECT_FALSE(rule.message.empty());
                for (std::string_view other : rule.options) {
                    const OptionRow* found = findOption(other);
                    EXPECT_NE(found, nullptr) << other;
                    // An option that excluded or needed itself could not be used sensibly, so a
                    // rule must lead to a different row.
                    EXPECT_NE(found, &row) << other;
                }
            }
        }
    }
    // adjacent_find compares neighbours only, so equal names must first be sorted next to each
    // other.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end());
}

// Every option of the table, flag or valued, answers misuse with the same
// messages; a new row gets them without code of its own.
TEST(OptionTable, EveryOptionIsReadByItsRow) {
    for (const OptionRow& row : optionTable()) {
        SCOPED_TRACE(row.name);
        const std::string name(row.name);
        if (row.request) {
            // The request wins even after a function name with no argument. If parse returned
            // anything else, std::get would throw and the test would fail.
            EXPECT_EQ(std::get<Request>(parse({"sin", name})), *row.request);
            // This expects a request row to have a short name; without one, an empty word would be
            // passed here.
            EXPECT_EQ(std::get<Request>(parse({std::string(row.shortName), "sin"})), *row.request);
            // A request with a value attached is reported as an unknown option, unlike the plain
            // flags below, which are told that they take no value.
            EXPECT_EQ(usageMessage(parse({name + "=1"})), "unknown option '" + name + "=1'");
            continue;
        }
        // This case must come before the plain flags: takesValue() is false for both, but a flag
        // with an optional level accepts some text after "=".
        if (!row.takesValue() && !row.optionalValue.empty()) {
            // A flag with an optional level: "=" and a level, or nothing.
            EXPECT_EQ(usageMessage(parse({name + "=9", "--answer", "x", "sin", "X1"})),
                      name + " takes 1, 2 or 3, not '9'");
            Options o;
            // Empty text stands for the flag without a level. It must be read without complaint
            // and still count as given.
            EXPECT_FALSE(row.read(o, row, ""));
            EXPECT_TRUE(row.given(o));
            continue;
        }
        if (!row.takesValue()) {
            EXPECT_EQ(usageMessage(parse({name + "=1", "sin", "X1"})),
                      "option '" + name + "' takes no value");
            EXPECT_EQ(usageMessage(parse({name, name, "sin", "X1"})),
                      "option '" + name + "' given twice");
            Options o;
            EXPECT_FALSE(row.read(o, row, ""));
            EXPECT_TRUE(row.given(o));
            continue;
        }
        // The name is the last word, so nothing follows that could be taken as its value.
        EXPECT_EQ(usageMessage(parse({"sin", "X1", name})), "option '" + name + "' needs a value");
        const std::optional<std::string> value = acceptedValue(row);
        ASSERT_TRUE(value.has_value()) << "no value found that the option accepts";
        if (!row.repeatable) {
            // The two uses are spelled differently, as two words and with "=", so both spellings
            // must count as the same option.
            EXPECT_EQ(usageMessage(parse({name, *value, name + "=" + *value, "sin", "X1"})),
                      "option '" + name + "' given twice");
        }
        Options o;
        // An empty result from read means success; given must then see the option in the same
        // Options object.
        EXPECT_FALSE(row.read(o, row, *value));
        EXPECT_TRUE(row.given(o));
    }
}

// The numbers lie outside what the options can hold. With a 32-bit int, the "0" appended to
// 2147483647 makes 21474836470, too large for an int; 18446744073709551616 is one more than 64
// unsigned bits can hold; the width is one above its maximum. Each message must repeat the text as
// typed.
TEST(OptionTable, ChoicesAndRangesAreNamedInTheMessages) {
    const struct {
        std::vector<std::string> words;
        std::string message;
    } cases[] = {
        {{"--format", "tex", "sin", "X1"},
         "--format needs text, latex, unicode, json or mathml, got 'tex'"},
        {{"--route", "sine", "tg", "X1"}, "--route needs sincos or tangent, got 'sine'"},
        {{"--offset", std::to_string(std::numeric_limits<int>::max()) + "0", "--png", "f", "sin",
          "X1"},
         "--offset needs a number from 0, got '" + std::to_string(std::numeric_limits<int>::max()) +
             "0'"},
        {{"--width", std::to_string(kMaxWrapWidth + 1), "--png", "f", "sin", "X1"},
         "--width needs a number from " + std::to_string(kMinWrapWidth) + " to " +
             std::to_string(kMaxWrapWidth) + ", got '" + std::to_string(kMaxWrapWidth + 1) + "'"},
        {{"--seed", "18446744073709551616", "--check", "sin", "X1"},
         "--seed needs a number from 0 to 18446744073709551615, got '18446744073709551616'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        EXPECT_EQ(usageMessage(parse(c.words)), c.message);
    }
    // The largest int itself is still accepted and must arrive unchanged.
    const ParsedCommandLine largest = parse(
        {"--offset", std::to_string(std::numeric_limits<int>::max()), "--png", "f", "sin", "X1"});
    ASSERT_TRUE(std::holds_alternative<Options>(largest)) << usageMessage(largest);
    EXPECT_EQ(std::get<Options>(largest).offset, std::numeric_limits<int>::max());
}

// A file that cannot be opened records a failure and yields empty text. The check is an EXPECT
// because gtest's ASSERT macros cannot be used in a function that returns a value.
std::string fileText(const std::string& path) {
    std::ifstream in(path);
    EXPECT_TRUE(in.is_open()) << "cannot open " << path;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> result;
    std::istringstream in(text);
    // getline drops the line end, so text ending in a newline gives no extra empty line at the
    // end.
    for (std::string line; std::getline(in, line);) result.push_back(line);
    return result;
}

// The lines of the manual page's section NAME, up to the next section.
std::vector<std::string> manualSection(const std::string& name) {
    std::vector<std::string> section;
    bool inside = false;
    for (const std::string& line : lines(fileText(TELM_MANUAL_PAGE))) {
        // Each heading sets the flag anew, so the next section closes this one, and the heading
        // itself is not collected. The name must match the whole heading; an unknown section gives
        // an empty list.
        if (line.starts_with(".Sh "))
            inside = line == ".Sh " + name;
        else if (inside)
            section.push_back(line);
    }
    return section;
}

// A name as mdoc writes it after Fl, which adds the first dash: "\-count".
std::string mdocFlag(std::string_view name) {
    std::string flag;
    // The first character is dropped unseen, so the name must not be empty: "-h" becomes "h", and
    // each later dash gains a backslash.
    for (char c : name.substr(1)) flag += c == '-' ? std::string("\\-") : std::string(1, c);
    return flag;
}

// The .It line the manual page's list of options should give a row.
std::string manualItem(const OptionRow& row) {
    // A row "--route" with the choices sincos and tangent and no short name gives ".It Fl \-route
    // Cm sincos | tangent". A plain flag gets its names alone.
    std::string item = ".It Fl ";
    if (!row.shortName.empty()) item += mdocFlag(row.shortName) + " , ";
    item += mdocFlag(row.name);
    if (!row.choices.empty()) {
        item += " Cm";
        for (std::size_t i = 0; i < row.choices.size(); ++i) {
            item += (i > 0 ? " | " : " ") + std::string(row.choices[i].word);
        }
    } else if (!row.optionalValue.empty()) {
        item += " Ns Op = Ns Ar " + std::string(row.optionalValue);
    } else if (row.takesValue()) {
        // "X1=V,..." is written "Ar X1=V , Ns Ar ...", the comma set tight.
        item += " Ar ";
        for (char c : row.valueName)
            item += c == ',' ? std::string(" , Ns Ar ") : std::string(1, c);
    }
    return item;
}

TEST(ManualPage, ListsExactlyTheOptionsOfTheTable) {
    std::vector<std::string> listed;
    for (const std::string& line : manualSection("OPTIONS")) {
        // Every .It line of the section counts as an option, so a nested list with items of its
        // own would break the comparison.
        if (line.starts_with(".It ")) listed.push_back(line);
    }
    std::vector<std::string> expected;
    for (const OptionRow& row : optionTable()) expected.push_back(manualItem(row));
    // Sorting leaves the manual free to order its entries, while comparing the whole lists still
    // catches a missing, extra or repeated one.
    std::sort(listed.begin(), listed.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(listed, expected);
}

TEST(ManualPage, SynopsisShowsEveryOption) {
    std::vector<std::string> words;
    for (const std::string& line : manualSection("SYNOPSIS")) {
        std::istringstream in(line);
        // Splitting at blanks makes each flag match as a whole word, so one option cannot pass
        // because its name is part of a longer one.
        for (std::string word; in >> word;) words.push_back(word);
    }
    for (const OptionRow& row : optionTable()) {
        EXPECT_NE(std::find(words.begin(), words.end(), mdocFlag(row.name)), words.end())
            << row.name << " is missing from the synopsis";
    }
}

TEST(ManualPage, GivesTheWidthRangeOfTheConstants) {
    const std::string range =
        "is from " + std::to_string(kMinWrapWidth) + " to " + std::to_string(kMaxWrapWidth) + ".";
    std::string text;
    // The lines keep their breaks, so the range is found only if the manual has it on a single
    // source line.
    for (const std::string& line : manualSection("OPTIONS")) text += line + "\n";
    EXPECT_NE(text.find(range), std::string::npos) << range;
}

// The generated completion, run by bash in a folder with two files.
class BashCompletion : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "telm-completion-XXXXXX").string();
        // mkdtemp writes the name it chose over the X's in place, which is why pattern must be
        // modifiable and is read only afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        std::ofstream(dir_ / "notes.txt") << "x";
        std::ofstream(dir_ / "sin.png") << "x";
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }

    // The sorted offers for the words of a command line, the cursor on the
    // last word, with "--option=value" split as bash splits it.
    std::string offers(const std::vector<std::string>& words) const {
        // After -c and the script, "bash" becomes $0, the completion file $1 and the folder $2;
        // shift 2 leaves the command line. For {name, ""} three words remain, so COMP_CWORD is 2,
        // the current word is empty and the previous one is the option. The function's name is
        // taken from what complete -p prints, so it is not fixed here. The cd makes file
        // completion see the fixture's two files.
        static const std::string driver = R"(
source "$1" || exit 3
cd "$2" || exit 3
shift 2
function=$(complete -p telm-expand | sed -n 's/.*-F \([^ ]*\) .*/\1/p')
COMP_WORDS=("$@")
COMP_CWORD=$(($# - 1))
COMPREPLY=()
"$function" telm-expand "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
printf '%s\n' "${COMPREPLY[@]}" | sed '/^$/d' | sort | paste -sd' ' -
)";
        std::vector<std::string> args = {"-c",          driver,       "bash", TELM_BASH_COMPLETION,
                                         dir_.string(), "telm-expand"};
        args.insert(args.end(), words.begin(), words.end());
        const ProgramOutcome outcome = runProgram("/bin/bash", args);
        EXPECT_EQ(outcome.status, 0) << outcome.err;
        std::string out = outcome.out;
        // paste ends its line with a newline; without it the text compares directly with
        // sortedWords, and no offers give an empty string.
        if (!out.empty() && out.back() == '\n') out.pop_back();
        return out;
    }

    fs::path dir_;
};

std::string sortedWords(std::vector<std::string> words) {
    std::sort(words.begin(), words.end());
    std::string text;
    for (const std::string& word : words) text += (text.empty() ? "" : " ") + word;
    return text;
}

TEST_F(BashCompletion, OffersTheOptionsOfTheTable) {
    // "--" is offered too but has no row in the table, so it is added by hand.
    std::vector<std::string> names = {"--"};
    for (const OptionRow& row : optionTable()) {
        names.emplace_back(row.name);
        if (!row.shortName.empty()) names.emplace_back(row.shortName);
    }
    EXPECT_EQ(offers({"-"}), sortedWords(names));
}

TEST_F(BashCompletion, CompletesEachOptionAndItsValueAsItsRowSays) {
    // Kept in sorted order, because offers returns its words sorted.
    const std::string functions = "ch cos ctg cth sh sin tg th";
    for (const OptionRow& row : optionTable()) {
        SCOPED_TRACE(row.name);
        const std::string name(row.name);
        // The blanks on both sides make this a whole-word search, so other options that begin with
        // the same name may be offered as well.
        EXPECT_NE((" " + offers({name}) + " ").find(" " + name + " "), std::string::npos);
        if (!row.takesValue()) {
            EXPECT_EQ(offers({name, ""}), functions);
            continue;
        }
        // Stays empty for a row that completes neither choices nor files; nothing at all may then
        // be offered for its value.
        std::string values;
        if (row.completion == Completion::Choices) {
            std::vector<std::string> words;
            for (const Choice& choice : row.choices) words.emplace_back(choice.word);
            values = sortedWords(words);
        } else if (row.completion == Completion::Files) {
            values = "notes.txt sin.png";
        }
        EXPECT_EQ(offers({name, ""}), values);
        // Bash treats "=" as a word of its own, so "--option=" with the cursor behind it arrives
        // as three words, the last one empty.
        EXPECT_EQ(offers({name, "=", ""}), values);
        // The value is no function name: the next word is the function.
        EXPECT_EQ(offers({name, "v", ""}), functions);
        EXPECT_EQ(offers({name, "=", "v", ""}), functions);
    }
}

}  // namespace
}  // namespace telm::cli
