#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/MaterialRecord.h"
#include "master/setup/HandheldSetup.h"
#include "master/setup/SetupProgress.h"
#include "platform/link/DeviceLink.h"
#include "platform/link/DeviceRoot.h"
#include "platform/link/DirectoryLink.h"
#include "platform/store/ObjectStore.h"
#include "support/FailingStore.h"
#include "support/ForwardingLink.h"
#include "support/MaterialRecords.h"
#include "support/TempDir.h"

namespace vantrel::test {

// A device link to a temporary device root that lets a test step in: before
// connecting, after each program block written, and with a failing store.
class SetupLink : public ForwardingLink {
 public:
  using ForwardingLink::ForwardingLink;

  std::function<void()> beforeConnect;
  std::function<void()> afterWrite;
  bool failCloseFile = false;
  std::function<void(FailingStore&)> failStore;  // set: the store fails as it says

  bool Connect() override {
    if (beforeConnect) beforeConnect();
    return ForwardingLink::Connect();
  }
  bool WriteFile(link::FileHandle file, std::span<const std::uint8_t> bytes,
                 std::uint32_t* written) override {
    const bool ok = ForwardingLink::WriteFile(file, bytes, written);
    if (afterWrite) afterWrite();
    return ok;
  }
  bool CloseFile(link::FileHandle file) override {
    return ForwardingLink::CloseFile(file) && !failCloseFile;
  }
  store::ObjectStore* Store() override {
    store::ObjectStore* store = ForwardingLink::Store();
    if (!failStore || !store) return store;
    if (!failing_) {
      failing_ = std::make_unique<FailingStore>(*store);
      failStore(*failing_);
    }
    return failing_.get();
  }
  void Disconnect() override {
    failing_.reset();
    ForwardingLink::Disconnect();
  }

 private:
  std::unique_ptr<FailingStore> failing_;
};

// A 20 x 100 plate.
inline MaterialRecord Plate(std::string_view code, std::string_view grade) {
  return Material(code, grade, ShapeCode::Plate, 20, 100);
}

// A device root (ARM unless a test says otherwise), the two handheld builds
// and a link to the root.
class SetupFixture : public ::testing::Test {
 protected:
  static constexpr std::size_t kBuildSize = 2500;  // three blocks of the copy

  void SetUp() override {
    root_ = dir_ / "device";
    builds_ = dir_ / "builds";
    std::filesystem::create_directories(builds_);
    armBuild_ = std::string(kBuildSize, 'A');
    armBuild_[kBuildSize - 1] = 'Z';
    dir_.Write("builds/VantrelArm.exe", armBuild_);
    dir_.Write("builds/VantrelMips.exe", "MIPS build");
    MakeDevice(link::kProcessorArm);
    records_ = {Plate("P-1", "SS400"), Plate("P-2", "S45C"), Plate("P-3", "SS400")};
  }

  void MakeDevice(std::uint16_t architecture) {
    std::string error;
    ASSERT_TRUE(link::InitializeDeviceRoot(root_, architecture, &error)) << error;
  }

  SetupLink& Link() {
    if (!link_) {
      link::LinkOptions options;
      options.root = root_;
      options.connectTimeout = std::chrono::milliseconds(50);
      options.pollInterval = std::chrono::milliseconds(5);
      link_ = std::make_unique<SetupLink>(std::move(options));
    }
    return *link_;
  }

  // Runs the setup and returns its progress lines.
  std::vector<std::string> Run() {
    const SetupSource source{records_, recordCount_, builds_};
    ProgressLines progress;
    completed_ = RunSetup(Link(), source, controls_, progress);
    reasons_ = progress.Reasons();
    EXPECT_FALSE(Link().IsConnected());
    return progress.Lines();
  }

  // The device store as the handheld sees it: each database's records in the
  // order they were written.
  std::map<std::u16string, std::vector<std::vector<store::Property>>> Databases() {
    std::map<std::u16string, std::vector<std::vector<store::Property>>> databases;
    const auto store = store::OpenObjectStore(link::DeviceStoreFile(root_));
    if (!store) return databases;
    for (const store::DatabaseInfo& info :
         store->FindAllDatabases().value_or(std::vector<store::DatabaseInfo>{})) {
      auto& records = databases[info.name];
      const store::DatabaseHandle handle =
          store->OpenDatabase(info.id, 0, store::ReadMode::Advance);
      std::vector<store::Property> record;
      while (store->ReadRecord(handle, record)) records.push_back(record);
      store->CloseDatabase(handle);
    }
    return databases;
  }

  // The first property's text of each record of a database.
  std::vector<std::u16string> Texts(const std::u16string& database) {
    std::vector<std::u16string> texts;
    const auto databases = Databases();
    const auto found = databases.find(database);
    if (found == databases.end()) return texts;
    for (const auto& record : found->second)
      texts.push_back(record.empty() ? u"" : record.front().text);
    return texts;
  }

  TempDir dir_;
  std::filesystem::path root_;
  std::filesystem::path builds_;
  std::string armBuild_;
  std::vector<MaterialRecord> records_;
  std::function<std::size_t()> recordCount_;
  SetupControls controls_;
  bool completed_ = false;
  std::vector<std::pair<std::size_t, std::string>> reasons_;  // of the last run
  std::unique_ptr<SetupLink> link_;
};

}  // namespace vantrel::test
