/*
 * Implements the allocate subcommand, from its options to the exit status. Register binds the
 * options to members, which parsing fills before Run is called. Run refuses option combinations
 * that do not fit, settles the parameters, and passes on to RunSingle or RunBatch. Both check
 * requests against bounds computed from those parameters, open one AllocationSession, and send its
 * rows to the listing, the optional workbook and the optional sheets. Sheets are collected during
 * the runs and written by Run at the end.
 */
#include "cli/AllocateCommand.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <charconv>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <system_error>

#include "cli/AllocationSession.h"
#include "cli/BatchRequests.h"
#include "cli/InputStream.h"
#include "cli/MessageText.h"
#include "cli/ParamArgs.h"
#include "cli/RequestCheck.h"
#include "cli/ResultWorkbook.h"
#include "device/DeviceSettings.h"
#include "device/SettingsCodecs.h"
#include "engine/AllocationEngine.h"
#include "master/document/DesktopSettings.h"
#include "platform/file/FileIO.h"
#include "platform/link/DeviceLink.h"
#include "platform/link/DeviceRoot.h"
#include "platform/link/PlatformFiles.h"
#include "platform/registry/FileRegistry.h"
#include "platform/registry/Registry.h"
#include "platform/text/Cp932.h"

namespace vantrel::cli {

namespace {

constexpr std::string_view kProgram = "vantrel-cli: ";

// A name not listed falls back to the table; the option's IsMember check has already refused
// misspelt formats.
OutputFormat FormatFromName(const std::string& name) {
  if (name == "csv") return OutputFormat::Csv;
  if (name == "json") return OutputFormat::Json;
  if (name == "xlsx") return OutputFormat::Xlsx;
  return OutputFormat::Table;
}

// The rows of a run that may be shown: a stopped run shows none, and with
// `top` set only the best `top` of the ranking.
std::span<const AllocationResult> ShownRows(RunOutcome outcome,
                                            std::span<const AllocationResult> rows,
                                            std::size_t top) {
  // Rows left from a stopped run are hidden here, so callers treat it as a run without rows and
  // the status becomes NoResult.
  if (outcome == RunOutcome::Stopped) return {};
  // The option's own check refuses 0, which leaves 0 to mean no limit. The min keeps first()
  // within the span: top 5 of 3 rows gives 3. The result is a view, not a copy, so it has to be
  // used before the rows behind it change.
  return top == 0 ? rows : rows.first(std::min(top, rows.size()));
}

// A grade no stock material has is most likely mistyped: said beside the
// no-rows text, so that it is not taken for "nothing fits".
void SayWhenNoGrade(const AllocationSession& session, const std::string& grade,
                    std::string_view origin, std::ostream& err) {
  // Callers ask only after a run that showed no rows. The grade is held in CP932 and is converted
  // for the UTF-8 error stream.
  if (session.HoldsGrade(grade)) return;
  err << origin << ": grade " << ShownText(text::Cp932ToUtf8Lossy(grade))
      << ": no material of this grade in the master\n";
}

// Finish can fail after every run went well, so callers turn false into BadInput whatever rows
// were found.
bool FinishWorkbook(ResultWorkbook& workbook, std::ostream& err) {
  std::string error;
  if (workbook.Finish(&error)) return true;
  err << kProgram << error << '\n';
  return false;
}

// A count of one or more, said as the rule when it is not.
CLI::Validator AtLeastOne() {
  // An empty string tells CLI11 that the value is accepted; other text is the error shown.
  return CLI::Validator(
      [](const std::string& text) -> std::string {
        std::size_t value = 0;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        // The whole text has to be used up: "5x" stops before the x, "-1" has no unsigned reading,
        // and a number too large for size_t sets ec. All three get this message, while "0" gets
        // the next one.
        if (ec != std::errc() || end != text.data() + text.size()) return "must be a whole number";
        return value >= 1 ? std::string() : "must be at least 1";
      },
      "N");
}

// A raw string, so line breaks and indents reach the help as they stand here. It ends with the
// heading of the parameter list, which Register completes with ParamHelpText. The exit statuses
// and batch rules told here are carried out elsewhere in code, so a change there needs one here
// too.
constexpr const char* kFooterIntro = R"(
Texts on the command line and in the output are UTF-8; the master file is
Shift-JIS (CP932), or UTF-8, which is converted (and said once on stderr). A
request is checked as the desktop's product input checks it; a refused request
prints that message.

With --device-root the stock is the device's material database of the grade,
read as the handheld reads it (after 'vantrel-cli setup'), and --settings
reads the handheld's stored parameters. A database that cannot be opened or
read prints the handheld's message and stops the run without rows (JSON
outcome "stopped").

Batch file (--requests): CSV in UTF-8 or Shift-JIS, first line a header
naming the columns, in any order:
  grade,thickness,width,length,allowance,quantity,rotation,division
allowance, quantity, rotation and division may be left out (0, 1, allowed,
allowed); rotation/division 0 = allowed, 1 = not allowed, or TRUE/FALSE,
yes/no, 可/不可. The orders run in order with one engine over a stock read and
indexed once; a bad line is reported on stderr with its line number and does
not stop the others. Every order gives output: with --format json one line
each (JSON Lines):
  {"line":2,"request":{"grade":"SS400","thickness":20,"width":100,
   "length":200,"allowance":0,"quantity":2,"rotation":0,"division":0},
   "outcome":"completed","rows":[...]}
with the outcome "none" when nothing fits, "rejected" when the product is
too heavy for the cutting machine, "stopped", or, for a line that was not
run, {"line":3,"outcome":"refused","message":"..."}; with --format csv the
order's line number first and, for an order without rows, one line with why
in the second column. "line" is the order's line in the file (the header is
line 1). Numbers are written in their shortest form that reads back as the
same single-precision value (2.48). --top N keeps the best N rows of each
order (or of the one request); the ranking itself does not change. A grade
no material of the master has is said on stderr.

