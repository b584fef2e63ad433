#pragma once

#include <string_view>

namespace vantrel {

// Writes why something failed (the file and the system's reason, say) as one
// line on standard error, prefixed with the program's name. The message boxes
// keep the fixed texts users know; this line keeps what they cannot say.
void LogFailure(std::string_view reason);

}  // namespace vantrel
