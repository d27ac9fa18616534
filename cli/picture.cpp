#include "cli/picture.h"

#include <QGuiApplication>
#include <QImage>
#include <QSaveFile>
#include <algorithm>
#include <cstdio>
#include <memory>

#include "display/formula.h"
#include "display/whole_picture.h"
#include "toolkit/application.h"

namespace telm {

namespace {

constexpr int kPictureWidth = 433;
constexpr int kPictureHeight = 209;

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
    restoreNumericLocale();
    return app;
}

// The window draws a fraction's denominator unless the count text is
// exactly "1".
bool withDenominator(const PictureRequest& request) {
    return request.countText != "1";
}

std::unique_ptr<TCanvas> windowPicture(const CommandResult& result, const PictureRequest& request) {
    auto canvas = std::make_unique<TCanvas>(kPictureWidth, kPictureHeight);
    // The window's scroll position never leaves 0..maximum.
    const std::size_t longest =
        result.quotient ? std::max(result.first.size(), result.second.size()) : result.first.size();
    const int offset = std::clamp(request.offset, 0, static_cast<int>(longest));
    if (result.quotient) {
        DrawQuotientFormula(*canvas, result.first, result.second, offset, withDenominator(request));
    } else {
        DrawPlainFormula(*canvas, result.first, offset);
    }
    return canvas;
}

}  // namespace

bool writeFormulaPicture(const CommandResult& result, const PictureRequest& request,
                         std::string& error) {
    const auto app = startFonts();
    const std::unique_ptr<TCanvas> canvas =
        request.whole ? WholeFormulaPicture(result.first, result.second, result.quotient,
                                            withDenominator(request))
                      : windowPicture(result, request);

    QSaveFile file(QString::fromStdString(request.file));
    if (!file.open(QIODevice::WriteOnly) || !canvas->image().save(&file, "PNG") || !file.commit()) {
        error = file.errorString().toStdString();
        file.cancelWriting();
        return false;
    }
    return true;
}

}  // namespace telm
