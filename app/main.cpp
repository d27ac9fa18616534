// Telm: the addition theorems of trigonometry, expanded and typeset.

#include <fcntl.h>
#include <unistd.h>

#include <QGuiApplication>
#include <QString>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "app/options.h"
#include "toolkit/application.h"
#include "window/form1.h"

namespace {

// Qt aborts without a usable display; say so plainly instead.
bool displayAvailable(int argc, char** argv) {
    // -platform on the command line chooses as QT_QPA_PLATFORM does.
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "-platform" || arg == "--platform" || arg.starts_with("-platform=") ||
            arg.starts_with("--platform=")) {
            return true;
        }
    }
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    if (platform && *platform) return true;
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

// The value of one of Qt's options on the command line ("-platform xcb",
// "--platform=xcb"), the last one given as Qt reads it, or null.
const char* qtOption(int argc, char** argv, std::string_view option) {
    const char* value = nullptr;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg.starts_with("--")) arg.remove_prefix(1);
        if (!arg.starts_with("-") || !arg.substr(1).starts_with(option)) continue;
        const std::string_view rest = arg.substr(1 + option.size());
        if (rest.empty() && i + 1 < argc) value = argv[++i];
        if (!rest.empty() && rest.front() == '=') {
            value = argv[i] + (std::string_view(argv[i]).size() - rest.size() + 1);
        }
    }
    return value;
}

// What Qt says while the window system starts, held back: when the start
// fails, Qt's lines (a warning, a fatal message with advice to reinstall,
// then abort() and a core file) give way to one line that says what failed
// and exit status 1; when it succeeds, they are passed on as they came.
struct HeldMessage {
    QtMsgType type;
    std::string category;
    QString text;
};

std::vector<HeldMessage> gHeld;
QtMessageHandler gPassOn = nullptr;
// The line that a failure to start prints, and whether Qt's list of the
// platforms it has belongs to it.
struct StartFailure {
    std::string text;
    bool listPlugins = false;
    // The line when Qt has no plugin for the platform.
    std::string noPlugin;
};
StartFailure gFailure;

void holdStartMessages(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type != QtFatalMsg) {
        gHeld.push_back({type, context.category ? context.category : "", text});
        return;
    }
    // Qt warns first when it has no plugin for the platform at all.
    bool noPlugin = gFailure.listPlugins;
    for (const HeldMessage& message : gHeld) {
        noPlugin = noPlugin ||
                   message.text.contains(QStringLiteral("Could not find the Qt platform plugin"));
    }
    std::string line = noPlugin ? gFailure.noPlugin : gFailure.text;
    const QString listed = QStringLiteral("Available platform plugins are: ");
    if (const qsizetype at = text.indexOf(listed); at >= 0 && noPlugin) {
        QString plugins = text.mid(at + listed.size()).trimmed();
        if (plugins.endsWith(u'.')) plugins.chop(1);
        line += " (Qt has " + plugins.toStdString() + ")";
    }
    std::fprintf(stderr, "telm: %s\n", line.c_str());
    std::fflush(stderr);
    std::_Exit(1);
}

// Says beforehand what a failure to start would mean: the display that
// could not be opened, or the platform Qt has no plugin for.
StartFailure startFailure(int argc, char** argv) {
    const char* chosen = qtOption(argc, argv, "platform");
    if (!chosen) chosen = std::getenv("QT_QPA_PLATFORM");
    const std::string platform = chosen && *chosen ? chosen : "xcb";
    const auto quoted = [](std::string_view text) { return "'" + std::string(text) + "'"; };
    const std::string noPlugin = "no platform " + quoted(platform) + " to open the window on";
    if (platform.starts_with("xcb")) {
        const char* display = qtOption(argc, argv, "display");
        if (!display) display = std::getenv("DISPLAY");
        return {"cannot open the display " + quoted(display ? display : ""), false, noPlugin};
    }
    if (platform.starts_with("wayland")) {
        const char* display = std::getenv("WAYLAND_DISPLAY");
        return {"cannot open the Wayland display " +
                    quoted(display && *display ? display : "wayland-0"),
                false, noPlugin};
    }
    return {noPlugin, true, noPlugin};
}

void beginStart(int argc, char** argv) {
    gFailure = startFailure(argc, argv);
    gPassOn = qInstallMessageHandler(holdStartMessages);
}

void endStart() {
    qInstallMessageHandler(gPassOn);
    for (const HeldMessage& message : gHeld) {
        const QMessageLogContext context(nullptr, 0, nullptr, message.category.c_str());
        qt_message_output(message.type, context, message.text);
    }
    gHeld.clear();
}

// A standard descriptor the program was started without (as by "2>&-") is
// opened on /dev/null before Qt opens anything: otherwise the display's
// connection takes its number and Qt's messages to standard error are
// written into the window system's protocol stream.
void openClosedStandardDescriptors() {
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        const int opened = ::open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
        if (opened >= 0 && opened != fd) {
            ::dup2(opened, fd);
            ::close(opened);
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (const auto answer = telm::app::answerCommandLine(argc, argv)) {
        std::fputs(answer->out.c_str(), stdout);
        std::fputs(answer->err.c_str(), stderr);
        if (std::fflush(stdout) != 0) return 1;
        return answer->status;
    }
    openClosedStandardDescriptors();
    if (!displayAvailable(argc, argv)) {
        std::fputs("telm: no display to open the window on (DISPLAY is not set)\n", stderr);
        return 1;
    }
    TApplication application(argc, argv);
    TForm1* Form1 = nullptr;
    beginStart(argc, argv);
    application.Initialize();
    endStart();
    const bool english = telm::app::languageChosen(argc, argv) == telm::Language::English;
    application.SetLanguage(english ? QStringLiteral("en") : QStringLiteral("ru"),
                            QStringLiteral(":/i18n/telm_en.qm"));
    // Desktops match the window to its desktop entry by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.telm.Telm"));
    application.CreateForm(Form1);
    return application.Run();
}
