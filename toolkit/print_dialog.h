#pragma once
// Printing through the system's print dialog. The dialog and the printer come
// from Qt Print Support, which the program loads with its printing module
// (libtelm-print.so) on the first print only: the window starts without it.

#include <QString>
#include <QStringList>
#include <functional>

class QPagedPaintDevice;
class QWidget;

// What to print: the dialog's caption, the document's name for the print
// queue, and the pages, painted on the printer; paint returns false when the
// printer could not be painted on.
struct PrintJob {
    QString caption;
    QString documentName;
    std::function<bool(QPagedPaintDevice&)> paint;
};

enum class PrintOutcome { Printed, Cancelled, NotPainted, Unavailable };

// Shows the print dialog, modal to parent, for a high-resolution printer set
// to A4 portrait pages without margins, and prints the job when accepted.
// Unavailable when the printing module cannot be loaded; why then says, in
// the window's language, which files were tried and what went wrong.
PrintOutcome PrintWithDialog(QWidget* parent, const PrintJob& job, QString* why = nullptr);

// The same with the printing module looked for in the given files, in turn.
PrintOutcome PrintWithDialogFrom(const QStringList& modules, QWidget* parent, const PrintJob& job,
                                 QString* why = nullptr);

// Where the printing module is looked for: beside the program, where it is
// installed relative to the program's folder, then its installed place.
QStringList PrintModuleCandidates();

// The printing module's one entry point, looked up by this name.
inline constexpr char kPrintEntryPoint[] = "telmPrintWithDialog";
using PrintEntryPoint = int (*)(QWidget* parent, const PrintJob& job);
