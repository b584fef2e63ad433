/*
 * Registers the setup subcommand and runs it against a device root. Parsing fills the members that
 * Register binds, and Run then goes through its checks from the cheapest to the one that writes:
 * load the master, refuse an empty one, a duplicate or clashing grades, and only then build the
 * device link and start the setup. While the setup runs, a guard object routes Ctrl+C to the abort
 * flag in the setup's controls. The flag is the one thing the signal handler shares with the
 * running setup. Refused input and a failed setup end with different exit statuses.
 */
#include "cli/SetupCommand.h"

#include <signal.h>

#include <CLI/CLI.hpp>
#include <atomic>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "cli/MasterInput.h"
#include "cli/ProgressPrinter.h"
#include "engine/MaterialRecord.h"
#include "master/document/ConsistencyCheck.h"
#include "master/setup/DeviceGradeCheck.h"
#include "master/setup/HandheldSetup.h"
#include "master/setup/InstalledFiles.h"
#include "master/setup/SetupProgress.h"
#include "platform/link/DeviceLink.h"
#include "platform/link/DirectoryLink.h"

namespace vantrel::cli {

namespace {

// CLI11's range compares, and every comparison with NaN is false: NaN is
// refused before it, in the range's own words (the range refuses infinities).
CLI::Validator RefuseNan(double min, double max) {
  // An empty string from the validator means the value is accepted. Text that does not parse as a
  // number is also let through here, so that the range check after it reports it.
  return CLI::Validator(
      [min, max](std::string& text) {
        double value = 0.0;
        if (!CLI::detail::lexical_cast(text, value) || !std::isnan(value)) return std::string();
        return "Value " + text + " not in range " + std::to_string(min) + " to " +
               std::to_string(max);
      },
      "");
}

}  // namespace

// CLI11 keeps references to the members bound here and writes to them when it parses, so this
// object must outlive the parse, and Run must come after it. An option that is not given leaves
// its member at the default from the header, such as 10 seconds for the wait.
CLI::App* SetupCommand::Register(CLI::App& program) {
  CLI::App* command = program.add_subcommand(
      "setup", "Set up a handheld (a device root) from a material master, as the desktop does");
  command
      ->add_option("--master", master_,
                   "Material master CSV file (Shift-JIS or UTF-8); - for standard input")
      ->required()
      ->option_text("FILE REQUIRED");
  // A value on the command line wins over the environment variable, and either one satisfies the
  // requirement.
  command
      ->add_option("--device-root", deviceRoot_,
                   "The device root (default: $VANTREL_DEVICE_ROOT); see 'device init'")
      ->envname("VANTREL_DEVICE_ROOT")
      ->required()
      ->option_text("DIR");  // not REQUIRED: the environment variable serves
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
  command->add_flag("--rebuild-store", rebuildStore_,
                    "When the device's store is damaged, set it aside as "
                    "store.db.corrupt-<time> and make it anew (without it a damaged store "
                    "fails the setup)");
  command->add_flag("--no-check", noCheck_,
                    "Set up even when the master holds a product code or a material twice "
                    "(without it such a master is refused, as 'check' reports it)");
  // The two checks run in the order they are added, so NaN is refused before the range sees it.
  // The upper limit, one day, also keeps the later conversion to milliseconds far from overflow.
  command
      ->add_option("--wait", waitSeconds_,
                   "Seconds to wait for the device root to appear (default 10)")
      ->option_text("SECONDS")
      ->check(RefuseNan(0.0, 86400.0))
      ->check(CLI::Range(0.0, 86400.0));
  command->footer(
      "Checks the master first, as the desktop does before a setup, and refuses one\n"
      "that holds a product code or a material twice (unless --no-check). Then prints\n"
      "the lines of the setup's progress list as they come; why a step failed (a\n"
      "path, a timeout, a store message) follows its line on standard error.\n"
      "The databases are written anew from the master in every run, and replace\n"
      "the old ones only when all are written: a failed or interrupted setup\n"
      "leaves the old ones. Records with a size outside 0.0 to 6553.5 mm, which\n"
      "the device cannot hold, are left out and counted in a line after\n"
      "\"商品コードデータレコード挿入中．．．成功.\". One setup at a time per device\n"
      "root: another one waits up to --wait seconds, then fails as busy.\n"
      "Ctrl+C asks the setup to stop, as the dialog's \"中止\" does: it stops at the\n"
      "next point where the setup looks (the program copy, the next record); a\n"
      "second Ctrl+C ends the program at once.\n\n"
      "Exit status: 0 \"セットアップ完了.\", 1 \"セットアップ失敗.\", 2 bad input\n"
      "(bad option, unreadable master or one without a record, a master with a\n"
      "duplicate, two grades the device cannot tell apart).");
  return command;
}

namespace {

// The abort request of the setup that runs, for the interrupt handler.
std::atomic<bool>* interruptTarget = nullptr;

// A signal handler may do very little: this one makes a single lock-free atomic store, which the
// assertion below guarantees, and leaves the stopping to the setup's own thread of control.
extern "C" void OnInterrupt(int) {
  if (interruptTarget) interruptTarget->store(true);
}
static_assert(std::atomic<bool>::is_always_lock_free, "set from a signal handler");

// While it lives, Ctrl+C confirms the abort of the setup, once: the handler
// resets itself, so a second Ctrl+C ends the program as usual.
class InterruptAborts {
 public:
  explicit InterruptAborts(std::atomic<bool>& abortRequested) {
    // The target is set before the handler is installed, so a Ctrl+C that arrives at once already
    // finds the flag.
    interruptTarget = &abortRequested;
    struct sigaction action {};
    action.sa_handler = OnInterrupt;
    sigemptyset(&action.sa_mask);
    // SA_RESETHAND puts back the default action when the first signal is delivered. SA_RESTART
    // lets restartable system calls go on after it instead of failing with EINTR, so the abort is
    // noticed through the flag and not as an I/O error.
    action.sa_flags = SA_RESETHAND | SA_RESTART;
    installed_ = ::sigaction(SIGINT, &action, &previous_) == 0;
  }
  ~InterruptAborts() {
    // The earlier action is known only if the installation succeeded. It is restored before the
    // target is cleared, so our handler is no longer in place when the pointer goes.
    if (installed_) ::sigaction(SIGINT, &previous_, nullptr);
    interruptTarget = nullptr;
  }
  // A copy would restore the signal action and clear the target a second time, possibly while the
  // first guard still needs them.
  InterruptAborts(const InterruptAborts&) = delete;
  InterruptAborts& operator=(const InterruptAborts&) = delete;

