#pragma once

#include "engine/CutRequest.h"
#include "handheld/DeviceDialog.h"
#include "handheld/KeypadHost.h"

namespace vantrel::handheld {

// "デフォルト値設定": the values a fresh product input starts with, the
// machining allowance and the two choices. Its keypad stands ready from the
// start and types into the allowance field whenever that field has the focus.
class CDeviceDefaultsDlg : public CDeviceDialog {
  Q_OBJECT

 public:
  static constexpr int kTemplateId = 131;
  static constexpr int kAllowance = 1007;
  static constexpr int kRotation = 1019;  // 1013 "不可"
  static constexpr int kDivision = 1014;  // 1015 "不可"
  static const ui::DialogTemplate& Template();

  CDeviceDefaultsDlg(CDeviceScreen& screen, MessageService& messages);

  // The allowance and the radio indices; -1 until set.
  float machiningAllowance = 0.0f;
  int rotation = -1;
  int equalDivision = -1;

  KeypadHost& Keypad() { return keypad_; }

 protected:
  void DoDataExchange(ui::DataExchange& dx) override;
  bool OnInitDialog() override;
  void OnCancel() override;
  void OnControlFocus(int id) override;
  void OnDestroy() override;

 private:
  KeypadHost keypad_{*this};
};

// Edits `defaults` in the defaults dialog; true when it ended with "実行".
bool EditDefaultsOnDevice(InputDefaults& defaults, CDeviceScreen& screen, MessageService& messages);

}  // namespace vantrel::handheld
