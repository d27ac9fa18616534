/*
 * Writes a bash completion script from the option table, so that a new row or choice reaches the
 * script without a change here; the function names are fixed in the script's own text. Names and
 * choices are pasted into single-quoted shell strings unescaped, so none may contain a single
 * quote. When the script runs, it first finds the option whose value is being typed, and a
 * matching arm from valueCases answers and returns. Otherwise it counts the positional words and
 * offers options or function names.
 */
#include "cli/bash_completion.h"

#include <string_view>
#include <vector>

#include "cli/option_table.h"

namespace telm::cli {

namespace {

// Words joined by blanks, broken before a line would pass the width, each
// further line indented.
std::string wrapped(const std::vector<std::string_view>& words, std::size_t firstColumn,
                    std::string_view indent) {
    constexpr std::size_t kWidth = 88;
    std::string text;
    std::size_t column = firstColumn;
    for (std::string_view word : words) {
        if (!text.empty()) {
            // The joining blank counts too: at column 80 a word of 7 bytes ends at 88 and stays,
            // one of 8 moves to the next line. A word is never split, so a very long one may still
            // pass the width.
            if (column + 1 + word.size() > kWidth) {
                text.append("\n").append(indent);
                column = indent.size();
            } else {
                text += ' ';
                ++column;
            }
        }
        text += word;
        column += word.size();
    }
    return text;
}

std::string joined(const std::vector<std::string_view>& words, std::string_view between) {
    std::string text;
    for (std::string_view word : words) {
        if (!text.empty()) text += between;
        text += word;
    }
    return text;
}

// One arm of the case on the option before the cursor.
std::string caseArm(const std::vector<std::string_view>& options, std::string_view body) {
    // Without options the arm would start with a bare ")", which bash rejects as a syntax error,
    // so the whole arm is dropped.
    if (options.empty()) return {};
    return "        " + joined(options, " | ") + ")\n" + std::string(body) +
           "            return\n"
           "            ;;\n";
}

// Each option with choices gets an arm of its own, because its word list differs; the options
// completed by files share one arm, and so do those without completion.
std::string valueCases() {
    std::string cases;
    std::vector<std::string_view> files;
    std::vector<std::string_view> uncompleted;
    for (const OptionRow& row : optionTable()) {
        if (!row.takesValue()) continue;
        switch (row.completion) {
            // The braces are needed: without them the later cases would jump past the
            // initialisation of words, which C++ forbids.
            case Completion::Choices: {
                std::vector<std::string_view> words;
                for (const Choice& choice : row.choices) words.push_back(choice.word);
                cases += caseArm({row.name}, "            mapfile -t COMPREPLY < <(compgen -W '" +
                                                 joined(words, " ") + "' -- \"$cur\")\n");
                break;
            }
            case Completion::Files:
                files.push_back(row.name);
                break;
            case Completion::Nothing:
                uncompleted.push_back(row.name);
                break;
        }
    }
    // compopt tells readline that the results are file names, so that it quotes them and marks
    // directories; its error output is dropped to keep it off the line being typed. The last arm
    // has an empty body but still returns, so such a value gets no suggestions instead of the
    // function names.
    return cases +
           caseArm(files,
                   "            mapfile -t COMPREPLY < <(compgen -f -- \"$cur\")\n"
                   "            compopt -o filenames 2>/dev/null\n") +
           caseArm(uncompleted, "");
}

}  // namespace

std::string bashCompletionScript() {
    std::vector<std::string_view> longNames;
    std::vector<std::string_view> shortNames;
    std::vector<std::string_view> withValue;
    for (const OptionRow& row : optionTable()) {
        longNames.push_back(row.name);
        if (!row.shortName.empty()) shortNames.push_back(row.shortName);
        // The script searches this list for the previous word with a blank on either side, so that
        // only whole names match; hence the blanks just inside the quotes of with_value.
        if (row.takesValue()) withValue.push_back(row.name);
    }
    std::vector<std::string_view> options = longNames;
    options.insert(options.end(), shortNames.begin(), shortNames.end());
    // The table does not supply this one; it ends the options, and the script counts every word
    // after it as positional.
    options.push_back("--");
    // A raw string ends at the first closing parenthesis directly followed by a double quote, so
    // the script text must not contain that pair. The 19 passed to wrapped is the width of "
    // local options='", which precedes the first name on its line.
    return R"(# bash completion of telm-expand: its options, the values of --format and
# --route, the four function names and file names. Plain bash, so that it
# works with or without the bash-completion package's helpers. Generated
# from telm-expand's option table (cli/option_table.cpp) when it is built.

_telm_expand() {
    local cur=${COMP_WORDS[COMP_CWORD]}
    local prev=
    ((COMP_CWORD > 0)) && prev=${COMP_WORDS[COMP_CWORD - 1]}
    local options=')" +
           wrapped(options, 19, "        ") + R"('
    local with_value=' )" +
           joined(withValue, " ") + R"( '
    COMPREPLY=()

    # "--format=la" reaches us as the three words "--format", "=", "la".
    local option=
    if [[ $cur == = ]]; then
        option=$prev
        cur=
    elif [[ $prev == = ]] && ((COMP_CWORD > 1)); then
        option=${COMP_WORDS[COMP_CWORD - 2]}
    elif [[ $with_value == *" $prev "* ]]; then
        option=$prev
    fi
    case $option in
)" + valueCases() +
           R"(    esac

    # Count the words before this one that are not options or their values:
    # the first is the function, the second the relation.
    local i word positional=0 after_dashes=0
    for ((i = 1; i < COMP_CWORD; i++)); do
        word=${COMP_WORDS[i]}
        if ((after_dashes)); then
            ((positional++))
        elif [[ $word == -- ]]; then
            after_dashes=1
        elif [[ ${COMP_WORDS[i + 1]} == = ]]; then
            ((i += 2))
        elif [[ $with_value == *" $word "* ]]; then
            ((i++))
        elif [[ $word != -* ]]; then
            ((positional++))
        fi
    done

    if ((!after_dashes)) && [[ $cur == -* ]]; then
        mapfile -t COMPREPLY < <(compgen -W "$options" -- "$cur")
    elif ((positional == 0)); then
        mapfile -t COMPREPLY < <(compgen -W 'sin cos tg ctg sh ch th cth' -- "$cur")
    fi
}
complete -F _telm_expand telm-expand
)";
}

}  // namespace telm::cli
