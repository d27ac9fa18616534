#include "promo/hex_picture.h"

#include <algorithm>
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
    const auto eachRow = [&](std::span<const RowGroup> order, auto&& paintRow) {
        for (const RowGroup& group : order) {
            paintRow(group.upper);
            if (group.lower != 0) paintRow(group.lower);
        }
    };
    rows.fill(picture.bluePlane);
    eachRow(picture.blueOrder, [&](int r) {
        const std::string_view text = rows.row(r);
        for (std::size_t i = 0; i < line.size(); ++i) {
            line[i] = channelValue(Channel::Blue, hexNumberAt(text, static_cast<int>(i) + 1));
        }
        canvas.WriteRow(0, r - 1, line);
    });
    for (const HexPlane& plane : picture.furtherPlanes) {
        rows.fill(plane.rows);
        eachRow(picture.furtherOrder, [&](int r) {
            const std::string_view text = rows.row(r);
            const Channel channel = channelOfRow(plane.plan, r);
            canvas.ReadRow(0, r - 1, line);
            for (std::size_t i = 0; i < line.size(); ++i) {
                line[i] += channelValue(channel, hexNumberAt(text, static_cast<int>(i) + 1));
            }
            canvas.WriteRow(0, r - 1, line);
        });
    }
}

}  // namespace telm
