#pragma once

#include <ostream>
#include <string>

#include "cli/Command.h"

namespace vantrel::cli {

// "vantrel-cli setup": the desktop's handheld setup against a device root,
// printing the lines of the setup dialog's progress list as they come. The
// master is checked first, as the desktop checks it before a setup.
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
  bool noCheck_ = false;
  bool rebuildStore_ = false;
};

}  // namespace vantrel::cli
