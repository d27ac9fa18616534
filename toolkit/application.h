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

    // Loads Qt's own translations of its dialogs (Debian's
    // qt6-translations-l10n) for the language, where they are installed.
    void InstallQtTranslations(const QString& language);

  private:
    int& argc_;
    char** argv_;
    std::unique_ptr<QApplication> app_;
    std::vector<std::unique_ptr<TForm>> forms_;
};

// Qt's application sets every locale category from the environment; numbers
// must stay in the C locale while dates follow the user.
void restoreNumericLocale();
