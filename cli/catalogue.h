#pragma once
// telm-expand's messages in the user's language, from one catalogue of its
// own (no gettext, no Qt: the program starts in a millisecond and links no
// more than the C++ library; the catalogue is compiled in, so no file can be
// missing at run time).
//
// Every message is written in the program as it always was, its source text,
// and is what a Russian, C or unset locale shows. The catalogue gives the
// forms of a source text in Russian and in English as patterns, "%1" to "%9"
// standing for the parts that vary (a file name, a number). A text without
// an entry is shown as written, so a new message works before it has one.

#include <optional>
#include <string>
#include <string_view>

#include "model/ui_language.h"

namespace telm::cli {

using telm::Language;
using telm::languageNamed;
using telm::languageOfEnvironment;

// The language the messages are shown in; Source until set.
void setLanguage(Language language);
Language language();

// One line (no "\n") in the language shown: its catalogue form with the
// varying parts put in, or the line itself.
std::string translatedLine(std::string_view line);

// Each line of a text translated, the line ends kept.
std::string translatedText(std::string_view text);

}  // namespace telm::cli
