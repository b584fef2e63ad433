// Feeds arbitrary bytes to the reader of spreadsheets' CSV files, in each
// encoding a file may be read in, and checks what the rest of the program
// builds on: every record is one the master's line can hold, so that the
// saved master reads back as a master with the same records; grades are those
// of the records; reasons are one line each, in line order.

#include "FuzzCheck.h"
#include "master/file/MasterCsv.h"
#include "master/file/MasterEncoding.h"
#include "master/file/NonTextKind.h"
#include "master/file/SpreadsheetCsv.h"
#include "platform/text/Cp932Codes.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace {

using vantrel::MasterEncoding;
using vantrel::MasterReadResult;
using vantrel::MaterialRecord;
using vantrel::fuzz::Check;

void CheckReasons(const std::vector<vantrel::MasterLineProblem>& lines, std::size_t lineCount) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    Check(!lines[i].reason.empty() && lines[i].reason.find('\n') == std::string::npos,
          "reasons are one line");
    Check(lines[i].lineNumber >= 1 && lines[i].lineNumber <= lineCount, "lines of the file");
    if (i > 0) Check(lines[i - 1].lineNumber <= lines[i].lineNumber, "in line order");
  }
}

// No comma, and no control character but the tab.
bool HoldsNoSeparator(std::string_view text) {
  return std::none_of(text.begin(), text.end(),
                      [](char c) { return c == ',' || (c != '\t' && c >= 0 && c < 0x20); });
}

void CheckSheet(std::string_view bytes, MasterEncoding encoding) {
  const MasterReadResult sheet = vantrel::ReadSpreadsheetCsv(bytes, encoding);
  Check(sheet.layout == vantrel::MasterLayout::SpreadsheetCsv && sheet.encoding == encoding,
        "said to be a spreadsheet in its encoding");
  // Every line end counts one line; the text after the last makes one more.
  std::size_t lineCount = 1;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\n' || (bytes[i] == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n')))
      ++lineCount;
  }
  CheckReasons(sheet.problems, lineCount);
  CheckReasons(sheet.warnings, lineCount);

  std::vector<std::string> grades;
  std::unordered_set<std::string> seen;
  std::vector<MaterialRecord> kept;
  for (const MaterialRecord& r : sheet.records) {
    const std::string_view code = r.productCode.view();
    const std::string_view grade = r.grade.view();
    Check(code.size() <= 24 && grade.size() <= 16, "texts within the master's widths");
    Check(HoldsNoSeparator(code) && HoldsNoSeparator(grade), "no comma, no control character");
    Check(!code.ends_with(' ') && !grade.ends_with(' '), "no trailing spaces");
    if (encoding == MasterEncoding::Utf8) {
      Check(vantrel::text::IsValidCp932(code) && vantrel::text::IsValidCp932(grade),
            "converted texts are CP932");
    }
    if (seen.insert(std::string(grade)).second) grades.emplace_back(grade);
    if (!code.empty()) kept.push_back(r);
  }
  Check(sheet.grades == grades, "the grades are the records' own, in order");

  // Saved, it is a master in its own form that gives the records back.
  const std::string saved = vantrel::WriteMasterCsv(sheet.records);
  Check(!vantrel::NonTextKindOf(saved) && !vantrel::IsSpreadsheetCsv(saved),
        "the saved master is a master");
  const MasterReadResult master = vantrel::ReadMasterCsv(saved);
  Check(master.problems.empty() && master.warnings.empty(), "the saved master reads cleanly");
  Check(master.records.size() == kept.size(), "every record with a code comes back");
  for (std::size_t i = 0; i < kept.size(); ++i) {
    Check(master.records[i].productCode == kept[i].productCode &&
              master.records[i].grade == kept[i].grade && master.records[i].shape == kept[i].shape,
          "texts and shape come back");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  for (const MasterEncoding encoding :
       {MasterEncoding::Cp932, MasterEncoding::Utf8, MasterEncoding::Unknown})
    CheckSheet(bytes, encoding);
  // Through the file reader: a spreadsheet exactly when its start says so.
  const MasterReadResult file = vantrel::ReadMasterFile(bytes);
  if (!file.notText) {
    const std::string_view text = bytes.substr(bytes.starts_with("\xEF\xBB\xBF") ? 3 : 0);
    Check((file.layout == vantrel::MasterLayout::SpreadsheetCsv) ==
              vantrel::IsSpreadsheetCsv(text.substr(0, vantrel::kFileStartBytes)),
          "read as a spreadsheet when its start is one");
  }
  return 0;
}
