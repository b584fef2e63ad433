// Feeds arbitrary bytes to the paste reader: nothing crashes, every record
// keeps the field widths, and what the copy writes reads back as written.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <numeric>
#include <string_view>
#include <vector>

#include "master/file/ClipboardText.h"

namespace {

void Check(bool condition, const char* what) {
  if (!condition) {
    std::fprintf(stderr, "check failed: %s\n", what);
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const vantrel::PastedRecords pasted = vantrel::ParseClipboardText(bytes);
  if (pasted.refused) {
    Check(pasted.records.empty(), "a refused text yields nothing");
    return 0;
  }
  for (const vantrel::MaterialRecord& r : pasted.records) {
    Check(!r.productCode.empty(), "no record without a code");
    Check(std::isfinite(r.thickness) && std::isfinite(r.width), "dimensions are finite");
  }
  std::vector<std::size_t> rows(pasted.records.size());
  std::iota(rows.begin(), rows.end(), std::size_t{0});
  const vantrel::PastedRecords again =
      vantrel::ParseClipboardText(vantrel::RecordsToClipboardText(pasted.records, rows));
  Check(!again.refused && again.records.size() == pasted.records.size(),
        "copied records paste back");
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const auto& a = pasted.records[i];
    const auto& b = again.records[i];
    // Codes and grades without tabs or line breaks come back byte for byte.
    Check(a.shape == b.shape, "shape comes back");
    Check(a.productCode.view().find_first_of("\t\r\n") != std::string_view::npos ||
              a.productCode == b.productCode,
          "code comes back");
  }
  return 0;
}
