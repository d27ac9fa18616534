// The command-line library's decisions, reached without running a program:
// the check's verdict on both sides of its limit, the reading of options in
// both spellings, and where the picture writer is looked for.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "cli/options.h"
#include "cli/picture_program.h"
#include "cli/relation_message.h"
#include "cli/run.h"
#include "cli/task_output.h"
#include "engine/relation.h"
#include "tasks/practice_record.h"

namespace telm::cli {
namespace {

// Calls the command-line library directly and compares its answers with values written out by
// hand: the verdict on a difference, parsed options or the refusal message, the reason a relation
// is refused, the practice summary and the list of places for the picture writer. Most tests walk
// a table of rows, tracing each so that a failure names its row. The option tests go through one
// helper that builds an argument vector and returns a variant of options, a request or a usage
// error. The summary test works on a real file in its own temporary folder, and the last test
// changes the environment and then clears it.
TEST(CheckVerdict, PassesUpToTheLimitAndFailsBeyondIt) {
    // The row after the limit is the very next double above it, so a single step over must already
    // fail. Every ordered comparison with NaN is false, so a verdict written as "not greater than
    // the limit" would wrongly let NaN pass.
    const struct {
        double difference;
        bool passes;
    } cases[] = {
        {0.0, true},
        {1e-18, true},
        {kCheckLimit, true},
        {std::nextafter(kCheckLimit, 1.0), false},
        {1e-6, false},
        {1e-3, false},
        {std::numeric_limits<double>::infinity(), false},
        {std::numeric_limits<double>::quiet_NaN(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.difference);
        EXPECT_EQ(checkPassed(c.difference), c.passes);
    }
}

TEST(CheckVerdict, ReportsTheLimitAsTheNumberItIs) {
    EXPECT_EQ(checkLimitText(), "1e-9");
    // The comparison is exact on purpose: it holds only if the text shown to the user and the
    // constant used in the verdict are the same double.
    EXPECT_EQ(std::stod(checkLimitText()), kCheckLimit);
}

// Puts a program name before the words, as main would receive them, so {"sin", "X1"} arrives with
// a count of 3. The insertion must come before the pointers are taken, because it moves the
// strings. The words die on return, so a parsed result has to own its texts rather than point into
// argv.
ParsedCommandLine parse(std::vector<std::string> words) {
    words.insert(words.begin(), "telm-expand");
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    // Ends the vector as the language does for main; the count passed below is taken from words
    // and so leaves this null out.
    argv.push_back(nullptr);
    return parseArguments(static_cast<int>(words.size()), argv.data());
}

TEST(Options, BothSpellingsOfAValueReadTheSame) {
    for (const auto& words : std::vector<std::vector<std::string>>{
             {"--count", "3", "--format", "latex", "--png", "f.png", "--width", "1600", "sin",
              "X1"},
             {"--count=3", "--format=latex", "--png=f.png", "--width=1600", "sin", "X1"}}) {
        const ParsedCommandLine parsed = parse(words);
        // Must stop the test on failure, since std::get on the wrong alternative throws.
        ASSERT_TRUE(std::holds_alternative<Options>(parsed));
        const Options& o = std::get<Options>(parsed);
        EXPECT_EQ(o.countText, "3");
        EXPECT_EQ(o.format, Format::Latex);
        EXPECT_EQ(o.pngFile, "f.png");
        EXPECT_EQ(o.width, 1600);
        EXPECT_EQ(o.positional, (std::vector<std::string>{"sin", "X1"}));
    }
}

TEST(Options, DoubleDashEndsTheOptions) {
    const ParsedCommandLine parsed = parse({"sin", "--", "-X1", "--count"});
    ASSERT_TRUE(std::holds_alternative<UsageError>(parsed));  // three positionals
    // Once the double dash has been met, a word that begins with a dash is an ordinary positional,
    // and the double dash itself is not kept.
    const ParsedCommandLine two = parse({"--", "sin", "-X1"});
    ASSERT_TRUE(std::holds_alternative<Options>(two));
    EXPECT_EQ(std::get<Options>(two).positional, (std::vector<std::string>{"sin", "-X1"}));
}

TEST(Options, WrongUsageSaysWhatWasWrong) {
    // Messages are compared whole. 199 and 20001 lie just outside the width's range. The row with
    // both --width and --offset also has --png, so that the clash between them is the only thing
    // wrong.
    const struct {
        std::vector<std::string> words;
        std::string message;
    } cases[] = {
        {{"--bogus", "sin", "X1"}, "unknown option '--bogus'"},
        {{"--offset", "abc", "--png", "f", "sin", "X1"},
         "--offset needs a number from 0, got 'abc'"},
        {{"--width=199", "--png", "f", "sin", "X1"},
         "--width needs a number from 200 to 20000, got '199'"},
        {{"--width=20001", "--svg", "f", "sin", "X1"},
         "--width needs a number from 200 to 20000, got '20001'"},
        {{"--width", "800", "sin", "X1"}, "--width needs --png or --svg"},
        {{"--width", "800", "--offset", "3", "--png", "f", "sin", "X1"},
         "--offset, --whole and --width exclude each other"},
        {{"--svg=", "sin", "X1"}, "--svg needs a file name"},
        {{"--check=yes", "sin", "X1"}, "option '--check' takes no value"},
        {{"--steps", "--steps", "sin", "X1"}, "option '--steps' given twice"},
        {{"sin"}, "missing RELATION after 'sin'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        const ParsedCommandLine parsed = parse(c.words);
        ASSERT_TRUE(std::holds_alternative<UsageError>(parsed));
        EXPECT_EQ(std::get<UsageError>(parsed).message, c.message);
    }
}

TEST(Options, HelpAndVersionNeedNothingElse) {
    EXPECT_EQ(std::get<Request>(parse({"-h"})), Request::Help);
    EXPECT_EQ(std::get<Request>(parse({"sin", "X1", "--help"})), Request::Help);
    EXPECT_EQ(std::get<Request>(parse({"-V"})), Request::Version);
    // There is no function or relation on this line, so a request has to be answered before
    // missing positionals are reported.
    EXPECT_EQ(std::get<Request>(parse({"--count", "3", "--version"})), Request::Version);
    // What comes before is read first, as GNU tools do.
    EXPECT_TRUE(std::holds_alternative<UsageError>(parse({"--bogus", "-h"})));
}

TEST(Options, ValuesAreGivenByArgumentInOneOptionOrSeveral) {
    using At = std::vector<std::pair<int, std::string>>;
    // Each value is kept as a pair of argument number and unread text, in the order given and not
    // sorted: x2=pi/4 followed by X1=-30 yields 2 before 1. In --at=x2=pi/4 only the first equals
    // sign separates the option from its value.
    const struct {
        std::vector<std::string> words;
        At at;
    } cases[] = {
        {{"--at", "X1=45,X2=30", "sin", "X1+X2"}, {{1, "45"}, {2, "30"}}},
        {{"--at=x2=pi/4", "--at", "X1=-30", "cos", "X1-X2"}, {{2, "pi/4"}, {1, "-30"}}},
        // The values are read when the command runs, so an empty one stays.
        {{"--at", "X3=", "tg", "X1+X2+X3"}, {{3, ""}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.words[1]);
        const ParsedCommandLine parsed = parse(c.words);
        ASSERT_TRUE(std::holds_alternative<Options>(parsed));
        EXPECT_EQ(std::get<Options>(parsed).at, c.at);
    }
    const ParsedCommandLine angle = parse({"--angle", "5pi/12", "--steps", "tg"});
    ASSERT_TRUE(std::holds_alternative<Options>(angle));
    EXPECT_EQ(std::get<Options>(angle).angle, "5pi/12");
    // With --angle the function stands alone; no relation is expected after it.
    EXPECT_EQ(std::get<Options>(angle).positional, std::vector<std::string>{"tg"});
}

TEST(Options, ValuesRefuseWhatTheyCannotMean) {
    // The value is split at commas, so X1=1,,X2=2 has an empty middle piece, which the message
    // quotes as ''. X1 and x1 count as the same argument, and a repeat is found across separate
    // --at options too.
    const struct {
        std::vector<std::string> words;
        std::string message;
    } cases[] = {
        {{"--at", "X1", "sin", "X1"}, "--at needs X1=VALUE,X2=VALUE,..., got 'X1'"},
        {{"--at", "X0=1", "sin", "X1"}, "--at needs X1=VALUE,X2=VALUE,..., got 'X0=1'"},
        {{"--at", "X1=1,,X2=2", "sin", "X1+X2"}, "--at needs X1=VALUE,X2=VALUE,..., got ''"},
        {{"--at", "X1=1", "--at", "x1=2", "sin", "X1"}, "--at gives X1 twice"},
        {{"--at", "X1=1", "--check", "sin", "X1"},
         "--at excludes --check, --answer, --png and --svg"},
        {{"--at", "X1=1", "--answer", "1", "sin", "X1"},
         "--at excludes --check, --answer, --png and --svg"},
        {{"--at", "X1=1", "sin"}, "missing RELATION after 'sin'"},
        {{"--angle", "75", "--angle", "15", "sin"}, "option '--angle' given twice"},
        {{"--angle", "75", "--at", "X1=1", "sin"}, "--angle excludes --at and --count"},
        {{"--angle", "75", "--svg", "f.svg", "sin"},
         "--angle excludes --check, --answer, --png and --svg"},
        {{"--angle", "75"}, "missing FUNCTION after --angle"},
        {{"--angle", "75", "sin", "X1+X2"}, "unexpected argument 'X1+X2'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        const ParsedCommandLine parsed = parse(c.words);
        ASSERT_TRUE(std::holds_alternative<UsageError>(parsed));
        EXPECT_EQ(std::get<UsageError>(parsed).message, c.message);
    }
}

TEST(RelationFault, SaysWhereAndWhyARelationWasRefused) {
    // Positions in the messages count from 1: in X1+Y2 the Y is at 4. The typographic minus takes
    // several bytes in UTF-8 but has to be quoted as one whole character. An empty count is
    // reported as 0.
    const struct {
        const char* count;
        const char* relation;
        const char* fault;
    } cases[] = {
        {"2", "X2+X1", "X2+X1: arguments go in order X1, X2, …"},
        {"3", "X1+X3-X2", "X1+X3-X2: arguments go in order X1, X2, …"},
        {"2", "x1+x2", "x1+x2: arguments are written X1, X2, …"},
        {"2", "X1+x2", "X1+x2: arguments are written X1, X2, …"},
        {"10", "X1+X2+X3+X4+X5+X6+X7+X8+X9+X10",
         "X1+X2+X3+X4+X5+X6+X7+X8+X9+X10: at most 9 arguments"},
        {"2", "X1+X10", "X1+X10: at most 9 arguments"},
        {"1", "X0", "X0: arguments are numbered from X1"},
        {"1", "X01", "X01: arguments are written X1, X2, …"},
        {"3", "X1+X2", "the count says 3 but the relation has 2 arguments"},
        {"", "X1", "the count says 0 but the relation has 1 argument"},
        {"12", "X1+X2+X3+X4+X5+X6+X7+X8+X9", "the count says 12 but the relation has 9 arguments"},
        {"1", "", "the relation is empty; it starts with X1"},
        {"1", "-X1", "-X1: a relation starts with X1, not a sign"},
        {"2", "X1X2", "X1X2: arguments are joined by + or -, not 'X' at 3"},
        {"2", "X1−X2", "X1−X2: arguments are joined by + or -, not '−' at 3"},
        {"2", "X1+", "X1+: an argument is missing after the last sign"},
        {"2", "X1+Y2", "X1+Y2: 'Y' at 4 is not an argument X1 to X9"},
        {"1", "X", "X: X at 1 has no number"},
        {"2", "X1 + X2", "X1 + X2: arguments are joined by + or -, not ' ' at 3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.count) + " " + c.relation);
        // Ties the reason to the real decision: a row belongs here only if checkRelation refuses
        // the same pair.
        ASSERT_FALSE(checkRelation(c.count, c.relation).has_value());
        EXPECT_EQ(relationFault(c.count, c.relation), c.fault);
    }
}

TEST(RelationFault, EveryRefusalOfShortRelationsHasAReasonAndNoAcceptanceHasOne) {
    // Every text of up to five characters over the relation's alphabet and a
    // few others, with the count of its arguments and with a wrong count.
    const std::string alphabet = "X1239+-x0 ";
    std::vector<std::string> texts = {""};
    for (int length = 1; length <= 5; ++length) {
        // The size is fixed before the loop because the loop appends to the same vector. Only
        // texts of the previous length are extended, so each text is made once: ten characters and
        // lengths 0 to 5 give 111111 texts.
        const std::size_t before = texts.size();
        for (std::size_t i = 0; i < before; ++i) {
            if (texts[i].size() != static_cast<std::size_t>(length - 1)) continue;
            for (char c : alphabet) texts.push_back(texts[i] + c);
        }
    }
    for (const std::string& text : texts) {
        // The text's own argument count gives a well-formed relation its chance to be accepted;
        // the fixed 2 is a mismatch unless the text has two arguments.
        for (const std::string& count : {std::to_string(argumentCount(text)), std::string("2")}) {
            SCOPED_TRACE(count + " " + text);
            const bool accepted = checkRelation(count, text).has_value();
            // Checks both directions at once: a refusal without a reason fails, and so does a
            // reason for an accepted relation.
            EXPECT_EQ(relationFault(count, text).empty(), accepted);
        }
    }
}

TEST(PracticeSummary, SummarisesTheWindowsRecordOrSaysWhyNot) {
    std::string folder = ::testing::TempDir() + "telm-summary-XXXXXX";
    // mkdtemp writes the real name over the six X characters in place, so the path below can be
    // built only after this call.
    ASSERT_NE(mkdtemp(folder.data()), nullptr);
    const std::string path = folder + "/practice.json";
    constexpr std::int64_t kToday = 20818;
    telm::tasks::PracticeRecord record = telm::tasks::freshRecord(3, kToday);
    telm::tasks::recordAnswer(record, telm::tasks::nextTask(record), true, kToday);
    const auto write = [&](const std::string& text) {
        FILE* f = std::fopen(path.c_str(), "w");
        // Inside the lambda this assertion leaves only the lambda, not the test.
        ASSERT_NE(f, nullptr);
        std::fputs(text.c_str(), f);
        std::fclose(f);
    };
    Options json;
    json.format = Format::Json;
    const Options text;

    // A path with no file behind it is not a failure: the summary is that of a learner who has
    // done nothing.
    SummaryRun none = runPracticeSummary(text, path, kToday);  // no practice yet
    EXPECT_FALSE(none.failed);
    EXPECT_EQ(none.output,
              "Задач сделано: 0, верно с первой попытки: 0\nразложения: 0 из 0\nзначения: 0 из 0\n"
              "уровень 1, на сегодня карточек: 2\n");
    write(telm::tasks::recordJson(record));
    // The expected text comes from the record in memory, so this also shows that the record
    // survives being written and read back.
    EXPECT_EQ(runPracticeSummary(json, path, kToday).output,
              telm::tasks::summaryJson(telm::tasks::summarise(record, kToday)));
    EXPECT_NE(runPracticeSummary(text, path, kToday).output.find("разложения: 1 из 1"),
              std::string::npos);

    // The first text is cut off before its closing brace and counts as damaged; the second is
    // complete, but its version number is too high.
    const struct {
        std::string text;
        std::string message;
    } refused[] = {
        {"{\"version\": 1", "запись тренировки '" + path + "' повреждена"},
        {"{\"version\": 7}", "запись тренировки '" + path + "' сделана более новой версией Telm"},
    };
    for (const auto& c : refused) {
        write(c.text);
        const SummaryRun run = runPracticeSummary(text, path, kToday);
        EXPECT_TRUE(run.failed);
        EXPECT_EQ(run.message, c.message);
        EXPECT_TRUE(run.output.empty());
    }
    // Having no path at all is a failure, unlike a path whose file does not exist yet.
    EXPECT_TRUE(runPracticeSummary(text, std::nullopt, kToday).failed);
    // The file goes first, because a folder can be removed only when it is empty.
    std::remove(path.c_str());
    std::remove(folder.c_str());
}

TEST(PictureProgram, TheEnvironmentOverridesAndTheInstallLayoutComesFirst) {
    ::setenv("TELM_EXPAND_PNG", "/some/where/writer", 1);
    // The variable replaces the whole list; it is not merely put in front of the usual places.
    EXPECT_EQ(pictureProgramCandidates(), std::vector<std::string>{"/some/where/writer"});
    ::unsetenv("TELM_EXPAND_PNG");

    const std::vector<std::string> candidates = pictureProgramCandidates();
    // Stops the test on a short list, since the first and last elements are read below.
    ASSERT_GE(candidates.size(), 3u);
    // Relative to this program: ../libexec/telm beside its bin folder.
    EXPECT_TRUE(candidates[0].ends_with("/libexec/telm/telm-expand-png")) << candidates[0];
    // Compares the part after the last slash. For a bare name rfind returns npos, and adding 1
    // wraps to 0, so the whole name is compared.
    EXPECT_EQ(candidates.back().substr(candidates.back().rfind('/') + 1), "telm-expand-png");
}

}  // namespace
}  // namespace telm::cli
