#include "toolkit/application.h"

#include <dlfcn.h>

#include <clocale>
#include <thread>

void restoreNumericLocale() {
    std::setlocale(LC_NUMERIC, "C");
}

TApplication::~TApplication() {
    // Windows go before the platform's application object.
    forms_.clear();
}

void TApplication::Initialize() {
    if (app_) return;
    // Reading the font configuration and the fonts' caches is most of what
    // the first font costs; where Qt takes its fonts from fontconfig, which
    // it has loaded with itself, that runs on a second thread while Qt
    // connects to the display, and is done before the first control asks for
    // a font. The program does not link fontconfig itself, so that the
    // dynamic loader's search for Qt's symbols does not pass through it.
    using Init = int (*)();
    if (const auto init = reinterpret_cast<Init>(dlsym(RTLD_DEFAULT, "FcInit"))) {
        std::thread fonts(init);
        app_ = std::make_unique<QApplication>(argc_, argv_);
        fonts.join();
    } else {
        app_ = std::make_unique<QApplication>(argc_, argv_);
    }
    restoreNumericLocale();
}

int TApplication::Run() {
    if (forms_.empty()) return 0;
    TForm* main = forms_.front().get();
    main->show();
    main->activateWindow();
    main->FocusFirstControl();
    return QApplication::exec();
}
