#pragma once

#include <QAccessible>
#include <QAccessibleInterface>
#include <QStringList>
#include <QWidget>

namespace vantrel::test {

// The input controls of `window` that assistive tools find without a name,
// read from its accessible tree: the object names of the edits, combo boxes,
// lists, tables, radio buttons and check boxes whose name is empty. A combo
// box's or a list's own parts are not visited.
inline QStringList UnnamedInputControls(QWidget& window) {
  QStringList unnamed;
  auto visit = [&](auto& self, QAccessibleInterface* node) -> void {
    if (node == nullptr) return;
    switch (node->role()) {
      case QAccessible::EditableText:
      case QAccessible::ComboBox:
      case QAccessible::List:
      case QAccessible::Table:
      case QAccessible::Tree:
      case QAccessible::RadioButton:
      case QAccessible::CheckBox:
        if (node->text(QAccessible::Name).trimmed().isEmpty())
          unnamed << (node->object() ? node->object()->objectName() : QStringLiteral("?"));
        return;
      default:
        break;
    }
    for (int i = 0; i < node->childCount(); ++i) self(self, node->child(i));
  };
  visit(visit, QAccessible::queryAccessibleInterface(&window));
  return unnamed;
}

// The accessible name of one widget.
inline QString AccessibleNameOf(QWidget* widget) {
  QAccessibleInterface* node = QAccessible::queryAccessibleInterface(widget);
  return node == nullptr ? QString() : node->text(QAccessible::Name);
}

}  // namespace vantrel::test
