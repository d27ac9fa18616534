#include "window/window_keys.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QShortcut>

#include "formats/formula_formats.h"
#include "window/about_box.h"

WindowKeys::WindowKeys(QWidget* window, QWidget* picture, ShownSource shown)
    : QObject(window), picture_(picture), shown_(std::move(shown)) {
    auto* copyKey = new QShortcut(QKeySequence::Copy, window);
    connect(copyKey, &QShortcut::activated, this, &WindowKeys::copy);
    for (const QKeySequence& key :
         {QKeySequence(Qt::SHIFT | Qt::Key_F10), QKeySequence(Qt::Key_Menu)}) {
        auto* menuKey = new QShortcut(key, window);
        connect(menuKey, &QShortcut::activated, this, &WindowKeys::openFormulaMenu);
    }
    for (QLineEdit* edit : window->findChildren<QLineEdit*>()) edit->installEventFilter(this);
    installApplicationKeys(window);
}

void WindowKeys::installApplicationKeys(QWidget* window) {
    // These act in every window of the program: Ctrl+Q closes them all, and
    // so ends the program; Ctrl+W closes the window in front unless it is
    // the main one; F1 tells what the program is.
    auto* quitKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q), window);
    quitKey->setContext(Qt::ApplicationShortcut);
    connect(quitKey, &QShortcut::activated, this, [] { QApplication::closeAllWindows(); });
    auto* closeKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_W), window);
    closeKey->setContext(Qt::ApplicationShortcut);
    connect(closeKey, &QShortcut::activated, this, [window] {
        QWidget* front = QApplication::activeWindow();
        if (front && front != window) front->close();
    });
    auto* aboutKey = new QShortcut(QKeySequence(Qt::Key_F1), window);
    aboutKey->setContext(Qt::ApplicationShortcut);
    connect(aboutKey, &QShortcut::activated, this, [window] { showAboutBox(window); });
}

bool WindowKeys::eventFilter(QObject* watched, QEvent* event) {
    // A field claims Ctrl+C before any shortcut sees it; without a selection
    // it would copy nothing, so the claim is withheld and the window's
    // shortcut copies the formula.
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        auto* edit = qobject_cast<QLineEdit*>(watched);
        if (edit && key->matches(QKeySequence::Copy) && !edit->hasSelectedText()) return true;
    }
    return QObject::eventFilter(watched, event);
}

void WindowKeys::copy() {
    // An edit field with a selection copies it, as it always does; Qt gives
    // the key to the field first, so this is only a safeguard.
    if (auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        edit && edit->hasSelectedText()) {
        edit->copy();
        return;
    }
    if (const auto formula = shown_()) {
        QGuiApplication::clipboard()->setText(QString::fromStdString(telm::plainText(*formula)));
    }
}

void WindowKeys::openFormulaMenu() {
    // The same event a right click would send, at the picture's top-left
    // corner, so that the menu is the picture's own.
    const QPoint at(8, 8);
    QContextMenuEvent event(QContextMenuEvent::Keyboard, at, picture_->mapToGlobal(at));
    QCoreApplication::sendEvent(picture_, &event);
}
