#pragma once
// The windows' texts in the user's language. Every caption, menu entry and
// message of the windows is written in Russian, the source language, and
// passes through TelmText::tr(); with no translation installed (a Russian, C
// or unset locale) it is the Russian text itself. The translations are Qt
// Linguist files, window/i18n/telm_<language>.ts (scripts/update-translations
// finds the texts), which the build compiles with lrelease into the program.

#include <QCoreApplication>

struct TelmText {
    Q_DECLARE_TR_FUNCTIONS(TelmText)
};
