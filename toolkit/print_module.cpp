// The printing module, libtelm-print.so: the print dialog and the printer of
// Qt Print Support, loaded by the program on its first print
// (toolkit/print_dialog.cpp), so that the window starts without that library.

#include <QPageLayout>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <type_traits>

#include "toolkit/print_dialog.h"

extern "C" Q_DECL_EXPORT int telmPrintWithDialog(QWidget* parent, const PrintJob& job) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(
        QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    printer.setFullPage(true);
    printer.setDocName(job.documentName);
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(job.caption);
    if (dialog.exec() != QDialog::Accepted) return static_cast<int>(PrintOutcome::Cancelled);
    return static_cast<int>(job.paint(printer) ? PrintOutcome::Printed : PrintOutcome::NotPainted);
}

static_assert(std::is_same_v<decltype(&telmPrintWithDialog), PrintEntryPoint>,
              "the entry point is called as the program declares it");
