#include "framework/QtMessageService.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QWidget>

namespace vantrel::ui {
namespace {

QMessageBox::Icon IconOf(MessageBoxRequest::Icon icon) {
  switch (icon) {
    case MessageBoxRequest::Icon::Error:
      return QMessageBox::Critical;
    case MessageBoxRequest::Icon::Exclamation:
      return QMessageBox::Warning;
    case MessageBoxRequest::Icon::Information:
      return QMessageBox::Information;
    case MessageBoxRequest::Icon::Question:
      return QMessageBox::Question;
    case MessageBoxRequest::Icon::None:
      break;
  }
  return QMessageBox::NoIcon;
}

// The buttons in the order the old boxes showed them; the first is the default.
QList<QMessageBox::StandardButton> ButtonsOf(MessageBoxRequest::Buttons buttons) {
  switch (buttons) {
    case MessageBoxRequest::Buttons::OkCancel:
      return {QMessageBox::Ok, QMessageBox::Cancel};
    case MessageBoxRequest::Buttons::YesNo:
      return {QMessageBox::Yes, QMessageBox::No};
    case MessageBoxRequest::Buttons::YesNoCancel:
      return {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel};
    case MessageBoxRequest::Buttons::Ok:
      break;
  }
  return {QMessageBox::Ok};
}

// The button texts of the Japanese system the programs were made for.
QString ButtonText(QMessageBox::StandardButton button) {
  switch (button) {
    case QMessageBox::Yes:
      return QStringLiteral("はい(&Y)");
    case QMessageBox::No:
      return QStringLiteral("いいえ(&N)");
    case QMessageBox::Cancel:
      return QStringLiteral("キャンセル");
    default:
      return QStringLiteral("OK");
  }
}

// A Yes/No box has no way out but its buttons: Esc and the close box do
// nothing (Qt would take them as No).
class ButtonsOnly : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
      return true;
    }
    if (event->type() == QEvent::Close) {
      event->ignore();
      return true;
    }
    return QObject::eventFilter(watched, event);
  }
};

}  // namespace

QtMessageService::QtMessageService(QString applicationTitle)
    : title_(std::move(applicationTitle)) {}

std::unique_ptr<QMessageBox> QtMessageService::BuildBox(const MessageBoxRequest& request) const {
  const QString caption =
      request.caption.empty() ? title_ : QString::fromStdString(request.caption);
  auto box = std::make_unique<QMessageBox>(OwnerWidget(request.owner));
  box->setIcon(IconOf(request.icon));
  box->setWindowTitle(caption);
  box->setTextFormat(Qt::PlainText);  // texts are never markup
  box->setText(QString::fromStdString(request.text));
  const QList<QMessageBox::StandardButton> buttons = ButtonsOf(request.buttons);
  for (const QMessageBox::StandardButton standard : buttons) {
    QPushButton* button = box->addButton(standard);
    button->setText(ButtonText(standard));
    button->setIcon({});  // some styles give standard buttons pictures; these boxes had none
  }
  box->setDefaultButton(buttons.front());
  // Esc answers as the old boxes did: Cancel where there is one, OK on a box
  // with OK alone, and nothing on a Yes/No box.
  if (buttons.contains(QMessageBox::Cancel)) {
    box->setEscapeButton(QMessageBox::Cancel);
  } else if (buttons.size() == 1) {
    box->setEscapeButton(QMessageBox::Ok);
  } else {
    box->installEventFilter(new ButtonsOnly(box.get()));
  }
  box->setWindowFlag(Qt::WindowStaysOnTopHint, request.topmost);
  return box;
}

MessageAnswer QtMessageService::AnswerFor(const QMessageBox& box) {
  switch (box.standardButton(box.clickedButton())) {
    case QMessageBox::Ok:
      return MessageAnswer::Ok;
    case QMessageBox::Cancel:
      return MessageAnswer::Cancel;
    case QMessageBox::Yes:
      return MessageAnswer::Yes;
    case QMessageBox::No:
      return MessageAnswer::No;
    default:
      break;
  }
  if (box.button(QMessageBox::Cancel) != nullptr) return MessageAnswer::Cancel;
  if (box.button(QMessageBox::No) != nullptr) return MessageAnswer::No;
  return MessageAnswer::Ok;
}

MessageAnswer QtMessageService::Show(const MessageBoxRequest& request) {
  const std::unique_ptr<QMessageBox> box = BuildBox(request);
  box->exec();
  return AnswerFor(*box);
}

void QtMessageService::Beep() { QApplication::beep(); }

const void* OwnerHandle(const QWidget* widget) { return static_cast<const void*>(widget); }

QWidget* OwnerWidget(const void* owner) {
  if (owner == nullptr) return nullptr;
  // The handle is opaque below the windows: only a live widget is trusted.
  for (QWidget* widget : QApplication::allWidgets()) {
    if (static_cast<const void*>(widget) == owner) return widget;
  }
  return nullptr;
}

}  // namespace vantrel::ui
