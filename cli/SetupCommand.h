#pragma once

#include <ostream>
#include <string>

#include "cli/Command.h"

namespace vantrel::cli {

// "vantrel-cli setup": the desktop's handheld setup against a device root,
// printing the progress list as the setup dialog shows it at the end.
class SetupCommand : public Command {
 public:
  CLI::App* Register(CLI::App& program) override;
  int Run(std::ostream& out, std::ostream& err) override;

 private:
  std::string master_;
  std::string deviceRoot_;
  std::string builds_;
  double waitSeconds_ = 10.0;
  bool replaceProgram_ = false;
  bool resetSettings_ = false;
};

}  // namespace vantrel::cli
