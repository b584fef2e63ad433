#pragma once

#include <string>
#include <string_view>

namespace vantrel::cli {

// Appends a UTF-8 text as a JSON string, quotes included: the quote, the
// backslash and the control characters escaped as JSON requires, every other
// byte as it is, and runs of plain bytes copied at once.
void AppendJsonString(std::string& out, std::string_view utf8);

}  // namespace vantrel::cli
