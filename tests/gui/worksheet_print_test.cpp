// Printing and saving from the derivation window: "Печать…" (Ctrl+P) opens
// Qt's print dialog, "Сохранить PDF…" writes the worksheet, and both give
// the very pages telm-expand --pdf writes for the same command.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QLibrary>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "pdf_tools.h"
#include "toolkit/print_dialog.h"
#include "window/derivation_window.h"
#include "window_driver.h"

namespace {

namespace fs = std::filesystem;
using telm::gui::Command;

// Drives the real windows to check that a worksheet saved with writePdf and one printed with
// printOn match the PDF telm-expand writes for the same command. The fixture makes a temporary
// folder and shows the main form; open() types a relation there and brings up the derivation
// window, expandPdf() runs the command-line program, and expectSamePages() compares two files with
// poppler's tools. Separate tests without the fixture hand the print module loader unusable files
// and check the first place it looks.
class WorksheetPrintTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The skip returns from SetUp before a folder exists, yet TearDown still runs, which is
        // why TearDown tests dir_ for being empty.
        if (!telm::pdf::toolsPresent())
            GTEST_SKIP() << "poppler's pdfinfo, pdftotext, pdffonts missing";
        std::string pattern = (fs::temp_directory_path() / "telm-print-XXXXXX").string();
        // mkdtemp writes the generated name over the X characters in the buffer, so dir_ may be
        // set from pattern only after it succeeds.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        telm::gui::showAndActivate(form);
    }
    void TearDown() override {
        std::error_code ignored;
        if (!dir_.empty()) fs::remove_all(dir_, ignored);
    }

    // Runs the command on the main form first, then sends Ctrl+D to the form to get the derivation
    // window. The result can be null, so each caller asserts on it before use.
    DerivationWindow* open(const char* count, const char* relation, Command which) {
        form.Edit1->SetText(count);
        form.Edit2->SetText(relation);
        telm::gui::click(form, which);
        // A window shortcut is matched only in the active window, and after an earlier case the
        // focus may be elsewhere, so the form is activated before Ctrl+D.
        form.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
        QTest::keyClick(&form, Qt::Key_D, Qt::ControlModifier);
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
        return form.derivationWindow();
    }

    // The pages telm-expand writes for the same command.
    std::string expandPdf(const std::vector<std::string>& args) {
        const fs::path file = dir_ / "expand.pdf";
        // Every argument goes to the shell in single quotes, so none may itself contain one. The
        // output name is fixed: a second call in the same test overwrites the first file, and
        // comparisons must be finished by then.
        std::string command =
            std::string("'") + TELM_EXPAND_PATH + "' --pdf '" + file.string() + "'";
        for (const std::string& a : args) command += " '" + a + "'";
        telm::pdf::commandOutput(command + " >/dev/null");
        return file.string();
    }

    static void expectSamePages(const std::string& mine, const std::string& expected) {
        const int pages = telm::pdf::pages(expected);
        // Without this check two unreadable files could pass as equal, both with no pages and no
        // text. The assertion leaves only this helper; the calling test goes on.
        ASSERT_GT(pages, 0);
        EXPECT_EQ(telm::pdf::pages(mine), pages);
        // A4 is 210 by 297 mm; at 72 points to 25.4 mm that is 595.28 by 841.89, which rounds to
        // 595 by 842.
        EXPECT_EQ(telm::pdf::info(mine, "Page size"), "595 x 842 pts (A4)");
        EXPECT_EQ(telm::pdf::rawText(mine), telm::pdf::rawText(expected));
        for (const telm::pdf::Font& font : telm::pdf::fonts(mine)) EXPECT_TRUE(font.embedded);
    }

    fs::path dir_;
    TForm1 form;
};

// Compares the whole caption exactly, the single ellipsis character included, and gives null when
// no action matches.
QAction* entry(QMenu* menu, const QString& caption) {
    for (QAction* action : menu->actions()) {
        if (action->text() == caption) return action;
    }
    return nullptr;
}

