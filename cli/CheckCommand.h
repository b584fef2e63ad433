#pragma once

#include <ostream>
#include <string>

#include "cli/Command.h"

namespace vantrel::cli {

// "vantrel-cli check": the desktop's consistency check on a material master —
// the first product code or material held twice, or the all-clear.
class CheckCommand : public Command {
 public:
  CLI::App* Register(CLI::App& program) override;
  int Run(std::ostream& out, std::ostream& err) override;

 private:
  std::string master_;
};

}  // namespace vantrel::cli
