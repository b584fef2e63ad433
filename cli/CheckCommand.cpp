/*
 * Loads a material master, looks for the first duplicate in it and prints the verdict on the
 * output stream. Register binds the MASTER argument to a field, so it must be called, and the
 * command line parsed, before Run. If loading fails, Run prints no verdict.
 */
#include "cli/CheckCommand.h"

#include <CLI/CLI.hpp>

#include "cli/MasterInput.h"
#include "master/document/ConsistencyCheck.h"

namespace vantrel::cli {

CLI::App* CheckCommand::Register(CLI::App& program) {
  CLI::App* command = program.add_subcommand(
      "check", "Check a material master for a product code or a material held twice");
  command
      ->add_option("MASTER", master_,
                   "Material master CSV file (Shift-JIS or UTF-8); - for standard input")
      ->required()
      ->option_text("FILE REQUIRED");
  command->footer(
      "Prints the message the desktop's check shows: the first duplicate (smallest\n"
      "row, then the nearest later row; a shared code before a shared material), or\n"
      "\"整合性のチェックが完了しました。\".\n\n"
      "Exit status: 0 no duplicate, 1 a duplicate found, 2 the file cannot be read.");
  return command;
}

int CheckCommand::Run(std::ostream& out, std::ostream& err) {
  const auto records = LoadMaster(master_, err);
  if (!records) return ExitStatus::BadInput;
  const std::optional<DuplicatePair> duplicate = FindFirstDuplicate(*records);
  if (!duplicate) {
    out << kCheckCompletedMessage << '\n';
    return ExitStatus::Success;
  }
  out << DuplicateMessage((*records)[duplicate->first], duplicate->kind) << '\n';
  // NoResult is status 1, which for this command means that a duplicate was found; a master
  // without one has already returned 0.
  return ExitStatus::NoResult;
}

}  // namespace vantrel::cli
