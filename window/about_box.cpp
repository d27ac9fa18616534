#include "window/about_box.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QString>
#include <QUrl>

#include "toolkit/ui_text.h"

namespace {

// The licence installed beside the program (share/doc/telm/copyright next to
// its bin/), or nothing when it runs from a build tree.
QString installedLicence() {
    const QFileInfo copyright(QDir(QCoreApplication::applicationDirPath())
                                  .filePath(QStringLiteral("../share/doc/telm/copyright")));
    if (!copyright.isFile()) return {};
    const QString path = copyright.canonicalFilePath();
    return TelmText::tr("<br>Текст лицензии: <a href=\"%1\">%2</a>")
        .arg(QUrl::fromLocalFile(path).toString(), path.toHtmlEscaped());
}

}  // namespace

QMessageBox* showAboutBox(QWidget* parent) {
    auto* box = new QMessageBox(parent);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowTitle(TelmText::tr("О программе Telm"));
    box->setIcon(QMessageBox::Information);
    box->setTextFormat(Qt::RichText);
    box->setText(TelmText::tr("<b>Telm %1</b><br>Справочник по теоремам сложения "
                              "тригонометрии")
                     .arg(QStringLiteral(TELM_VERSION)));
    // The manuals are the ones installed with the package; the README and
    // docs/ of the source tree tell more.
    box->setInformativeText(
        TelmText::tr("Лицензия: GNU GPL версии 3 или более поздней (GPL-3.0-or-later).<br>"
                     "Руководство: <tt>man telm</tt>; для терминала — "
                     "<tt>man telm-expand</tt>.") +
        installedLicence());
    box->setTextInteractionFlags(Qt::TextBrowserInteraction);
    box->setStandardButtons(QMessageBox::Close);
    box->setModal(false);
    box->show();
    return box;
}
