#pragma once

#include "allocation/ProductInputIds.h"
#include "engine/CutRequest.h"
#include "handheld/DeviceDialog.h"
#include "handheld/KeypadHost.h"

namespace vantrel::store {
class ObjectStore;
}  // namespace vantrel::store

namespace vantrel::handheld {

// "製品情報を入力してください": one product request on the handheld. The
// grades come from the device's grade database and are picked, not typed;
// every numeric field takes the keypad when it gets the focus; "クリア"
// brings back the input defaults. The window stands in the top right corner
// of the work area. Its ids are HandheldProductInputId's.
class CDeviceProductDlg : public CDeviceDialog {
  Q_OBJECT

 public:
  static const ui::DialogTemplate& Template();

  // `store` (may be null: a device never set up) holds the grade database,
  // `clearValues` are what "クリア" restores the allowance and the choices to,
  // `bounds` limit the three dimensions.
  CDeviceProductDlg(CDeviceScreen& screen, MessageService& messages, store::ObjectStore* store,
                    const InputDefaults& clearValues, DimensionBounds bounds);

  // The eight values: shown when the dialog opens, confirmed by "引当". The
  // grade is in UTF-8.
  CutRequest request;

  KeypadHost& Keypad() { return keypad_; }

 protected:
  void DoDataExchange(ui::DataExchange& dx) override;
  bool OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  void OnCommand(int id) override;
  void OnControlFocus(int id) override;
  void OnDestroy() override;

 private:
  bool FillGrades();
  void OnClear();

  store::ObjectStore* store_;
  InputDefaults clearValues_;
  DimensionBounds bounds_;
  KeypadHost keypad_{*this};
};

}  // namespace vantrel::handheld
