#pragma once
// "О программе…": the program's name, version and licence, and where its
// manuals are, in a box that does not block the window behind it.

#include <QCoreApplication>

class QMessageBox;
class QWidget;

// The caption of the menu entry, in Russian, the windows' source language.
inline constexpr const char* kAboutEntry = QT_TRANSLATE_NOOP("TelmText", "О программе…");

// Opens the box over parent and returns it; it deletes itself when closed.
QMessageBox* showAboutBox(QWidget* parent);
