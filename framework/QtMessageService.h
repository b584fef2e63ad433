#pragma once

#include <QString>
#include <memory>

#include "platform/message/MessageService.h"

class QMessageBox;
class QWidget;

namespace vantrel::ui {

// The message service on real message boxes: the icon and buttons of each
// call, kept on top of all windows when asked, owned by the given window, and
// captioned with the application's title unless the call gives a caption.
// Owners are passed as OwnerHandle(widget).
class QtMessageService : public MessageService {
 public:
  explicit QtMessageService(QString applicationTitle);

  MessageAnswer Show(const MessageBoxRequest& request) override;
  void Beep() override;

  const QString& ApplicationTitle() const { return title_; }

  // The box Show() runs, built but not shown (for inspection in tests).
  std::unique_ptr<QMessageBox> BuildBox(const MessageBoxRequest& request) const;
  // The answer a box gives for the button it was closed with (nullptr: closed
  // without a button, which answers Cancel where the box has it, else No or OK).
  static MessageAnswer AnswerFor(const QMessageBox& box);

 private:
  QString title_;
};

// The owner handle of a window, for MessageBoxRequest::owner.
const void* OwnerHandle(const QWidget* widget);
// The window behind an owner handle, or nullptr when it is no live widget.
QWidget* OwnerWidget(const void* owner);

}  // namespace vantrel::ui
