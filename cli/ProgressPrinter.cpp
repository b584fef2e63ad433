/*
 * Keeps the setup's list of lines and prints from its top as lines become final. Changes to line
 * `index` first print the lines above it; `printed_` marks how far the output has come.
 */
#include "cli/ProgressPrinter.h"

#include "cli/Utf8.h"

namespace vantrel::cli {

void ProgressPrinter::Clear() {
  lines_.Clear();
  printed_ = 0;
  reasons_.clear();
}

void ProgressPrinter::InsertAt(std::size_t index, std::string_view text) {
  // Printing comes first because working at `index` settles the lines above it.
  PrintBefore(index);
  lines_.InsertAt(index, text);
}

void ProgressPrinter::ReplaceAt(std::size_t index, std::string_view text) {
  PrintBefore(index);
  lines_.ReplaceAt(index, text);
}

void ProgressPrinter::FailureReason(std::size_t index, std::string_view reason) {
  // One line on the terminal, whatever a path in it holds.
  std::string line = ValidUtf8(reason);
  for (char& c : line) {
    // Bytes of multi-byte UTF-8 characters are all 0x80 or above, so replacing single bytes cannot
    // break one.
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
  }
  reasons_[index] = std::move(line);
}

// Stops short of `index` itself, which may still change. `printed_` only grows here, so a line is
// not printed twice.
void ProgressPrinter::PrintBefore(std::size_t index) {
  const auto& lines = lines_.Lines();
  for (; printed_ < index && printed_ < lines.size(); ++printed_) {
    out_ << lines[printed_] << '\n';
    // Flushing after each line keeps `out` and `err` in step when both go to one terminal.
    out_.flush();
    const auto reason = reasons_.find(printed_);
    if (reason != reasons_.end()) {
      err_ << "vantrel-cli: setup: " << reason->second << '\n';
      err_.flush();
      reasons_.erase(reason);
    }
  }
}

}  // namespace vantrel::cli
