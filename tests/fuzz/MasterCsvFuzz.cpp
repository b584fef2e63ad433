// Feeds arbitrary bytes to the master reader (as CP932 text and as a file in
// whatever encoding) and the CP932 helpers and checks the promises the rest of
// the program builds on: nothing crashes, what the writer writes reads back,
// conversion never splits or invents bytes, and the code table agrees with the
// converter.

#include "FuzzCheck.h"
#include "FuzzFolder.h"
#include "master/file/MasterCsv.h"
#include "master/file/MasterEncoding.h"
#include "master/file/MasterFileRead.h"
#include "master/file/MasterLineScan.h"
#include "master/file/NonTextKind.h"
#include "platform/text/Cp932.h"
#include "platform/text/Cp932Codes.h"
#include "platform/text/Utf8.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace {

using vantrel::MasterReadResult;
using vantrel::MaterialRecord;

using vantrel::fuzz::Check;

// Holds for problems and warnings alike: a reason is there, has no line feed, and names a line. A
// lineNumber of 0 fails, so lines count from 1.
bool OneLine(const std::vector<vantrel::MasterLineProblem>& problems) {
  for (const auto& p : problems) {
    if (p.reason.empty() || p.reason.find('\n') != std::string::npos || p.lineNumber == 0) {
      return false;
    }
  }
  return true;
}

// Tells whether a dimension survived one write and read. The 0.05 is half of the last decimal
// kept, so 12.34 written as 12.3 passes with a difference of 0.04. The relative part, about one
// float step, covers large values, where floats lie further apart than 0.05: at 1000000 it adds
// 0.12. The subtraction is done in double so that it adds no float rounding of its own.
bool Near(float written, float read) {
  // One decimal is kept, then the nearest float.
  const double a = written;
  const double b = read;
  return std::abs(a - b) <= 0.05 + std::abs(a) * 1.2e-7;
}

// Compares three generations of one master: the records read from the raw bytes, those read from
// the writer's output, and those read after writing again. The first step may drop records and
// round dimensions; the second must change nothing.
void CheckMaster(std::string_view bytes) {
  const MasterReadResult first = vantrel::ReadMasterCsv(bytes);
  Check(OneLine(first.problems) && OneLine(first.warnings), "reasons are one line");

  // What the second read must give, built here independently of the writer: the records with a
  // code, and their grades in order of first appearance.
  std::vector<MaterialRecord> kept;
  std::vector<std::string> keptGrades;
  std::unordered_set<std::string> seen;
  for (const MaterialRecord& r : first.records) {
    Check(r.productCode.size() <= 24 && r.grade.size() <= 16, "texts within the file widths");
    Check(std::isfinite(r.thickness) && std::isfinite(r.width), "dimensions are finite");
    // A record without a code may be read but must not come back after writing. Skipping it before
    // the grade is noted also keeps out a grade that only such a record carries.
    if (r.productCode.empty()) continue;
    kept.push_back(r);
    // insert reports true only the first time, so grades A, B, A leave A, B.
    if (seen.insert(std::string(r.grade.view())).second) keptGrades.emplace_back(r.grade.view());
  }

  // Takes the records without a code too, so the count below also shows that they are dropped.
  const std::string written = vantrel::WriteMasterCsv(first.records);
  const MasterReadResult second = vantrel::ReadMasterCsv(written);
  Check(second.problems.empty() && second.warnings.empty(), "own file reads without problems");
  // Must come before the loop, which indexes second.records by the positions in kept.
  Check(second.records.size() == kept.size(), "every record with a code comes back");
  Check(second.grades == keptGrades, "grades come back in the same order");
  for (std::size_t i = 0; i < kept.size(); ++i) {
    const MaterialRecord& a = kept[i];
    const MaterialRecord& b = second.records[i];
    Check(a.productCode == b.productCode && a.grade == b.grade && a.shape == b.shape,
          "texts and shape read back as written");
    Check(Near(a.thickness, b.thickness) && Near(a.width, b.width),
          "dimensions read back to one decimal");
  }

  // Once rounded, a master is a fixed point of writing and reading.
  const std::string rewritten = vantrel::WriteMasterCsv(second.records);
  // These dimensions were already rounded by the first writing, so this comparison can be exact
  // where Near was needed before.
  const MasterReadResult third = vantrel::ReadMasterCsv(rewritten);
  Check(third.records == second.records, "second round trip is exact");
  Check(vantrel::WriteMasterCsv(third.records) == rewritten, "second file is the same");
}