Exit status: 0 rows found (in a batch: for every order), 1 no rows (in a
batch: for some order; also when the product is too heavy for the cutting
machine), 2 bad input (bad option, unreadable file, refused request or batch
line).

Parameters for --param NAME=VALUE (name, default, unit, label):
)";

}  // namespace

// CLI11 keeps references to the members given to add_option and add_flag and writes to them while
// parsing, so this object has to stay alive and in place until parsing is done.
CLI::App* AllocateCommand::Register(CLI::App& program) {
  CLI::App* command = program.add_subcommand(
      "allocate", "Find the stock bars and plates a piece can be cut from, ranked");
  command->footer(kFooterIntro + ParamHelpText());
  // Option texts are set by hand so that the help does not repeat the
  // exclusions of --requests on every request option.
  CLI::Option* master =
      command
          ->add_option("--master", master_,
                       "Material master CSV file (Shift-JIS or UTF-8); - for standard input")
          ->option_text("FILE");
  // Giving both sources is refused while parsing; giving neither is left for Run to catch.
  command
      ->add_option("--device-root", deviceRoot_,
                   "Allocate from a device root's databases instead of a master file")
      ->option_text("DIR")
      ->excludes(master);
  command
      ->add_option("--format", format_,
                   "Output format: table (default), csv, json, or xlsx (a workbook, with --output)")
      ->option_text("FORMAT")
      ->check(CLI::IsMember({"table", "csv", "json", "xlsx"}));
  // That this goes with --format xlsx, and only with it, is tested in Run.
  command->add_option("--output", output_, "With --format xlsx: the workbook file to write")
      ->option_text("FILE");
  command->add_flag("--bom", bom_,
                    "With --format csv: begin with the UTF-8 byte order mark and end lines in "
                    "CR LF, so that a Japanese spreadsheet opens the file right");
  command
      ->add_option("--top", top_, "Show only the best N rows of each request (default: every row)")
      ->option_text("N")
      ->check(AtLeastOne());
  // A vector option would otherwise go on taking the arguments after its first value. With extra
  // arguments off, each --param takes one value and is repeated for more.
  command
      ->add_option("--param", params_,
                   "Set an allocation parameter, e.g. kerf=2.0; repeatable (names below)")
      ->option_text("NAME=VALUE")
      ->allow_extra_args(false);
  command
      ->add_option("--sheet", sheet_,
                   "Write the cut instruction sheets (切断指示書) of the rows shown, one A4 page "
                   "each, as one PDF; - writes it to the standard output instead of the rows")
      ->option_text("FILE");
  command->add_flag("--settings", useSettings_,
                    "Start from the desktop's stored parameters (\"Params\" in the settings "
                    "folder, $VANTREL_CONFIG_DIR or ~/.config/Vantrel; with --device-root the "
                    "handheld's) instead of the defaults; a stored value that cannot be used is "
                    "reported on stderr; --param still applies on top");

  const std::string single = "One request";
  CLI::Option* grade =
      command->add_option("--grade", grade_, "Steel grade (鋼種), at most 16 Shift-JIS bytes")
          ->option_text("TEXT");
  CLI::Option* thickness =
      command->add_option("--thickness", thickness_, "Thickness (厚み)")->option_text("MM");
  CLI::Option* width = command->add_option("--width", width_, "Width (幅)")->option_text("MM");
  CLI::Option* length =
      command->add_option("--length", length_, "Product length (製品長)")->option_text("MM");
  // These four are needed for a single request but not for a batch, so they are not marked as
  // required in CLI11; RunSingle looks at their counts instead. The optional ones join only
  // requestOptions, which sets the help group and the exclusions.
  singleOptions_ = {grade, thickness, width, length};
  std::vector<CLI::Option*> requestOptions = singleOptions_;
  requestOptions.push_back(
      command->add_option("--allowance", allowance_, "Machining allowance (加工しろ); default 0")
          ->option_text("MM"));
  requestOptions.push_back(
      command->add_option("--quantity", quantity_, "Quantity (個数); default 1")->option_text("N"));
  requestOptions.push_back(
      command->add_flag("--no-rotation", noRotation_, "Do not rotate the piece (回転: 不可)")
          ->option_text(" "));
  requestOptions.push_back(
      command->add_flag("--no-division", noDivision_, "No equal-division cutting (等分切断: 不可)")
          ->option_text(" "));
  for (CLI::Option* option : requestOptions) option->group(single);

  CLI::Option* requests =
      command
          ->add_option("--requests", requests_,
                       "Batch file of requests, one per line, instead of the request options; "
                       "- for standard input")
          ->option_text("FILE")
          ->group("Batch");
  // A request option beside --requests is refused while parsing, so Run can choose between the two
  // ways by requests_ alone.
  for (CLI::Option* option : requestOptions) requests->excludes(option);
  return command;
}

