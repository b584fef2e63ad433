#pragma once

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleInterface>
#include <QButtonGroup>
#include <QRadioButton>
#include <QStringList>
#include <QWidget>
#include <array>
#include <initializer_list>
#include <utility>

#include "framework/DialogBuilder.h"
#include "support/ScriptedMessages.h"

namespace vantrel::test {

// How assistive tools and the keyboard meet a dialog built from its table.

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

// The enabled input controls of a built dialog that the keyboard cannot
// reach: neither a tab stop nor a radio button of a group that has one (the
// arrow keys move within the group).
inline QStringList InputControlsOffTheKeyboard(const ui::DialogControls& controls) {
  QStringList unreachable;
  for (std::size_t i = 0; i < controls.InOrder().size(); ++i) {
    QWidget* widget = controls.InOrder()[i];
    const ui::ControlKind kind = controls.Templates()[i].kind;
    if (!widget->isEnabled() || kind == ui::ControlKind::Static || kind == ui::ControlKind::Icon ||
        kind == ui::ControlKind::GroupBox)
      continue;
    if (widget->focusPolicy() & Qt::TabFocus) continue;
    auto* radio = qobject_cast<QRadioButton*>(widget);
    bool groupReached = false;
    if (radio != nullptr && radio->group() != nullptr)
      for (QAbstractButton* member : radio->group()->buttons())
        groupReached = groupReached || (member->focusPolicy() & Qt::TabFocus);
    if (!groupReached) unreachable << widget->objectName();
  }
  return unreachable;
}

// Builds each dialog and expects every input control of it named and reached
// by the keyboard.
inline void ExpectInputControlsNamedAndReachable(
    std::initializer_list<const ui::DialogTemplate*> templates) {
  for (const ui::DialogTemplate* dialogTemplate : templates) {
    ScriptedMessages messages;
    QWidget host;
    const ui::DialogControls controls = ui::DialogBuilder::Build(*dialogTemplate, host, messages);
    EXPECT_EQ(UnnamedInputControls(host).join(u' ').toStdString(), "") << dialogTemplate->caption;
    EXPECT_EQ(InputControlsOffTheKeyboard(controls).join(u' ').toStdString(), "")
        << dialogTemplate->caption;
  }
}

// Expects a product input's fields named by their labels and its radio pairs
// by the label of their row. `ids`: grade, thickness, width, length,
// allowance, quantity, rotation allowed and not, division allowed and not.
inline void ExpectProductInputNames(const ui::DialogTemplate& dialogTemplate,
                                    const std::array<int, 10>& ids) {
  static constexpr const char* kNames[] = {"鋼種",        "厚み",         "幅",      "製品長",
                                           "加工しろ",    "個数",         "回転 可", "回転 不可",
                                           "等分切断 可", "等分切断 不可"};
  ScriptedMessages messages;
  QWidget host;
  const ui::DialogControls controls = ui::DialogBuilder::Build(dialogTemplate, host, messages);
  for (std::size_t i = 0; i < ids.size(); ++i)
    EXPECT_EQ(AccessibleNameOf(controls.Find(ids[i])), QString::fromUtf8(kNames[i])) << kNames[i];
}

}  // namespace vantrel::test