void CheckFile(std::string_view bytes) {
  using vantrel::MasterEncoding;
  const MasterReadResult file = vantrel::ReadMasterFile(bytes);
  Check(file.notText == vantrel::NonTextKindOf(bytes), "refused exactly when it is no text");
  if (file.notText) {
    Check(file.records.empty() && file.grades.empty() && file.problems.empty(),
          "nothing of a refused file is read");
    return;
  }
  Check(OneLine(file.problems) && OneLine(file.warnings), "file reasons are one line");
  // A spreadsheet's CSV has its own target.
  if (file.layout == vantrel::MasterLayout::SpreadsheetCsv) return;
  // Strictly rising numbers also mean that no line has two problems. Warnings are not held to this
  // order.
  for (std::size_t i = 1; i < file.problems.size(); ++i)
    Check(file.problems[i - 1].lineNumber < file.problems[i].lineNumber, "problems in line order");
  if (file.encoding != MasterEncoding::Utf8) {
    // CP932, or neither: read byte for byte, as the plain reader reads it.
    const MasterReadResult plain = vantrel::ReadMasterCsv(bytes);
    Check(file.records == plain.records && file.grades == plain.grades, "read as it is");
    // Checked in both directions: valid CP932 must be reported as such, and bytes that are not
    // must carry the remaining encoding value.
    Check(vantrel::text::IsValidCp932(bytes) == (file.encoding == MasterEncoding::Cp932),
          "CP932 exactly when the bytes are CP932");
    return;
  }
  // The byte order mark is enough by itself, so a marked file may count as UTF-8 even if later
  // bytes are malformed.
  Check(bytes.starts_with("\xEF\xBB\xBF") || vantrel::text::IsValidUtf8(bytes),
        "converted only when marked or valid UTF-8");
  for (const MaterialRecord& r : file.records) {
    Check(vantrel::text::IsValidCp932(r.productCode.view()) &&
              vantrel::text::IsValidCp932(r.grade.view()),
          "converted texts are CP932");
  }
}

// The file reader, which parses a file piece by piece while it reads it, in
// pieces as small as the bytes say, gives what the whole-text reader gives.
void CheckFileInPieces(std::string_view bytes) {
  const std::filesystem::path path = vantrel::fuzz::Folder() / "master.csv";
  vantrel::test::TempDir::WriteFile(path, bytes);
  // Gives pieces of 1 to 61 bytes: a first byte of 65 gives 1 + 65 % 61 = 5. Small pieces make
  // lines and two-byte characters fall across a boundary. The cast keeps bytes above 127 from
  // turning negative where char is signed, and empty input has no first byte to read.
  const std::size_t piece = bytes.empty() ? 1 : 1 + static_cast<unsigned char>(bytes[0]) % 61;
  const std::optional<MasterReadResult> file = vantrel::ReadMasterFileAt(path, nullptr, piece);
  Check(file.has_value(), "pieces: the file is read");
  const MasterReadResult whole = vantrel::ReadMasterFile(bytes);
  Check(file->encoding == whole.encoding && file->layout == whole.layout &&
            file->notText == whole.notText,
        "pieces: the same encoding, layout and refusal");
  Check(file->records == whole.records && file->grades == whole.grades,
        "pieces: the same records and grades");
  // Equal counts come first because the loops below index both lists by the whole reader's
  // positions.
  Check(file->problems.size() == whole.problems.size() &&
            file->warnings.size() == whole.warnings.size(),
        "pieces: as many problems and warnings");
  for (std::size_t i = 0; i < whole.problems.size(); ++i)
    Check(file->problems[i].lineNumber == whole.problems[i].lineNumber &&
              file->problems[i].reason == whole.problems[i].reason,
          "pieces: the same problems");
  for (std::size_t i = 0; i < whole.warnings.size(); ++i)
    Check(file->warnings[i].lineNumber == whole.warnings[i].lineNumber &&
              file->warnings[i].reason == whole.warnings[i].reason,
          "pieces: the same warnings");
}

