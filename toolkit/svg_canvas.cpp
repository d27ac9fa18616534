/*
 * Records drawing calls as a list of items and writes them out as one SVG document in finish().
 * Every rectangle, whether from FillRect, LineTo, setPixel or a character's cell, passes through
 * fill, which clips it and closes the text lines still open. Characters gather in lines_, and
 * items_ holds the drawing order, with each text item pointing to its line by index. rectangles_
 * and openLines_ are indexes into these two vectors, so they must be cleared along with them.
 * After finish() nothing more is recorded.
 */
#include "toolkit/svg_canvas.h"

#include <algorithm>
#include <charconv>
#include <numeric>

#include "toolkit/fonts.h"

namespace {

void appendNumber(std::string& out, int value) {
    char digits[16];
    // to_chars writes no terminating zero, hence the append by range. Sixteen bytes are ample: the
    // longest 32-bit value, -2147483648, takes eleven.
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end);
}

void appendColor(std::string& out, TColor c) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += '#';
    // Each channel must lie in 0 to 255, since its two halves index the digit table: 200 is 12 *
    // 16 + 8 and gives "c8".
    for (const int channel : {redOf(c), greenOf(c), blueOf(c)}) {
        out += kHex[channel >> 4];
        out += kHex[channel & 15];
    }
}

// One character of the canvas's 8-bit text (Latin-1, as the bitmap canvas
// reads it) in UTF-8 and escaped for XML. Blanks and control characters
// draw no ink and are left out.
bool appendCharacter(std::string& out, unsigned char byte) {
    if (byte <= 0x20 || (byte >= 0x7F && byte <= 0xA0)) return false;
    // Quotation marks need no escape, because the characters go into element content and not into
    // an attribute.
    switch (byte) {
        case '&':
            out += "&amp;";
            return true;
        case '<':
            out += "&lt;";
            return true;
        case '>':
            out += "&gt;";
            return true;
        default:
            break;
    }
    // Latin-1 codes equal the Unicode code points, so two bytes are enough above 0x7F: 0xE9
    // becomes 0xC3 0xA9.
    if (byte < 0x80) {
        out += static_cast<char>(byte);
    } else {
        out += static_cast<char>(0xC0 | (byte >> 6));
        out += static_cast<char>(0x80 | (byte & 0x3F));
    }
    return true;
}

void appendRect(std::string& out, int left, int top, int width, int height, TColor c) {
    out += "<rect x=\"";
    appendNumber(out, left);
    out += "\" y=\"";
    appendNumber(out, top);
    out += "\" width=\"";
    appendNumber(out, width);
    out += "\" height=\"";
    appendNumber(out, height);
    out += "\" fill=\"";
    appendColor(out, c);
    out += "\"/>\n";
}

}  // namespace

TSvgCanvas::TSvgCanvas(int width, int height) : width_(width), height_(height) {}

TSvgCanvas::~TSvgCanvas() = default;

// Measures each font name and height once and keeps the result. The reference stays valid while
// further fonts are added, because a std::map does not move its entries.
const TSvgCanvas::FontFacts& TSvgCanvas::fontFacts() {
    const auto key = std::make_pair(Font.Name, Font.Height);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    // The bitmap canvas's font and cell, so that every glyph stands where
    // the picture has it.
    const QFont font = fontForCellHeight(Font.Name, Font.Height);
    return fonts_.emplace(key, FontFacts{QFontMetrics(font), font.pixelSize()}).first->second;
}

// The right and bottom edges are exclusive. Clipping comes first, so a rectangle reaching past the
// picture still counts as covering it: on a picture 100 wide, left 90 and right 120 leave a width
// of 10, and one wholly outside leaves nothing to record.
void TSvgCanvas::fill(int left, int top, int right, int bottom, TColor c) {
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, width_);
    bottom = std::min(bottom, height_);
    if (finished_ || right <= left || bottom <= top) return;
    if (left == 0 && top == 0 && right == width_ && bottom == height_) {
        // Covers everything drawn so far: the picture starts again on it.
        items_.clear();
        rectangles_.clear();
        lines_.clear();
        openLines_.clear();
        // finish() paints this colour as the first rectangle, so no item is needed for it.
        background_ = c;
        return;
    }
    openLines_.clear();
    // Taken before the push, the size of items_ is the index the new rectangle is about to get.
    rectangles_.push_back(items_.size());
    items_.push_back({false, left, top, right - left, bottom - top, c, 0});
}

// Edges that only touch do not count: a rectangle from 0 with width 10 does not reach into a cell
// starting at 10. Thus a filled cell does not by itself force a fill under the next one.
bool TSvgCanvas::overRectangle(int left, int top, int right, int bottom) const {
    for (const std::size_t index : rectangles_) {
        const Item& r = items_[index];
        if (r.left < right && left < r.left + r.width && r.top < bottom && top < r.top + r.height) {
            return true;
        }
    }
    return false;
}

