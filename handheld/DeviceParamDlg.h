#pragma once

#include <QString>
#include <array>

#include "allocation/dialog/ParamList.h"
#include "engine/AllocationParams.h"
#include "handheld/DeviceDialog.h"
#include "handheld/KeypadHost.h"

namespace vantrel::ui {
class CReportList;
}  // namespace vantrel::ui

namespace vantrel::handheld {

// "引当パラメータの設定": the 25 allocation parameters as a list; a tap on a
// parameter's name brings it into the edit area below the buttons, where the
// keypad changes it and "設定" writes it back into the list. "実行" takes
// the list over, "戻る" discards every change.
class CDeviceParamDlg : public CDeviceDialog {
  Q_OBJECT

 public:
  static constexpr int kTemplateId = 130;
  static constexpr int kList = 1015;
  static constexpr int kName = 1016;
  static constexpr int kValue = 1017;
  static constexpr int kApply = 1018;
  static constexpr int kEditGroup = 1030;
  static constexpr int kNameLabel = 1031;
  static constexpr int kValueLabel = 1032;
  static constexpr int kValueChars = 7;
  static const ui::DialogTemplate& Template();

  CDeviceParamDlg(CDeviceScreen& screen, MessageService& messages);

  // One text per parameter, in parameter order: set before the run, the
  // list's texts after "実行".
  ParamTexts valueTexts;

  KeypadHost& Keypad() { return keypad_; }
  ui::CReportList& List() const;

 protected:
  void DoDataExchange(ui::DataExchange& dx) override;
  bool OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  void OnCommand(int id) override;
  void OnControlFocus(int id) override;
  void OnDestroy() override;

 private:
  void LayOut();
  // Loads the first selected row into the edit area (empties it for none);
  // true when a row is selected.
  bool ShowSelectedRow();
  void RowTapped();
  void Apply();

  KeypadHost keypad_{*this};
  QString name_;
  QString value_;
};

// Edits `params` in the parameter dialog: each value passes through its
// shown form and back; a text that does not read as a number leaves its
// parameter as it was. True when the dialog ended with "実行".
bool EditParamsOnDevice(AllocationParams& params, CDeviceScreen& screen, MessageService& messages);

}  // namespace vantrel::handheld
