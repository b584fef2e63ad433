#pragma once

#include <vector>

#include "allocation/DeviceAllocation.h"
#include "allocation/MessageBoxSink.h"
#include "device/DeviceSettings.h"
#include "engine/CutRequest.h"
#include "handheld/DeviceDialog.h"
#include "handheld/ResultRows.h"

namespace vantrel::registry {
class Registry;
}  // namespace vantrel::registry

namespace vantrel::ui {
class CReportList;
}  // namespace vantrel::ui

namespace vantrel::handheld {

class DeviceStoreAccess;

// The handheld program's one window: the result list of the latest
// allocation and the buttons that open the product input, the parameter and
// defaults dialogs and the about box. It fills the work area, owns
// everything the program remembers, reads its settings from the device's
// registry when it opens and writes them back when it closes.
class CDeviceMainDlg : public CDeviceDialog {
  Q_OBJECT

 public:
  static constexpr int kTemplateId = 102;
  static constexpr int kResultList = 1000;
  static constexpr int kProductInput = 1001;
  static constexpr int kParams = 1002;
  static constexpr int kDefaults = 1003;
  static constexpr int kAbout = 1004;
  static const ui::DialogTemplate& Template();

  CDeviceMainDlg(CDeviceScreen& screen, MessageService& messages, registry::Registry& registry,
                 DeviceStoreAccess& store);
  ~CDeviceMainDlg() override;

  const AllocationParams& Params() const { return settings_.params; }
  const InputDefaults& Defaults() const { return settings_.inputDefaults; }
  // The last request confirmed with "引当"; its grade is empty before the first.
  const CutRequest& LastRequest() const { return lastRequest_; }
  // The rows of the latest run, in the order shown.
  const std::vector<AllocationResult>& Rows() const { return allocation_.Rows(); }
  ui::CReportList& List() const;

 protected:
  bool OnInitDialog() override;
  void OnCommand(int id) override;
  void OnDestroy() override;

 private:
  void LayOut();
  void InsertColumns();
  void AttachPostureImages();
  void InputAndRun();
  bool Run();

  registry::Registry& registry_;
  DeviceStoreAccess& store_;
  device::DeviceSettings settings_;
  CutRequest lastRequest_;
  MessageBoxSink engineMessages_;
  DeviceAllocation allocation_;
  ResultRows rows_;
};

}  // namespace vantrel::handheld
