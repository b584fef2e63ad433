#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/MaterialRecord.h"

namespace vantrel {

// The rows' records as the clipboard carries them: one line
// "code\tgrade\tshape\tthickness\twidth\r\n" per row, dimensions with one
// decimal, in CP932. Rows past the end are skipped.
std::string RecordsToClipboardText(std::span<const MaterialRecord> records,
                                   std::span<const std::size_t> rows);

// Clipboard text read back into records.
struct PastedRecords {
  // A code over 24 bytes or a grade over 18 bytes refuses the whole text.
  bool refused = false;
  std::vector<MaterialRecord> records;
};

// Reads CP932 text of tab-separated lines of any length. A line ends at a
// carriage return (a line feed after it belongs to it), at a lone line feed
// or at the end of the text; fields a line lacks stay empty or 0, text after
// the fifth field is ignored, and a line with an empty code yields nothing.
// Shape and dimensions are read leniently, as the master file reads them.
PastedRecords ParseClipboardText(std::string_view cp932);

}  // namespace vantrel