TEST_F(WorksheetPrintTest, TheMenuOffersPrintingWithCtrlPAndSavingAPdf) {
    DerivationWindow* window = open("3", "X1+X2+X3", Command::Tg);
    ASSERT_NE(window, nullptr);
    QWidget* viewport = window->view().viewport();
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(40, 40),
                            viewport->mapToGlobal(QPoint(40, 40)));
    // sendEvent returns only when the event has been handled, so the menu has to be a popup that
    // does not block; it is then found as the active popup.
    QApplication::sendEvent(viewport, &event);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    QAction* print = entry(menu, QStringLiteral("Печать…"));
    QAction* save = entry(menu, QStringLiteral("Сохранить PDF…"));
    ASSERT_NE(print, nullptr);
    ASSERT_NE(save, nullptr);
    EXPECT_TRUE(print->isEnabled());
    EXPECT_TRUE(save->isEnabled());
    EXPECT_EQ(print->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
    // An open popup takes the keyboard in Qt, so the menu goes away before Ctrl+P is sent to the
    // window.
    menu->close();

    // Ctrl+P in the window brings up Qt's print dialog; cancelled, nothing
    // is printed and the window stays.
    QString seen;
    QTimer::singleShot(0, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        // The cast gives null for a null pointer or another kind of widget, so seen is filled only
        // by a real QPrintDialog, and only that is rejected.
        if (auto* printDialog = qobject_cast<QPrintDialog*>(dialog)) {
            seen = printDialog->metaObject()->className();
            printDialog->reject();
        }
    });
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    QTest::keyClick(window, Qt::Key_P, Qt::ControlModifier);
    EXPECT_FALSE(seen.isEmpty()) << "no print dialog came up";
    EXPECT_TRUE(window->isVisible());
}

TEST_F(WorksheetPrintTest, SavedAndPrintedPagesAreThoseOfTelmExpand) {
    // Each case states its command twice, as the button to click and as the words for telm-expand;
    // the two must agree or the page texts will differ.
    const struct Case {
        const char* count;
        const char* relation;
        Command command;
        std::vector<std::string> args;
    } cases[] = {
        {"3", "X1+X2+X3", Command::Tg, {"tg", "X1+X2+X3"}},
        {"3", "X1-X2+X3", Command::Ctg, {"ctg", "X1-X2+X3"}},
        {"6", "X1+X2-X3+X4-X5+X6", Command::Sin, {"sin", "X1+X2-X3+X4-X5+X6"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.relation);
        DerivationWindow* window = open(c.count, c.relation, c.command);
        ASSERT_NE(window, nullptr);
        const std::string expected = expandPdf(c.args);

        const fs::path saved = dir_ / "saved.pdf";
        // writePdf answers with the reason for a failure, so an empty string means the file was
        // written.
        EXPECT_EQ(window->writePdf(QString::fromStdString(saved.string())), QString());
        expectSamePages(saved.string(), expected);

        // A printer that prints into a PDF file gets the same pages.
        const fs::path printed = dir_ / "printed.pdf";
        {
            // The inner block destroys the printer before the poppler tools open its file, so
            // nothing is still being written when the pages are compared.
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(QString::fromStdString(printed.string()));
            printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                              QMarginsF(0, 0, 0, 0)));
            // With full page on, the painter's origin is the corner of the paper and not of the
            // printable area, which would otherwise shift the drawing.
            printer.setFullPage(true);
            EXPECT_TRUE(window->printOn(printer));
        }
        expectSamePages(printed.string(), expected);
        window->close();
    }
}

TEST_F(WorksheetPrintTest, ASaveThatFailsSaysWhyAndLeavesNoFile) {
    DerivationWindow* window = open("2", "X1+X2", Command::Sin);
    ASSERT_NE(window, nullptr);
    // The folder "missing" is never created, so the file cannot be opened for writing.
    const fs::path file = dir_ / "missing" / "sheet.pdf";
    EXPECT_NE(window->writePdf(QString::fromStdString(file.string())), QString());
    EXPECT_FALSE(fs::exists(file));
    // This test does not call expandPdf, so the folder starts empty and a leftover under any other
    // name would show here as well.
    EXPECT_TRUE(fs::is_empty(dir_));
}

std::string contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A PDF's bytes without its creation date, which two files written a
// second apart differ in whatever they hold.
std::string undated(std::string pdf) {
    const std::size_t at = pdf.find("/CreationDate (");
    if (at != std::string::npos) pdf.erase(at, pdf.find(')', at) + 1 - at);
    return pdf;
}

void writeText(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

// What an accepted print dialog does with its printer, from the printing
// module the program loads.
PrintOutcome printAccepted(QPagedPaintDevice& printer, const PrintJob& job) {
    QLibrary module(PrintModuleCandidates().front());
    const auto entry =
        reinterpret_cast<PrintAcceptedEntryPoint>(module.resolve(kPrintAcceptedEntryPoint));
    EXPECT_NE(entry, nullptr) << module.errorString().toStdString();
    if (!entry) return PrintOutcome::Unavailable;
    return static_cast<PrintOutcome>(entry(printer, job));
}

// A printer as the dialog leaves it after "Print to File (PDF)".
void printToFile(QPrinter& printer, const fs::path& file) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(file.string()));
    printer.setPageLayout(
        QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    printer.setFullPage(true);
}

