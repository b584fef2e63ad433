#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "cli/ResultFormat.h"
#include "engine/AllocationResult.h"

namespace vantrel::cli {

// The rows of one or more runs as an xlsx workbook of one sheet: a header row,
// then the result list's columns with the numbers as numbers, the composite
// cells split (最小長 and 必要長, 誤差H, 誤差W and 誤差D); a batch's rows begin
// with the order's line and request, and an order without rows has a row of
// them with why in the first result column. The file is written when the
// workbook is finished, replaced at once.
class ResultWorkbook {
 public:
  ResultWorkbook(std::filesystem::path path, bool batch, RowEncoding encoding);
  ~ResultWorkbook();
  ResultWorkbook(const ResultWorkbook&) = delete;
  ResultWorkbook& operator=(const ResultWorkbook&) = delete;

  // The rows of one run; `order` is the batch order it answers (unused for a
  // single run).
  void AddRun(std::span<const AllocationResult> rows, const BatchOrder& order = {});
  // A batch order that did not run, or ran without rows, and why (UTF-8).
  void AddWithoutRows(const BatchOrder& order, std::string_view why);

  // Writes the file; false with `error` set when it could not be written.
  bool Finish(std::string* error);

  struct Sheet;  // the workbook being filled

 private:
  std::filesystem::path path_;
  bool batch_;
  RowEncoding encoding_;
  std::unique_ptr<Sheet> sheet_;
};

}  // namespace vantrel::cli
