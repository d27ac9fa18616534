#include "cli/picture.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QBuffer>
#include <QByteArray>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>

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

// Settings that would scale what Qt draws or the size of its fonts: the
// picture is drawn at ratio 1 and 96 dpi, as the window draws it, whatever
// the environment says.
constexpr const char* kScalingSettings[] = {
    "QT_SCALE_FACTOR",
    "QT_SCREEN_SCALE_FACTORS",
    "QT_FONT_DPI",
    "QT_ENABLE_HIGHDPI_SCALING",
    "QT_USE_PHYSICAL_DPI",
    "QT_AUTO_SCREEN_SCALE_FACTOR",
    "QT_SCALE_FACTOR_ROUNDING_POLICY",
    "QT_DEVICE_PIXEL_RATIO",
};

// Qt's start makes the runtime folder XDG_RUNTIME_DIR names when it is not
// there (as root even in a folder such as /nonexistent), though drawing
// off screen needs none. A folder of the user's own with mode 0700 is used
// as it is; otherwise Qt is given a private empty one, removed afterwards.
class RuntimeFolder {
  public:
    RuntimeFolder() {
        const char* given = std::getenv("XDG_RUNTIME_DIR");
        struct stat info {};
        if (given && *given && ::stat(given, &info) == 0 && S_ISDIR(info.st_mode) &&
            info.st_uid == ::geteuid() && (info.st_mode & 07777) == 0700) {
            return;
        }
        const char* temporary = std::getenv("TMPDIR");
        std::string pattern = std::string(temporary && *temporary ? temporary : "/tmp") +
                              "/telm-expand-runtime-XXXXXX";
        if (::mkdtemp(pattern.data())) {
            private_ = pattern;
            ::setenv("XDG_RUNTIME_DIR", private_.c_str(), 1);
        } else {
            // Without a folder of its own Qt only warns; it must not make one.
            ::setenv("XDG_RUNTIME_DIR", "/proc/self/fdinfo", 1);
        }
    }
    RuntimeFolder(const RuntimeFolder&) = delete;
    RuntimeFolder& operator=(const RuntimeFolder&) = delete;
    ~RuntimeFolder() {
        if (!private_.empty()) ::rmdir(private_.c_str());
    }

  private:
    std::string private_;
};

// Glyphs need a GUI application; a terminal tool must not need a display.
// Pictures are drawn off screen whatever platform the environment names, so
// that an inherited setting for a display that is not there cannot abort.
std::unique_ptr<QGuiApplication> startFonts() {
    qInstallMessageHandler(quietMessages);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    for (const char* setting : kScalingSettings) qunsetenv(setting);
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
    if (request.format == PictureFormat::Pdf) {
        if (request.worksheet.steps.empty()) return false;
        bytes = WorksheetPdf(request.worksheet);
        return !bytes.isEmpty();
    }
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

// Qt aborts or crashes, rather than failing, when the address space runs
// out while it starts (under ulimit -v), and so does its PDF writer when it
// runs out while it finishes the file (in QPainter::end, where the error
// cannot be caught); so room for its start and the picture is reserved
// once, and at once given back, before it is started. A PDF of any length
// needs some 30 MiB above a bitmap's start, for its fonts and its streams.
bool roomToDraw(PictureFormat format) {
    const std::size_t room = (format == PictureFormat::Pdf ? std::size_t{56} : std::size_t{16})
                             << 20;
    void* block =
        ::mmap(nullptr, room, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (block == MAP_FAILED) return false;
    ::munmap(block, room);
    return true;
}

// Qt's start opens a few files of its own and aborts when it cannot (under
// ulimit -n); the writer then needs the target's folder and the new file.
// So that too few free descriptors fail with a message, a few are opened
// first, and closed at once.
constexpr int kDescriptorsToDraw = 3;

bool descriptorsToDraw() {
    int opened[kDescriptorsToDraw];
    int count = 0;
    while (count < kDescriptorsToDraw) {
        const int fd = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
        if (fd < 0) break;
        opened[count++] = fd;
    }
    for (int i = 0; i < count; ++i) ::close(opened[i]);
    return count == kDescriptorsToDraw;
}

}  // namespace

bool writeFormulaPicture(const ShownFormula& result, const PictureRequest& request,
                         std::string& error) {
    if (!roomToDraw(request.format)) {
        error = "not enough memory to draw the picture";
        return false;
    }
    if (!descriptorsToDraw()) {
        error = "too few free file descriptors to draw the picture (see ulimit -n)";
        return false;
    }
    QByteArray bytes;
    {
        const RuntimeFolder runtime;
        const auto app = startFonts();
        if (!fontsAvailable()) {
            error = "no fonts are available to draw the formula (check the fontconfig setup)";
            return false;
        }
        ShownFormula formula = result;
        if (formula.isFraction()) formula.layout = fractionLayout(request.countText);
        // A picture too large for the memory the run may have fails as a
        // write does, before any file is touched.
        bool encoded = false;
        try {
            encoded = encodePicture(formula, request, bytes);
        } catch (const std::bad_alloc&) {
            bytes.clear();
            error = "not enough memory to draw the picture";
            return false;
        }
        if (!encoded) {
            error = "the picture could not be encoded";
            return false;
        }
    }
    const std::string_view data(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    if (request.descriptor) return writeToDescriptor(*request.descriptor, data, error);
    return writeFileWhole(request.file, data, error);
}

}  // namespace telm::cli
