#pragma once
// The hex picture painter: paints a picture stored as rows of two-digit
// hexadecimal numbers onto a canvas, one colour channel (one plane) per pass.
// It knows nothing of which pictures the program holds (see promo/pictures.h)
// nor of when they are shown (see promo/date_test.h and the window).

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/canvas.h"

namespace telm {

enum class Channel { Red, Green, Blue };

// The channel that a further plane feeds in the odd rows (1, 3, ...) and in
// the even rows (2, 4, ...) of a picture.
struct PlanePlan {
    Channel oddRows = Channel::Red;
    Channel evenRows = Channel::Red;
};

// One step of a plane's visit: a single row (lower == 0), or two rows painted
// together column by column, the upper row's pixel before the lower row's at
// each column. Rows are counted from 1, the top row first.
struct RowGroup {
    int upper = 0;
    int lower = 0;
};

// A further plane: its row texts (row 1 first) and the channels it feeds.
struct HexPlane {
    std::span<const std::string_view> rows;
    PlanePlan plan;
};

// A picture W pixels wide and H high. The blue plane is painted first and
// replaces every pixel it visits with its blue value, red and green 0; each
// further plane then adds its value to a channel that is still 0.
struct HexPicture {
    int width = 0;
    int height = 0;
    std::span<const std::string_view> bluePlane;
    std::span<const HexPlane> furtherPlanes;
    // The order in which the blue plane and each further plane visit the rows.
    std::span<const RowGroup> blueOrder;
    std::span<const RowGroup> furtherOrder;
};

// The row texts of the plane being painted, indexed from 1. The painter
// refills it plane by plane, so after painting it holds the last plane; the
// caller decides how long it lives.
class RowTable {
  public:
    void fill(std::span<const std::string_view> plane);
    int size() const { return static_cast<int>(rows_.size()); }
    // Row r (counted from 1); a row the table does not hold reads as empty.
    std::string_view row(int r) const;

  private:
    std::vector<std::string> rows_;
};

// The number of column c (counted from 1) of a row text: its two digits
// behind "$", read by the text-to-integer conversion with the error position
// ignored, so a character that is not a hexadecimal digit ends the number
// ("7G" reads 7, "G7" reads 0). A row text shorter than 2 × c characters
// lacks the characters past its end, so such a column reads only the digit
// that is there, or 0 when there is none; nothing past the end is ever read.
int hexNumberAt(std::string_view rowText, int column);
// The numbers of columns 1 to into.size() of a row text, each what
// hexNumberAt gives for it, read in one pass for a whole row.
void hexNumbersOf(std::string_view rowText, std::span<int> into);

// Rows 1 to height, each alone, from the top.
std::vector<RowGroup> rowsTopToBottom(int height);

// Calls visit(column, row) (both counted from 1) for every pixel of the rows
// in order: group by group, columns 1 to width, and at each column the upper
// row before the lower one.
void visitPixels(std::span<const RowGroup> order, int width,
                 const std::function<void(int column, int row)>& visit);

// Paints the picture with its top-left pixel at the canvas's (0, 0): stored
// column c and row r go to canvas pixel (c - 1, r - 1). Pixels of the canvas
// outside the picture are left as they are. Each visited row is read and
// written whole (TCanvas::ReadRow, WriteRow), which gives the pixels of
// visiting them one by one in the order of visitPixels, since every visit
// touches its own pixel alone. The table is filled with each plane in turn
// and holds the last one afterwards.
void paintHexPicture(TCanvas& canvas, const HexPicture& picture, RowTable& rows);

}  // namespace telm
