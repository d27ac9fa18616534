#pragma once
// Picture output of telm-expand-png: the formula picture exactly as the
// window shows it after a command, the whole formula uncut, or the whole
// formula wrapped at a width, written as a PNG or as an SVG. It needs Qt Gui
// for fonts and the bitmap, never widgets.

#include <string>

#include "cli/run.h"
#include "model/derivation_text.h"
#include "model/shown_formula.h"

namespace telm::cli {

// Draws the result and writes it to the file in one step, so that a failed
// write leaves no partial file. Returns false and fills error on failure.
bool writeFormulaPicture(const ShownFormula& result, const PictureRequest& request,
                         std::string& error);

// The worksheet of a derivation as A4 pages of PDF, typeset by the window's
// own typesetter at the writer's resolution, written the same way.
bool writeWorksheetPdf(const WorksheetText& sheet, const std::string& file, std::string& error);

}  // namespace telm::cli