 private:
  struct sigaction previous_ {};
  bool installed_ = false;
};

}  // namespace

int SetupCommand::Run(std::ostream& out, std::ostream& err) {
  const std::optional<std::vector<MaterialRecord>> records = LoadMaster(master_, err);
  if (!records) return ExitStatus::BadInput;
  // A setup replaces the device's stock whole: from a master without a
  // record it would leave the handheld with none.
  if (records->empty()) {
    err << "vantrel-cli: setup: " << master_
        << ": no record could be read; the device is left as it is\n";
    return ExitStatus::BadInput;
  }
  // The option skips this check alone; an empty master and clashing grades are refused with it
  // too.
  if (!noCheck_) {
    if (const std::optional<DuplicatePair> duplicate = FindFirstDuplicate(*records)) {
      err << "vantrel-cli: setup: " << master_ << ": "
          << DuplicateMessage((*records)[duplicate->first], duplicate->kind)
          << " (--no-check sets up all the same)\n";
      return ExitStatus::BadInput;
    }
  }
  // Refused before the device is touched (the setup itself would stop too).
  if (const std::optional<std::string> problem = CheckDeviceGrades(*records)) {
    err << "vantrel-cli: setup: " << *problem << '\n';
    return ExitStatus::BadInput;
  }
  link::LinkOptions options;
  options.root = deviceRoot_;
  options.store.setAsideDamaged = rebuildStore_;
  // Fractions of a second survive down to the millisecond: 2.5 becomes 2500 ms, and anything
  // smaller is cut off.
  options.connectTimeout =
      std::chrono::milliseconds(static_cast<std::int64_t>(waitSeconds_ * 1000.0));
  const std::unique_ptr<link::DeviceLink> device = link::MakeDirectoryLink(options);

  SetupControls controls;
  controls.replaceProgram = replaceProgram_;
  controls.resetSettings = resetSettings_;
  // With an error code, current_path gives an empty path instead of throwing when the working
  // folder cannot be read. The error itself is not reported.
  std::error_code ignored;
  const SetupSource source{
      *records,
      {},
      builds_.empty()
          ? HandheldBuildFolder(std::filesystem::current_path(ignored), RunningProgramDirectory())
          : std::filesystem::path(builds_)};
  ProgressPrinter progress(out, err);
  bool completed = false;
  {
    // The guard's scope is just the setup. It is declared after the controls, so the flag it
    // points to outlives it, and by the time the progress is finished Ctrl+C acts as it did
    // before.
    const InterruptAborts interrupt(controls.abortRequested);
    completed = RunSetup(*device, source, controls, progress);
  }
  progress.Finish();
  return completed ? ExitStatus::Success : ExitStatus::NoResult;
}

}  // namespace vantrel::cli
