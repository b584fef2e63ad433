/*
 * Defines "device init", which makes a device root or completes an existing one. Register must run
 * before Run: it binds root_ and architecture_ to the parser and stores the --arch option that Run
 * asks. Run first settles the processor architecture, from the option or from the root already
 * there, and then hands it to InitializeDeviceRoot. Each failure prints one line to err and
 * returns BadInput.
 */
#include "cli/DeviceCommand.h"

#include <CLI/CLI.hpp>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/link/DeviceLink.h"
#include "platform/link/DeviceRoot.h"
#include "platform/link/DirectoryLink.h"

namespace vantrel::cli {

CLI::App* DeviceCommand::Register(CLI::App& program) {
  CLI::App* device =
      program.add_subcommand("device", "Prepare a device root (a folder for a handheld)");
  device->require_subcommand(1);
  CLI::App* init = device->add_subcommand(
      "init", "Create an empty device root: folders, system information and an empty store");
  init->add_option("DIR", root_, "The device root to create")->required();
  // The option is kept because its value cannot tell a typed "--arch 5" from the default 5; Run
  // looks at its count instead. The range check holds the value to 16 bits, so the cast in Run
  // loses nothing.
  architectureOption_ =
      init->add_option(
              "--arch", architecture_,
              "Processor architecture code of the device: 5 ARM (default for a new root), 1 MIPS; "
              "0 Intel, 2 Alpha, 3 PPC and 65535 (unknown) are not supported by the setup")
          ->option_text("CODE")
          ->check(CLI::Range(0, 0xFFFF));
  init->footer(
      "A new root is made beside its name and renamed into place, so a setup waiting\n"
      "for it never meets half a device. In an existing root what exists is kept,\n"
      "its processor architecture too unless --arch is given (the one kept is\n"
      "named); a symbolic link among the folders and files it makes is refused.\n"
      "A root whose store is damaged is refused and left as it is.\n\n"
      "Exit status: 0 created, 2 the device root cannot be created or its store is\n"
      "damaged.");
  return device;
}

int DeviceCommand::Run(std::ostream& out, std::ostream& err) {
  std::uint16_t architecture = static_cast<std::uint16_t>(architecture_);
  if (architectureOption_->count() == 0) {
    // A root that is already a device keeps the processor it was made with,
    // read as a setup reads it.
    link::LinkOptions options;
    options.root = root_;
    options.connectTimeout = std::chrono::milliseconds(0);
    const std::unique_ptr<link::DeviceLink> device = link::MakeDirectoryLink(options);
    if (device->Connect()) {
      link::SystemInfo info;
      if (!device->GetSystemInfo(info)) {
        err << "vantrel-cli: device init: " << device->LastErrorMessage()
            << " (--arch writes it anew)\n";
        return ExitStatus::BadInput;
      }
      // Replaces the default: a root made with 1 stays at 1 when init runs again without --arch.
      architecture = info.processorArchitecture;
      out << "kept the processor architecture " << architecture << " of " << root_
          << " (--arch changes it)\n";
    } else if (device->LastError() == store::error::kSharingViolation) {
      // Only a sharing violation stops here. After other connect failures, as with a root not made
      // yet, the default 5 stands and InitializeDeviceRoot decides.
      err << "vantrel-cli: device init: " << device->LastErrorMessage() << '\n';
      return ExitStatus::BadInput;
    }
  }
  std::string error;
  if (!link::InitializeDeviceRoot(root_, architecture, &error)) {
    // A damaged store is kept for whoever wants to look at it; only a setup
    // asked to may set it aside.
    const bool damaged = error.find("the store is damaged") != std::string::npos;
    // The hint hangs on the exact words "the store is damaged" in the error text; other wording
    // loses the hint, while the exit status stays the same.
    err << "vantrel-cli: device init: " << error
        << (damaged ? " (setup --rebuild-store sets it aside and makes it anew)" : "") << '\n';
    return ExitStatus::BadInput;
  }
  return ExitStatus::Success;
}

}  // namespace vantrel::cli
