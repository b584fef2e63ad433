/*
 * Checks that device settings survive a save and load through a file-backed registry, and what
 * becomes of them when stored data is absent, has the wrong size or cannot be written. Every
 * registry sits in a fresh temporary folder, so no stored state passes between tests or cases.
 * Tests that save start from Changed(), whose three groups all differ from the defaults, so a
 * value that fell back can be told from one that was loaded. ScriptedMessages collects what a
 * failing save reports.
 */
#include "device/DeviceSettings.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "platform/registry/FileRegistry.h"
#include "platform/registry/Registry.h"
#include "support/FailingRegistry.h"
#include "support/FileSizeLimit.h"
#include "support/ScriptedMessages.h"
#include "support/SettingsSaveFailures.h"
#include "support/TempDir.h"

namespace vantrel::device {
namespace {

using registry::FileRegistry;
using registry::Hive;
using test::ScriptedMessages;
using test::TempDir;

// Loading must neither clamp nor reject numbers: maxDivisions -3 and the column width -12 have to
// come back as they were saved.
DeviceSettings Changed() {
  DeviceSettings settings;
  settings.params.kerf = 2.5f;
  settings.params.maxDivisions = -3;
  settings.inputDefaults = {-1.5f, 1, 1};
  settings.columnWidths = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, -12};
  return settings;
}

TEST(DeviceSettings, WithoutTheKeyEverythingHasItsDefault) {
  TempDir dir;
  FileRegistry registry(dir.Path());
  const DeviceSettings settings = LoadDeviceSettings(registry);
  EXPECT_EQ(settings.params, AllocationParams());
  // The literals pin the defaults themselves; comparing with AllocationParams() alone would still
  // pass if a default changed.
  EXPECT_EQ(settings.params.density, 7.84f);
  EXPECT_EQ(settings.inputDefaults, InputDefaults());
  EXPECT_EQ(settings.inputDefaults, (InputDefaults{0.0f, 0, 0}));
  EXPECT_EQ(settings.columnWidths,
            (ResultColumnWidths{180, 200, 100, 45, 90, 70, 70, 70, 150, 80, 80, 80}));
  EXPECT_EQ(settings, DeviceSettings()) << "what the dialog holds before it reads";
}

TEST(DeviceSettings, SavedValuesLoadBackWholeUnderTheDevicesKey) {
  TempDir dir;
  FileRegistry registry(dir.Path());
  ScriptedMessages messages;
  SaveDeviceSettings(registry, Changed(), messages);
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_EQ(LoadDeviceSettings(registry), Changed());

  // Reading the raw values bypasses LoadDeviceSettings, so a layout change made alike in saving
  // and loading still fails here.
  auto key = registry.OpenKey(Hive::LocalMachine, "SoftWare\\Vantrel");
  ASSERT_TRUE(key);
  EXPECT_EQ(key->QueryBinary("Params")->size(), 100u);
  EXPECT_EQ(key->QueryBinary("Defaults")->size(), 12u);
  const std::vector<std::uint8_t> columns = *key->QueryBinary("Column_Info");
  // Twelve widths of 4 bytes; the assertion also protects the end() - 4 below.
  ASSERT_EQ(columns.size(), 48u);
  EXPECT_EQ(std::vector<std::uint8_t>(columns.end() - 4, columns.end()),
            (std::vector<std::uint8_t>{0xF4, 0xFF, 0xFF, 0xFF}));  // -12, little-endian
}

TEST(DeviceSettings, EachValueOfAnotherSizeFallsBackAlone) {
  const struct {
    const char* name;
    std::optional<std::size_t> storedSize;  // none: the value is missing
    void (*defaulted)(DeviceSettings&);
  } cases[] = {
      {"Params", std::nullopt, [](DeviceSettings& s) { s.params = AllocationParams(); }},
      {"Params", 99, [](DeviceSettings& s) { s.params = AllocationParams(); }},
      {"Defaults", 100,
       [](DeviceSettings& s) {
         s.inputDefaults = {0.0f, 0, 0};
       }},
      {"Column_Info", 44,
       [](DeviceSettings& s) {
         s.columnWidths = {180, 200, 100, 45, 90, 70, 70, 70, 150, 80, 80, 80};
       }},
      {"Column_Info", 0,
       [](DeviceSettings& s) {
         s.columnWidths = {180, 200, 100, 45, 90, 70, 70, 70, 150, 80, 80, 80};
       }},
  };
  for (const auto& c : cases) {
    TempDir dir;
    FileRegistry registry(dir.Path());
    ScriptedMessages messages;
    SaveDeviceSettings(registry, Changed(), messages);
    auto key = registry.CreateKey(Hive::LocalMachine, "SoftWare\\Vantrel");
    // Tests for presence, not for zero: a stored size of 0 writes an empty value, and only nullopt
    // deletes it. The filler bytes are 1, so 44 bytes would read as eleven widths of 16843009, yet
    // all twelve must fall back to their defaults.
    if (c.storedSize)
      key->SetBinary(c.name, std::vector<std::uint8_t>(*c.storedSize, 1));
    else
      key->DeleteValue(c.name);
    DeviceSettings expected = Changed();
    c.defaulted(expected);
    EXPECT_EQ(LoadDeviceSettings(registry), expected) << c.name;
  }
}

TEST(DeviceSettings, ASaveThatCannotReplaceTheHiveKeepsTheOldValues) {
  TempDir dir;
  FileRegistry registry(dir.Path());
  ScriptedMessages messages;
  SaveDeviceSettings(registry, Changed(), messages);
  const std::string before = TempDir::Read(dir / "HKEY_LOCAL_MACHINE.reg");
  {
    test::FileSizeLimit fullDisk(100);
    SaveDeviceSettings(registry, DeviceSettings(), messages);
  }
  // Both saves share this list, so the single text also shows that the first save reported nothing
  // and the second stopped at Params.
  EXPECT_EQ(messages.Texts(), std::vector<std::string>{"RegSetValueEx(Params) failed."});
  EXPECT_EQ(TempDir::Read(dir / "HKEY_LOCAL_MACHINE.reg"), before);
  EXPECT_EQ(LoadDeviceSettings(registry), Changed());
}

TEST(DeviceSettings, ASaveFailureIsReportedAndStopsTheSave) {
  for (const test::SettingsSaveFailure& c : test::SettingsSaveFailures()) {
    TempDir dir;
    FileRegistry inner(dir.Path());
    test::FailingRegistry registry(inner);
    registry.failCreateFrom = c.failCreateFrom;
    registry.failingValues = {c.failingValue};
    ScriptedMessages messages;
    SaveDeviceSettings(registry, Changed(), messages);
    // Exactly one message means the save gave up at its first failure; the assertion also guards
    // the shown[0] reads.
    ASSERT_EQ(messages.shown.size(), 1u) << c.message;
    EXPECT_EQ(messages.shown[0].text, c.message);
    EXPECT_EQ(messages.shown[0].icon, MessageBoxRequest::Icon::Error);
    EXPECT_TRUE(messages.shown[0].topmost);
    EXPECT_EQ(registry.setValues, c.written) << c.message;
  }
}

}  // namespace
}  // namespace vantrel::device
