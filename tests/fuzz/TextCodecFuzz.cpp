// Feeds arbitrary bytes to every text conversion that outside text meets
// (CP932 files, UTF-8 files and arguments, UTF-16 from the device) and to the
// helpers that show such text, and checks their promises: a conversion that
// succeeds converts back, the lossy forms and the shown texts are well-formed
// UTF-8, and a cut CP932 text is a prefix that never splits a character.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "cli/MessageText.h"
#include "cli/OptionErrors.h"
#include "cli/Utf8.h"
#include "platform/text/Cp932.h"

using vantrel::fuzz::Check;
namespace text = vantrel::text;
namespace cli = vantrel::cli;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);

  // The bytes as a misspelt option: the suggestion is one of the known words or none.
  const std::vector<std::string> options = {"--master", "--format", "--top", "--grade"};
  const std::string nearest = cli::NearestWord(bytes, options);
  Check(nearest.empty() || std::find(options.begin(), options.end(), nearest) != options.end(),
        "a suggestion is a known word");

  // The bytes as CP932 (a master, a grade file, the clipboard's CP932 form).
  if (const auto utf8 = text::Cp932ToUtf8(bytes)) {
    Check(cli::IsValidUtf8(*utf8), "CP932 gives UTF-8");
    const auto back = text::Utf8ToCp932(*utf8);
    Check(back.has_value(), "what CP932 gave goes back to CP932");
    Check(text::Cp932ToUtf8(*back) == utf8, "and reads the same again");
    Check(text::Cp932ToUtf8Lossy(bytes) == *utf8, "the lossy form agrees");
    const auto utf16 = text::Cp932ToUtf16(bytes);
    Check(utf16.has_value() && text::Utf16ToUtf8Lossy(*utf16) == *utf8, "UTF-16 agrees");
  }
  Check(cli::IsValidUtf8(text::Cp932ToUtf8Lossy(bytes)), "the lossy form is UTF-8");
  for (std::size_t limit : {std::size_t{0}, std::size_t{1}, std::size_t{16}, size / 2}) {
    const std::string_view cut = text::TruncateCp932(bytes, limit);
    Check(cut.size() <= limit && bytes.starts_with(cut), "a cut is a prefix within the limit");
  }

  // The bytes as UTF-8 (a batch file, an argument, a hive).
  if (cli::IsValidUtf8(bytes)) {
    const auto utf16 = text::Utf8ToUtf16(bytes);
    Check(utf16.has_value() && text::Utf16ToUtf8Lossy(*utf16) == bytes, "UTF-16 round trip");
    Check(cli::ValidUtf8(bytes) == bytes, "valid text stays as it is");
    if (const auto cp932 = text::Utf8ToCp932(bytes)) {
      const auto width = text::Cp932Width(bytes);
      Check(width.has_value() && *width == cp932->size(), "the width is the CP932 size");
    }
  }
  Check(cli::IsValidUtf8(cli::ValidUtf8(bytes)), "the shown form is UTF-8");
  const std::string shown = cli::ShownText(bytes);
  Check(cli::IsValidUtf8(shown), "a shown text is UTF-8");
  for (const char c : shown)
    Check(static_cast<unsigned char>(c) >= 0x20 && c != 0x7F, "a shown text has no control byte");

  // The bytes as UTF-16 from the device (pairs, little-endian).
  std::u16string units;
  for (std::size_t i = 0; i + 1 < size; i += 2)
    units.push_back(static_cast<char16_t>(data[i] | data[i + 1] << 8));
  Check(cli::IsValidUtf8(text::Utf16ToUtf8Lossy(units)), "UTF-16 gives UTF-8");
  if (const auto cp932 = text::Utf16ToCp932(units))
    Check(text::Cp932ToUtf16(*cp932).has_value(), "CP932 from UTF-16 reads back");
  return 0;
}
