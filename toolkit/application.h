#pragma once
// The application object: prepares the platform, creates the forms and runs
// the message loop until the main window closes.

#include <QApplication>
#include <memory>
#include <vector>

#include "toolkit/form.h"

class TApplication {
  public:
    TApplication(int& argc, char** argv) : argc_(argc), argv_(argv) {}
    ~TApplication();

    // Starts the platform's application; no window exists yet.
    void Initialize();

    // Creates a form; the first one created is the main window.
    template <class T>
    void CreateForm(T*& reference) {
        auto form = std::make_unique<T>();
        reference = form.get();
        forms_.push_back(std::move(form));
    }

    // Shows the main window with the focus on its first control and handles
    // events until it is closed. Returns the loop's exit status.
    int Run();

    // The windows' language, "ru" (the texts as written) or another whose
    // translation the file holds (":/i18n/telm_en.qm"); before the forms
    // are created. Qt's own dialogs follow it.
    void SetLanguage(const QString& language, const QString& translation);

    // Loads Qt's own translations of its dialogs (Debian's
    // qt6-translations-l10n) for the language, where they are installed.
    void InstallQtTranslations(const QString& language);

  private:
    int& argc_;
    char** argv_;
    std::unique_ptr<QApplication> app_;
    QString language_ = QStringLiteral("ru");
    std::vector<std::unique_ptr<TForm>> forms_;
};

// Installs the windows' translation held in the file (":/i18n/telm_en.qm")
// for the application's lifetime; false where it cannot be read. Before the
// windows are made, whose captions it translates.
bool InstallTranslation(const QString& file);

// Qt's application sets every locale category from the environment; numbers
// must stay in the C locale while dates follow the user.
void restoreNumericLocale();
