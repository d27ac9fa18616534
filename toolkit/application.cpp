#include "toolkit/application.h"

#include <clocale>

#include "toolkit/fonts.h"

void restoreNumericLocale() {
    std::setlocale(LC_NUMERIC, "C");
}

TApplication::~TApplication() {
    // Windows go before the platform's application object.
    forms_.clear();
    AwaitFontConfiguration();
}

void TApplication::Initialize() {
    if (app_) return;
    // Reading the font configuration and listing the fonts are most of what
    // the first font costs; they run on a second thread while Qt connects to
    // the display and the forms make what needs no font, until the first
    // control that measures text waits for them (toolkit/fonts.h).
    StartReadingFontConfiguration();
    app_ = std::make_unique<QApplication>(argc_, argv_);
    ListFontsInBackground();
    restoreNumericLocale();
}

int TApplication::Run() {
    if (forms_.empty()) return 0;
    AwaitFontConfiguration();
    TForm* main = forms_.front().get();
    main->show();
    main->activateWindow();
    main->FocusFirstControl();
    return QApplication::exec();
}
