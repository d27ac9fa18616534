#include "toolkit/fonts.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QStringList>
#include <cmath>
#include <cstdlib>
#include <algorithm>
#include <map>
#include <string>
#include <utility>

namespace {

QFont baseFont(std::string_view face) {
    QFont font;
    // The face the layout was measured in is rarely installed, and fontconfig
    // would give the much wider DejaVu Sans for it; Liberation Sans has nearly
    // the same character widths, so captions fill the sizes the layout gives.
    QStringList families{QString::fromUtf8(face.data(), static_cast<qsizetype>(face.size()))};
    if (face == "MS Sans Serif") families.prepend(QStringLiteral("Liberation Sans"));
    families << QStringLiteral("DejaVu Sans") << QStringLiteral("sans-serif");
    font.setFamilies(families);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

std::map<std::pair<std::string, int>, QFont>& fontCache() {
    static std::map<std::pair<std::string, int>, QFont> fonts;
    return fonts;
}

// Fonts belong to the application that made them and go with it.
void releaseFonts() {
    fontCache().clear();
}

}  // namespace

QFont fontForCellHeight(std::string_view face, int cellHeight) {
    // Drawing asks for the same two heights thousands of times a redraw.
    auto& cache = fontCache();
    const auto key = std::make_pair(std::string(face), cellHeight);
    if (auto it = cache.find(key); it != cache.end()) return it->second;

    QFont best = baseFont(face);
    int bestDistance = -1;
    for (int size = 1; size <= cellHeight + 4; ++size) {
        QFont candidate = baseFont(face);
        candidate.setPixelSize(size);
        const int distance = std::abs(QFontMetrics(candidate).height() - cellHeight);
        if (bestDistance < 0 || distance < bestDistance) {
            best = candidate;
            bestDistance = distance;
        }
    }
    if (cache.empty()) qAddPostRoutine(releaseFonts);
    cache.emplace(key, best);
    return best;
}

QFont fontForCellHeight(std::string_view face, int cellHeight, double scale) {
    QFont font = fontForCellHeight(face, cellHeight);
    if (scale == 1.0) return font;
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(font.pixelSize() * scale))));
    return font;
}

QFont fontForCharHeight(std::string_view face, int pixelHeight) {
    QFont font = baseFont(face);
    font.setPixelSize(pixelHeight);
    return font;
}
