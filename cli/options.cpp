/*
 * Turns argv into an Options value, a Request or a UsageError, with the option table's rows
 * deciding what each option accepts. One loop sorts arguments into positionals and options, and
 * each row's read function stores its value in the shared Options. Once the arguments are used up,
 * finish() checks how the options and positionals fit together. The first problem found ends the
 * work, so the order of the checks decides which message the user sees.
 */
#include "cli/options.h"

#include "cli/option_table.h"
#include "cli/quoting.h"

namespace telm::cli {

namespace {

UsageError error(std::string message) {
    return UsageError{std::move(message)};
}

bool given(const Options& o, std::string_view name) {
    const OptionRow* row = findOption(name);
    // A name with no row in the table counts as not given.
    return row && row->given(o);
}

bool anyGiven(const Options& o, const OptionRule& rule) {
    for (std::string_view name : rule.options) {
        if (given(o, name)) return true;
    }
    return false;
}

// The counterpart of anyGiven for needs, with the signature brokenRule expects. A rule with an
// empty option list is always broken here and never broken under anyGiven.
bool noneGiven(const Options& o, const OptionRule& rule) {
    return !anyGiven(o, rule);
}

// Reads the command line into o; an error says what was wrong.
class Parser {
  public:
    // With argc 0 both ends of the range are argv + 1, so the list is empty.
    Parser(int argc, char** argv) : args_(argv + 1, argv + (argc > 0 ? argc : 1)) {}

    ParsedCommandLine parse() {
        bool optionsEnded = false;
        for (i_ = 0; i_ < args_.size(); ++i_) {
            const std::string_view arg = args_[i_];
            const OptionRow* row = findOption(arg);
            // Tested before the options, so after "--" even "--help" is a positional argument, and
            // a lone "-" is one anywhere.
            if (optionsEnded || arg == "-" || !arg.starts_with("-")) {
                o_.positional.emplace_back(arg);
            } else if (arg == "--") {
                optionsEnded = true;
            } else if (row && row->request) {
                // Arguments are handled from left to right: "--help --bad" asks for help, while
                // "--bad --help" reports the unknown option first.
                return *row->request;
            } else if (auto failure = option(arg)) {
                return *failure;
            }
        }
        return finish();
    }

  private:
    // One option, with its value inline ("--count=3") or in the next argument.
    std::optional<UsageError> option(std::string_view arg) {
        // Only the first "=" splits: "--answer=a=b" has the value "a=b". Without one, equals is
        // npos and substr takes the whole argument as the name.
        const std::size_t equals = arg.find('=');
        const std::string name(arg.substr(0, equals));
        std::optional<std::string_view> inlineValue;
        if (equals != std::string_view::npos) inlineValue = arg.substr(equals + 1);

        const OptionRow* row = findOption(name);
        // A bare "--help" has already returned from parse(), so a request row gets here only with
        // a value attached, as in "--help=x".
        if (!row || row->request) return error("unknown option " + quoted(arg));
        std::string_view value;
        if (!row->takesValue()) {
            if (inlineValue && row->optionalValue.empty())
                return error("option '" + name + "' takes no value");
            // A flag's reader gets an empty value when none was written, so "--hint" and "--hint="
            // read alike.
            value = inlineValue.value_or("");
        } else if (inlineValue) {
            value = *inlineValue;
        } else if (i_ + 1 < args_.size()) {
            // Moving i_ on keeps parse() from reading the value again as an argument. The value is
            // taken whatever it looks like, so "--offset -3" works and "--count --help" makes
            // "--help" the count's text.
            value = args_[++i_];
        } else {
            return error("option '" + name + "' needs a value");
        }
        // Has to come before read, which may itself make the option count as given.
        if (!row->repeatable && row->given(o_)) {
            return error("option '" + name + "' given twice");
        }
        if (std::optional<std::string> wrong = row->read(o_, *row, value)) return error(*wrong);
        return std::nullopt;
    }

    // The first rule of a given option that the options break, in the
    // table's order: its excludes (any of the options given) or its needs
    // (none of them given).
    std::optional<UsageError> brokenRule(std::vector<OptionRule> OptionRow::*rules,
                                         bool breaks(const Options&, const OptionRule&)) const {
        for (const OptionRow& row : optionTable()) {
            // Called on every row without a null test, so each row needs a given function, those
            // of requests included.
            if (!row.given(o_)) continue;
            for (const OptionRule& rule : row.*rules) {
                if (breaks(o_, rule)) return error(std::string(rule.message));
            }
        }
        return std::nullopt;
    }

    // --angle A FUNCTION: one angle and the function alone.
    std::optional<UsageError> angleArguments() const {
        if (o_.positional.empty()) return error("missing FUNCTION after --angle");
        if (o_.positional.size() > 1) {
            return error("unexpected argument " + quoted(o_.positional[1]));
        }
        return std::nullopt;
    }

