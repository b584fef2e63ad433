#pragma once

#include "allocation/ProductInputIds.h"
#include "engine/CutRequest.h"
#include "framework/DialogBase.h"

namespace vantrel {
class SteelGradeList;
}  // namespace vantrel

namespace vantrel::desktop {

// Dialog 136, "製品情報を入力してください": the piece to be made. One object
// serves a whole allocation command: it keeps the request between its runs,
// so the dialog comes back with the values last confirmed. Zero dimensions
// and a zero quantity show as empty fields; "引当" checks the fields and then
// the request against the entry bounds, and ends only when both pass. Its
// ids are DesktopProductInputId's.
class CProductInputDlg : public ui::CDialogBase {
  Q_OBJECT

 public:
  static constexpr const char* kAddStringFailedText = "Error on AddString";
  static const ui::DialogTemplate& Template();

  // `grades` fills the grade list, `clearValues` are what "ｸﾘｱ" restores the
  // allowance and the choices to, `bounds` limit the three dimensions. The
  // grade list must outlive the dialog.
  CProductInputDlg(const SteelGradeList& grades, const InputDefaults& clearValues,
                   DimensionBounds bounds, MessageService& messages, QWidget* parent = nullptr);

  // The eight values: shown when the dialog opens, confirmed by "引当". The
  // grade is in CP932.
  CutRequest request;

 protected:
  bool OnInitDialog() override;
  void DoDataExchange(ui::DataExchange& dx) override;
  void OnOK() override;

 private:
  void OnClear();

  const SteelGradeList& grades_;
  InputDefaults clearValues_;
  DimensionBounds bounds_;
};

}  // namespace vantrel::desktop
