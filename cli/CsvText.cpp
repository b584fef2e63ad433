/*
 * Turns cell texts into CSV lines and single lines back into fields. The writer doubles a quote
 * inside a quoted cell and the splitter undoes it, so a cell without line breaks survives the
 * round trip. The splitter makes one pass with a single position that moves past each field and
 * then its comma.
 */
#include "cli/CsvText.h"

namespace vantrel::cli {

std::string CsvCell(std::string_view text) {
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
  std::string cell = "\"";
  for (char c : text) {
    if (c == '"') cell += '"';
    cell += c;
  }
  cell += '"';
  return cell;
}

std::string CsvLine(const std::vector<std::string>& cells) {
  std::string line;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (i > 0) line += ',';
    line += CsvCell(cells[i]);
  }
  return line;
}

std::optional<std::vector<std::string>> SplitCsvLine(std::string_view line, std::string* error) {
  std::vector<std::string> fields;
  std::size_t pos = 0;
  while (true) {
    std::string field;
    if (pos < line.size() && line[pos] == '"') {
      ++pos;
      while (true) {
        if (pos >= line.size()) {
          if (error) *error = "a quoted field has no closing quote";
          return std::nullopt;
        }
        if (line[pos] == '"') {
          // A doubled quote is data and a lone one closes the field: "a""b" yields a"b.
          if (pos + 1 < line.size() && line[pos + 1] == '"') {
            field += '"';
            pos += 2;
            continue;
          }
          ++pos;
          break;
        }
        field += line[pos++];
      }
      if (pos < line.size() && line[pos] != ',') {
        if (error) *error = "a quoted field is followed by text before the next comma";
        return std::nullopt;
      }
    } else {
      const std::size_t comma = line.find(',', pos);
      const std::size_t end = comma == std::string_view::npos ? line.size() : comma;
      field.assign(line.substr(pos, end - pos));
      pos = end;
    }
    fields.push_back(std::move(field));
    // Ending here, before the comma is skipped, keeps a trailing empty field: "a," gives "a" and
    // "", and an empty line gives one empty field.
    if (pos >= line.size()) break;
    ++pos;  // the comma
  }
  return fields;
}

}  // namespace vantrel::cli
