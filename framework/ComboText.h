#pragma once

#include <QComboBox>
#include <QString>

// The list operations of the old combo boxes on a QComboBox.
namespace vantrel::ui {

// Adds an entry: at its sorted place (case-insensitive) when the combo box was
// built with the sort style, else at the end. Returns its index.
int AddString(QComboBox& combo, const QString& text);

// The first entry from the top that begins with `prefix` (case-insensitive),
// or -1.
int FindStringPrefix(const QComboBox& combo, const QString& prefix);

// Selects the first entry that begins with `prefix` and returns its index;
// with none, returns -1 and leaves the selection as it was.
int SelectString(QComboBox& combo, const QString& prefix);

}  // namespace vantrel::ui
