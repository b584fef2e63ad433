#include "master/file/MasterFileRead.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <span>

#include "master/file/MasterEncoding.h"
#include "master/file/MasterLineScan.h"
#include "master/file/NonTextKind.h"
#include "platform/file/FileIO.h"
#include "platform/memory/LargeBuffers.h"
#include "platform/text/Cp932Codes.h"
#include "platform/text/Utf8.h"

namespace vantrel {
namespace {

// The length of the text's part that ends at a line end known to be one: an
// LF, or a CR with a byte after it (a CR at the very end may be a CRLF's).
// The first `known` bytes hold no such line end, bar a CR as their last byte,
// and are not looked at again: a line longer than a piece costs its length
// once, not once per piece.
std::size_t WholeLinesEnd(std::string_view text, std::size_t known) {
  const std::size_t from = known == 0 ? 0 : known - 1;
  for (std::size_t i = text.size(); i-- > from;) {
    if (text[i] == '\n') return i + 1;
    if (text[i] == '\r' && i + 1 < text.size()) return i + 1;
  }
  return 0;
}

// The records to reserve for a file of `fileBytes` bytes before its line ends
// are known: the size over the average of its first lines, an eighth and a
// few more over that, never more than the size allows. A reserve that falls
// short still grows (ParseMasterLines).
std::size_t EstimatedRecords(std::size_t fileBytes, std::string_view firstLines) {
  const std::size_t bound = MaxMasterRecords(fileBytes);
  const std::size_t lines = master_scan::CountLineEnds(firstLines);
  if (lines == 0) return std::min<std::size_t>(bound, 1024);
  const std::size_t estimate = fileBytes / (firstLines.size() / lines);
  return std::min(bound, estimate + estimate / 8 + 1024);
}

std::optional<MasterReadResult> ReadWhole(const std::filesystem::path& path, std::string* error) {
  const std::optional<std::string> bytes = file::ReadFile(path, error);
  if (!bytes) return std::nullopt;
  return ReadMasterFile(*bytes);
}

// The file's first kFileStartBytes (or all of it, when shorter).
std::optional<std::string> ReadStart(const std::filesystem::path& path, std::string* error) {
  file::InputFile input(path);
  if (!input.IsOpen()) {
    if (error) *error = file::OpenFailure(path, input);
    return std::nullopt;
  }
  std::string start(kFileStartBytes, '\0');
  std::size_t size = 0;
  while (size < start.size()) {
    const std::ptrdiff_t got =
        input.Read(std::span<char>(start.data() + size, start.size() - size));
    if (got < 0) {
      if (error) *error = file::ReadFailure(path, errno);
      return std::nullopt;
    }
    if (got == 0) break;
    size += static_cast<std::size_t>(got);
  }
  start.resize(size);
  return start;
}

}  // namespace

std::optional<MasterReadResult> ReadMasterFileAt(const std::filesystem::path& path,
                                                 std::string* error, std::size_t pieceBytes) {
  // What the start shows to be no plain master is read whole, or refused
  // without reading on when it is no text.
  const std::optional<std::string> start = ReadStart(path, error);
  if (!start) return std::nullopt;
  if (!IsPlainMasterStart(*start))
    return NonTextKindOf(*start) ? ReadMasterFile(*start) : ReadWhole(path, error);
  file::InputFile input(path);
  if (!input.IsOpen()) {
    if (error) *error = file::OpenFailure(path, input);
    return std::nullopt;
  }
  pieceBytes = std::max<std::size_t>(pieceBytes, 1);
  std::size_t capacity = 2 * pieceBytes;
  auto buffer = std::make_unique_for_overwrite<char[]>(capacity);
  std::size_t carried = 0;  // the part line after the last piece's whole lines
  bool first = true;
  MasterReadResult result;
  MasterGradeCollector grades(result.grades);
  std::size_t lineNumber = 0;
  for (;;) {
    if (capacity - carried < pieceBytes) {  // a line longer than a piece
      capacity = 2 * (carried + pieceBytes);
      auto larger = std::make_unique_for_overwrite<char[]>(capacity);
      std::memcpy(larger.get(), buffer.get(), carried);
      buffer = std::move(larger);
    }
    const std::ptrdiff_t got = input.Read(std::span<char>(buffer.get() + carried, pieceBytes));
    if (got < 0) {
      if (error) *error = file::ReadFailure(path, errno);
      return std::nullopt;
    }
    const std::string_view text(buffer.get(), carried + static_cast<std::size_t>(got));
    const std::string_view lines = got == 0 ? text : text.substr(0, WholeLinesEnd(text, carried));
    if (first && (got == 0 || text.size() >= text::kUtf8ByteOrderMark.size())) {
      if (text.starts_with(text::kUtf8ByteOrderMark)) return ReadWhole(path, error);
      result.records.reserve(EstimatedRecords(input.Size(), lines));
      memory::AdviseHugePages(result.records);
      first = false;
    }
    // A line end is never part of a double-byte character, so whole lines
    // that are each CP932 make a text that is.
    if (text::ValidCp932End(lines, 0) != lines.size()) return ReadWhole(path, error);
    ParseMasterLines(lines, result, grades, lineNumber);
    if (got == 0) break;
    carried = text.size() - lines.size();
    if (!lines.empty()) std::memmove(buffer.get(), text.data() + lines.size(), carried);
  }
  return result;
}

}  // namespace vantrel
