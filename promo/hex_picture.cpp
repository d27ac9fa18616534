#include "promo/hex_picture.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "engine/integer_text.h"

namespace telm {

namespace {

TColor channelValue(Channel channel, int v) {
    switch (channel) {
        case Channel::Red:
            return static_cast<TColor>(v);
        case Channel::Green:
            return static_cast<TColor>(v) * 256u;
        case Channel::Blue:
            return static_cast<TColor>(v) * 65536u;
    }
    return 0;
}

Channel channelOfRow(const PlanePlan& plan, int row) {
    return row % 2 == 1 ? plan.oddRows : plan.evenRows;
}

}  // namespace

void RowTable::fill(std::span<const std::string_view> plane) {
    rows_.assign(plane.begin(), plane.end());
}

std::string_view RowTable::row(int r) const {
    if (r < 1 || r > size()) return {};
    return rows_[static_cast<std::size_t>(r - 1)];
}

int hexNumberAt(std::string_view rowText, int column) {
    // "$" and at most the column's two digits, in place of a new string.
    char text[3] = {'$', 0, 0};
    std::size_t length = 1;
    if (column >= 1) {
        const std::size_t first = 2 * static_cast<std::size_t>(column - 1);
        for (std::size_t i = first; i < rowText.size() && i < first + 2; ++i)
            text[length++] = rowText[i];
    }
    return textToInteger(std::string_view(text, length)).value;
}

namespace {

// The value of each byte as a hexadecimal digit, or -1.
constexpr std::array<signed char, 256> kDigits = [] {
    std::array<signed char, 256> digits{};
    for (int c = 0; c < 256; ++c) {
        digits[static_cast<std::size_t>(c)] =
            static_cast<signed char>(c >= '0' && c <= '9'   ? c - '0'
                                     : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                     : c >= 'a' && c <= 'f' ? c - 'a' + 10
                                                            : -1);
    }
    return digits;
}();

int digitAt(std::string_view text, std::size_t i) {
    return i < text.size() ? kDigits[static_cast<unsigned char>(text[i])] : -1;
}

}  // namespace

void hexNumbersOf(std::string_view rowText, std::span<int> into) {
    // "$" and two characters read as the conversion reads them: the digits up
    // to the first character that is not one, and 0 when the first is not.
    for (std::size_t column = 0; column < into.size(); ++column) {
        const int high = digitAt(rowText, 2 * column);
        const int low = digitAt(rowText, 2 * column + 1);
        into[column] = high < 0 ? 0 : low < 0 ? high : high * 16 + low;
    }
}

std::vector<RowGroup> rowsTopToBottom(int height) {
    std::vector<RowGroup> order;
    for (int r = 1; r <= height; ++r) order.push_back({r, 0});
    return order;
}

void visitPixels(std::span<const RowGroup> order, int width,
                 const std::function<void(int column, int row)>& visit) {
    for (const RowGroup& group : order) {
        for (int c = 1; c <= width; ++c) {
            visit(c, group.upper);
            if (group.lower != 0) visit(c, group.lower);
        }
    }
}

void paintHexPicture(TCanvas& canvas, const HexPicture& picture, RowTable& rows) {
    // Every visit reads and writes its own pixel alone, so the pixels come out
    // as in the visiting order when each visited row is painted whole, row
    // after row: the upper row of a group, then the lower one.
    std::vector<TColor> line(static_cast<std::size_t>(std::max(picture.width, 0)));
    std::vector<int> numbers(line.size());
    const auto eachRow = [&](std::span<const RowGroup> order, auto&& paintRow) {
        for (const RowGroup& group : order) {
            paintRow(group.upper);
            if (group.lower != 0) paintRow(group.lower);
        }
    };
    rows.fill(picture.bluePlane);
    eachRow(picture.blueOrder, [&](int r) {
        hexNumbersOf(rows.row(r), numbers);
        for (std::size_t i = 0; i < line.size(); ++i)
            line[i] = channelValue(Channel::Blue, numbers[i]);
        canvas.WriteRow(0, r - 1, line);
    });
    for (const HexPlane& plane : picture.furtherPlanes) {
        rows.fill(plane.rows);
        eachRow(picture.furtherOrder, [&](int r) {
            const Channel channel = channelOfRow(plane.plan, r);
            hexNumbersOf(rows.row(r), numbers);
            canvas.ReadRow(0, r - 1, line);
            for (std::size_t i = 0; i < line.size(); ++i)
                line[i] += channelValue(channel, numbers[i]);
            canvas.WriteRow(0, r - 1, line);
        });
    }
}

}  // namespace telm
