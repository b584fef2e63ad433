#pragma once

#include <string>
#include <string_view>

namespace vantrel::cli {

// User input as it may be echoed in a message on a terminal: bytes that are
// not well-formed UTF-8 become U+FFFD, and control characters are written as
// escapes ("\r", "\t", "\x1b", "\u0085"), so that the message shows what was
// typed instead of moving the cursor or changing the terminal's colours.
std::string ShownText(std::string_view bytes);

}  // namespace vantrel::cli
