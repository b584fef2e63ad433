/*
 * Checks and converts the texts of input fields, and words the refusal when a text does not pass.
 * The Read functions turn a text into a number or nothing; the Save functions store that number
 * and return a message on refusal, or nullopt on success. The ranged forms run the plain form
 * first and test the stored value afterwards. Message patterns come from the caller, normally out
 * of one of the two convention sets, which differ between desktop and handheld.
 */
#include "exchange/ExchangeRules.h"

#include <array>
#include <charconv>

#include "base/NumberText.h"

namespace vantrel::ui {
namespace {

// The first character after the leading blanks (0 for an all-blank text): a
// zero value counts as a number only when this is the digit 0.
char FirstCharacter(std::string_view text) {
  // Only spaces and tabs count as blanks here.
  for (const char c : text) {
    if (c != ' ' && c != '\t') return c;
  }
  return 0;
}

// Works in one pass over the pattern, so a "%1" inside an inserted text is not replaced again. A
// "%" before another character, or at the end, is copied as it stands.
std::string Substitute(std::string_view pattern, std::string_view first, std::string_view second) {
  std::string text;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '%' && i + 1 < pattern.size() &&
        (pattern[i + 1] == '1' || pattern[i + 1] == '2')) {
      text += pattern[++i] == '1' ? first : second;
    } else {
      text += pattern[i];
    }
  }
  return text;
}

// Reads a number into `value`, or returns the message for a text that is none.
template <typename Number>
std::optional<std::string> SaveNumber(std::string_view text, Number& value,
                                      std::optional<Number> (*read)(std::string_view),
                                      const std::string& parseMessage) {
  // On refusal the caller's value keeps its old content.
  const std::optional<Number> number = read(text);
  if (!number) return parseMessage;
  value = *number;
  return std::nullopt;
}

// Both bounds are inclusive. Value and bounds share one type, so unsigned limits are compared and
// printed without a sign conversion.
template <typename Int>
std::optional<std::string> IntRangeMessage(Int value, Int min, Int max,
                                           const ExchangeTexts& texts) {
  if (value >= min && value <= max) return std::nullopt;
  return Substitute(texts.intRange, std::to_string(min), std::to_string(max));
}

}  // namespace

// Built on first use and kept until the program ends, so callers may hold the reference. The texts
// are matched to their fields by position; keep their order.
const ExchangeConventions& DesktopExchange() {
  static const ExchangeConventions conventions{
      {"整数を入力してください。", "正の整数を入力してください。", "数字を入力してください。",
       "%1 から %2 までの整数を入力してください。", "%1 から %2 までの数字を入力してください。",
       "%1 文字以内で入力してください。"},
      TextUnit::Cp932Bytes};
  return conventions;
}

// Differs from the desktop set in the word for a real number and in the unit text lengths are
// counted in.
const ExchangeConventions& HandheldExchange() {
  static const ExchangeConventions conventions{
      {"整数を入力してください。", "正の整数を入力してください。", "数値を入力してください。",
       "%1 から %2 までの整数を入力してください。", "%1 から %2 までの数値を入力してください。",
       "%1 文字以内で入力してください。"},
      TextUnit::Utf16Units};
  return conventions;
}

// Six significant digits hide the noise of a float widened to double: 0.1f prints as "0.1". Large
// values turn to exponents, 1234567 giving "1.23457e+06".
std::string FormatReal(double value) {
  // "%.*g" with 6 digits, independent of the C locale's decimal point.
  std::array<char, 64> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                    std::chars_format::general, 6);
  return std::string(buffer.data(), result.ptr);
}

// A zero is accepted only if the text starts with the digit 0 after its blanks, so "-0" and ".0"
// are refused.
std::optional<float> ReadRealField(std::string_view text) {
  const std::optional<float> value = number::ParseDecimal(text);
  if (!value || (*value == 0.0f && FirstCharacter(text) != '0')) return std::nullopt;
  return value;
}

std::optional<std::int32_t> ReadIntField(std::string_view text) {
  const std::optional<std::int32_t> value = number::ParseDecimalInteger(text);
  if (!value || (*value == 0 && FirstCharacter(text) != '0')) return std::nullopt;
  return value;
}

// The sign is tested before the conversion; otherwise "-5" would turn into 4294967291. Reading
// through the signed reader limits results to 2147483647.
std::optional<std::uint32_t> ReadUIntField(std::string_view text) {
  if (FirstCharacter(text) == '-') return std::nullopt;
  const std::optional<std::int32_t> value = ReadIntField(text);
  if (!value) return std::nullopt;
  return static_cast<std::uint32_t>(*value);
}

std::optional<std::string> SaveReal(std::string_view text, float& value,
                                    const ExchangeTexts& texts) {
  return SaveNumber(text, value, ReadRealField, texts.parseReal);
}

// The number is stored before its range is tested, so after a range refusal the value already
// holds the rejected number. Callers must go by the returned message, not by the value.
std::optional<std::string> SaveReal(std::string_view text, float& value, float min, float max,
                                    const ExchangeTexts& texts) {
  if (std::optional<std::string> refusal = SaveReal(text, value, texts)) return refusal;
  if (value >= min && value <= max) return std::nullopt;
  return Substitute(texts.realRange, FormatReal(min), FormatReal(max));
}

std::optional<std::string> SaveInt(std::string_view text, std::int32_t& value,
                                   const ExchangeTexts& texts) {
  return SaveNumber(text, value, ReadIntField, texts.parseInt);
}

// As with reals, an out-of-range integer has been stored by the time the message returns.
std::optional<std::string> SaveInt(std::string_view text, std::int32_t& value, std::int32_t min,
                                   std::int32_t max, const ExchangeTexts& texts) {
  if (std::optional<std::string> refusal = SaveInt(text, value, texts)) return refusal;
  return IntRangeMessage(value, min, max, texts);
}

std::optional<std::string> SaveUInt(std::string_view text, std::uint32_t& value,
                                    const ExchangeTexts& texts) {
  return SaveNumber(text, value, ReadUIntField, texts.parseUInt);
}

std::optional<std::string> SaveUInt(std::string_view text, std::uint32_t& value, std::uint32_t min,
                                    std::uint32_t max, const ExchangeTexts& texts) {
  if (std::optional<std::string> refusal = SaveUInt(text, value, texts)) return refusal;
  return IntRangeMessage(value, min, max, texts);
}

// A negative maximum means no limit. The length must be counted by the caller, in the unit that
// the limit is meant in.
std::optional<std::string> TextSizeMessage(std::size_t length, int maxChars,
                                           const ExchangeTexts& texts) {
  if (maxChars < 0 || length <= static_cast<std::size_t>(maxChars)) return std::nullopt;
  return Substitute(texts.stringSize, std::to_string(maxChars), {});
}

// Counts without decoding and expects well-formed UTF-8. Continuation bytes add nothing, and a
// four-byte character adds two units through its lead byte: "a" followed by a three-byte and a
// four-byte character gives 1 + 1 + 2 = 4.
std::size_t Utf16Length(std::string_view utf8) {
  std::size_t units = 0;
  for (const char c : utf8) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte & 0xC0) != 0x80) ++units;  // a lead byte starts a character
    if (byte >= 0xF0) ++units;           // beyond the BMP: a surrogate pair
  }
  return units;
}

}  // namespace vantrel::ui