int AllocateCommand::Run(std::ostream& out, std::ostream& err) {
  // Equal emptiness means both or neither were given; the exclusion in Register leaves neither as
  // the usual case.
  if (master_.empty() == deviceRoot_.empty()) {
    err << kProgram << "allocate: --master FILE or --device-root DIR is required\n";
    return ExitStatus::BadInput;
  }
  // True when just one of the pair holds: xlsx without a file, or a file with another format.
  if ((format_ == "xlsx") != !output_.empty()) {
    err << kProgram << "allocate: --format xlsx and --output FILE go together\n";
    return ExitStatus::BadInput;
  }
  if (bom_ && format_ != "csv") {
    err << kProgram << "allocate: --bom is for --format csv\n";
    return ExitStatus::BadInput;
  }
  // Standard input can be read through only once, so two inputs cannot share it.
  if (master_ == "-" && requests_ == "-") {
    err << kProgram << "allocate: --master and --requests cannot both read standard input\n";
    return ExitStatus::BadInput;
  }
  if (!deviceRoot_.empty()) {
    // The device's own files are read from its root, never through a link.
    std::string error;
    // Only a root that exists is checked here; a missing one passes on to the later steps.
    if (std::filesystem::exists(deviceRoot_) &&
        !link::CheckPlatformFiles(std::filesystem::path(deviceRoot_), &error)) {
      err << kProgram << "device root " << deviceRoot_ << ": " << error << '\n';
      return ExitStatus::BadInput;
    }
  }
  AllocationParams params;
  // The stored values replace the defaults first and --param is applied over them; in the other
  // order the stored values would wipe out the command line's.
  if (useSettings_) params = StoredParams(err);
  if (std::optional<std::string> problem = ApplyParamArgs(params_, params)) {
    err << kProgram << *problem << '\n';
    return ExitStatus::BadInput;
  }
  const OutputFormat format = FormatFromName(format_);
  // Made only once the parameters are final, and before the runs, which add their pages to it.
  if (!sheet_.empty()) sheets_.emplace(sheet_, params, requests_);
  // Sheets on the standard output take it whole: the rows are not listed.
  std::ostream unlisted(nullptr);
  // A stream without a buffer is in a failed state from the start and drops whatever is written.
  // The final test in Run therefore looks at `out`, not at `listing`.
  std::ostream& listing = sheets_ && sheets_->ToStandardOutput() ? unlisted : out;
  int status = requests_.empty() ? RunSingle(params, format, listing, err)
                                 : RunBatch(params, format, listing, err);
  // Runs whatever status the requests gave, so a batch with a refused line still gets sheets for
  // its other orders. A failure here replaces even Success.
  if (sheets_ && !sheets_->Write(out, err)) status = ExitStatus::BadInput;
  // Buffered output may fail only when it is flushed, for instance on a full disk, so the stream
  // is tested after this and not before.
  out.flush();
  if (!out) {
    err << kProgram << "cannot write the output\n";
    return ExitStatus::BadInput;
  }
  return status;
}

