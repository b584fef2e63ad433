#pragma once

#include <cstdint>

#include "engine/CutRequest.h"
#include "framework/DialogBase.h"

namespace vantrel::desktop {

// Dialog 135, "製品情報入力時の初期値の設定": the machining allowance and the
// two choices a fresh product input starts with.
class CDefaultValuesDlg : public ui::CDialogBase {
  Q_OBJECT

 public:
  static constexpr int kAllowanceEdit = 1013;
  static constexpr int kRotationAllowed = 1018;  // 1019: not allowed
  static constexpr int kDivisionAllowed = 1020;  // 1021: not allowed
  static const ui::DialogTemplate& Template();

  explicit CDefaultValuesDlg(MessageService& messages, QWidget* parent = nullptr);

  // Loaded when the dialog opens, read back on "OK".
  float machiningAllowance = 0.0f;
  std::int32_t rotation = Choice::Allowed;
  std::int32_t equalDivision = Choice::Allowed;

 protected:
  void DoDataExchange(ui::DataExchange& dx) override;
};

}  // namespace vantrel::desktop
