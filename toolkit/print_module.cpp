// The printing module, libtelm-print.so: the print dialog and the printer of
// Qt Print Support, loaded by the program on its first print
// (toolkit/print_dialog.cpp), so that the window starts without that library.

#include <QPageLayout>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <type_traits>

#include "toolkit/print_dialog.h"

// A printer that prints to a file would write the file in place, so that a
// full disk leaves a part of a PDF over the old one; the job writes that file
// whole or not at all instead, as "Сохранить PDF…" does.
extern "C" Q_DECL_EXPORT int telmPrintAccepted(QPagedPaintDevice& device, const PrintJob& job) {
    auto& printer = static_cast<QPrinter&>(device);
    const QString file = printer.outputFileName();
    if (!file.isEmpty() && job.saveToFile) {
        return static_cast<int>(job.saveToFile(file) ? PrintOutcome::Printed
                                                     : PrintOutcome::NotSaved);
    }
    return static_cast<int>(job.paint(printer) ? PrintOutcome::Printed : PrintOutcome::NotPainted);
}

extern "C" Q_DECL_EXPORT int telmPrintWithDialog(QWidget* parent, const PrintJob& job) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(
        QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    printer.setFullPage(true);
    printer.setDocName(job.documentName);
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(job.caption);
    if (dialog.exec() != QDialog::Accepted) return static_cast<int>(PrintOutcome::Cancelled);
    return telmPrintAccepted(printer, job);
}

static_assert(std::is_same_v<decltype(&telmPrintWithDialog), PrintEntryPoint>,
              "the entry point is called as the program declares it");
static_assert(std::is_same_v<decltype(&telmPrintAccepted), PrintAcceptedEntryPoint>,
              "the entry point is called as the tests declare it");
