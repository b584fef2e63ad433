// The handheld program's command line and where it finds its device root.
#include "handheld/DeviceOptions.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/link/DeviceLink.h"
#include "platform/link/DeviceRoot.h"
#include "support/TempDir.h"

namespace vantrel::handheld {
namespace {

// Sets or clears VANTREL_DEVICE_ROOT for the scope of one case.
class RootVariable {
 public:
  // The old value is copied into a string before the change, since setenv and unsetenv may
  // invalidate the pointer getenv returned. A null value clears the variable for the scope.
  explicit RootVariable(const char* value) {
    if (const char* old = std::getenv("VANTREL_DEVICE_ROOT")) old_ = old;
    if (value) {
      setenv("VANTREL_DEVICE_ROOT", value, 1);
    } else {
      unsetenv("VANTREL_DEVICE_ROOT");
    }
  }
  ~RootVariable() {
    // An unset variable and an empty one both leave old_ empty, and both end up unset.
    if (old_.empty()) {
      unsetenv("VANTREL_DEVICE_ROOT");
    } else {
      setenv("VANTREL_DEVICE_ROOT", old_.c_str(), 1);
    }
  }

 private:
  std::string old_;
};

TEST(DeviceOptions, TheRootComesFromTheOptionTheVariableOrTheProgramsFolder) {
  test::TempDir dir;
  const std::filesystem::path option = dir / "option", variable = dir / "variable",
                              device = dir / "device", plain = dir / "plain";
  // The device folder is left out because InitializeDeviceRoot makes it. The option and variable
  // folders stay bare: a root that is named need not be set up, while the program's own folder
  // counts only when it is a device root.
  for (const auto& folder : {option, variable, plain}) std::filesystem::create_directory(folder);
  ASSERT_TRUE(link::InitializeDeviceRoot(device, link::kProcessorArm));
  const std::filesystem::path linked = dir / "linked";
  ASSERT_TRUE(link::InitializeDeviceRoot(linked, link::kProcessorArm));
  // The registry folder is moved out of the root and linked back from its old place. The link
  // leads to a real folder, so the refusal is about the link and not about something missing.
  std::filesystem::rename(linked / ".device" / "registry", dir / "elsewhere");
  std::filesystem::create_directory_symlink(dir / "elsewhere", linked / ".device" / "registry");

  // The first rows keep the lower-ranked sources filled in, so they prove the order: with option,
  // variable and device all given, option wins; without the option, variable wins over device.
  struct Case {
    const char* what;
    QStringList arguments;
    const char* variable;
    std::filesystem::path programFolder;
    std::filesystem::path root;  // empty: refused
    std::string error;
  } cases[] = {
      {"the option first",
       {"--device-root", QString::fromStdString(option.string())},
       variable.c_str(),
       device,
       option,
       {}},
      {"then the variable", {}, variable.c_str(), device, variable, {}},
      {"then the folder of a program copied onto a device root", {}, nullptr, device, device, {}},
      {"a program elsewhere needs to be told",
       {},
       nullptr,
       plain,
       {},
       "デバイスのルートフォルダを --device-root か VANTREL_DEVICE_ROOT で指定してください。"},
      {"a root that does not exist",
       {"--device-root", QString::fromStdString((dir / "missing").string())},
       nullptr,
       plain,
       {},
       "デバイスのルートフォルダがありません: " + (dir / "missing").string()},
      {"a root whose own files lead elsewhere",
       {"--device-root", QString::fromStdString(linked.string())},
       nullptr,
       plain,
       {},
       "デバイスのルートフォルダが使えません: the device's \".device/registry\" is a symbolic "
       "link: the device's own files must stay in its root"},
  };
  for (const Case& c : cases) {
    // Set anew for each row and restored at its end. A null row also hides a value from the
    // environment the tests run in, which would otherwise supply a root.
    RootVariable scoped(c.variable);
    const DeviceOptionsResult result = ParseDeviceOptions(c.arguments, c.programFolder);
    if (c.root.empty()) {
      EXPECT_FALSE(result.options) << c.what;
      EXPECT_EQ(result.error, c.error) << c.what;
      // The command line itself was well formed, so a root that can't be used is not reported as a
      // usage error.
      EXPECT_FALSE(result.usage) << c.what;
    } else {
      ASSERT_TRUE(result.options) << c.what << ": " << result.error;
      EXPECT_EQ(result.options->deviceRoot, c.root) << c.what;
    }
  }
}

// Each row gets an existing root, so a refusal can only come from the row's own arguments.
TEST(DeviceOptions, ScreenSizes) {
  test::TempDir dir;
  const QString root = QString::fromStdString(dir.Path().string());
  struct Case {
    QStringList arguments;
    QSize screen;  // empty: refused as a usage error
  } cases[] = {
      {{}, {640, 240}},
      {{"--screen", "640x240"}, {640, 240}},
      {{"--screen", "800x480"}, {800, 480}},
      {{"--screen", "320x240"}, {320, 240}},
      {{"--screen", "240x320"}, {}},  // too narrow for the dialogs
      {{"--screen", "640*240"}, {}},
      {{"--screen", "99999x240"}, {}},
      {{"--screen"}, {}},
      {{"--colour", "red"}, {}},
  };
  for (const Case& c : cases) {
    // The row's arguments go last, so a lone "--screen" ends the line and has no value to take.
    const DeviceOptionsResult result =
        ParseDeviceOptions(QStringList{"--device-root", root} + c.arguments, dir.Path());
    const std::string what = c.arguments.join(' ').toStdString();
    // A default QSize is -1 by -1, which isEmpty() reports as empty, so {} marks a refused row.
    if (c.screen.isEmpty()) {
      EXPECT_FALSE(result.options) << what;
      EXPECT_TRUE(result.usage) << what;
      EXPECT_FALSE(result.error.empty()) << what;
    } else {
      ASSERT_TRUE(result.options) << what << ": " << result.error;
      EXPECT_EQ(result.options->screen, c.screen) << what;
    }
  }
  EXPECT_TRUE(ParseDeviceOptions({"--help"}, dir.Path()).help);
}

}  // namespace
}  // namespace vantrel::handheld
