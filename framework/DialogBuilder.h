#pragma once

#include <QButtonGroup>
#include <QString>
#include <QWidget>
#include <map>
#include <vector>

#include "framework/DialogTemplate.h"
#include "framework/DialogUnits.h"
#include "platform/message/MessageService.h"

namespace vantrel::ui {

// objectName of the widget built for a control id ("ctl1013"); statics
// without an id are named after their table row ("ctl-row3").
QString ControlObjectName(int id);

// The widgets one template was built into, found by control id.
class DialogControls {
 public:
  // The widget of `id`, or nullptr when the template has no such control.
  QWidget* Find(int id) const;
  template <class T>
  T* Get(int id) const {
    return qobject_cast<T*>(Find(id));
  }
  // The control id of a widget built from the template, or kStaticId.
  int IdOf(const QWidget* widget) const;
  // The exclusive group a radio button belongs to, keyed by any id in it;
  // buttons of the group are numbered 0, 1, ... in table order.
  QButtonGroup* RadioGroup(int id) const;
  // Every widget in table order (statics included).
  const std::vector<QWidget*>& InOrder() const { return inOrder_; }
  // The template control each widget came from, parallel to InOrder().
  const std::vector<ControlTemplate>& Templates() const { return templates_; }
  BaseUnits Base() const { return base_; }
  // The pixel rectangle a control was built at.
  QRect BuiltRect(int id) const;
  // The id of the default push button, or kIdOk when there is none.
  int DefaultId() const { return defaultId_; }
  // Deletes every widget and radio group built, leaving the set empty.
  void Destroy();

 private:
  friend class DialogBuilder;
  std::map<int, QWidget*> byId_;
  std::map<int, QButtonGroup*> groupOf_;
  std::vector<QWidget*> inOrder_;
  std::vector<ControlTemplate> templates_;
  BaseUnits base_;
  int defaultId_ = kIdOk;
};

// Turns a template into widgets: the one place that knows how each kind of
// control looks in Qt. The host gets the template's font and a fixed client
// size (or a minimum one with a sizing border); tab order is table order.
class DialogBuilder {
 public:
  // Builds the controls as children of `host`. Numeric edits beep through
  // `messages`, which must outlive them.
  static DialogControls Build(const DialogTemplate& dialogTemplate, QWidget& host,
                              MessageService& messages);
};

}  // namespace vantrel::ui
