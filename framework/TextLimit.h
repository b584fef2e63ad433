#pragma once

#include <QString>
#include <QWidget>

// Text limits of edit fields, counted the way each program counts.
namespace vantrel::ui {

// How a program counts the characters of a text limit.
enum class TextUnit {
  Cp932Bytes,  // the desktop: bytes of the Japanese ANSI code page
  Utf16Units,  // the handheld: UTF-16 code units
};

// Length of a text in the given unit; characters outside CP932 count as one
// byte each (the "?" the code page conversion would leave).
int TextLength(const QString& text, TextUnit unit);

// Limits what can be typed into a line edit or an editable combo box; typing
// beyond the limit is refused, text set by the program is not cut. A negative
// limit removes it.
void SetTextLimit(QWidget& field, int maxChars, TextUnit unit);

}  // namespace vantrel::ui
