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
