/*
 * Finds the print module at run time, resolves one function in it by name and hands that function
 * the job. A shared helper tries a list of files in turn and gives the first usable entry point,
 * or the collected reasons when none works. PrintWithDialog passes it the standard candidates and
 * keeps the pointer for later calls, while PrintWithDialogFrom resolves afresh each time.
 */
#include "toolkit/print_dialog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

#include "toolkit/ui_text.h"

namespace {

constexpr char kModuleName[] = "libtelm-print.so";

// The module stays loaded once found: Qt Print Support registers its
// classes and printer plugins, which must outlive every dialog.
PrintEntryPoint loadEntryPoint(const QStringList& modules, QString* why) {
    QStringList failures;
    for (const QString& file : modules) {
        if (!QFileInfo::exists(file)) {
            failures << TelmText::tr("%1: нет такого файла").arg(file);
            continue;
        }
        QLibrary library(file);
        library.setLoadHints(QLibrary::PreventUnloadHint);
        if (!library.load()) {
            failures << library.errorString();
            continue;
        }
        // A file that loads but lacks the function does not end the search: the next one is tried.
        if (auto entry = reinterpret_cast<PrintEntryPoint>(library.resolve(kPrintEntryPoint))) {
            return entry;
        }
        failures << TelmText::tr("%1: нет функции %2").arg(file, QLatin1String(kPrintEntryPoint));
    }
    // Written only when no file worked; on success the caller's string keeps what it held.
    if (why) {
        *why = TelmText::tr("не удалось загрузить модуль печати %1 (%2)")
                   .arg(QLatin1String(kModuleName), failures.join(QStringLiteral("; ")));
    }
    return nullptr;
}

}  // namespace

QStringList PrintModuleCandidates() {
    const QString own = QCoreApplication::applicationDirPath();
    return {QDir::cleanPath(own + QStringLiteral("/" TELM_BIN_TO_PRINT_MODULE "/") +
                            QLatin1String(kModuleName)),
            QDir::cleanPath(own + QLatin1Char('/') + QLatin1String(kModuleName)),
            QStringLiteral(TELM_INSTALLED_PRINT_MODULE "/") + QLatin1String(kModuleName)};
}

PrintOutcome PrintWithDialogFrom(const QStringList& modules, QWidget* parent, const PrintJob& job,
                                 QString* why) {
    const PrintEntryPoint entry = loadEntryPoint(modules, why);
    if (!entry) return PrintOutcome::Unavailable;
    // The module casts its PrintOutcome to int, so both sides must be built with the same
    // enumerator order.
    return static_cast<PrintOutcome>(entry(parent, job));
}

PrintOutcome PrintWithDialog(QWidget* parent, const PrintJob& job, QString* why) {
    // Looked for once found; a module that was missing is looked for again.
    static PrintEntryPoint entry = nullptr;
    if (!entry) entry = loadEntryPoint(PrintModuleCandidates(), why);
    if (!entry) return PrintOutcome::Unavailable;
    return static_cast<PrintOutcome>(entry(parent, job));
}
