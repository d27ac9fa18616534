#include "promo/hex_picture.h"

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
    std::string text = "$";
    if (column >= 1) {
        const std::size_t first = 2 * static_cast<std::size_t>(column - 1);
        if (first < rowText.size()) text += rowText.substr(first, 2);
    }
    return textToInteger(text).value;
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
    rows.fill(picture.bluePlane);
    visitPixels(picture.blueOrder, picture.width, [&](int c, int r) {
        canvas.Pixels(c - 1, r - 1) = channelValue(Channel::Blue, hexNumberAt(rows.row(r), c));
    });
    for (const HexPlane& plane : picture.furtherPlanes) {
        rows.fill(plane.rows);
        visitPixels(picture.furtherOrder, picture.width, [&](int c, int r) {
            const TColor k = canvas.Pixels(c - 1, r - 1);
            const int v = hexNumberAt(rows.row(r), c);
            canvas.Pixels(c - 1, r - 1) = k + channelValue(channelOfRow(plane.plan, r), v);
        });
    }
}

}  // namespace telm