// Targets that are not a regular file to replace: each is refused with its
// reason and stays what it was, by "Сохранить PDF…" and by a print to a file.
TEST_F(WorksheetPrintTest, SavingAndPrintingToFileRefuseWhatIsNotARegularFile) {
    DerivationWindow* window = open("2", "X1+X2", Command::Sin);
    ASSERT_NE(window, nullptr);
    const fs::path fifo = dir_ / "fifo.pdf";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    const fs::path folder = dir_ / "folder.pdf";
    fs::create_directory(folder);
    const fs::path dangling = dir_ / "dangling.pdf";
    fs::create_symlink(dir_ / "nowhere.pdf", dangling);
    const fs::path intoProc = dir_ / "output.pdf";
    fs::create_symlink("/proc/self/fd/1", intoProc);
    // A twin of /dev/null, where this user may make one.
    const fs::path device = dir_ / "null.pdf";
    const bool haveDevice = mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
    const struct Case {
        fs::path target;
        const char* reason;
        fs::file_type kind;
    } cases[] = {
        {fifo, "not a regular file; refusing to replace it", fs::file_type::fifo},
        {folder, "a folder", fs::file_type::directory},
        {dir_ / "file.pdf/", "No such file or directory", fs::file_type::not_found},
        {dangling, "a symbolic link to a file that does not exist", fs::file_type::symlink},
        {intoProc, "a link in /proc", fs::file_type::symlink},
        {device, "not a regular file; refusing to replace it", fs::file_type::character},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target.string());
        if (c.kind == fs::file_type::character && !haveDevice) continue;
        const QString file = QString::fromStdString(c.target.string());
        const QString saved = window->writePdf(file);
        EXPECT_TRUE(saved.contains(QString::fromUtf8(c.reason))) << saved.toStdString();

        QString failure;
        QPrinter printer(QPrinter::HighResolution);
        printToFile(printer, c.target);
        EXPECT_EQ(printAccepted(printer, window->printJob(&failure)), PrintOutcome::NotSaved);
        EXPECT_TRUE(failure.contains(QString::fromUtf8(c.reason))) << failure.toStdString();
        EXPECT_TRUE(failure.contains(file)) << failure.toStdString();
        EXPECT_EQ(fs::symlink_status(c.target).type(), c.kind);
    }
    EXPECT_FALSE(fs::exists(dir_ / "file.pdf"));
    EXPECT_FALSE(fs::exists(dir_ / "nowhere.pdf"));
}

// A regular file is replaced whole, with its mode, set-id and sticky bits
// too; a print to a file writes the very pages of a save.
TEST_F(WorksheetPrintTest, APrintToFileReplacesAFileWholeWithItsMode) {
    DerivationWindow* window = open("2", "X1+X2", Command::Sin);
    ASSERT_NE(window, nullptr);
    const fs::path saved = dir_ / "saved.pdf";
    ASSERT_EQ(window->writePdf(QString::fromStdString(saved.string())), QString());
    for (const mode_t mode : {0640, 0600 | S_ISGID, 0644 | S_ISVTX}) {
        SCOPED_TRACE(mode);
        const fs::path printed = dir_ / "printed.pdf";
        writeText(printed, "old");
        ASSERT_EQ(chmod(printed.c_str(), mode), 0);
        QString failure;
        QPrinter printer(QPrinter::HighResolution);
        printToFile(printer, printed);
        EXPECT_EQ(printAccepted(printer, window->printJob(&failure)), PrintOutcome::Printed);
        EXPECT_EQ(failure, QString());
        EXPECT_EQ(undated(contents(printed)), undated(contents(saved)));
        struct stat info {};
        ASSERT_EQ(stat(printed.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, mode);
    }
    std::vector<std::string> names;
    for (const auto& item : fs::directory_iterator(dir_)) names.push_back(item.path().filename());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"printed.pdf", "saved.pdf"}));
}

