/*
 * Judges the command line in a pass of its own, before any language is picked from it. The first
 * walk stops at the first argument that calls for an answer: help, version or wrong usage. When it
 * reaches the end it returns nothing, which means the window may open. The second walk looks only
 * at --lang and reports no errors, so it counts on the first having refused unusable values. Both
 * walks read argv without changing it.
 */
#include "app/options.h"

#include <array>
#include <string_view>

namespace telm::app {

namespace {

// Qt's own options, as QGuiApplication and QApplication read them; those in
// the first list take a value in the next argument.
constexpr std::array<std::string_view, 13> kQtOptionsWithValue = {"platform",
                                                                  "platformpluginpath",
                                                                  "platformtheme",
                                                                  "plugin",
                                                                  "qwindowgeometry",
                                                                  "qwindowicon",
                                                                  "qwindowtitle",
                                                                  "display",
                                                                  "geometry",
                                                                  "title",
                                                                  "name",
                                                                  "style",
                                                                  "stylesheet"};
constexpr std::array<std::string_view, 7> kQtFlags = {"reverse", "widgetcount", "nograb", "dograb",
                                                      "sync",    "testability", "session"};

// N is deduced, so the two lists of different lengths share one search. The match is exact and
// case-sensitive.
template <std::size_t N>
bool listed(const std::array<std::string_view, N>& list, std::string_view name) {
    for (std::string_view entry : list) {
        if (entry == name) return true;
    }
    return false;
}

// Written by hand, apart from the parsing below: an option added to answerCommandLine has to be
// added here too.
constexpr const char* kHelp =
    "Usage: telm [OPTION]...\n"
    "Opens the Telm window: the addition theorems of trigonometry for sin, cos, tg\n"
    "and ctg of up to nine arguments, expanded and typeset.\n"
    "\n"
    "  --lang LANG      the language of the windows: ru or en (default: the locale's)\n"
    "  -h, --help       print this help and exit\n"
    "  -V, --version    print the version and exit\n"
    "\n"
    "Qt's own options, such as -platform NAME, -style NAME or -reverse, are passed\n"
    "to Qt. For the formula at a terminal, see telm-expand(1).\n";

}  // namespace

// Arguments are taken left to right and the first decisive one wins, so "--help --bogus" prints
// the help while "--bogus --help" is an error. Status 0 goes with text for standard output, 2 with
// wrong usage, and 1 with a Qt option that lacks its value.
std::optional<Answer> answerCommandLine(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "-h" || arg == "--help") return Answer{0, kHelp, {}};
        if (arg == "-V" || arg == "--version") {
            return Answer{0, std::string("telm ") + TELM_VERSION + "\n", {}};
        }
        if (arg == "--lang" || arg.starts_with("--lang=")) {
            std::string_view value;
            if (arg != "--lang") {
                // "--lang=" is 7 characters long, so "--lang=en" leaves "en".
                value = arg.substr(7);
            } else if (i + 1 < argc) {
                // Stepping over the value keeps the loop from judging it as an argument of its
                // own.
                value = argv[++i];
            } else {
                return Answer{2, {}, "telm: option '--lang' needs a value\nTry 'telm --help'.\n"};
            }
            if (!languageNamed(value)) {
                return Answer{2,
                              {},
                              "telm: --lang needs ru or en, got '" + std::string(value) +
                                  "'\nTry 'telm --help'.\n"};
            }
            continue;
        }
        std::string_view name = arg;
        if (name.starts_with("--")) {
            name.remove_prefix(2);
        } else if (name.starts_with("-")) {
            name.remove_prefix(1);
        } else {
            return Answer{
                2,
                {},
                "telm: unexpected argument '" + std::string(arg) + "'\nTry 'telm --help'.\n"};
        }
        // Without '=' find gives npos and substr keeps the whole name. "-style=fusion" gives bare
        // "style", which differs from name, so its value is already here and the next argument is
        // left alone; "-style fusion" gives equal views, and the next argument is skipped unread.
        const std::string_view bare = name.substr(0, name.find('='));
        if (listed(kQtOptionsWithValue, bare)) {
            if (bare == name) {
                // The value is the next argument; Qt aborts without one.
                if (++i == argc) {
                    return Answer{1, {}, "telm: option '" + std::string(arg) + "' needs a value\n"};
                }
            }
            continue;
        }
        if (listed(kQtFlags, bare) || bare.starts_with("qmljsdebugger")) continue;
        return Answer{
            2, {}, "telm: unknown option '" + std::string(arg) + "'\nTry 'telm --help'.\n"};
    }
    return std::nullopt;
}

Language languageChosen(int argc, char** argv) {
    // Overwritten at each --lang, so "--lang ru --lang=en" ends as English.
    std::optional<Language> chosen;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg.starts_with("--lang=")) {
            chosen = languageNamed(arg.substr(7));
        } else if (arg == "--lang" && i + 1 < argc) {
            chosen = languageNamed(argv[++i]);
        }
    }
    // value_or evaluates its argument first, so the environment is consulted even when --lang has
    // decided.
    return chosen.value_or(languageOfEnvironment());
}

}  // namespace telm::app
