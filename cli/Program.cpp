/*
 * Runs the whole command line tool: builds the parser, registers the commands, parses, and runs
 * the one command that was chosen. Version and help requests leave the parser as exceptions and
 * end the program early, as do parse errors. What a command throws is caught here too, so failures
 * of either kind become one line on `err` and a BadInput status.
 */
#include "cli/Program.h"

#include <CLI/CLI.hpp>
#include <exception>
#include <memory>
#include <utility>
#include <vector>

#include "base/Version.h"
#include "cli/AllocateCommand.h"
#include "cli/BashCompletion.h"
#include "cli/CheckCommand.h"
#include "cli/Command.h"
#include "cli/DeviceCommand.h"
#include "cli/MessageText.h"
#include "cli/OptionErrors.h"
#include "cli/ServeCommand.h"
#include "cli/SetupCommand.h"
#include "engine/AllocationParams.h"

namespace vantrel::cli {

namespace {

// Error texts on one line, whatever the parser put in them; the parser's own
// line breaks become spaces, the arguments it echoes show their control
// characters escaped.
std::string OneLine(std::string message) {
  // Must come before ShownText, which would otherwise write the line breaks as visible escapes
  // instead of blanks.
  for (char& c : message) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  while (!message.empty() && message.back() == ' ') message.pop_back();
  return ShownText(message);
}

// The values --param takes, as "NAME=" for the shell to complete.
std::vector<std::string> ParamSettingWords() {
  std::vector<std::string> words;
  for (const ParamInfo& info : ParamTable()) words.push_back(std::string(info.name) + "=");
  return words;
}

}  // namespace

int RunProgram(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
  CLI::App program{
      "Vantrel on the command line: allocations, master checks and handheld setup for scripts\n"
      "and batch work.\n"
      "Run 'vantrel-cli SUBCOMMAND --help' for the options of a subcommand.",
      "vantrel-cli"};
  program.set_version_flag("--version", std::string(VANTREL_VERSION), "Print the version and exit");
  // Zero is allowed so that --bash-completion can stand alone; a missing subcommand is reported at
  // the end of the function instead.
  program.require_subcommand(0, 1);
  program.get_formatter()->column_width(32);
  // Hidden: the build installs its output as the shell completion.
  bool bashCompletion = false;
  // The parser keeps a reference to the variable and sets it during parse, so it must outlive that
  // call.
  program.add_flag("--bash-completion", bashCompletion, "Print the bash completion script")
      ->group("");

  // Pairs each command with its parser entry, so that the entry found parsed leads to the object
  // to run. The vector owns the commands until the function returns.
  std::vector<std::pair<std::unique_ptr<Command>, CLI::App*>> commands;
  auto add = [&](std::unique_ptr<Command> command) {
    CLI::App* subcommand = command->Register(program);
    commands.emplace_back(std::move(command), subcommand);
  };
  add(std::make_unique<AllocateCommand>());
  add(std::make_unique<CheckCommand>());
  add(std::make_unique<DeviceCommand>());
  add(std::make_unique<SetupCommand>());
  add(std::make_unique<ServeCommand>());

  // The handlers go from the derived type to its base: CLI11's CallForVersion is a Success, and a
  // Success is a ParseError. In another order, --version or --help would end up as an error.
  try {
    // CLI11 takes a vector of arguments last one first, as it consumes them from the back.
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    program.parse(reversed);
  } catch (const CLI::CallForVersion&) {
    out << "vantrel-cli " << VANTREL_VERSION << '\n';
    return ExitStatus::Success;
  } catch (const CLI::Success& done) {  // --help
    return program.exit(done, out, err);
  } catch (const CLI::ParseError& error) {
    err << "vantrel-cli: " << OneLine(OptionErrorText(error, program)) << " (see --help)\n";
    return ExitStatus::BadInput;
  }

  // Tested before the commands, so the flag wins over a subcommand given with it.
  if (bashCompletion) {
    out << BashCompletionScript(program, {{"--param", ParamSettingWords()}});
    return ExitStatus::Success;
  }
  try {
    for (const auto& [command, subcommand] : commands) {
      // At most one subcommand can be parsed, so the order of registration does not matter here.
      if (subcommand->parsed()) return command->Run(out, err);
    }
  } catch (const std::exception& error) {
    err << "vantrel-cli: " << OneLine(error.what()) << '\n';
    return ExitStatus::BadInput;
  }
  // Reached only when the line parsed well but named no subcommand.
  err << "vantrel-cli: a subcommand is required: allocate, check, device, serve or setup (see --help)\n";
  return ExitStatus::BadInput;
}

}  // namespace vantrel::cli
