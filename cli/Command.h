#pragma once

#include <ostream>

namespace CLI {
class App;
}

namespace vantrel::cli {

// Exit statuses of every command.
namespace ExitStatus {
inline constexpr int Success = 0;
inline constexpr int NoResult = 1;  // the command ran but found nothing
inline constexpr int BadInput = 2;  // bad option, unreadable file, refused request
}  // namespace ExitStatus

// One subcommand of vantrel-cli: it declares its options on the program's
// parser, and runs when the command line has selected it.
class Command {
 public:
  virtual ~Command() = default;

  // Adds the subcommand and its options to `program`; returns the subcommand.
  virtual CLI::App* Register(CLI::App& program) = 0;

  // Runs with the parsed options; returns the exit status.
  virtual int Run(std::ostream& out, std::ostream& err) = 0;
};

}  // namespace vantrel::cli
