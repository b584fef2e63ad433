#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace vantrel::link {

// The device's system information, a small text file of "Key=Value" lines:
//
//   # Vantrel device
//   ProcessorArchitecture=5
//
// Blank lines and lines starting with '#' are skipped, as is a UTF-8
// byte-order mark; spaces around keys and values are ignored, keys match in
// any letter case, unknown keys are kept for later versions. The processor
// architecture is a decimal number from 0 to 65535 (leading zeros allowed, no
// sign) and must appear once.

// The processor architecture code, or nullopt with `error` set.
std::optional<std::uint16_t> ParseSystemInfo(std::string_view text, std::string& error);

std::string FormatSystemInfo(std::uint16_t processorArchitecture);

// Reads and parses the file; nullopt with `error` set when it is missing or bad.
std::optional<std::uint16_t> ReadSystemInfo(const std::filesystem::path& file, std::string& error);

}  // namespace vantrel::link
