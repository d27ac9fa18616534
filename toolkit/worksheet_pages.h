#pragma once
// The worksheet of a derivation (display/worksheet.h) on paper: A4 pages
// painted on any paged device (a printer, a PDF writer) by a painter canvas
// at the device's resolution, and the bytes of a PDF file of them. The
// window's "Печать…" and "Сохранить PDF…" and telm-expand --pdf all come
// here, so that they give the same pages. No widgets; writing the file is
// the caller's.

#include <QByteArray>
#include <QPagedPaintDevice>

#include "model/derivation_text.h"

// Paints the worksheet's pages on device, from its first page on, scaled to
// the device's resolution (and down, should its pages be smaller than A4).
// False when the device cannot be painted on.
bool PaintWorksheet(QPagedPaintDevice& device, const telm::WorksheetText& sheet);

// The PDF resolution, in dots to the inch: print resolution, so that the
// typesetter's positions land on the page as exactly as a printer prints.
inline constexpr int kWorksheetPdfResolution = 1200;

// A PDF of the worksheet: A4 pages without the writer's margins, the fonts
// embedded, the text selectable, the statement as the document's title.
// Empty when it could not be made.
QByteArray WorksheetPdf(const telm::WorksheetText& sheet);
