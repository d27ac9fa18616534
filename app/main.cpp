// Telm: the addition theorems of trigonometry, expanded and typeset.

#include <cstdio>
#include <cstdlib>

#include "toolkit/application.h"
#include "window/form1.h"

namespace {

// Qt aborts without a usable display; say so plainly instead.
bool displayAvailable() {
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    if (platform && *platform) return true;
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

}  // namespace

int main(int argc, char** argv) {
    if (!displayAvailable()) {
        std::fputs("telm: no display to open the window on (DISPLAY is not set)\n", stderr);
        return 1;
    }
    TApplication application(argc, argv);
    TForm1* Form1 = nullptr;
    application.Initialize();
    application.CreateForm(Form1);
    return application.Run();
}
