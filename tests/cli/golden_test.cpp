// Runs telm-expand on the arguments of one golden case file and compares its
// exit status, standard output and standard error with the file.
//
// A case file holds one item per line; lines that are empty or begin with "#"
// are comments:
//   arg TEXT       one command-line argument, exactly the text after "arg "
//                  ("arg" alone is an empty argument)
//   status N       the expected exit status
//   out TEXT       one expected line of standard output (none: output is empty)
//   err TEXT       one expected line of standard error (none: it is empty)
//   err-line TEXT  standard error is one line that begins with TEXT, for
//                  messages such as the usage line, whose options may grow
//
// With TELM_UPDATE_GOLDEN=1 in the environment the case file is written
// again from what the program printed: its comments, arguments and err-line
// stay (an err-line where the program's message still begins with it), its
// status, out and err lines become the program's. For a change
// whose new output has been reviewed; git diff shows what changed.
//
// Usage: telm_cli_golden_test EXECUTABLE CASE_FILE

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "run_program.h"

namespace {

std::string gExecutable;
std::string gCaseFile;

struct GoldenCase {
    std::vector<std::string> args;
    std::optional<int> status;
    std::string out;
    std::string err;
    std::optional<std::string> errLineStart;
};

// Reads a case file; a line it does not understand is reported as a failure.
GoldenCase readCase(const std::string& path) {
    GoldenCase c;
    std::ifstream in(path);
    EXPECT_TRUE(in.is_open()) << "cannot open " << path;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (line.empty() || line.front() == '#') continue;
        const std::size_t blank = line.find(' ');
        const std::string key = line.substr(0, blank);
        const std::string value = blank == std::string::npos ? "" : line.substr(blank + 1);
        if (key == "arg") {
            c.args.push_back(value);
        } else if (key == "status") {
            c.status = std::atoi(value.c_str());
        } else if (key == "out") {
            c.out += value + "\n";
        } else if (key == "err") {
            c.err += value + "\n";
        } else if (key == "err-line") {
            c.errLineStart = value;
        } else {
            ADD_FAILURE() << path << ":" << number << ": unknown item \"" << key << "\"";
        }
    }
    EXPECT_TRUE(c.status.has_value()) << path << " has no status line";
    EXPECT_FALSE(c.errLineStart && !c.err.empty()) << path << " has both err and err-line";
    return c;
}

// Splits the text into "key line" lines, each line of text a line of the file.
void writeLines(std::ofstream& out, const char* key, const std::string& text) {
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        const std::size_t stop = end == std::string::npos ? text.size() : end;
        out << key;
        if (stop > start) out << ' ' << text.substr(start, stop - start);
        out << '\n';
        start = stop + 1;
    }
}

// Writes the case file again with the program's status and output, keeping
// every other line where it stood.
void updateCase(const std::string& path, const ProgramOutcome& actual,
                const std::optional<std::string>& errLine) {
    std::ifstream in(path);
    std::vector<std::string> kept;
    std::string line;
    while (std::getline(in, line)) {
        const std::string key = line.substr(0, line.find(' '));
        if (key == "status" || key == "out" || key == "err" || key == "err-line") continue;
        kept.push_back(line);
    }
    in.close();
    std::ofstream out(path, std::ios::trunc);
    for (const std::string& k : kept) out << k << '\n';
    out << "status " << actual.status << '\n';
    writeLines(out, "out", actual.out);
    if (errLine) {
        out << "err-line " << *errLine << '\n';
    } else {
        writeLines(out, "err", actual.err);
    }
    ASSERT_TRUE(out.good()) << "cannot write " << path;
}

bool errLineHolds(const GoldenCase& expected, const ProgramOutcome& actual) {
    return expected.errLineStart && actual.err.starts_with(*expected.errLineStart) &&
           actual.err.find('\n') == actual.err.size() - 1;
}

TEST(TelmExpand, MatchesItsGoldenCase) {
    const GoldenCase expected = readCase(gCaseFile);
    ASSERT_FALSE(HasFailure()) << "the case file " << gCaseFile << " is malformed";
    const ProgramOutcome actual = runProgram(gExecutable, expected.args);
    const char* update = std::getenv("TELM_UPDATE_GOLDEN");
    if (update != nullptr && std::string_view(update) == "1") {
        updateCase(gCaseFile, actual,
                   errLineHolds(expected, actual) ? expected.errLineStart : std::nullopt);
        return;
    }
    EXPECT_EQ(actual.status, expected.status.value_or(-1));
    EXPECT_EQ(actual.out, expected.out);
    if (expected.errLineStart) {
        EXPECT_TRUE(actual.err.starts_with(*expected.errLineStart)) << actual.err;
        EXPECT_TRUE(actual.err.ends_with("\n")) << actual.err;
        EXPECT_EQ(actual.err.find('\n'), actual.err.size() - 1) << "more than one line";
    } else {
        EXPECT_EQ(actual.err, expected.err);
    }
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (argc != 3) {
        std::fputs("usage: telm_cli_golden_test EXECUTABLE CASE_FILE\n", stderr);
        return 2;
    }
    gExecutable = argv[1];
    gCaseFile = argv[2];
    return RUN_ALL_TESTS();
}
