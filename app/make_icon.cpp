// Makes the program's icon from the banner: the banner painted by the
// program's own painter, enlarged smoothly and centred on a transparent
// square.
//
//   telm-make-icon SIZE OUT.png

#include <QImage>
#include <QPainter>
#include <cstdio>
#include <cstdlib>

#include "promo/pictures.h"
#include "toolkit/bitmap_canvas.h"

int main(int argc, char** argv) {
    const int size = argc == 3 ? std::atoi(argv[1]) : 0;
    if (size < 16 || size > 1024) {
        std::fputs("usage: telm-make-icon SIZE OUT.png\n", stderr);
        return 2;
    }
    TBitmapCanvas banner(105, 89);
    telm::paintBanner(banner);
    const QImage art =
        banner.image().scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QImage icon(size, size, QImage::Format_ARGB32);
    icon.fill(Qt::transparent);
    {
        QPainter painter(&icon);
        painter.drawImage((size - art.width()) / 2, (size - art.height()) / 2, art);
    }
    if (!icon.save(argv[2], "PNG")) {
        std::fprintf(stderr, "telm-make-icon: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
