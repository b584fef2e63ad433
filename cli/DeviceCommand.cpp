#include "cli/DeviceCommand.h"

#include <CLI/CLI.hpp>
#include <cstdint>

#include "platform/link/DeviceLink.h"

namespace vantrel::cli {

CLI::App* DeviceCommand::Register(CLI::App& program) {
  CLI::App* device =
      program.add_subcommand("device", "Prepare a device root (a folder for a handheld)");
  device->require_subcommand(1);
  CLI::App* init = device->add_subcommand(
      "init", "Create an empty device root: folders, system information and an empty store");
  init->add_option("DIR", root_, "The device root to create")->required();
  init->add_option("--arch", architecture_,
                   "Processor architecture code of the device: 5 ARM (default), 1 MIPS; "
                   "0 Intel, 2 Alpha, 3 PPC and 65535 (unknown) are not supported by the setup")
      ->option_text("CODE")
      ->check(CLI::Range(0, 0xFFFF));
  init->footer(
      "A new root is made beside its name and renamed into place, so a setup waiting\n"
      "for it never meets half a device. In an existing root what exists is kept,\n"
      "except the system information, which is written anew; a symbolic link among\n"
      "the folders and files it makes is refused.\n\n"
      "Exit status: 0 created, 2 the device root cannot be created.");
  return device;
}

int DeviceCommand::Run(std::ostream&, std::ostream& err) {
  std::string error;
  if (!link::InitializeDeviceRoot(root_, static_cast<std::uint16_t>(architecture_), &error)) {
    err << "vantrel-cli: device init: " << error << '\n';
    return ExitStatus::BadInput;
  }
  return ExitStatus::Success;
}

}  // namespace vantrel::cli