int AllocateCommand::RunSingle(const AllocationParams& params, OutputFormat format,
                               std::ostream& out, std::ostream& err) {
  for (const CLI::Option* option : singleOptions_) {
    // Counts whether the option was given, not whether it holds text: --grade "" passes here and
    // goes on to ReadRequest.
    if (option->count() == 0) {
      err << kProgram << "allocate: " << option->get_name()
          << " is required (or --requests FILE)\n";
      return ExitStatus::BadInput;
    }
  }
  // The members are filled by position, so this order has to follow the declaration of
  // RequestTexts. The two flags become the texts a batch file uses, 0 for allowed and 1 for not
  // allowed.
  const RequestTexts texts{grade_,
                           false,
                           thickness_,
                           width_,
                           length_,
                           allowance_,
                           quantity_,
                           noRotation_ ? "1" : "0",
                           noDivision_ ? "1" : "0"};
  // The bounds come from the parameters in force, so a --param or a stored value can change which
  // dimensions are accepted.
  CheckedRequest checked = ReadRequest(texts, ComputeDimensionBounds(params));
  if (!checked.request) {
    err << kProgram << checked.problem << '\n';
    return ExitStatus::BadInput;
  }

  // Opened only after the request has passed, so a mistyped dimension is reported without reading
  // the stock.
  const std::unique_ptr<AllocationSession> session = OpenSession(err);
  if (!session) return ExitStatus::BadInput;
  const RunOutcome outcome = session->Run(*checked.request, params);
  const std::span<const AllocationResult> rows = ShownRows(outcome, session->Rows(), top_);
  if (rows.empty()) SayWhenNoGrade(*session, checked.request->grade, "vantrel-cli", err);

  ResultWriter writer(out, format, false, session->Encoding(), bom_);
  writer.WriteRun(outcome, rows);
  if (sheets_) sheets_->Add(*checked.request, rows, session->Encoding());
  if (format == OutputFormat::Xlsx) {
    ResultWorkbook workbook(output_, false, session->Encoding());
    workbook.AddRun(rows);
    // A workbook that cannot be written gives BadInput even though the rows were already listed.
    if (!FinishWorkbook(workbook, err)) return ExitStatus::BadInput;
  }
  return rows.empty() ? ExitStatus::NoResult : ExitStatus::Success;
}

