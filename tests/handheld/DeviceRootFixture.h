#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ScreenFixture.h"
#include "device/DeviceFormat.h"
#include "engine/DeviceDatabases.h"
#include "engine/MaterialRecord.h"
#include "handheld/DeviceStoreAccess.h"
#include "master/setup/HandheldSetup.h"
#include "master/setup/SetupProgress.h"
#include "platform/link/DeviceLink.h"
#include "platform/link/DeviceRoot.h"
#include "platform/link/DirectoryLink.h"
#include "platform/registry/FileRegistry.h"
#include "platform/registry/Registry.h"
#include "platform/store/ObjectStore.h"
#include "support/MaterialRecords.h"
#include "support/TempDir.h"

namespace vantrel::test {}

// This program's test helpers; the shared ones (support/) are reached through
// the same name, so a test says test::TempDir as it says test::ScreenFixture.
namespace vantrel::handheld::test {

using namespace vantrel::test;

// A handheld screen and a temporary device root that a test sets up as the
// desktop would: with material records, or with just a grade database.
class DeviceRootFixture : public ScreenFixture {
 protected:
  void SetUp() override {
    ScreenFixture::SetUp();
    std::string error;
    ASSERT_TRUE(link::InitializeDeviceRoot(root_.Path(), link::kProcessorArm, &error)) << error;
  }

  // The desktop's setup of these records onto the root.
  void SetUpDevice(const std::vector<MaterialRecord>& records) {
    link::LinkOptions options;
    options.root = root_.Path();
    const std::unique_ptr<link::DeviceLink> device = link::MakeDirectoryLink(options);
    SetupControls controls;
    ProgressLines progress;
    ASSERT_TRUE(RunSetup(*device, {records, {}, {}}, controls, progress));
  }

  // A grade database holding `grades` in this order, and no material database.
  void WriteGrades(const std::vector<std::u16string>& grades) {
    std::unique_ptr<store::ObjectStore> store = store::OpenObjectStore(StoreFile());
    ASSERT_NE(store, nullptr);
    const store::DatabaseId id =
        store->CreateDatabase(kGradeDatabaseName, device::kGradeDatabaseType, {});
    const store::DatabaseHandle handle = store->OpenDatabase(id);
    for (const std::u16string& grade : grades)
      ASSERT_NE(store->WriteRecord(handle, device::GradeProperties(grade)), 0u);
    ASSERT_TRUE(store->CloseDatabase(handle));
  }

  std::filesystem::path StoreFile() const { return link::DeviceStoreFile(root_.Path()); }
  DeviceStoreAccess& Store() { return store_; }
  registry::FileRegistry& Registry() { return registry_; }

  TempDir root_;
  registry::FileRegistry registry_{link::DeviceRegistryFolder(root_.Path())};
  DeviceStoreAccess store_{link::DeviceStoreFile(root_.Path())};
};

}  // namespace vantrel::handheld::test
