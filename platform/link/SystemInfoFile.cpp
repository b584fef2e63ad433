/*
 * Reads and produces the small text that carries the device's processor architecture code.
 * ReadSystemInfo limits the size, loads the file and passes its text to ParseSystemInfo, which
 * goes through it line by line, finds the key with Trim and SameKey and converts its value with
 * ParseCode. The parser's errors name a line, and ReadSystemInfo puts the file's path in front of
 * them. The output of FormatSystemInfo parses back to the same code.
 */
#include "platform/link/SystemInfoFile.h"

#include <algorithm>
#include <cctype>

#include "platform/file/FileIO.h"
#include "platform/text/Utf8.h"

namespace vantrel::link {
namespace {

constexpr std::string_view kArchitectureKey = "ProcessorArchitecture";
constexpr std::size_t kMaxFileBytes = 65536;

// Trimming '\r' as well lets files with CR LF line ends parse like those with LF.
std::string_view Trim(std::string_view s) {
  const auto first = s.find_first_not_of(" \t\r");
  // Blank text must leave here, since substr throws when its start lies past the end.
  if (first == std::string_view::npos) return {};
  const auto last = s.find_last_not_of(" \t\r");
  return s.substr(first, last - first + 1);
}

bool SameKey(std::string_view a, std::string_view b) {
  // The sizes are compared first because std::equal reads as many characters of b as a has. The
  // casts are needed because tolower is undefined for negative char values, which bytes above 0x7F
  // may be.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

// Decimal digits; leading zeros are only zeros ("000005" is 5).
std::optional<std::uint16_t> ParseCode(std::string_view value) {
  if (value.empty()) return std::nullopt;
  const auto significant = value.find_first_not_of('0');
  // Zeros go before the length check, so "000005" counts as one digit. Text made only of zeros
  // becomes "0" instead of empty.
  if (significant != std::string_view::npos)
    value.remove_prefix(significant);
  else
    value = "0";
  // Five digits make at most 99999, so the sum below cannot overflow; 65536 to 99999 are then
  // caught by the range check after the loop.
  if (value.size() > 5) return std::nullopt;
  std::uint32_t code = 0;
  for (char c : value) {
    if (c < '0' || c > '9') return std::nullopt;
    code = code * 10 + static_cast<std::uint32_t>(c - '0');
  }
  if (code > 0xFFFF) return std::nullopt;
  return static_cast<std::uint16_t>(code);
}

}  // namespace

std::optional<std::uint16_t> ParseSystemInfo(std::string_view text, std::string& error) {
  // A byte-order mark, as editors may put in front, is no part of the first key.
  if (text.starts_with(text::kUtf8ByteOrderMark))
    text.remove_prefix(text::kUtf8ByteOrderMark.size());
  std::optional<std::uint16_t> architecture;
  int architectureLine = 0;
  int lineNumber = 0;
  while (!text.empty()) {
    const auto end = text.find('\n');
    // On a last line without '\n', `end` is npos and substr takes all that is left.
    const std::string_view line = Trim(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    ++lineNumber;
    if (line.empty() || line.front() == '#') continue;
    const auto equals = line.find('=');
    if (equals == std::string_view::npos) {
      error = "line " + std::to_string(lineNumber) + " is not Key=Value";
      return std::nullopt;
    }
    // An unknown key is passed over only after the '=' check, so its line must still have the
    // Key=Value form.
    if (!SameKey(Trim(line.substr(0, equals)), kArchitectureKey)) continue;
    if (architecture) {
      error = "line " + std::to_string(lineNumber) +
              ": ProcessorArchitecture is given again (line " + std::to_string(architectureLine) +
              " gave it first)";
      return std::nullopt;
    }
    // Remembered so that a second ProcessorArchitecture line can be reported together with the
    // place of the first.
    architectureLine = lineNumber;
    architecture = ParseCode(Trim(line.substr(equals + 1)));
    if (!architecture) {
      error = "line " + std::to_string(lineNumber) +
              ": ProcessorArchitecture is not a number from 0 to 65535";
      return std::nullopt;
    }
  }
  if (!architecture) error = "ProcessorArchitecture is missing";
  return architecture;
}

std::string FormatSystemInfo(std::uint16_t processorArchitecture) {
  return "# Vantrel device: processor architecture 0 Intel, 1 MIPS, 2 Alpha, 3 PPC, 5 ARM\n"
         "ProcessorArchitecture=" +
         std::to_string(processorArchitecture) + "\n";
}

std::optional<std::uint16_t> ReadSystemInfo(const std::filesystem::path& file, std::string& error) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(file, ec);
  // Checked before the file is loaded into memory. A failed size query is not reported here:
  // ReadFile then meets the file itself and gives the reason.
  if (!ec && size > kMaxFileBytes) {
    error = file.string() + ": too large for a system information file";
    return std::nullopt;
  }
  std::string readError;
  const std::optional<std::string> text = file::ReadFile(file, &readError);
  if (!text) {
    error = readError;
    return std::nullopt;
  }
  std::string parseError;
  auto code = ParseSystemInfo(*text, parseError);
  if (!code) error = file.string() + ": " + parseError;
  return code;
}

}  // namespace vantrel::link
