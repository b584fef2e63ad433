#pragma once

#include <ostream>
#include <string>

#include "cli/Command.h"

namespace CLI {
class Option;
}

namespace vantrel::cli {

// "vantrel-cli device init": creates an empty device root, the folder that
// stands for a handheld, for the setup and the handheld program to use.
class DeviceCommand : public Command {
 public:
  CLI::App* Register(CLI::App& program) override;
  int Run(std::ostream& out, std::ostream& err) override;

 private:
  std::string root_;
  int architecture_ = 5;  // ARM
  CLI::Option* architectureOption_ = nullptr;
};

}  // namespace vantrel::cli
