#include "toolkit/fonts.h"

#include <dlfcn.h>

#include <QCoreApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <future>
#include <map>
#include <string>
#include <thread>
#include <utility>

namespace {

// A face named with " Italic" after its family, as the textbook style names
// the italic of its serif face: the family in its italic.
constexpr std::string_view kItalicSuffix = " Italic";

QFont serifFont(std::string_view face) {
    QFont font;
    const bool italic = face.ends_with(kItalicSuffix);
    if (italic) face.remove_suffix(kItalicSuffix.size());
    font.setFamilies({QString::fromUtf8(face.data(), static_cast<qsizetype>(face.size())),
                      QStringLiteral("DejaVu Serif"), QStringLiteral("serif")});
    font.setStyleHint(QFont::Serif);
    font.setItalic(italic);
    // Each glyph of the face itself, never one of another face for it.
    font.setStyleStrategy(QFont::NoFontMerging);
    return font;
}

QFont baseFont(std::string_view face) {
    if (face.starts_with("CMU Serif")) return serifFont(face);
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

using FontCache = std::map<std::pair<std::string, int>, QFont>;

// The fonts by cell height and by character height, each made once: a font
// made anew looks up its engine anew, and drawing and every label ask for the
// same few again and again.
FontCache& cellHeightFonts() {
    static FontCache fonts;
    return fonts;
}
FontCache& charHeightFonts() {
    static FontCache fonts;
    return fonts;
}

// Fonts belong to the application that made them and go with it.
void releaseFonts() {
    cellHeightFonts().clear();
    charHeightFonts().clear();
}

template <class Make>
const QFont& cachedFont(FontCache& cache, std::string_view face, int height, Make make) {
    auto key = std::make_pair(std::string(face), height);
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    if (cellHeightFonts().empty() && charHeightFonts().empty()) qAddPostRoutine(releaseFonts);
    return cache.emplace(std::move(key), make()).first->second;
}

QFont nearestCellHeight(std::string_view face, int cellHeight) {
    AwaitFontConfiguration();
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
    return best;
}

// The thread that reads the font configuration and then, when told, lists
// the fonts; and whether it is to list them.
struct FontReader {
    std::thread thread;
    std::promise<bool> listFonts;
    bool told = false;

    // Tells a running reader, once, whether to list the fonts.
    void tell(bool list) {
        if (!thread.joinable() || told) return;
        told = true;
        listFonts.set_value(list);
    }
};
FontReader& fontReader() {
    static FontReader reader;
    return reader;
}

}  // namespace

void StartReadingFontConfiguration() {
    FontReader& reader = fontReader();
    if (reader.thread.joinable()) return;
    // The program does not link fontconfig itself, so that the dynamic
    // loader's search for Qt's symbols does not pass through it; it takes
    // the copy that Qt has loaded with itself.
    using Init = int (*)();
    const auto init = reinterpret_cast<Init>(dlsym(RTLD_DEFAULT, "FcInit"));
    if (!init) return;
    reader.listFonts = std::promise<bool>();
    reader.told = false;
    reader.thread = std::thread([init, list = reader.listFonts.get_future()]() mutable {
        init();
        // Qt's list of the fonts (QFontDatabase, whose functions are
        // thread-safe) can be made once the application object is there,
        // while the window is built; a font asked for meanwhile waits for it.
        if (list.get()) QFontDatabase::families();
    });
}

void ListFontsInBackground() {
    fontReader().tell(true);
}

void AwaitFontConfiguration() {
    FontReader& reader = fontReader();
    if (!reader.thread.joinable()) return;
    // A reader not told to list the fonts stops after the configuration.
    reader.tell(false);
    reader.thread.join();
}

QFont fontForCellHeight(std::string_view face, int cellHeight) {
    return cachedFont(cellHeightFonts(), face, cellHeight,
                      [&] { return nearestCellHeight(face, cellHeight); });
}

QFont fontForCellHeight(std::string_view face, int cellHeight, double scale) {
    QFont font = fontForCellHeight(face, cellHeight);
    if (scale == 1.0) return font;
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(font.pixelSize() * scale))));
    return font;
}

QFont fontForCharHeight(std::string_view face, int pixelHeight) {
    return cachedFont(charHeightFonts(), face, pixelHeight, [&] {
        QFont font = baseFont(face);
        font.setPixelSize(pixelHeight);
        // The program's own captions are all in the face; looking up the
        // faces that other characters would come from (fontconfig's sorted
        // list of every font, once per script) was 6% of the start-up's work.
        font.setStyleStrategy(QFont::NoFontMerging);
        return font;
    });
}
