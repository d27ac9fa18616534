#pragma once
// The options of telm-expand, one row each: the names, the value, the help
// line, what the option excludes and needs, and how the bash completion
// completes its value. The command line is read by these rows (cli/options.h),
// --help is written from them and the completion script is generated from
// them; a test holds the manual page's list of options against them.
// Adding an option means adding its row here and its behaviour in the run.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/options.h"

namespace telm::cli {

// How the bash completion completes an option's value.
enum class Completion {
    Nothing,  // no value, or one nothing can be offered for
    Files,    // a file name
    Choices,  // one of the row's choices
};

// A word an option takes as its value, and what it stands for.
struct Choice {
    std::string_view word;
    int value;
};

// Options that an option cannot go with (or that it needs one of), and the
// message that says so.
struct OptionRule {
    std::vector<std::string_view> options;
    std::string_view message;
};

struct OptionRow;

// Reads an option's value into the options; returns what is wrong with it.
using ReadOption = std::optional<std::string> (*)(Options&, const OptionRow&,
                                                  std::string_view value);

struct OptionRow {
    std::string_view name;
    std::string_view shortName = {};
    // The value's name in --help ("TEXT"); an option without one is a flag.
    std::string_view valueName = {};
    // The help line beside the option, and any lines under it.
    std::vector<std::string> help = {};
    Completion completion = Completion::Nothing;
    std::vector<Choice> choices = {};
    // Checked before the positional arguments, in the table's order: the
    // first rule whose option is given with this one is the error.
    std::vector<OptionRule> excludes = {};
    // Checked after the positional arguments: this option needs one of
    // each rule's options.
    std::vector<OptionRule> needs = {};
    // A flag that may carry a value after "=" ("--hint=2"), as --help shows
    // it: "[=1|2|3]"; empty for a plain flag.
    std::string_view optionalValue = {};
    // Whether the option may be given more than once.
    bool repeatable = false;
    // --help and --version: a request that ends the reading.
    std::optional<Request> request = {};
    bool (*given)(const Options&) = nullptr;
    ReadOption read = nullptr;

    bool takesValue() const { return !valueName.empty(); }
};

// Every option, in the order --help lists them.
const std::vector<OptionRow>& optionTable();

// The row of a long or short option name, or null.
const OptionRow* findOption(std::string_view name);

// The choices' words as a message lists them: "text, latex or unicode".
std::string choiceList(const std::vector<Choice>& choices);

}  // namespace telm::cli
