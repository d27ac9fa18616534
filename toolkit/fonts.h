#pragma once
// Fonts chosen by the height of their character cell, as the program's
// drawing asks for them, rather than by point size.

#include <QFont>
#include <string_view>

// The font of the given face whose cell (ascent + descent, internal leading
// included) is nearest to cellHeight pixels. Needs a running GUI application.
QFont fontForCellHeight(std::string_view face, int cellHeight);

// The font of the given face whose character height (the cell without its
// internal leading, the em) is pixelHeight.
QFont fontForCharHeight(std::string_view face, int pixelHeight);
