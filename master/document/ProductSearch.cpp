/*
 * Finds rows by product code, carrying the search text and last stopping row from one call to the
 * next. Find sets the text, FindNext reuses it, and both run Search, which ends without a match
 * only when the wrap callback declines.
 */
#include "master/document/ProductSearch.h"

#include "platform/text/Cp932Codes.h"

namespace vantrel {

ProductSearch::Proposal ProductSearch::Propose(std::span<const MaterialRecord> rows,
                                               std::optional<std::size_t> firstSelected) {
  if (!firstSelected || *firstSelected >= rows.size()) return {"", -1};
  return {std::string(rows[*firstSelected].productCode.view()),
          static_cast<std::ptrdiff_t>(*firstSelected)};
}

std::optional<std::size_t> ProductSearch::Find(std::span<const MaterialRecord> rows,
                                               std::string_view text, std::ptrdiff_t startRow,
                                               const AskWrap& askWrap) {
  // Cut to the bytes a code can hold, so longer input can still match a full-length code.
  searchText_ = std::string(text.substr(0, MaterialRecord::kProductCodeBytes));
  return Search(rows, startRow, askWrap);
}

std::optional<std::size_t> ProductSearch::FindNext(std::span<const MaterialRecord> rows,
                                                   const AskWrap& askWrap) {
  return Search(rows, searchRow_, askWrap);
}

std::optional<std::size_t> ProductSearch::Search(std::span<const MaterialRecord> rows,
                                                 std::ptrdiff_t startRow, const AskWrap& askWrap) {
  const auto count = static_cast<std::ptrdiff_t>(rows.size());
  for (;;) {
    // With five rows and startRow 3, only row 4 is tried before asking; a wrap then starts over at
    // row 0.
    for (std::ptrdiff_t row = std::max<std::ptrdiff_t>(startRow + 1, 0); row < count; ++row) {
      // Typed text comes back from Unicode in one of a character's two codes,
      // so the code a row holds is matched whichever of the two it is.
      if (text::SameCp932Text(rows[row].productCode.view(), searchText_)) {
        searchRow_ = row;
        return static_cast<std::size_t>(row);
      }
    }
    // Past the last row, so after a declined wrap FindNext on the same rows asks again at once.
    searchRow_ = count;
    if (!askWrap()) return std::nullopt;
    startRow = -1;
  }
}

}  // namespace vantrel
