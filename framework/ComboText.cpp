/*
 * Adds, finds and selects combo box entries by text without regard to case; sorted insertion
 * depends on the property that DialogBuilder sets on its combo boxes.
 */
#include "framework/ComboText.h"

namespace vantrel::ui {

int AddString(QComboBox& combo, const QString& text) {
  int index = combo.count();
  if (combo.property("vantrelSort").toBool()) {
    index = 0;
    // Stops at the first greater entry, so a text equal to an existing one lands after it.
    while (index < combo.count() &&
           QString::compare(combo.itemText(index), text, Qt::CaseInsensitive) <= 0) {
      ++index;
    }
  }
  combo.insertItem(index, text);
  return index;
}

int FindStringPrefix(const QComboBox& combo, const QString& prefix) {
  for (int index = 0; index < combo.count(); ++index) {
    if (combo.itemText(index).startsWith(prefix, Qt::CaseInsensitive)) return index;
  }
  return -1;
}

int SelectString(QComboBox& combo, const QString& prefix) {
  const int index = FindStringPrefix(combo, prefix);
  if (index >= 0) combo.setCurrentIndex(index);
  return index;
}

}  // namespace vantrel::ui
