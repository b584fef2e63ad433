#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "desktop/model/MasterCsv.h"

namespace vantrel {

// Reads a master file's bytes in the encoding they came in. A master is CP932;
// spreadsheets save CSV in UTF-8, so a file that is not CP932 but is UTF-8, or
// that starts with the UTF-8 byte order mark, is converted to CP932 first. A
// line with a character that CP932 lacks (or, after the mark, with bytes that
// are not UTF-8) is skipped and reported among the problems. A file that is
// neither is read as CP932, as it always was; `encoding` tells the caller which.
MasterReadResult ReadMasterFile(std::string_view bytes);

// What reading a master needs to know of its whole text before the parse:
// whether it is CP932 and how many line ends it has. Learnt a piece at a time
// as the file is read, each piece while it is still in the cache, instead of
// in two more passes over the whole text from memory.
class MasterTextScan {
 public:
  // Looks at what `soFar` adds since the last call; `soFar` is the text read
  // so far, the same bytes each time with more at the end.
  void Take(std::string_view soFar);

  // The findings for the whole text, which `whole` must be (the last `soFar`
  // or longer).
  bool IsCp932(std::string_view whole) const;
  std::size_t LineEnds(std::string_view whole) const;

 private:
  std::size_t checked_ = 0;  // the CP932 check stopped here
  std::size_t counted_ = 0;  // line ends counted before here
  std::size_t lineEnds_ = 0;
};

// ReadMasterFile of a text that `scan` has seen whole.
MasterReadResult ReadMasterFile(std::string_view bytes, const MasterTextScan& scan);

// The master file at `path` read and taken as ReadMasterFile takes it, the
// scan done while it is read; nullopt with `error` set when it cannot be read.
std::optional<MasterReadResult> ReadMasterFileAt(const std::filesystem::path& path,
                                                 std::string* error = nullptr);

}  // namespace vantrel
