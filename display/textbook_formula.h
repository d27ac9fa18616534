#pragma once
// The textbook style of a formula, as a reader of print expects it: the
// engine's expression texts ("sin(X1)cos(X2)", "tn(x1)+tn(x2)", fractions
// "(…)/(…)" inside a line) set in a serif face with proportional glyph runs
// at the face's own advances, function names upright (tn as tg, ctn as ctg),
// argument letters italic with their digits as subscripts at 70 % on a
// lowered baseline, U+2212 for minus, TeX's spaces between the classes of
// neighbours, and a fraction inside a line as a real fraction a size
// smaller, its bar on the math axis as wide as the wider of its lines. No
// Qt: glyphs are measured and drawn through the canvas interface, so that
// the window, the printed pages and the page's pictures share it.

#include <string>
#include <string_view>
#include <vector>

#include "toolkit/canvas.h"

namespace telm {

// The serif text face with Cyrillic and italic (Debian's fonts-cmu), and its
// italic, as the toolkit's fonts name them.
inline constexpr std::string_view kTextbookFace = "CMU Serif";
inline constexpr std::string_view kTextbookItalicFace = "CMU Serif Italic";

// How a display draws its formulas: in the main window's cell font by its
// advance rule (display/advance_rule.h), or in this textbook style.
enum class FormulaStyle { Cells, Textbook };

// One run of glyphs of one font: drawn with its cell's top-left corner at
// (x, baseline - ascent) from the formula's origin, where ascent is the
// canvas's TextAscent for the run's font.
struct TextbookRun {
    std::string text;  // UTF-8
    int x = 0;
    int baseline = 0;  // from the formula's baseline, downwards positive
    int cellHeight = 0;
    bool italic = false;
    int width = 0;
};

// A fraction bar: pixels left..right (right excluded) of row y from the
// formula's baseline.
struct TextbookBar {
    int left = 0;
    int right = 0;
    int y = 0;
};

// A set formula: its runs and bars, in reading order (a fraction's numerator
// before its denominator), and its extent from its origin on the baseline.
struct TextbookBox {
    std::vector<TextbookRun> runs;
    std::vector<TextbookBar> bars;
    int width = 0;
    int ascent = 0;   // rows above the baseline
    int descent = 0;  // rows below it
};

// Sets text at cellHeight (the text size's cell, as TFont::Height counts
// it), measuring on measure, whose font is put back.
TextbookBox SetTextbookFormula(std::string_view text, int cellHeight, TCanvas& measure);

// Draws box with its origin at (x, baseline) in the canvas's font colour;
// the canvas's font is put back.
void DrawTextbookBox(TCanvas& canvas, const TextbookBox& box, int x, int baseline);

}  // namespace telm
