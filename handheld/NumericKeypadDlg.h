#pragma once

#include <QLineEdit>
#include <QPointer>

#include "handheld/DeviceDialog.h"

namespace vantrel::handheld {

// The on-screen keypad, "数値入力": a small modeless window that an input
// dialog (its owner) creates and aims at one of its numeric fields. Each
// button types straight into that field, which need not hold the focus;
// "確定" confirms the field and moves the owner's focus on. Without a field
// the buttons only beep. Only the owner closes it.
class CNumericKeypadDlg : public CDeviceDialog {
  Q_OBJECT

 public:
  static constexpr int kTemplateId = 132;
  static constexpr int kDelete = 1037;
  static constexpr int kConfirm = 1038;
  static constexpr int kMinus = 1039;
  static constexpr int kPoint = 1036;
  // The id of the digit button `digit` (0 to 9).
  static int DigitId(int digit);
  static const ui::DialogTemplate& Template();

  CNumericKeypadDlg(CDeviceDialog& owner, MessageService& messages);

  // The field the buttons type into, or nullptr. Set by the owner.
  void SetTarget(QLineEdit* field) { target_ = field; }
  QLineEdit* Target() const { return target_; }

 protected:
  bool OnInitDialog() override;
  void OnCommand(int id) override;

 private:
  void Type(QChar character);
  void Delete();
  void Confirm();

  ui::CDialogBase& owner_;
  QPointer<QLineEdit> target_;
};

}  // namespace vantrel::handheld
