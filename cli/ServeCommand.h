#pragma once

#include <ostream>
#include <string>

#include "cli/Command.h"

namespace vantrel::cli {

// "vantrel-cli serve": the web handheld for phones, tablets and shop-floor
// terminals, over a device root's databases (as the handheld reads them) or
// a master file, until SIGINT or SIGTERM.
class ServeCommand : public Command {
 public:
  CLI::App* Register(CLI::App& program) override;
  int Run(std::ostream& out, std::ostream& err) override;

 private:
  std::string deviceRoot_;
  std::string master_;
  std::string listen_ = "127.0.0.1:8080";
  std::string tlsCert_;
  std::string tlsKey_;
};

}  // namespace vantrel::cli
