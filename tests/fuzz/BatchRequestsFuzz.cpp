// Feeds arbitrary bytes to the batch-request reader, which saves each line
// through the desktop's product-input rules, and checks what the allocation
// relies on: nothing crashes, every line is either a request within the
// dialog's ranges or one line of reason, never both.

#include "cli/BatchRequests.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

void Check(bool condition, const char* what) {
  if (!condition) {
    std::fprintf(stderr, "check failed: %s\n", what);
    std::abort();
  }
}

constexpr vantrel::DimensionBounds kBuiltInBounds{10.0f, 10000.0f};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const vantrel::cli::BatchFile batch = vantrel::cli::ReadBatchRequests(bytes, kBuiltInBounds);
  Check(batch.error.empty() || batch.entries.empty(), "an unreadable file has no entries");
  for (const vantrel::cli::BatchEntry& entry : batch.entries) {
    Check(entry.request.has_value() == entry.problem.empty(), "a request or a reason");
    Check(entry.problem.find('\n') == std::string::npos, "a reason is one line");
    if (!entry.request) continue;
    const vantrel::CutRequest& r = *entry.request;
    Check(!r.grade.empty() && r.grade.size() <= 16, "a grade of 1 to 16 bytes");
    for (const float dimension : {r.thickness, r.width, r.productLength}) {
      Check(dimension >= kBuiltInBounds.lower && dimension <= 9999.9f, "a dimension in range");
    }
    Check(r.machiningAllowance >= -99.9f && r.machiningAllowance <= 99.9f, "an allowance in range");
    Check(r.quantity >= 1 && r.quantity <= 999, "a quantity in range");
    Check((r.rotation == 0 || r.rotation == 1) && (r.equalDivision == 0 || r.equalDivision == 1),
          "choices 0 or 1");
  }
  return 0;
}
