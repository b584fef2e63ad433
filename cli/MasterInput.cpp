#include "cli/MasterInput.h"

#include <algorithm>

#include "master/file/MasterCsv.h"
#include "master/file/MasterFileRead.h"

namespace vantrel::cli {

std::optional<std::vector<MaterialRecord>> LoadMaster(const std::string& path,
                                                      std::ostream& warnings, std::string& error) {
  std::string reason;
  std::optional<MasterReadResult> read = ReadMasterFileAt(path, &reason);
  if (!read) {
    error = "master file: " + reason;
    return std::nullopt;
  }
  MasterReadResult& master = *read;
  if (master.encoding == MasterEncoding::Utf8) {
    warnings << path << ": read as UTF-8 and converted to Shift-JIS (CP932)\n";
  } else if (master.encoding == MasterEncoding::Unknown) {
    warnings << path << ": neither Shift-JIS (CP932) nor UTF-8; texts are read as they are and "
             << "some may be garbled\n";
  }
  // Skipped lines and lines read with text cut off, in line order.
  std::vector<const MasterLineProblem*> lines;
  for (const MasterLineProblem& problem : master.problems) lines.push_back(&problem);
  for (const MasterLineProblem& warning : master.warnings) lines.push_back(&warning);
  std::stable_sort(lines.begin(), lines.end(),
                   [](const auto* a, const auto* b) { return a->lineNumber < b->lineNumber; });
  for (const MasterLineProblem* line : lines) {
    warnings << path << ':' << line->lineNumber << ": " << line->reason << '\n';
  }
  // A file that is mostly not a master (the wrong file, another format) says
  // so as a whole, after its lines.
  if (master.problems.size() > master.records.size()) {
    warnings << path << ": " << master.records.size() << " record(s) read, "
             << master.problems.size() << " line(s) skipped\n";
  }
  return std::move(master.records);
}

std::optional<std::vector<MaterialRecord>> LoadMaster(const std::string& path, std::ostream& err) {
  std::string error;
  std::optional<std::vector<MaterialRecord>> records = LoadMaster(path, err, error);
  if (!records) err << "vantrel-cli: " << error << '\n';
  return records;
}

}  // namespace vantrel::cli
