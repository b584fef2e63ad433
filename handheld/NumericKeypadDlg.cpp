#include "handheld/NumericKeypadDlg.h"

#include <QAbstractButton>

#include "handheld/DeviceTemplate.h"

namespace vantrel::handheld {

using namespace ui;

namespace {

// Digits 0 to 9 have the ids 1035, 1032, 1033, ... 1028: the keypad's rows
// from the bottom up.
constexpr int kDigitIds[10] = {1035, 1032, 1033, 1034, 1029, 1030, 1031, 1026, 1027, 1028};

}  // namespace

int CNumericKeypadDlg::DigitId(int digit) { return kDigitIds[digit]; }

const DialogTemplate& CNumericKeypadDlg::Template() {
  auto button = [](int id, const char* text, int x, int y, int cx, int cy) {
    return ControlTemplate{ControlKind::PushButton, id, text, x, y, cx, cy, style::kNone};
  };
  static const DialogTemplate kTemplate =
      DeviceTemplate(kTemplateId, "数値入力", 9, 86, 79, dialog::kNone,
                     {
                         button(1026, "7", 0, 0, 20, 20),
                         button(1027, "8", 20, 0, 20, 20),
                         button(1028, "9", 40, 0, 20, 20),
                         button(kMinus, "-", 65, 0, 20, 20),
                         button(1029, "4", 0, 20, 20, 20),
                         button(1030, "5", 20, 20, 20, 20),
                         button(1031, "6", 40, 20, 20, 20),
                         button(kDelete, "削除", 65, 20, 20, 20),
                         button(1032, "1", 0, 40, 20, 20),
                         button(1033, "2", 20, 40, 20, 20),
                         button(1034, "3", 40, 40, 20, 20),
                         button(kConfirm, "確定", 65, 40, 20, 40),
                         button(1035, "0", 0, 60, 40, 20),
                         button(kPoint, ".", 40, 60, 20, 20),
                     });
  return kTemplate;
}

CNumericKeypadDlg::CNumericKeypadDlg(CDeviceDialog& owner, MessageService& messages)
    : CDeviceDialog(Template(), owner.Screen(), messages, /*modal=*/false), owner_(owner) {
  setAttribute(Qt::WA_ShowWithoutActivating);
}

bool CNumericKeypadDlg::OnInitDialog() {
  // A tap on a button leaves the focus, the caret and the selection in the
  // owner's field, where the buttons type; Tab still reaches them.
  for (QWidget* control : Controls().InOrder()) control->setFocusPolicy(Qt::TabFocus);
  CDialogBase::OnInitDialog();
  return false;  // creating the keypad moves no focus
}

void CNumericKeypadDlg::OnCommand(int id) {
  // Enter and Esc do not close the keypad: only its owner does.
  if (id == kIdOk || id == kIdCancel) return;
  if (!target_) {
    Messages().Beep();
    return;
  }
  if (id == kDelete) return Delete();
  if (id == kConfirm) return Confirm();
  if (id == kMinus) return Type(u'-');
  if (id == kPoint) return Type(u'.');
  for (int digit = 0; digit < 10; ++digit)
    if (id == kDigitIds[digit]) return Type(QChar(u'0' + digit));
}

void CNumericKeypadDlg::Type(QChar character) { target_->insert(QString(character)); }

void CNumericKeypadDlg::Delete() {
  QLineEdit& field = *target_;
  if (field.hasSelectedText()) {
    field.del();
    return;
  }
  // With only a caret, the last character goes, wherever the caret stands.
  QString text = field.text();
  text.chop(1);
  field.selectAll();
  field.insert(text);
}

void CNumericKeypadDlg::Confirm() {
  QLineEdit* field = target_;
  field->setFocus(Qt::OtherFocusReason);
  target_ = nullptr;
  // The next tab stop; when it is a numeric field, the owner's focus handler
  // aims the keypad at it again.
  owner_.NextDlgCtrl();
}

}  // namespace vantrel::handheld
