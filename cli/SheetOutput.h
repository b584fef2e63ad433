#pragma once

#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "allocation/PlacedDrawing.h"
#include "cli/ResultFormat.h"
#include "engine/AllocationParams.h"
#include "engine/AllocationResult.h"
#include "engine/CutRequest.h"

namespace vantrel::cli {

// "allocate --sheet FILE": the cut instruction sheets of the rows a run
// prints, one page per row in the order printed, written as one PDF at the end.
class SheetOutput {
 public:
  // `requestsFile` names the batch file whose lines the pages name; empty for one request.
  SheetOutput(std::string path, const AllocationParams& params, std::string requestsFile);

  // The rows, with texts in `encoding`, that a run of `request` (its grade in
  // CP932, as requests are read) printed; `lineNumber` is the order's line of a batch.
  void Add(const CutRequest& request, std::span<const AllocationResult> rows, RowEncoding encoding,
           std::optional<int> lineNumber = std::nullopt);

  // Writes the PDF to the file, replaced whole, or with "-" to `out`. Without
  // rows nothing is written. False after saying why on `err`.
  bool Write(std::ostream& out, std::ostream& err) const;

  // True when the sheets take the standard output, which the listing then leaves to them.
  bool ToStandardOutput() const { return path_ == "-"; }

 private:
  std::string path_;
  AllocationParams params_;
  std::string requestsFile_;
  std::string printedAt_;
  std::vector<PlacedDrawing> pages_;
};

}  // namespace vantrel::cli
