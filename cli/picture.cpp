#include "cli/picture.h"

#include <QGuiApplication>
#include <QImage>
#include <QBuffer>
#include <QByteArray>
#include <QFont>
#include <QPainter>
#include <clocale>
#include <cstdio>
#include <memory>

#include "cli/file_output.h"
#include "display/formula_picture.h"
#include "toolkit/bitmap_canvas.h"

namespace telm::cli {

namespace {

// Qt's notes about the session (no runtime directory and the like) are not
// the tool's output; only its serious messages reach standard error.
void quietMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg) {
        std::fprintf(stderr, "telm-expand: %s\n", message.toLocal8Bit().constData());
    }
}

// Glyphs need a GUI application; a terminal tool must not need a display.
// Pictures are drawn off screen whatever platform the environment names, so
// that an inherited setting for a display that is not there cannot abort.
std::unique_ptr<QGuiApplication> startFonts() {
    qInstallMessageHandler(quietMessages);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "telm-expand";
    static char* argv[] = {name, nullptr};
    auto app = std::make_unique<QGuiApplication>(argc, argv);
    // Qt sets every locale category from the environment; numbers stay in C.
    std::setlocale(LC_NUMERIC, "C");
    return app;
}

std::unique_ptr<TBitmapCanvas> drawPicture(ShownFormula formula, const PictureRequest& request) {
    if (formula.isFraction()) formula.layout = fractionLayout(request.countText);
    if (request.whole) {
        const PictureSize size = wholePictureSize(formula);
        auto canvas = std::make_unique<TBitmapCanvas>(size.width, size.height);
        DrawWholeFormula(*canvas, formula);
        return canvas;
    }
    auto canvas = std::make_unique<TBitmapCanvas>(kFormulaPictureWidth, kFormulaPictureHeight);
    DrawShownFormula(*canvas, formula, clampedOffset(formula, request.offset));
    return canvas;
}

// A character drawn alone in the formula's font, for telling real glyphs
// from the empty boxes that stand in for them when no font can be loaded.
QImage glyphImage(const QFont& font, QChar c) {
    QImage image(32, 32, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(4, 24, QString(c));
    return image;
}

// Without a usable font every character comes out as the same box; "s" and
// "o" look alike in no real font.
bool fontsAvailable() {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(20);
    return glyphImage(font, u's') != glyphImage(font, u'o');
}

}  // namespace

bool writeFormulaPicture(const ShownFormula& result, const PictureRequest& request,
                         std::string& error) {
    const auto app = startFonts();
    if (!fontsAvailable()) {
        error = "no fonts are available to draw the formula (check the fontconfig setup)";
        return false;
    }
    const std::unique_ptr<TBitmapCanvas> canvas = drawPicture(result, request);

    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly) || !canvas->image().save(&buffer, "PNG")) {
        error = "the picture could not be encoded";
        return false;
    }
    return writeFileWhole(request.file, std::string_view(bytes.constData(), bytes.size()), error);
}

}  // namespace telm::cli
