/*
 * Shows a message box as the client area of a modal dialog on the handheld's screen. Show has the
 * wrapped service build the box, moves it into a CScreenMessageDlg and runs that. A clicked button
 * stores the answer and ends the dialog, and Show reads the answer once the modal call is back.
 */
#include "handheld/ScreenMessageService.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>
#include <memory>

#include "framework/QtMessageService.h"
#include "handheld/DeviceDialog.h"
#include "handheld/DeviceScreen.h"
#include "handheld/DeviceTemplate.h"

namespace vantrel::handheld {
namespace {

constexpr int kTemplateId = 0;

// A built message box shown as the client area of a dialog on the screen;
// it ends with the box's first clicked button.
class CScreenMessageDlg : public CDeviceDialog {
 public:
  CScreenMessageDlg(const ui::DialogTemplate& dialogTemplate, CDeviceScreen& screen,
                    MessageService& messages, std::unique_ptr<QMessageBox> box)
      : CDeviceDialog(dialogTemplate, screen, messages), box_(std::move(box)) {}

  MessageAnswer Answer() const { return answer_; }

 protected:
  bool OnInitDialog() override {
    CDeviceDialog::OnInitDialog();
    QMessageBox& box = *box_;
    // The box becomes a Qt child while box_ still owns it. The member is destroyed before the base
    // class deletes its children, and a deleted child leaves its parent, so the box is deleted
    // once.
    box.setParent(this, Qt::Widget);
    box.setSizeGripEnabled(false);
    connect(&box, &QMessageBox::buttonClicked, this, [this](QAbstractButton*) {
      answer_ = ui::QtMessageService::AnswerFor(*box_);
      // The id only ends the dialog; which button was clicked travels in answer_.
      EndDialog(ui::kIdOk);
    });
    const QSize size = box.sizeHint();
    box.setGeometry(0, 0, size.width(), size.height());
    setFixedSize(size);
    box.show();
    if (QAbstractButton* button = box.defaultButton()) button->setFocus();
    return false;
  }
  // Esc answers as the box would: with its escape button, where it has one.
  void OnCancel() override {
    if (QAbstractButton* button = box_->escapeButton()) button->click();
  }
  // Goes through the click, so the answer is set as for a tap; without a default button the dialog
  // stays open.
  void OnOK() override {
    if (QAbstractButton* button = box_->defaultButton()) button->click();
  }

 private:
  std::unique_ptr<QMessageBox> box_;
  MessageAnswer answer_ = MessageAnswer::Ok;
};

}  // namespace

MessageAnswer ScreenMessageService::Show(const MessageBoxRequest& request) {
  auto* real = dynamic_cast<ui::QtMessageService*>(&boxes_);
  if (real == nullptr) return boxes_.Show(request);
  std::unique_ptr<QMessageBox> box = real->BuildBox(request);
  box->setWindowFlags(Qt::Widget);
  const ui::DialogTemplate dialogTemplate =
      DeviceTemplate(kTemplateId, box->windowTitle().toStdString(), 9, 0, 0, ui::dialog::kNone, {});
  // The template had to copy the title before this line, as box is null after the move.
  CScreenMessageDlg dialog(dialogTemplate, screen_, boxes_, std::move(box));
  dialog.DoModal();
  return dialog.Answer();
}

}  // namespace vantrel::handheld
