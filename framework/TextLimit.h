#pragma once

#include <QString>
#include <QWidget>

#include "exchange/ExchangeRules.h"

// Text limits of edit fields, counted the way each program counts.
namespace vantrel::ui {

// Length of a text in the given unit; characters outside CP932 count as one
// byte each (the "?" the code page conversion would leave).
int TextLength(const QString& text, TextUnit unit);

// Limits what can be typed into a line edit or an editable combo box; typing
// beyond the limit is refused, text set by the program is not cut. A negative
// limit removes it.
void SetTextLimit(QWidget& field, int maxChars, TextUnit unit);

}  // namespace vantrel::ui
