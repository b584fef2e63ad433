#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/CutRequest.h"

namespace vantrel::cli {

// The columns of a batch file in their usual order, as its header names them.
inline constexpr std::string_view kBatchHeader =
    "grade,thickness,width,length,allowance,quantity,rotation,division";

// One request line of a batch file: a request that may run, or why not.
struct BatchEntry {
  std::size_t lineNumber = 0;  // 1-based; the header is line 1
  std::string text;            // the line as written, in UTF-8
  std::optional<CutRequest> request;
  std::string problem;  // set when `request` is empty
};

struct BatchFile {
  std::string error;  // set when the file's header cannot serve; no entries then
  std::vector<BatchEntry> entries;
};

// Parses a batch file: a header naming the columns (kBatchHeader's names in
// any order and letter case; allowance, quantity, rotation and division may
// be left out and are then 0, 1, allowed and allowed), then CSV lines, each
// in UTF-8 or, when it is not UTF-8, in
// Shift-JIS (a file that starts with a UTF-8 byte order mark is UTF-8
// throughout); lines end in any run of CR and LF; blank lines are skipped.
// Each line is read and checked as a product input request with the entry
// bounds in force, its grade without trailing spaces as the master reads
// grades. A choice is 0 or 1 (allowed, not allowed), or TRUE/FALSE, yes/no,
// 可/不可. Messages show control characters escaped.
BatchFile ReadBatchRequests(std::string_view bytes, const DimensionBounds& bounds);

}  // namespace vantrel::cli
