#include "toolkit/application.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTimer>
#include <QTranslator>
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

void TApplication::InstallQtTranslations(const QString& language) {
    auto* translator = new QTranslator(app_.get());
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (translator->load(QLocale(language), QStringLiteral("qtbase"), QStringLiteral("_"),
                         folder)) {
        QCoreApplication::installTranslator(translator);
    } else {
        delete translator;
    }
}

bool InstallTranslation(const QString& file) {
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(file)) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

void TApplication::SetLanguage(const QString& language, const QString& translation) {
    language_ = language;
    if (language != QStringLiteral("ru")) InstallTranslation(translation);
}

int TApplication::Run() {
    if (forms_.empty()) return 0;
    AwaitFontConfiguration();
    TForm* main = forms_.front().get();
    // Qt's own dialogs (printing, files) speak the windows' language; Qt's
    // source is English. No dialog opens before the event loop runs, so the
    // catalogue is read after the window is on its way, not at start-up.
    if (language_ != QStringLiteral("en")) {
        QTimer::singleShot(0, app_.get(), [this] { InstallQtTranslations(language_); });
    }
    main->show();
    main->activateWindow();
    main->FocusFirstControl();
    return QApplication::exec();
}
