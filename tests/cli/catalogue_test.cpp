// The catalogue of telm-expand's messages: the language the environment and
// --lang choose, and each kind of message in each language, the source text
// left as written where the catalogue has no entry.
#include "cli/catalogue.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

using telm::cli::Language;

// Checks how the message language is chosen and what it does to the text. languageOfEnvironment
// reads four environment variables, and languageNamed turns a code into a language or nothing. The
// translation functions take no language argument: they follow the one last given to setLanguage,
// which is state shared by the whole process. The tests that change it therefore set it before
// translating and put Language::Source back at the end.
struct EnvironmentCase {
    const char* name;
    // In this and the next three fields a null pointer means that the variable is not set.
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    const char* language;
    Language expected;
};

void setOrUnset(const char* variable, const char* value) {
    // Null removes the variable instead of setting it to an empty string, so that "not set" is
    // really what gets tested. The final 1 passed to setenv replaces a value that is already
    // there; with 0 the old value would stay.
    if (value) {
        ::setenv(variable, value, 1);
    } else {
        ::unsetenv(variable);
    }
}

TEST(Catalogue, TheEnvironmentChoosesTheLanguageAsGettextDoes) {
    // The locale comes from LC_ALL, then LC_MESSAGES, then LANG. LANGUAGE goes before that locale
    // unless the locale is C, which is why "C.UTF-8" with LANGUAGE "en" still gives the source
    // text. LANGUAGE is a list: in "fr:ru:en" the unknown "fr" is passed over and "ru" taken.
    const EnvironmentCase cases[] = {
        {"nothing set", nullptr, nullptr, nullptr, nullptr, Language::Source},
        {"C", nullptr, nullptr, "C", nullptr, Language::Source},
        {"C.UTF-8 with LANGUAGE, which C ignores", nullptr, nullptr, "C.UTF-8", "en",
         Language::Source},
        {"POSIX in LC_ALL over an English LANG", "POSIX", nullptr, "en_US.UTF-8", nullptr,
         Language::Source},
        {"English LANG", nullptr, nullptr, "en_US.UTF-8", nullptr, Language::English},
        {"Russian LANG", nullptr, nullptr, "ru_RU.UTF-8", nullptr, Language::Russian},
        {"LC_ALL before LANG", "ru_RU.UTF-8", nullptr, "en_GB.UTF-8", nullptr, Language::Russian},
        {"LC_MESSAGES before LANG", nullptr, "en_GB.UTF-8", "ru_RU.UTF-8", nullptr,
         Language::English},
        {"LANGUAGE before the locale", nullptr, nullptr, "ru_RU.UTF-8", "en", Language::English},
        {"LANGUAGE's first known item", nullptr, nullptr, "de_DE.UTF-8", "fr:ru:en",
         Language::Russian},
        {"another language", nullptr, nullptr, "de_DE.UTF-8", nullptr, Language::Source},
        {"a bare language code", nullptr, nullptr, "en", nullptr, Language::English},
    };
    for (const EnvironmentCase& c : cases) {
        // All four variables are written in each round, so nothing remains from the case before or
        // from the shell that started the tests.
        setOrUnset("LC_ALL", c.lcAll);
        setOrUnset("LC_MESSAGES", c.lcMessages);
        setOrUnset("LANG", c.lang);
        setOrUnset("LANGUAGE", c.language);
        EXPECT_EQ(telm::cli::languageOfEnvironment(), c.expected) << c.name;
    }
}

TEST(Catalogue, LangNamesTwoLanguages) {
    EXPECT_EQ(telm::cli::languageNamed("ru"), Language::Russian);
    EXPECT_EQ(telm::cli::languageNamed("en"), Language::English);
    EXPECT_EQ(telm::cli::languageNamed("de"), std::nullopt);
    // Codes are matched in lower case only, and an unknown or empty code gives no language rather
    // than a default one.
    EXPECT_EQ(telm::cli::languageNamed("EN"), std::nullopt);
    EXPECT_EQ(telm::cli::languageNamed(""), std::nullopt);
}