    // --task and --test take no positional argument.
    std::optional<UsageError> taskArguments() const {
        // Called for --practice-summary as well.
        if (!o_.positional.empty()) return error("unexpected argument " + quoted(o_.positional[0]));
        return std::nullopt;
    }

    // --multiple K FUNCTION: the function alone, of the trigonometric four.
    std::optional<UsageError> multipleArguments() const {
        if (o_.positional.empty()) return error("missing FUNCTION after --multiple");
        if (o_.positional.size() > 1) {
            return error("--multiple takes FUNCTION alone, not a relation: got " +
                         quoted(o_.positional[1]));
        }
        const std::string& f = o_.positional[0];
        if (f != "sin" && f != "cos" && f != "tg" && f != "ctg") {
            return error("--multiple is for sin, cos, tg and ctg, got " + quoted(f));
        }
        // With no --form the optional equals neither value, so both form checks pass and any of
        // the four functions is accepted.
        if (o_.form == MultipleForm::Chebyshev && (f == "tg" || f == "ctg")) {
            return error("--form chebyshev is for sin and cos; tg and ctg take sincos or tangent");
        }
        if (o_.form == MultipleForm::Tangent && (f == "sin" || f == "cos")) {
            return error("--form tangent is for tg and ctg; sin and cos take sincos or chebyshev");
        }
        // Number 0 stands for the plain X; finish() makes the opposite check when --multiple is
        // absent.
        for (const auto& [number, value] : o_.at) {
            if (number != 0) return error("--multiple takes --at X=VALUE, the one argument x");
        }
        return std::nullopt;
    }

    // FUNCTION RELATION.
    std::optional<UsageError> commandArguments() const {
        if (o_.positional.empty()) return error("missing FUNCTION and RELATION");
        if (o_.positional.size() == 1) {
            return error("missing RELATION after " + quoted(o_.positional[0]));
        }
        if (o_.positional.size() > 2) {
            return error("unexpected argument " + quoted(o_.positional[2]));
        }
        return std::nullopt;
    }

    // The positional arguments and the options that refine another.
    ParsedCommandLine finish() const {
        // Comes first so that clashing options are reported as such, not as a missing or
        // unexpected argument that follows from the clash.
        if (auto wrong = brokenRule(&OptionRow::excludes, anyGiven)) return *wrong;
        const bool tasks = o_.task || o_.test || o_.practiceSummary;
        // The first mode that applies decides how many positionals are expected; the optional it
        // returns is empty when they fit.
        if (auto wrong = tasks         ? taskArguments()
                         : o_.angle    ? angleArguments()
                         : o_.multiple ? multipleArguments()
                                       : commandArguments()) {
            return *wrong;
        }
        if (!o_.multiple) {
            for (const auto& [number, value] : o_.at) {
                if (number == 0) return error("--at X=VALUE is for --multiple; name X1 to X9");
            }
        }
        if (auto wrong = brokenRule(&OptionRow::needs, noneGiven)) return *wrong;
        // An unset format differs from both values, so --document without --format is refused too.
        if (o_.document && o_.format != Format::Latex && o_.format != Format::Mathml) {
            return error("--document needs --format latex or --format mathml");
        }
        // The values, the verdicts, the multiple angles, the general formula
        // and the tasks have no MathML form of their own.
        if (o_.format == Format::Mathml &&
            (o_.angle || !o_.at.empty() || o_.answerText || o_.answerFile)) {
            return error("--format mathml excludes --angle, --at and --answer");
        }
        if (o_.format == Format::Mathml && (o_.multiple || o_.general || tasks)) {
            return error(
                "--format mathml excludes --multiple, --general, --task, --test and "
                "--practice-summary");
        }
        if (o_.format == Format::Json && !tasks)
            return error("--format json needs --task, --test or --practice-summary");
        // With no positional argument f is empty and matches none of the four names, so --route is
        // refused.
        const std::string f = o_.positional.empty() ? std::string() : o_.positional[0];
        if (o_.route && f != "tg" && f != "ctg" && f != "th" && f != "cth") {
            return error("--route is for tg, ctg, th and cth only");
        }
        return o_;
    }

    // Views into argv's strings, which must stay alive while parsing; positionals are copied into
    // Options.
    std::vector<std::string_view> args_;
    // A member rather than a loop variable because option() advances it past a separate value.
    std::size_t i_ = 0;
    Options o_;
};

}  // namespace

ParsedCommandLine parseArguments(int argc, char** argv) {
    // A new Parser for each call, since o_ gathers state and is not reset by parse().
    return Parser(argc, argv).parse();
}

}  // namespace telm::cli
