#include "cli/picture.h"

#include <QGuiApplication>
#include <QImage>
#include <QSaveFile>
#include <clocale>
#include <cstdio>
#include <memory>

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
std::unique_ptr<QGuiApplication> startFonts() {
    qInstallMessageHandler(quietMessages);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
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

}  // namespace

bool writeFormulaPicture(const ShownFormula& result, const PictureRequest& request,
                         std::string& error) {
    const auto app = startFonts();
    const std::unique_ptr<TBitmapCanvas> canvas = drawPicture(result, request);

    QSaveFile file(QString::fromStdString(request.file));
    if (!file.open(QIODevice::WriteOnly) || !canvas->image().save(&file, "PNG") || !file.commit()) {
        error = file.errorString().toStdString();
        file.cancelWriting();
        return false;
    }
    return true;
}

}  // namespace telm::cli
