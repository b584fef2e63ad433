#pragma once

#include <string>
#include <string_view>

#include "platform/text/Utf8.h"

namespace vantrel::cli {

using text::IsValidUtf8;
using text::NextCodePoint;

// The text with every byte that is not part of a well-formed sequence replaced
// by U+FFFD, for echoing user input in messages.
std::string ValidUtf8(std::string_view bytes);

}  // namespace vantrel::cli
