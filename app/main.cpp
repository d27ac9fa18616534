// Telm: the addition theorems of trigonometry, expanded and typeset.

#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>
#include <string_view>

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

}  // namespace

int main(int argc, char** argv) {
    if (const auto answer = telm::app::answerCommandLine(argc, argv)) {
        std::fputs(answer->out.c_str(), stdout);
        std::fputs(answer->err.c_str(), stderr);
        if (std::fflush(stdout) != 0) return 1;
        return answer->status;
    }
    if (!displayAvailable(argc, argv)) {
        std::fputs("telm: no display to open the window on (DISPLAY is not set)\n", stderr);
        return 1;
    }
    TApplication application(argc, argv);
    TForm1* Form1 = nullptr;
    application.Initialize();
    // Desktops match the window to its desktop entry by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.telm.Telm"));
    application.CreateForm(Form1);
    return application.Run();
}
