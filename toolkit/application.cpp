#include "toolkit/application.h"

#include <clocale>

#if TELM_WARM_FONTCONFIG
#include <fontconfig/fontconfig.h>

#include <thread>
#endif

void restoreNumericLocale() {
    std::setlocale(LC_NUMERIC, "C");
}

TApplication::~TApplication() {
    // Windows go before the platform's application object.
    forms_.clear();
}

void TApplication::Initialize() {
    if (app_) return;
#if TELM_WARM_FONTCONFIG
    // Reading the font configuration and the fonts' caches is most of what
    // the first font costs; it runs on a second thread while Qt connects to
    // the display, and is done before the first control asks for a font.
    std::thread fonts([] { FcInit(); });
    app_ = std::make_unique<QApplication>(argc_, argv_);
    fonts.join();
#else
    app_ = std::make_unique<QApplication>(argc_, argv_);
#endif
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
