/*
 * Writes each message as one line: origin, an "error: " mark for errors alone, then the text.
 */
#include "cli/StreamMessageSink.h"

namespace vantrel::cli {

void StreamMessageSink::Show(MessageIcon icon, std::string_view text) {
  out_ << (origin_.empty() ? std::string("vantrel-cli") : origin_) << ": "
       << (icon == MessageIcon::Error ? "error: " : "") << text << '\n';
}

}  // namespace vantrel::cli
