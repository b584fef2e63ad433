/*
 * Reads numbers from text in two manners. ReadReal and ReadInteger skip leading white space, take
 * the longest number at the front and report where it ended; the Parse functions trim blanks and
 * then demand that the whole text is a number. Integers go through ScanInteger, reals are first
 * checked character by character and then passed to ConvertDecimal, which relies on that check. A
 * text without a number gives nullopt, while a number too large is brought to a limit or to
 * infinity.
 */
#include "base/NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace vantrel::number {
namespace {

bool IsCSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}
bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int DigitValue(char c) {
  if (IsDigit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  // Larger than every base in use, so the single test "value < base" also stops at characters that
  // are no digits.
  return 99;
}

std::size_t SkipWhile(std::string_view text, std::size_t i, bool (*skip)(char)) {
  while (i < text.size() && skip(text[i])) ++i;
  return i;
}

std::string_view TrimBlanks(std::string_view text) {
  const std::size_t first = SkipWhile(text, 0, IsBlank);
  std::size_t last = text.size();
  while (last > first && IsBlank(text[last - 1])) --last;
  return text.substr(first, last - first);
}

std::int32_t Saturate(std::int64_t value) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(
      value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// Reads an integer from `i` on into `out`, its magnitude capped just beyond the
// 32-bit range; returns the index after it, or `i` if there is no digit.
std::size_t ScanInteger(std::string_view text, std::size_t i, int base, std::int64_t* out) {
  const std::size_t start = i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  // Base 0 lets the prefix decide: "12" is decimal, "012" octal 10, "0x12" hexadecimal 18. The 0x
  // counts only with a hex digit after it; "0xg" reads as 0 and stops at the x.
  if (base == 0) {
    base = 10;
    if (i < text.size() && text[i] == '0') {
      base = 8;
      if (i + 2 < text.size() && (text[i + 1] == 'x' || text[i + 1] == 'X') &&
          DigitValue(text[i + 2]) < 16) {
        base = 16;
        i += 2;
      }
    }
  }
  const std::size_t firstDigit = i;
  std::int64_t magnitude = 0;
  // The cap is 2147483648, one above the largest 32-bit value, so that -2147483648 still comes out
  // exactly. Capping at each digit keeps the 64-bit product from overflowing on long texts.
  constexpr std::int64_t kCap = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
  for (; i < text.size() && DigitValue(text[i]) < base; ++i)
    magnitude = std::min(magnitude * base + DigitValue(text[i]), kCap);
  // Returning the start, not the place after the sign, makes a lone "-" count as no number; the
  // output is left untouched.
  if (i == firstDigit) return start;
  *out = negative ? -magnitude : magnitude;
  return i;
}

// The decimal order of magnitude of a checked unsigned decimal text: 2 for
// "123", -3 for "0.001e0"; only its sign matters, to tell an overflow from an
// underflow.
std::int64_t OrderOfMagnitude(std::string_view number) {
  const std::size_t e = number.find_first_of("eE");
  std::int64_t exponent = 0;
  if (e != std::string_view::npos) {
    ScanInteger(number, e + 1, 10, &exponent);
    number = number.substr(0, e);
  }
  const std::size_t point = std::min(number.find('.'), number.size());
  const std::size_t first = number.find_first_not_of("0.");
  if (first == std::string_view::npos) return std::numeric_limits<std::int32_t>::min();  // zero
  // Counts places between the point and the first nonzero digit. "0.05e3" has them at 1 and 3,
  // giving -2, and the exponent makes it 1, as for 50. Left of the point one is taken off, because
  // the units digit has order 0.
  const auto order = static_cast<std::int64_t>(point) - static_cast<std::int64_t>(first);
  return (first < point ? order - 1 : order) + exponent;
}

// Converts a checked decimal text (sign, digits, point, exponent). Beyond the
// float range it is an infinity, below it a zero, with the text's sign.
float ConvertDecimal(std::string_view number) {
  const bool negative = !number.empty() && number.front() == '-';
  // from_chars does not accept a leading plus, so the sign is removed here and put back at the
  // end, which also keeps -0.
  if (!number.empty() && (number.front() == '+' || number.front() == '-')) number.remove_prefix(1);
  double value = 0.0;
  // On a range error from_chars leaves the value unchanged and does not tell the direction; the
  // order does: "1e999" becomes infinity, "1e-999" zero.
  if (std::from_chars(number.data(), number.data() + number.size(), value).ec ==
      std::errc::result_out_of_range)
    value = OrderOfMagnitude(number) > 0 ? std::numeric_limits<double>::infinity() : 0.0;
  // Compared as double before narrowing, since converting a value beyond the float range is
  // undefined; "1e39" becomes infinity.
  const float result = std::fabs(value) > std::numeric_limits<float>::max()
                           ? std::numeric_limits<float>::infinity()
                           : static_cast<float>(value);
  return negative ? -result : result;
}

}  // namespace

std::optional<float> ReadReal(std::string_view text, std::size_t* consumed) {
  const std::size_t start = SkipWhile(text, 0, IsCSpace);
  std::size_t i = start;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  const std::size_t wholeStart = i;
  i = SkipWhile(text, i, IsDigit);
  std::size_t digits = i - wholeStart;
  if (i < text.size() && text[i] == '.') {
    const std::size_t fractionStart = ++i;
    i = SkipWhile(text, i, IsDigit);
    digits += i - fractionStart;
  }
  // Digits on either side of the point suffice: ".5" and "5." are numbers, "." is not.
  if (digits == 0) return std::nullopt;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    std::size_t j = i + 1;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
    // The exponent is taken only if it has a digit; "1e+" reads as 1 and ends before the e.
    if (j < text.size() && IsDigit(text[j])) i = SkipWhile(text, j, IsDigit);
  }
  // Counted from the beginning of the text, skipped white space included, and not written when
  // reading fails.
  if (consumed) *consumed = i;
  return ConvertDecimal(text.substr(start, i - start));
}