// On a full disk (a small file system that tests/gui/run-on-full-disk
// mounts and names in TELM_FULL_DISK) a save and a print to a file both
// keep the old PDF byte for byte, leave nothing beside it and say why.
TEST_F(WorksheetPrintTest, OnAFullDiskTheOldFileStaysAndTheMessageSaysWhy) {
    const char* disk = std::getenv("TELM_FULL_DISK");
    if (!disk) GTEST_SKIP() << "run by tests/gui/run-on-full-disk, on a small file system";
    DerivationWindow* window = open("9", "X1+X2+X3+X4+X5+X6+X7+X8+X9", Command::Tg);
    ASSERT_NE(window, nullptr);
    // The old file: a PDF of a short derivation, made by telm-expand.
    const fs::path old = fs::path(disk) / "old.pdf";
    const std::string before = contents(expandPdf({"sin", "X1+X2"}));
    ASSERT_FALSE(before.empty());
    writeText(old, before);
    ASSERT_EQ(contents(old), before);
    // Fill what is left.
    {
        std::ofstream filler(fs::path(disk) / "filler", std::ios::binary);
        const std::string block(4096, 'x');
        while (filler.write(block.data(), block.size())) {
        }
    }
    const QString file = QString::fromStdString(old.string());
    const QString saved = window->writePdf(file);
    EXPECT_TRUE(saved.contains(QStringLiteral("No space left on device"))) << saved.toStdString();
    EXPECT_EQ(contents(old), before);

    QString failure;
    QPrinter printer(QPrinter::HighResolution);
    printToFile(printer, old);
    EXPECT_EQ(printAccepted(printer, window->printJob(&failure)), PrintOutcome::NotSaved);
    EXPECT_TRUE(failure.contains(QStringLiteral("No space left on device")))
        << failure.toStdString();
    EXPECT_EQ(contents(old), before);
    // A new target is not left behind either.
    const fs::path fresh = fs::path(disk) / "new.pdf";
    EXPECT_NE(window->writePdf(QString::fromStdString(fresh.string())), QString());
    EXPECT_FALSE(fs::exists(fresh));
    std::vector<std::string> names;
    for (const auto& item : fs::directory_iterator(disk)) names.push_back(item.path().filename());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"filler", "old.pdf"}));
}

// The print dialog comes with the printing module, loaded on the first print;
// a module that cannot be loaded is reported with every file tried, and
// nothing is painted.
TEST(PrintModule, OneThatCannotBeLoadedIsReportedWithTheFilesTried) {
    // This test has no fixture, so it makes its own folder and puts the process id in the name to
    // keep parallel runs apart.
    const fs::path dir =
        fs::temp_directory_path() / ("telm-print-module-" + std::to_string(getpid()));
    fs::create_directories(dir);
    const fs::path missing = dir / "missing.so";
    // The two candidates fail in different ways: one path does not exist, the other exists but
    // holds plain text that the loader cannot accept.
    const fs::path notLibrary = dir / "not-a-library.so";
    std::FILE* out = std::fopen(notLibrary.c_str(), "w");
    ASSERT_NE(out, nullptr);
    std::fputs("not a shared object\n", out);
    std::fclose(out);

    // The paint function sets this flag and returns it, so it stays false unless the job was
    // really asked to paint.
    bool painted = false;
    const PrintJob job{QStringLiteral("Печать"), QStringLiteral("sin(X1+X2)"),
                       [&](QPagedPaintDevice&) { return painted = true; }};
    QString why;
    const PrintOutcome outcome = PrintWithDialogFrom(
        {QString::fromStdString(missing.string()), QString::fromStdString(notLibrary.string())},
        nullptr, job, &why);
    EXPECT_EQ(outcome, PrintOutcome::Unavailable);
    EXPECT_FALSE(painted);
    // Neither candidate bears this name, so it must come from the message itself and not from the
    // list of paths.
    EXPECT_TRUE(why.contains(QStringLiteral("libtelm-print.so"))) << why.toStdString();
    EXPECT_TRUE(why.contains(QString::fromStdString(missing.string()))) << why.toStdString();
    EXPECT_TRUE(why.contains(QString::fromStdString(notLibrary.string()))) << why.toStdString();
    fs::remove_all(dir);
}

// The program finds the module the build made where the installation puts
// it, relative to the program's folder.
TEST(PrintModule, TheFirstPlaceLookedInHoldsTheBuiltModule) {
    const QStringList candidates = PrintModuleCandidates();
    ASSERT_FALSE(candidates.isEmpty());
    EXPECT_TRUE(candidates.front().endsWith(QStringLiteral("/telm/modules/libtelm-print.so")))
        << candidates.front().toStdString();
    // The path's ending alone would pass without a build; this needs the module to have been built
    // into that place.
    EXPECT_TRUE(fs::exists(candidates.front().toStdString())) << candidates.front().toStdString();
}

}  // namespace
