/*
 * Parses numbers strictly: blanks are trimmed, one sign is taken off, the remaining characters are
 * checked, and only then is the value computed. Malformed text gives nullopt, while a well-formed
 * number that is too large gives an infinity or a limit, so callers can tell "not a number" from
 * "out of range".
 */
#include "cli/NumberText.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace vantrel::cli {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// Removes a leading sign; returns true when it was a minus.
bool TakeSign(std::string_view& text) {
  // Takes one sign at most, so "+-5" leaves "-5", which the digit checks then refuse.
  if (text.empty() || (text.front() != '+' && text.front() != '-')) return false;
  const bool negative = text.front() == '-';
  text.remove_prefix(1);
  return negative;
}

// True for empty text as well, so callers test for emptiness where digits are required.
bool AllOf(std::string_view text, bool (*pred)(char)) {
  for (char c : text) {
    if (!pred(c)) return false;
  }
  return true;
}

bool IsOctalDigit(char c) { return c >= '0' && c <= '7'; }
bool IsHexDigit(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

}  // namespace

std::optional<float> ParseDecimal(std::string_view text) {
  text = TrimBlanks(text);
  const bool negative = TakeSign(text);
  const std::size_t point = text.find('.');
  const std::string_view whole = text.substr(0, point);
  const std::string_view fraction =
      point == std::string_view::npos ? std::string_view{} : text.substr(point + 1);
  // One side of the point may be empty, as in ".5" or "7.", but a lone "." or a bare sign is
  // refused.
  if (whole.empty() && fraction.empty()) return std::nullopt;
  if (!AllOf(whole, IsDigit) || !AllOf(fraction, IsDigit)) return std::nullopt;

  double value = 0.0;
  const auto [end, ec] =
      std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
  // from_chars leaves `value` untouched when out of range, so the digits decide: a nonzero digit
  // before the point means huge, otherwise the number is too small and becomes zero.
  if (ec == std::errc::result_out_of_range) {
    // Too many digits for a double: either huge or vanishingly small.
    const bool huge = whole.find_first_not_of('0') != std::string_view::npos;
    value = huge ? std::numeric_limits<double>::infinity() : 0.0;
  } else if (ec != std::errc{} || end != text.data() + text.size()) {
    return std::nullopt;
  }
  if (negative) value = -value;
  if (std::fabs(value) > std::numeric_limits<float>::max()) {
    return std::copysign(std::numeric_limits<float>::infinity(), static_cast<float>(value));
  }
  return static_cast<float>(value);
}

std::optional<std::int32_t> ParseDecimalInteger(std::string_view text) {
  text = TrimBlanks(text);
  const bool negative = TakeSign(text);
  if (text.empty() || !AllOf(text, IsDigit)) return std::nullopt;
  std::int64_t value = 0;
  for (char c : text) {
    value = value * 10 + (c - '0');
    // Stopping here keeps the 64-bit sum from overflowing on long input. The bound is one above
    // the 32-bit maximum so that "-2147483648" passes exactly; "2147483648" is clamped below to
    // 2147483647.
    if (value > std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1) break;
  }
  if (negative) value = -value;
  if (value > std::numeric_limits<std::int32_t>::max())
    return std::numeric_limits<std::int32_t>::max();
  if (value < std::numeric_limits<std::int32_t>::min())
    return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(value);
}

std::optional<std::int64_t> ParseIntegerLiteral(std::string_view text) {
  text = TrimBlanks(text);
  const bool negative = TakeSign(text);
  // The prefix picks the base: "0x1F" is 31, "010" is 8, and "09" is refused because 9 is no octal
  // digit. A plain "0" takes the octal branch and gives 0.
  int base = 10;
  if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    base = 16;
    text.remove_prefix(2);
    if (text.empty() || !AllOf(text, IsHexDigit)) return std::nullopt;
  } else if (!text.empty() && text[0] == '0') {
    base = 8;
    if (!AllOf(text, IsOctalDigit)) return std::nullopt;
  } else if (text.empty() || !AllOf(text, IsDigit)) {
    return std::nullopt;
  }

  std::uint64_t magnitude = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), magnitude, base);
  constexpr auto kMax = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
  // Capping the magnitude at the signed maximum means the conversion and the negation below cannot
  // overflow.
  if (ec == std::errc::result_out_of_range || magnitude > kMax)
    magnitude = kMax;
  else if (ec != std::errc{} || end != text.data() + text.size())
    return std::nullopt;
  const auto value = static_cast<std::int64_t>(magnitude);
  return negative ? -value : value;
}

}  // namespace vantrel::cli
