#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The rules of field exchange without any window: the standard messages of
// each program's framework, what a field's text must be to count as a number,
// and the message a saved value earns. The dialogs' field exchange and the
// command line's request check both go through these, so that they accept the
// same texts and refuse the rest with the same words.
namespace vantrel::ui {

// How a program counts the characters of a text limit.
enum class TextUnit {
  Cp932Bytes,  // the desktop: bytes of the Japanese ANSI code page
  Utf16Units,  // the handheld: UTF-16 code units
};

// The standard messages of one program's framework ("%1", "%2": the limits).
struct ExchangeTexts {
  std::string parseInt;    // an integer field holds no integer
  std::string parseUInt;   // an unsigned field holds no unsigned integer
  std::string parseReal;   // a real field holds no number
  std::string intRange;    // "%1 から %2 までの整数を入力してください。"
  std::string realRange;   // real range
  std::string stringSize;  // "%1 文字以内で入力してください。"
};

struct ExchangeConventions {
  ExchangeTexts texts;
  TextUnit unit = TextUnit::Cp932Bytes;
};

// The desktop program's framework ("数字を入力してください。", CP932 bytes).
const ExchangeConventions& DesktopExchange();
// The handheld program's framework ("数値を入力してください。", UTF-16 units).
const ExchangeConventions& HandheldExchange();

// A real in the shortest form with 6 significant digits ("%.*g", 6): 9999.9,
// -99.9, 0, 1e+06. Fields load reals in this form and range messages show
// their limits in it.
std::string FormatReal(double value);

// A real field's text as the framework reads it: the whole text, blanks around
// it aside, is a decimal number, and a zero value must begin with the digit 0
// (so "", "-0", ".0" are no number).
std::optional<float> ReadRealField(std::string_view text);
// An integer field's text: whole decimal integer (saturated to 32 bits), a
// zero value must begin with 0.
std::optional<std::int32_t> ReadIntField(std::string_view text);
// An unsigned field's text: as ReadIntField, and a leading "-" is no number.
std::optional<std::uint32_t> ReadUIntField(std::string_view text);

// Saving a field's text into its member. Each returns the message to show, or
// nullopt when the field is accepted. A text that is no number leaves the
// member as it was; a number out of the range is stored, then refused.
std::optional<std::string> SaveReal(std::string_view text, float& value,
                                    const ExchangeTexts& texts);
std::optional<std::string> SaveReal(std::string_view text, float& value, float min, float max,
                                    const ExchangeTexts& texts);
std::optional<std::string> SaveInt(std::string_view text, std::int32_t& value,
                                   const ExchangeTexts& texts);
std::optional<std::string> SaveInt(std::string_view text, std::int32_t& value, std::int32_t min,
                                   std::int32_t max, const ExchangeTexts& texts);
std::optional<std::string> SaveUInt(std::string_view text, std::uint32_t& value,
                                    const ExchangeTexts& texts);
std::optional<std::string> SaveUInt(std::string_view text, std::uint32_t& value, std::uint32_t min,
                                    std::uint32_t max, const ExchangeTexts& texts);
// A saved text of `length` characters (in the program's unit) against its
// limit; a negative limit accepts any length.
std::optional<std::string> TextSizeMessage(std::size_t length, int maxChars,
                                           const ExchangeTexts& texts);

// The length of a UTF-8 text in UTF-16 code units, the handheld's unit.
std::size_t Utf16Length(std::string_view utf8);

}  // namespace vantrel::ui
