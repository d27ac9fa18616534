#pragma once
// Fonts chosen by the height of their character cell, as the program's
// drawing asks for them, rather than by point size.

#include <QFont>
#include <string_view>

// The font of the given face whose cell (ascent + descent, internal leading
// included) is nearest to cellHeight pixels. Needs a running GUI application.
QFont fontForCellHeight(std::string_view face, int cellHeight);

// The same font drawn at a screen's pixel density: its pixel size scale times
// that of fontForCellHeight(face, cellHeight), rounded, so that glyphs keep
// their logical size and gain detail. Scale 1 gives that font itself.
QFont fontForCellHeight(std::string_view face, int cellHeight, double scale);

// The font of the given face whose character height (the cell without its
// internal leading, the em) is pixelHeight. It draws the characters of that
// face only: no other face is merged in for one it lacks (an edit field
// merges them from the user's first edit on, TEdit).
QFont fontForCharHeight(std::string_view face, int pixelHeight);

// Most of what the first font costs, read on a second thread while the
// program goes on with what needs no font: fontconfig's configuration and
// caches, started before the platform's application object where Qt takes
// its fonts from fontconfig (TApplication::Initialize)...
void StartReadingFontConfiguration();
// ...and then, once that object is made, Qt's list of the fonts.
void ListFontsInBackground();
// Waits until that reading is done; whatever measures or lays out text calls
// it first. Returns at once afterwards, or when the reading never started.
void AwaitFontConfiguration();
