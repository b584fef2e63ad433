#pragma once

#include <ostream>
#include <span>
#include <string>

namespace vantrel::cli {

// The whole of vantrel-cli: parses the command line, runs the chosen
// subcommand and returns the exit status. Results go to `out`, help to `out`,
// every error as one line to `err`.
int RunProgram(std::span<const std::string> args, std::ostream& out, std::ostream& err);

}  // namespace vantrel::cli
