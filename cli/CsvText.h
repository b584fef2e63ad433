#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel::cli {

// One CSV cell as RFC 4180 writes it: quoted, with quotes doubled, only when it
// holds a comma, a quote or a line break.
std::string CsvCell(std::string_view text);

// The cells joined by commas, each through CsvCell, without a line end.
std::string CsvLine(const std::vector<std::string>& cells);

// Splits one line (its line end removed) into fields. A field that starts with
// a quote runs to the matching quote ("" inside stands for one quote) and must
// be followed by a comma or the end of the line. Works on UTF-8 and on
// Shift-JIS bytes alike, since neither's second bytes can be a comma or a quote.
// Returns nullopt with `error` set for a broken quoted field.
std::optional<std::vector<std::string>> SplitCsvLine(std::string_view line, std::string* error);

}  // namespace vantrel::cli
