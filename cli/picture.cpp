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
#include "display/wrapped_picture.h"
#include "toolkit/bitmap_canvas.h"
#include "toolkit/svg_canvas.h"
#include "toolkit/worksheet_pages.h"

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

// Qt's PNG quality: 0 compresses most, 100 least; 80 gives zlib's level 1.
constexpr int kWrappedPngQuality = 80;

// The grey levels of an all-grey bitmap, written over its own memory (each
// row's bytes before the pixels still to be read), so that a picture of
// tens of megabytes needs no second copy. The result shares image's memory.
QImage greyInPlace(QImage& image) {
    const qsizetype stride = image.bytesPerLine();
    uchar* bits = image.bits();
    for (int y = 0; y < image.height(); ++y) {
        uchar* row = bits + y * stride;
        for (int x = 0; x < image.width(); ++x) {
            row[x] = static_cast<uchar>(qRed(reinterpret_cast<const QRgb*>(row)[x]));
        }
    }
    return QImage(bits, image.width(), image.height(), stride, QImage::Format_Grayscale8);
}

// What the picture shows: the window's picture at an offset, the whole
// formula, or the whole formula wrapped at a width.
PictureSize pictureSize(const ShownFormula& formula, const PictureRequest& request) {
    if (request.wrapWidth) return wrappedPictureSize(formula, *request.wrapWidth);
    if (request.whole) return wholePictureSize(formula);
    return {kFormulaPictureWidth, kFormulaPictureHeight};
}

void drawPicture(TCanvas& canvas, const ShownFormula& formula, const PictureRequest& request) {
    if (request.wrapWidth) {
        DrawWrappedFormula(canvas, formula, *request.wrapWidth);
    } else if (request.whole) {
        DrawWholeFormula(canvas, formula);
    } else {
        DrawShownFormula(canvas, formula, clampedOffset(formula, request.offset));
    }
}

// The file's bytes in the requested format, or false when they could not be
// made.
bool encodePicture(const ShownFormula& formula, const PictureRequest& request, QByteArray& bytes) {
    const PictureSize size = pictureSize(formula, request);
    if (request.format == PictureFormat::Svg) {
        TSvgCanvas canvas(size.width, size.height);
        drawPicture(canvas, formula, request);
        bytes = canvas.finish();
        return !bytes.isEmpty();
    }
    TBitmapCanvas canvas(size.width, size.height);
    drawPicture(canvas, formula, request);
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly)) return false;
    if (!request.wrapWidth) return canvas.image().save(&buffer, "PNG");
    // A wrapped picture is thousands of rows of black on white: written as
    // grey levels it is a quarter of the data to compress, with the same
    // pixels, and a quick compression level keeps a nine-argument run short.
    QImage image = canvas.takeImage();
    if (!image.allGray()) return image.save(&buffer, "PNG", kWrappedPngQuality);
    return greyInPlace(image).save(&buffer, "PNG", kWrappedPngQuality);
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

bool fontsReady(std::string& error) {
    if (fontsAvailable()) return true;
    error = "no fonts are available to draw the formula (check the fontconfig setup)";
    return false;
}

}  // namespace

bool writeWorksheetPdf(const WorksheetText& sheet, const std::string& file, std::string& error) {
    const auto app = startFonts();
    if (!fontsReady(error)) return false;
    const QByteArray bytes = WorksheetPdf(sheet);
    if (bytes.isEmpty()) {
        error = "the worksheet could not be drawn";
        return false;
    }
    return writeFileWhole(file, std::string_view(bytes.constData(), bytes.size()), error);
}

bool writeFormulaPicture(const ShownFormula& result, const PictureRequest& request,
                         std::string& error) {
    const auto app = startFonts();
    if (!fontsReady(error)) return false;
    ShownFormula formula = result;
    if (formula.isFraction()) formula.layout = fractionLayout(request.countText);
    QByteArray bytes;
    if (!encodePicture(formula, request, bytes)) {
        error = "the picture could not be encoded";
        return false;
    }
    return writeFileWhole(request.file, std::string_view(bytes.constData(), bytes.size()), error);
}

}  // namespace telm::cli
