#pragma once
// The language the programs speak to their user: the texts as written (the
// design's Russian window, the companion's messages as they always were),
// Russian, or English. Chosen by a --lang option or, without one, by the
// locale as gettext reads it.

#include <cstdlib>
#include <optional>
#include <string_view>

namespace telm {

// Source: the texts as written, what a C or unset locale shows.
enum class Language { Source, Russian, English };

// The language of --lang ("ru", "en"), or nullopt for another word.
inline std::optional<Language> languageNamed(std::string_view name) {
    if (name == "ru") return Language::Russian;
    if (name == "en") return Language::English;
    return std::nullopt;
}

// The language a locale name or a LANGUAGE item names: "en_GB.UTF-8" is
// English, "ru" Russian; anything else shows the texts as written.
inline std::optional<Language> languageOfLocale(std::string_view name) {
    return languageNamed(name.substr(0, name.find_first_of("_.@")));
}

// The language the environment asks for, as gettext reads it: LC_ALL, then
// LC_MESSAGES, then LANG name the locale; LANGUAGE, a list of languages
// tried in turn, comes first unless that locale is C or POSIX.
inline Language languageOfEnvironment() {
    const auto variable = [](const char* name) {
        const char* value = std::getenv(name);
        return value ? std::string_view(value) : std::string_view();
    };
    std::string_view locale;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        locale = variable(name);
        if (!locale.empty()) break;
    }
    if (locale.empty() || locale == "C" || locale.starts_with("C.") || locale == "POSIX") {
        return Language::Source;
    }
    std::string_view list = variable("LANGUAGE");
    while (!list.empty()) {
        const std::size_t colon = list.find(':');
        if (const auto known = languageOfLocale(list.substr(0, colon))) return *known;
        if (colon == std::string_view::npos) break;
        list.remove_prefix(colon + 1);
    }
    return languageOfLocale(locale).value_or(Language::Source);
}

}  // namespace telm
