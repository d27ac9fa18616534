#include "toolkit/application.h"

#include <clocale>

void restoreNumericLocale() {
    std::setlocale(LC_NUMERIC, "C");
}

TApplication::~TApplication() {
    // Windows go before the platform's application object.
    forms_.clear();
}

void TApplication::Initialize() {
    if (app_) return;
    app_ = std::make_unique<QApplication>(argc_, argv_);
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
