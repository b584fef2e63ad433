// Stored "Params" are used as stored, a hand-edited NaN or infinity too; asked
// for them, "allocate --settings" says once that they hold values that are
// not finite numbers. The desktop's settings and a device root's alike.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "device/DeviceSettings.h"
#include "master/document/DesktopSettings.h"
#include "platform/link/DeviceRoot.h"
#include "platform/registry/FileRegistry.h"
#include "support/RunCli.h"
#include "support/ScriptedMessages.h"

namespace vantrel::cli::test {
namespace {

// The whole line with its prefix and line break, so that Count finds complete notices and not a
// part of some other message.
const std::string kNotice =
    "vantrel-cli: the stored parameters (\"Params\") hold values that are not finite numbers\n";

// Counts the places where `part` begins. The search resumes one character further on, so
// overlapping matches count too: "aa" is found twice in "aaa".
std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
    ++count;
  return count;
}

TEST(StoredParams, ValuesThatAreNotFiniteAreSaidOnce) {
  const float inf = std::numeric_limits<float>::infinity();
  // Each case changes one field of otherwise default parameters through a member pointer, so a
  // notice can only come from that field. The largest float is finite in C++ but is expected to be
  // reported like an infinity, while 1e30, well below that limit of about 3.4e38, is not.
  const struct {
    const char* what;
    float AllocationParams::*field;
    float value;
    bool said;
  } cases[] = {
      {"NaN", &AllocationParams::kerf, std::numeric_limits<float>::quiet_NaN(), true},
      {"infinity", &AllocationParams::machineMaxLength, inf, true},
      {"minus infinity", &AllocationParams::thicknessMargin, -inf, true},
      {"the float's limit", &AllocationParams::density, std::numeric_limits<float>::max(), true},
      {"a large finite value", &AllocationParams::machineMaxMass, 1e30f, false},
      {"the defaults", &AllocationParams::kerf, AllocationParams().kerf, false},
  };
  for (const bool device : {false, true}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(device ? "device: " : "desktop: ") + c.what);
      // A new folder for each case, so parameters stored by one case can't reach the next.
      const TempDir temp;
      const std::string root = (temp.Path() / "device").string();
      std::vector<std::string> args = {"allocate", "--grade",   "SS400", "--thickness",
                                       "20",       "--width",   "100",   "--length",
                                       "200",      "--settings"};
      AllocationParams params;
      params.*(c.field) = c.value;
      vantrel::test::ScriptedMessages messages;
      if (device) {
        ASSERT_EQ(RunCli({"device", "init", root}).status, 0);
        // The device run gets no --master below; it relies on the master that this setup puts into
        // the root, so both steps have to succeed first.
        ASSERT_EQ(
            RunCli({"setup", "--master", DataFile("device-master.csv"), "--device-root", root})
                .status,
            0);
        // Written through the same registry folder that the program derives from the root.
        registry::FileRegistry settings(link::DeviceRegistryFolder(root));
        device::DeviceSettings stored;
        stored.params = params;
        device::SaveDeviceSettings(settings, stored, messages);
        args.insert(args.end(), {"--device-root", root});
      } else {
        registry::FileRegistry settings(temp.Path());
        DocumentSettings document;
        document.params = params;
        WriteDocumentSettings(settings, document, messages);
        // Points the program at the folder just written, in place of the user's own settings.
        setenv("VANTREL_CONFIG_DIR", temp.Path().c_str(), 1);
        args.insert(args.end(), {"--master", DataFile("master.csv")});
      }
      const CliRun run = RunCli(args);
      // Cleared straight after the run so that later cases and tests don't inherit the folder. In
      // the device case it was not set, and unsetenv then does nothing.
      unsetenv("VANTREL_CONFIG_DIR");
      // Exactly one notice, or none: a value reported twice fails as well. The run's exit status
      // is not part of the check.
      EXPECT_EQ(Count(run.err, kNotice), c.said ? 1u : 0u) << run.err;
    }
  }
}

}  // namespace
}  // namespace vantrel::cli::test
