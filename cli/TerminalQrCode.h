#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vantrel::cli {

// A QR code of `text` for a terminal, two modules a character high in the
// half-block characters, with its quiet zone: light modules are drawn as
// blocks, so that on a terminal's dark background the code shows dark on
// light, as a phone's camera reads it. nullopt when the text does not fit.
std::optional<std::string> TerminalQrCode(std::string_view text);

}  // namespace vantrel::cli
