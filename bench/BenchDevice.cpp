/*
 * Makes an ARM device root in a directory, then runs the handheld setup into it over a directory
 * link; a failure of either step leaves its reason in error_.
 */
#include "bench/BenchDevice.h"

#include <unistd.h>

#include <memory>
#include <system_error>

#include "master/setup/HandheldSetup.h"
#include "master/setup/SetupProgress.h"
#include "platform/link/DeviceLink.h"
#include "platform/link/DeviceRoot.h"
#include "platform/link/DirectoryLink.h"

namespace vantrel::bench {

// The process id keeps parallel runs apart; within one process, live objects need different names,
// because construction clears the root.
BenchDevice::BenchDevice(const std::string& name, std::span<const MaterialRecord> records)
    : root_(std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()))) {
  std::error_code ignored;
  std::filesystem::remove_all(root_, ignored);
  std::string error;
  if (!link::InitializeDeviceRoot(root_, link::kProcessorArm, &error)) {
    error_ = "cannot make the device root: " + error;
    return;
  }
  link::LinkOptions options;
  options.root = root_;
  const std::unique_ptr<link::DeviceLink> device = link::MakeDirectoryLink(options);
  SetupControls controls;
  ProgressLines progress;
  if (!RunSetup(*device, {records, {}, {}}, controls, progress)) error_ = "the setup failed";
}

BenchDevice::~BenchDevice() {
  std::error_code ignored;
  // Runs after a failed setup too, and the error_code overload reports a failed removal without
  // throwing from the destructor.
  std::filesystem::remove_all(root_, ignored);
}

}  // namespace vantrel::bench
