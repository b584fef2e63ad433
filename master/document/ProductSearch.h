#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/MaterialRecord.h"

namespace vantrel {

// The list's search for a product code and its "find next". The view keeps one
// for its whole run; the dialogs only supply the text and the answers. A row
// matches when its whole code is the search text, byte for byte, except that
// the two CP932 codes of one character count as the same.
class ProductSearch {
 public:
  // Asked when no row from the start onwards matches; true searches again from the top.
  using AskWrap = std::function<bool()>;

  struct Proposal {
    std::string text;         // CP932
    std::ptrdiff_t startRow;  // the search begins after this row; -1 before the first
  };

  // What the find dialog proposes: the first selected row's code and that row,
  // or an empty text before the first row.
  static Proposal Propose(std::span<const MaterialRecord> rows,
                          std::optional<std::size_t> firstSelected);

  // Searches for `text` after `startRow`; remembers the text and where the search stopped.
  std::optional<std::size_t> Find(std::span<const MaterialRecord> rows, std::string_view text,
                                  std::ptrdiff_t startRow, const AskWrap& askWrap);

  // Goes on after the row where the last search stopped.
  std::optional<std::size_t> FindNext(std::span<const MaterialRecord> rows, const AskWrap& askWrap);

  const std::string& SearchText() const { return searchText_; }
  std::ptrdiff_t SearchRow() const { return searchRow_; }
  bool CanFindNext() const { return !searchText_.empty(); }

 private:
  std::optional<std::size_t> Search(std::span<const MaterialRecord> rows, std::ptrdiff_t startRow,
                                    const AskWrap& askWrap);

  std::string searchText_;
  std::ptrdiff_t searchRow_ = -1;
};

}  // namespace vantrel