// One line without its line end, since translatedLine works on single lines; the text with line
// ends has a test of its own.
struct LineCase {
    Language language;
    const char* line;
    const char* expected;
};

TEST(Catalogue, EachMessageInEachLanguage) {
    // The parts that vary, such as line numbers, option names, file names, the system's error text
    // and terms, have to come through unchanged, and so does the indent. The denominator row
    // combines two pieces: the prefix and the difference after it are both translated. Messages
    // already in the chosen language are expected back as they were.
    const LineCase cases[] = {
        // The source: everything as written.
        {Language::Source, "unknown option '--x'", "unknown option '--x'"},
        {Language::Source, "строка 1: верно", "строка 1: верно"},
        // Russian: the English messages translated, the parts that vary kept.
        {Language::Russian, "unknown option '--x'", "неизвестный параметр '--x'"},
        {Language::Russian, "--offset needs a number from 0, got 'abc'",
         "--offset: нужно число от 0, а не 'abc'"},
        {Language::Russian, "--route needs --steps or --pdf",
         "--route нужен вместе с --steps или --pdf"},
        {Language::Russian, "--seed needs --check", "--seed нужен вместе с --check"},
        {Language::Russian, "cannot write 'мой файл.png': No space left on device",
         "не удаётся записать 'мой файл.png': No space left on device"},
        {Language::Russian, "Try 'telm-expand --help'.", "Подробнее: «telm-expand --help»."},
        {Language::Russian, "строка 2: неверно", "строка 2: неверно"},
        // English: the Russian verdicts translated; English messages kept.
        {Language::English, "строка 12: верно, но не до конца раскрыто",
         "line 12: right, but not fully expanded"},
        {Language::English, "строка 3: неверно", "line 3: wrong"},
        {Language::English, "  не хватает слагаемого −cos x₁ cos x₂ sin x₃",
         "  the term −cos x₁ cos x₂ sin x₃ is missing"},
        {Language::English, "  в слагаемом sin x₁ cos x₂ sin x₃: cos x₂ вместо sin x₂",
         "  in the term sin x₁ cos x₂ sin x₃: cos x₂ instead of sin x₂"},
        {Language::English, "  знаменатель: не хватает слагаемого −tg x₁ tg x₂",
         "  denominator: the term −tg x₁ tg x₂ is missing"},
        {Language::English, "неверная связь между аргументами или аргументы.",
         "the relation between the arguments, or the arguments, are wrong."},
        {Language::English, "tg(90deg) не определён: cos(90deg) = 0",
         "tg(90deg) is not defined: cos(90deg) = 0"},
        {Language::English, "unknown option '--x'", "unknown option '--x'"},
        // A text the catalogue does not know is shown as written.
        {Language::English, "совсем новое сообщение", "совсем новое сообщение"},
        {Language::Russian, "a brand new message", "a brand new message"},
        {Language::Russian, "", ""},
    };
    for (const LineCase& c : cases) {
        // Set for each row, because the language stays in force until it is changed.
        telm::cli::setLanguage(c.language);
        EXPECT_EQ(telm::cli::translatedLine(c.line), c.expected) << c.line;
    }
    // Puts the shared language back for whatever test runs next in this process. The checks above
    // are EXPECT, which do not leave the function on failure, so this line is still reached.
    telm::cli::setLanguage(Language::Source);
}

TEST(Catalogue, ATextIsTranslatedLineByLineWithItsLineEnds) {
    telm::cli::setLanguage(Language::English);
    // The text is split at its line ends, each line is looked up separately, and the ends are put
    // back where they were.
    EXPECT_EQ(telm::cli::translatedText("строка 1: неверно\n  лишнее слагаемое sin x₁\n"),
              "line 1: wrong\n  the term sin x₁ is extra\n");
    // A text without a final line end must not gain one.
    EXPECT_EQ(telm::cli::translatedText("строка 1: верно"), "line 1: right");
    // Empty lines are kept, so blank space between messages survives translation.
    EXPECT_EQ(telm::cli::translatedText("\n\n"), "\n\n");
    telm::cli::setLanguage(Language::Source);
}

}  // namespace
