#include "cli/SetupCommand.h"

#include <CLI/CLI.hpp>
#include <chrono>
#include <filesystem>
#include <optional>
#include <vector>

#include "cli/MasterInput.h"
#include "desktop/model/HandheldSetup.h"
#include "desktop/model/InstalledFiles.h"
#include "desktop/model/SetupProgress.h"
#include "engine/MaterialRecord.h"
#include "platform/link/DeviceLink.h"

namespace vantrel::cli {

CLI::App* SetupCommand::Register(CLI::App& program) {
  CLI::App* command = program.add_subcommand(
      "setup", "Set up a handheld (a device root) from a material master, as the desktop does");
  command->add_option("--master", master_, "Material master CSV file (Shift-JIS)")
      ->required()
      ->option_text("FILE REQUIRED");
  command
      ->add_option("--device-root", deviceRoot_,
                   "The device root (default: $VANTREL_DEVICE_ROOT); see 'device init'")
      ->envname("VANTREL_DEVICE_ROOT")
      ->required()
      ->option_text("DIR REQUIRED");
  command->add_flag("--replace-program", replaceProgram_,
                    "Copy the handheld program for the device's processor and its shortcut "
                    "(HPCのﾌﾟﾛｸﾞﾗﾑの入替え)");
  command->add_flag("--reset-settings", resetSettings_,
                    "Remove the handheld program's stored settings (ﾚｼﾞｽﾄﾘデータの初期化)");
  command
      ->add_option("--builds", builds_,
                   "Folder of the handheld builds VantrelArm.exe and VantrelMips.exe "
                   "(default: the current folder, as the desktop program uses its start-up "
                   "folder, or the installed builds when it holds neither)")
      ->option_text("DIR");
  command
      ->add_option("--wait", waitSeconds_,
                   "Seconds to wait for the device root to appear (default 10)")
      ->option_text("SECONDS")
      ->check(CLI::Range(0.0, 86400.0));
  command->footer(
      "Prints the lines of the setup's progress list as they stand at the end.\n"
      "The databases are written anew from the master in every run.\n\n"
      "Exit status: 0 \"セットアップ完了.\", 1 \"セットアップ失敗.\", 2 bad input\n"
      "(bad option, unreadable master).");
  return command;
}

int SetupCommand::Run(std::ostream& out, std::ostream& err) {
  const std::optional<std::vector<MaterialRecord>> records = LoadMaster(master_, err);
  if (!records) return ExitStatus::BadInput;
  link::LinkOptions options;
  options.root = deviceRoot_;
  options.connectTimeout =
      std::chrono::milliseconds(static_cast<std::int64_t>(waitSeconds_ * 1000.0));
  const std::unique_ptr<link::DeviceLink> device = link::MakeDirectoryLink(options);

  SetupControls controls;
  controls.replaceProgram = replaceProgram_;
  controls.resetSettings = resetSettings_;
  std::error_code ignored;
  const SetupSource source{
      *records,
      {},
      builds_.empty()
          ? HandheldBuildFolder(std::filesystem::current_path(ignored), RunningProgramDirectory())
          : std::filesystem::path(builds_)};
  ProgressLines progress;
  const bool completed = RunSetup(*device, source, controls, progress);
  for (const std::string& line : progress.lines()) out << line << '\n';
  out.flush();
  return completed ? ExitStatus::Success : ExitStatus::NoResult;
}

}  // namespace vantrel::cli