void TSvgCanvas::setPixel(int x, int y, TColor c) {
    fill(x, y, x + 1, y + 1, c);
}

// y is the top of the character cell, while SVG places text by its baseline, so the font's ascent
// is added.
void TSvgCanvas::TextOut(int x, int y, std::string_view text) {
    if (finished_) return;
    const FontFacts& facts = fontFacts();
    const int baseline = y + facts.metrics.ascent();
    for (const unsigned char byte : text) {
        // An advance of at least 1 keeps the cell from being empty and moves x on for each
        // character.
        const int advance =
            std::max(1, facts.metrics.horizontalAdvance(QChar(static_cast<char16_t>(byte))));
        // Each character is drawn on its cell in the brush's colour; only on
        // bare background of that colour does the cell show nothing.
        const int bottom = y + facts.metrics.height();
        // This must come before the search for an open line: fill closes the open lines and, when
        // it covers the whole picture, empties lines_, so an index found earlier would no longer
        // hold.
        if (Brush.Color != background_ || overRectangle(x, y, x + advance, bottom)) {
            fill(x, y, x + advance, bottom, Brush.Color);
        }
        const auto key = std::make_tuple(baseline, facts.pixelSize, Font.Color);
        auto open = openLines_.find(key);
        if (open == openLines_.end()) {
            lines_.push_back({baseline, facts.pixelSize, Font.Color, {}});
            // The item's place in the list is fixed by the line's first character; later
            // characters join the line there. It keeps an index rather than a pointer because
            // lines_ may move as it grows.
            items_.push_back({true, 0, 0, 0, 0, Font.Color, lines_.size() - 1});
            open = openLines_.emplace(key, lines_.size() - 1).first;
        }
        std::string& glyphs = lines_[open->second].glyphs;
        // Remembers where the span starts so that it can be cut off again if the character draws
        // nothing. x still advances, so with advances of 10, "A B" from 0 leaves spans at 0 and
        // 20.
        const std::size_t before = glyphs.size();
        glyphs += "<tspan x=\"";
        appendNumber(glyphs, x);
        glyphs += "\">";
        if (appendCharacter(glyphs, byte)) {
            glyphs += "</tspan>";
        } else {
            glyphs.resize(before);
        }
        x += advance;
    }
}

void TSvgCanvas::FillRect(int left, int top, int right, int bottom) {
    fill(left, top, right, bottom, Brush.Color);
}

void TSvgCanvas::LineTo(int x, int y) {
    // The run is a stretch of one pixel row, drawn as a rectangle one pixel high in the pen's
    // colour, not the brush's.
    if (const LineRun run = penLineTo(x, y); !run.empty()) {
        fill(run.left, run.y, run.right, run.y + 1, Pen.Color);
    }
}

QByteArray TSvgCanvas::finish() {
    finished_ = true;
    std::string out;
    // Only an estimate to spare reallocations; the string grows if it falls short.
    out.reserve(256 + items_.size() * 48 +
                std::accumulate(lines_.begin(), lines_.end(), std::size_t{0},
                                [](std::size_t n, const TextLine& line) {
                                    return n + line.glyphs.size() + 96;
                                }));
    // The size in pixels, so that renderers draw it at the bitmap's size.
    out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg width=\"";
    appendNumber(out, width_);
    out += "\" height=\"";
    appendNumber(out, height_);
    out += "\" viewBox=\"0 0 ";
    appendNumber(out, width_);
    out += ' ';
    appendNumber(out, height_);
    out += "\" xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\">\n";
    // SVG paints in document order, so the background has to precede all items.
    appendRect(out, 0, 0, width_, height_, background_);
    // A renderer without Liberation Sans takes the family's generic kind.
    out +=
        "<g font-family=\"Liberation Sans, sans-serif\" font-weight=\"400\" "
        "font-style=\"normal\">\n";
    for (const Item& item : items_) {
        if (!item.isText) {
            appendRect(out, item.left, item.top, item.width, item.height, item.color);
            continue;
        }
        const TextLine& line = lines_[item.line];
        // A line that received only blanks has an item but no spans, and would otherwise give an
        // empty element.
        if (line.glyphs.empty()) continue;
        out += "<text y=\"";
        appendNumber(out, line.baseline);
        out += "\" font-size=\"";
        appendNumber(out, line.pixelSize);
        out += "\" fill=\"";
        appendColor(out, line.color);
        out += "\">";
        out += line.glyphs;
        out += "</text>\n";
    }
    out += "</g>\n</svg>\n";
    // The background colour is kept, so a second call gives a document with the background alone.
    items_.clear();
    rectangles_.clear();
    lines_.clear();
    openLines_.clear();
    return QByteArray(out.data(), static_cast<qsizetype>(out.size()));
}
