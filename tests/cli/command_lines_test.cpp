// Command lines of telm-expand, accepted or refused, written out by hand
// rather than made from the option table's rows, so that a wrong range, a
// wrong "needs" or a wrong "excludes" in a row fails here. Each limit is
// tried just inside and just outside; zero where zero is allowed.

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "cli/options.h"

namespace telm::cli {
namespace {

ParsedCommandLine parse(std::vector<std::string> words) {
    words.insert(words.begin(), "telm-expand");
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    return parseArguments(static_cast<int>(words.size()), argv.data());
}

struct Case {
    std::vector<std::string> words;
    // Empty when the line is accepted; else the whole usage message.
    std::string refusal;
};

TEST(CommandLines, LimitsNeedsAndExclusionsAsTheHelpStatesThem) {
    const std::vector<Case> cases = {
        {{"sin", "X1+X2"}, ""},
        // --seed: 0 to the largest 64-bit number, leading zeros read.
        {{"--check", "--seed", "0", "sin", "X1+X2"}, ""},
        {{"--check", "--seed", "007", "sin", "X1+X2"}, ""},
        {{"--check", "--seed", "18446744073709551615", "sin", "X1+X2"}, ""},
        {{"--check", "--seed", "18446744073709551616", "sin", "X1+X2"},
         "--seed needs a number from 0 to 18446744073709551615, got '18446744073709551616'"},
        {{"--check", "--seed", "-1", "sin", "X1+X2"},
         "--seed needs a number from 0 to 18446744073709551615, got '-1'"},
        {{"--check", "--seed", "7 ", "sin", "X1+X2"},
         "--seed needs a number from 0 to 18446744073709551615, got '7 '"},
        {{"--seed", "1", "sin", "X1+X2"}, "--seed needs --check, --task or --test"},
        // --offset: 0 up, with --png or --svg only.
        {{"--png", "f.png", "--offset", "0", "sin", "X1+X2"}, ""},
        {{"--png", "f.png", "--offset", "2147483647", "sin", "X1+X2"}, ""},
        {{"--png", "f.png", "--offset", "2147483648", "sin", "X1+X2"},
         "--offset needs a number from 0, got '2147483648'"},
        {{"--svg", "f.svg", "--offset", "5", "sin", "X1+X2"}, ""},
        {{"--offset", "5", "sin", "X1+X2"}, "--offset needs --png or --svg"},
        {{"--pdf", "f.pdf", "--offset", "5", "sin", "X1+X2"}, "--offset needs --png or --svg"},
        // --width: 200 to 20000, with --png or --svg.
        {{"--png", "f.png", "--width", "200", "sin", "X1+X2"}, ""},
        {{"--png", "f.png", "--width", "199", "sin", "X1+X2"},
         "--width needs a number from 200 to 20000, got '199'"},
        {{"--svg", "f.svg", "--width", "20000", "sin", "X1+X2"}, ""},
        {{"--svg", "f.svg", "--width", "20001", "sin", "X1+X2"},
         "--width needs a number from 200 to 20000, got '20001'"},
        {{"--width", "300", "sin", "X1+X2"}, "--width needs --png or --svg"},
        // --whole: with --png only.
        {{"--png", "f.png", "--whole", "sin", "X1+X2"}, ""},
        {{"--svg", "f.svg", "--whole", "sin", "X1+X2"},
         "--whole is for --png only; use --width with --svg"},
        {{"--whole", "sin", "X1+X2"}, "--whole needs --png"},
        // --route: with --steps or --pdf.
        {{"--steps", "--route", "tangent", "tg", "X1+X2"}, ""},
        {{"--pdf", "f.pdf", "--route", "sincos", "tg", "X1+X2"}, ""},
        {{"--route", "tangent", "tg", "X1+X2"}, "--route needs --steps or --pdf"},
        // --at and --angle exclude the pictures' PDF and each other's kin.
        {{"--at", "X1=45,X2=30", "sin", "X1+X2"}, ""},
        {{"--at", "X1=45,X2=30", "--pdf", "f.pdf", "sin", "X1+X2"}, "--at excludes --pdf"},
        {{"--angle", "75", "sin"}, ""},
        {{"--angle", "75", "--pdf", "f.pdf", "sin"}, "--angle excludes --pdf"},
        {{"--angle", "75", "--route", "tangent", "tg"}, "--angle excludes --route"},
    };
    for (const Case& c : cases) {
        std::string line;
        for (const std::string& w : c.words) line += " " + w;
        SCOPED_TRACE(line);
        const ParsedCommandLine parsed = parse(c.words);
        if (c.refusal.empty()) {
            EXPECT_FALSE(std::holds_alternative<UsageError>(parsed))
                << std::get<UsageError>(parsed).message;
        } else {
            ASSERT_TRUE(std::holds_alternative<UsageError>(parsed));
            EXPECT_EQ(std::get<UsageError>(parsed).message, c.refusal);
        }
    }
}

// The values read are the values given, at the limits too.
TEST(CommandLines, TheValuesAtTheLimitsAreReadAsGiven) {
    const auto options = [](std::vector<std::string> words) {
        const ParsedCommandLine parsed = parse(std::move(words));
        EXPECT_TRUE(std::holds_alternative<Options>(parsed));
        return std::holds_alternative<Options>(parsed) ? std::get<Options>(parsed) : Options{};
    };
    EXPECT_EQ(options({"--check", "--seed", "0", "sin", "X1+X2"}).seed, 0u);
    EXPECT_EQ(options({"--check", "--seed", "007", "sin", "X1+X2"}).seed, 7u);
    EXPECT_EQ(options({"--check", "--seed", "18446744073709551615", "sin", "X1+X2"}).seed,
              18446744073709551615u);
    EXPECT_EQ(options({"--png", "f.png", "--offset", "0", "sin", "X1+X2"}).offset, 0);
    EXPECT_EQ(options({"--png", "f.png", "--width", "200", "sin", "X1+X2"}).width, 200);
    EXPECT_EQ(options({"--svg", "f.svg", "--width=20000", "sin", "X1+X2"}).width, 20000);
}

}  // namespace
}  // namespace telm::cli