int AllocateCommand::RunBatch(const AllocationParams& params, OutputFormat format,
                              std::ostream& out, std::ostream& err) {
  std::string reason;
  const std::optional<std::string> bytes = IsStreamInput(requests_)
                                               ? ReadStreamInput(requests_, &reason)
                                               : file::ReadFile(requests_, &reason);
  if (!bytes) {
    err << kProgram << "requests file: " << reason << '\n';
    return ExitStatus::BadInput;
  }
  const std::string name = InputName(requests_);
  const BatchFile batch = ReadBatchRequests(*bytes, ComputeDimensionBounds(params));
  if (!batch.error.empty()) {
    err << name << ":1: " << batch.error << '\n';
    return ExitStatus::BadInput;
  }

  // One session serves every order, so the stock is opened once and not per line.
  const std::unique_ptr<AllocationSession> session = OpenSession(err);
  if (!session) return ExitStatus::BadInput;
  ResultWriter writer(out, format, true, session->Encoding(), bom_);
  std::optional<ResultWorkbook> workbook;
  if (format == OutputFormat::Xlsx) workbook.emplace(output_, true, session->Encoding());
  bool refused = false;
  // A file with a header but no orders counts as a run without rows and ends in NoResult.
  bool someWithoutRows = batch.entries.empty();
  for (const BatchEntry& entry : batch.entries) {
    const std::string origin = name + ':' + std::to_string(entry.lineNumber);
    // What goes to the error stream follows the output of the orders before.
    out.flush();
    if (!entry.request) {
      err << origin << ": " << entry.problem << '\n';
      // The null pointer stands for the checked request, which a refused line does not have; its
      // line number and text are still passed on.
      writer.WriteRefused({entry.lineNumber, entry.text, nullptr}, entry.problem);
      if (workbook)
        workbook->AddWithoutRows({entry.lineNumber, entry.text, nullptr}, entry.problem);
      refused = true;
      continue;
    }
    // Set before Run so that messages from the session carry this order's file name and line, such
    // as orders.csv:3.
    session->SetMessageOrigin(origin);
    const RunOutcome outcome = session->Run(*entry.request, params);
    const std::span<const AllocationResult> rows = ShownRows(outcome, session->Rows(), top_);
    if (rows.empty()) SayWhenNoGrade(*session, entry.request->grade, origin, err);
    // Holds a pointer into batch.entries, which stays unchanged until the loop is over.
    const BatchOrder order{entry.lineNumber, entry.text, &*entry.request};
    writer.WriteRun(outcome, rows, order);
    if (sheets_) sheets_->Add(*entry.request, rows, session->Encoding(), entry.lineNumber);
    if (workbook && rows.empty()) workbook->AddWithoutRows(order, kNoRowsText);
    if (workbook) workbook->AddRun(rows, order);
    // Once true it stays true, so a later order with rows does not hide an earlier one without.
    someWithoutRows = someWithoutRows || rows.empty();
  }
  if (workbook && !FinishWorkbook(*workbook, err)) return ExitStatus::BadInput;
  if (refused) return ExitStatus::BadInput;
  return someWithoutRows ? ExitStatus::NoResult : ExitStatus::Success;
}

AllocationParams AllocateCommand::StoredParams(std::ostream& err) const {
  const bool device = !deviceRoot_.empty();
  // With a device root the handheld's registry under that root is read, otherwise the desktop's
  // settings folder; the key and the loader below switch on the same flag and have to stay in
  // step.
  registry::FileRegistry settings(device ? link::DeviceRegistryFolder(deviceRoot_)
                                         : registry::FileRegistry::DefaultFolder());
  // The programs take the defaults silently; asked for the stored values, a
  // script is told when they could not be used.
  if (const std::optional<std::string> problem = settings.ValueProblem(
          registry::Hive::LocalMachine, device ? device::kDeviceSettingsKey : kDesktopSettingsKey,
          "Params", kEncodedParamsSize)) {
    // Only a notice: the run goes on, and the exit status does not show it.
    err << kProgram << "stored parameters not used: " << *problem
        << "; starting from the defaults\n";
  }
  const AllocationParams params =
      device ? device::LoadDeviceSettings(settings).params : ReadDocumentSettings(settings).params;
  // Values that are not finite are reported but still returned as loaded; --param can replace them
  // afterwards.
  if (HoldsNonFiniteParams(params)) err << kProgram << kNonFiniteParamsNotice << '\n';
  return params;
}

// Run has already made sure that a source is named. The openers get the error stream, and on a
// null result both callers end with BadInput and add no message of their own.
std::unique_ptr<AllocationSession> AllocateCommand::OpenSession(std::ostream& err) const {
  return deviceRoot_.empty() ? OpenMasterSession(master_, err)
                             : OpenDeviceSession(deviceRoot_, err);
}

}  // namespace vantrel::cli