void CheckCodes(std::string_view bytes) {
  using namespace vantrel::text;
  const std::optional<std::string> utf8 = Cp932ToUtf8(bytes);
  Check(IsValidCp932(bytes) == utf8.has_value(), "validity agrees with the converter");
  const std::string canonical = CanonicalCp932(bytes);
  Check(canonical.size() == bytes.size(), "the canonical form keeps the length");
  Check(SameCp932Text(bytes, bytes), "a text is the same as itself");
  // The cut is by bytes, so it may fall inside a two-byte character; three bytes split into one
  // and two. Symmetry must hold even for such halves.
  const std::size_t half = bytes.size() / 2;
  const std::string_view front = bytes.substr(0, half), back = bytes.substr(half);
  Check(SameCp932Text(front, back) == SameCp932Text(back, front), "sameness is symmetric");
  if (!utf8) return;
  Check(CanonicalCp932(canonical) == canonical, "the canonical form is stable");
  Check(SameCp932Text(bytes, canonical) && SameCp932Text(canonical, bytes),
        "a text is the same as its canonical form");
  Check(Cp932ToUtf8(canonical) == utf8, "the canonical form keeps the characters");
  // An empty optional never equals a string, so a failed conversion fails here too.
  Check(Utf8ToCp932(*utf8) == canonical, "conversion gives the canonical form");
  // A valid whole does not make valid halves, so both are tested again before their canonical
  // forms are compared.
  if (IsValidCp932(front) && IsValidCp932(back)) {
    Check(SameCp932Text(front, back) == (CanonicalCp932(front) == CanonicalCp932(back)),
          "for valid texts sameness is equality of canonical forms");
  }
}

void CheckText(std::string_view bytes) {
  using namespace vantrel::text;

  const std::optional<std::string> utf8 = Cp932ToUtf8(bytes);
  const std::string shown = Cp932ToUtf8Lossy(bytes);
  if (utf8) {
    Check(shown == *utf8, "lossy form equals the strict one on valid text");
    const std::optional<std::string> back = Utf8ToCp932(*utf8);
    Check(back.has_value(), "valid CP932 converts back");
    Check(Cp932ToUtf8(*back) == utf8, "converting back keeps the characters");
    Check(Cp932Width(*utf8) == back->size(), "width is the CP932 length");
  } else {
    // These three bytes are U+FFFD, the replacement character, in UTF-8.
    Check(shown.find("\xEF\xBF\xBD") != std::string::npos, "invalid text shows a mark");
  }
  // The bound is reached by half-width katakana, one byte in CP932 and three in UTF-8.
  Check(shown.size() <= bytes.size() * 3, "no more than three bytes per byte");

  // Tries the edge limits 0 and 1, the grade and code widths 16 and 24, and limits that depend on
  // the input.
  for (std::size_t max : {std::size_t{0}, std::size_t{1}, std::size_t{16}, std::size_t{24},
                          bytes.size() / 2, bytes.size()}) {
    const std::string_view cut = TruncateCp932(bytes, max);
    // The same data pointer shows that the result is a view into the input, not a copy.
    Check(cut.data() == bytes.data() && cut.size() <= max, "a prefix within the limit");
    // A character takes at most two bytes, so only one can be lost: with a limit of 16 and a
    // character on bytes 16 and 17, the cut keeps 15.
    Check(bytes.size() <= max || cut.size() + 1 >= max, "at most one byte short");
    if (utf8) Check(Cp932ToUtf8(cut).has_value(), "valid text stays valid when cut");
  }

  // The same bytes taken as UTF-8, as text typed or pasted would arrive.
  if (const std::optional<std::string> cp932 = Utf8ToCp932(bytes)) {
    Check(Cp932ToUtf8(*cp932).has_value(), "converted text converts back");
  }
}

}  // namespace

// Runs the checks on the same bytes; a broken one aborts, so later ones run only once the earlier
// have passed.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  CheckMaster(bytes);
  CheckFile(bytes);
  CheckFileInPieces(bytes);
  CheckCodes(bytes);
  CheckText(bytes);
  return 0;
}
