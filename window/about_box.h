#pragma once
// "О программе…": the program's name, version and licence, and where its
// manuals are, in a box that does not block the window behind it.

class QMessageBox;
class QWidget;

// The caption of the menu entry and of the box.
inline constexpr const char* kAboutEntry = "О программе…";

// Opens the box over parent and returns it; it deletes itself when closed.
QMessageBox* showAboutBox(QWidget* parent);