std::optional<std::int32_t> ReadInteger(std::string_view text, int base, std::size_t* consumed) {
  const std::size_t start = SkipWhile(text, 0, IsCSpace);
  std::int64_t value = 0;
  const std::size_t end = ScanInteger(text, start, base, &value);
  if (end == start) return std::nullopt;
  if (consumed) *consumed = end;
  return Saturate(value);
}

std::optional<float> ParseDecimal(std::string_view text) {
  text = TrimBlanks(text);
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  const std::size_t wholeEnd = SkipWhile(text, i, IsDigit);
  std::size_t digits = wholeEnd - i;
  i = wholeEnd;
  if (i < text.size() && text[i] == '.') {
    const std::size_t fractionEnd = SkipWhile(text, i + 1, IsDigit);
    digits += fractionEnd - i - 1;
    i = fractionEnd;
  }
  // No exponent is accepted here: "1e3" stops at the e, before the end of the text, and fails.
  if (digits == 0 || i != text.size()) return std::nullopt;
  return ConvertDecimal(text);
}

std::optional<std::int32_t> ParseDecimalInteger(std::string_view text) {
  text = TrimBlanks(text);
  std::int64_t value = 0;
  const std::size_t end = ScanInteger(text, 0, 10, &value);
  // An end of 0 means that no digit was found; an end before the last character means that
  // something follows the number, as in "12a".
  if (end == 0 || end != text.size()) return std::nullopt;
  return Saturate(value);
}

std::optional<std::int64_t> ParseIntegerLiteral(std::string_view text) {
  text = TrimBlanks(text);
  std::int64_t value = 0;
  const std::size_t end = ScanInteger(text, 0, 0, &value);
  if (end == 0 || end != text.size()) return std::nullopt;
  // Not saturated to 32 bits, so that 2147483648 stays distinct from 2147483647 for callers that
  // compare readings.
  return value;
}

}  // namespace vantrel::number
