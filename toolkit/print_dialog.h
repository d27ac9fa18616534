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
// printer could not be painted on. When the dialog's choice is a file (Qt's
// "Print to File (PDF)"), saveToFile writes that file instead, whole or not
// at all, and returns false when it could not; a job without it paints the
// file through the printer.
struct PrintJob {
    QString caption;
    QString documentName;
    std::function<bool(QPagedPaintDevice&)> paint;
    std::function<bool(const QString& file)> saveToFile = {};
};

enum class PrintOutcome { Printed, Cancelled, NotPainted, Unavailable, NotSaved };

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

// The printing module's entry point, looked up by this name.
inline constexpr char kPrintEntryPoint[] = "telmPrintWithDialog";
using PrintEntryPoint = int (*)(QWidget* parent, const PrintJob& job);

// The module's second entry point: what an accepted dialog does with its
// printer (a QPrinter), for the tests, which call it without a dialog.
inline constexpr char kPrintAcceptedEntryPoint[] = "telmPrintAccepted";
using PrintAcceptedEntryPoint = int (*)(QPagedPaintDevice& printer, const PrintJob& job);
