// Paints the banner and the portrait with the program's own painter and saves
// them as PNG files, enlarged without smoothing, for a look at the artwork:
//     telm-render-pictures DIR [SCALE]
// makes DIR if need be and writes DIR/banner.png (the banner's whole
// 105 × 97 area) and DIR/portrait.png (51 × 75). SCALE defaults to 3.

#include <QDir>
#include <QImage>
#include <QString>
#include <cstdio>
#include <cstdlib>

#include "promo/pictures.h"
#include "toolkit/bitmap_canvas.h"

namespace {

bool save(const TBitmapCanvas& canvas, const QString& path, int scale) {
    const QImage big = canvas.image().scaled(canvas.Width() * scale, canvas.Height() * scale,
                                             Qt::IgnoreAspectRatio, Qt::FastTransformation);
    if (big.save(path, "PNG")) return true;
    std::fprintf(stderr, "telm-render-pictures: cannot write %s\n", qPrintable(path));
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: telm-render-pictures DIR [SCALE]\n");
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    const int scale = argc == 3 ? std::atoi(argv[2]) : 3;
    if (scale < 1 || scale > 32) {
        std::fprintf(stderr, "telm-render-pictures: SCALE must be 1 to 32\n");
        return 2;
    }

    if (!dir.mkpath(".")) {
        std::fprintf(stderr, "telm-render-pictures: cannot make %s\n", argv[1]);
        return 1;
    }

    TBitmapCanvas banner(105, 97);
    telm::paintBanner(banner);
    TBitmapCanvas portrait(51, 75);
    telm::paintPortrait(portrait);

    const bool ok = save(banner, dir.filePath("banner.png"), scale) &&
                    save(portrait, dir.filePath("portrait.png"), scale);
    return ok ? 0 : 1;
}
