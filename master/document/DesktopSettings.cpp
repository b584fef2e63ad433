/*
 * Turns the desktop program's settings into registry values and back. The Encode and Decode
 * functions and the codecs fix the byte layout of the values. The table functions bind codecs to
 * the fields of a settings struct, with a value name, a default and a failure text, and the Read
 * and Write functions hand a table to the registry code. Reading and writing share one table, so
 * they cannot disagree on a layout. Codecs and tables are local statics, built on the first call,
 * and the four tables use the same registry key.
 */
#include "master/document/DesktopSettings.h"

#include <cstring>

#include "base/LittleEndian.h"
#include "platform/text/Cp932.h"

namespace vantrel {
namespace {

// An entry is 16 name bytes and a 4-byte order, so the 80 bytes of the value hold four entries;
// SortPriorities must not grow beyond that without a new value size.
constexpr std::size_t kReorderEntryBytes = 20;
constexpr std::size_t kReorderNameBytes = 16;
// Five 4-byte integers and eight single bytes come first: 5 * 4 + 8 = 28. With the 32 bytes of the
// face name that makes 60, the layout of a Windows LOGFONTA.
constexpr std::size_t kFontFaceOffset = 28;
constexpr std::size_t kFontFaceBytes = 32;

// Text up to its terminating zero within a fixed field.
std::string ZeroTerminated(const std::uint8_t* field, std::size_t size) {
  // memchr gives null when the field holds no zero; the text is then the whole field, and reading
  // never runs past it.
  const auto* end = static_cast<const std::uint8_t*>(std::memchr(field, 0, size));
  return std::string(reinterpret_cast<const char*>(field), end ? end - field : size);
}

// Copies a text into a fixed field, keeping room for its terminating zero.
void PutZeroTerminated(std::uint8_t* field, std::size_t size, std::string_view text) {
  // Writes no zero itself: the callers pass fields of a zeroed array, and the last byte is left
  // untouched. A 20-byte text in a 16-byte field keeps its first 15 bytes.
  std::memcpy(field, text.data(), std::min(text.size(), size - 1));
}

const registry::ValueCodec<SortPriorities>& ReorderCodec() {
  // The 80 has to match both the array EncodeReorder returns and the size DecodeReorder accepts.
  static const registry::ValueCodec<SortPriorities> codec{
      80,
      [](const SortPriorities& priorities) {
        return registry::ToValueBytes(EncodeReorder(priorities));
      },
      &DecodeReorder};
  return codec;
}

const registry::ValueCodec<FontDescription>& FontCodec() {
  static const registry::ValueCodec<FontDescription> codec{
      60, [](const FontDescription& font) { return registry::ToValueBytes(EncodeFont(font)); },
      &DecodeFont};
  return codec;
}

// Left, top, right, bottom.
const registry::ValueCodec<WindowRect>& RectCodec() {
  static const registry::ValueCodec<WindowRect> codec{
      16,
      [](const WindowRect& r) {
        return Int32ArrayCodec<4>().encode({r.left, r.top, r.right, r.bottom});
      },
      [](std::span<const std::uint8_t> bytes) -> std::optional<WindowRect> {
        const auto v = Int32ArrayCodec<4>().decode(bytes);
        // A failed decode is passed on as no value, so no rectangle comes out partly filled.
        if (!v) return std::nullopt;
        return WindowRect{(*v)[0], (*v)[1], (*v)[2], (*v)[3]};
      }};
  return codec;
}

// A path as the text of its bytes; an empty text is no path.
const registry::ValueCodec<std::filesystem::path>& PathCodec() {
  static const registry::ValueCodec<std::filesystem::path> codec{
      registry::kTextValue,
      [](const std::filesystem::path& path) {
        // native() is a std::string where paths are made of char, as on POSIX. The bytes are
        // stored without any conversion, so a path in any encoding comes back unchanged.
        const std::string& text = path.native();
        return registry::ValueBytes(text.begin(), text.end());
      },
      [](std::span<const std::uint8_t> bytes) -> std::optional<std::filesystem::path> {
        if (bytes.empty()) return std::nullopt;
        return std::filesystem::path(std::string(bytes.begin(), bytes.end()));
      }};
  return codec;
}

constexpr const char* kCreateFailed = "RegCreateKeyEx failed.";
// The old program's texts: "Params" stands for "Rect", "Font" and "Rect2"
// too, "ucColumn" for both column width values.
constexpr const char* kSetFailed = "RegSetValueEx(Params) failed.";
constexpr const char* kColumnsSetFailed = "RegSetValueEx(ucColumn) failed.";

}  // namespace

FontDescription FontDescription::ListDefault() {
  FontDescription font;
  // The face name is held in CP932, because EncodeFont copies its bytes as they are. If the
  // conversion fails the name is empty.
  font.faceName = text::Utf8ToCp932("ＭＳ Ｐゴシック").value_or("");
  return font;
}

std::array<std::uint8_t, 80> EncodeReorder(const SortPriorities& priorities) {
  // The zeroed array supplies the terminating zeros and the padding after short names, so equal
  // priorities give equal bytes.
  std::array<std::uint8_t, 80> bytes{};
  for (std::size_t i = 0; i < priorities.size(); ++i) {
    // Entry 2, for example, starts at byte 40: its name takes bytes 40 to 55 and its order bytes
    // 56 to 59.
    std::uint8_t* entry = &bytes[i * kReorderEntryBytes];
    // The extra byte is for the terminating zero; the sum must stay within the 16 name bytes, or
    // the name would reach into the order.
    PutZeroTerminated(entry, SortPriority::kNameBytes + 1, priorities[i].name);
    le::PutInt(entry + kReorderNameBytes, priorities[i].order);
  }
  return bytes;
}

std::optional<SortPriorities> DecodeReorder(std::span<const std::uint8_t> bytes) {
  // The entries are read at fixed offsets, so a value of any other length is refused before the
  // first read.
  if (bytes.size() != 80) return std::nullopt;
  SortPriorities priorities;
  for (std::size_t i = 0; i < priorities.size(); ++i) {
    const std::uint8_t* entry = &bytes[i * kReorderEntryBytes];
    priorities[i].name = ZeroTerminated(entry, kReorderNameBytes);
    priorities[i].order = le::GetInt(entry + kReorderNameBytes);
  }
  return priorities;
}

std::array<std::uint8_t, 60> EncodeFont(const FontDescription& font) {
  std::array<std::uint8_t, 60> bytes{};
  le::PutInt(&bytes[0], font.height);
  le::PutInt(&bytes[4], font.width);
  le::PutInt(&bytes[8], font.escapement);
  le::PutInt(&bytes[12], font.orientation);
  le::PutInt(&bytes[16], font.weight);
  // The order of this list is the stored order, bytes 20 to 27. DecodeFont reads them back one by
  // one, so a change here needs the same change there.
  const std::uint8_t flags[] = {font.italic,  font.underline,     font.strikeOut,
                                font.charSet, font.outPrecision,  font.clipPrecision,
                                font.quality, font.pitchAndFamily};
  std::memcpy(&bytes[20], flags, sizeof flags);
  // Leaves room for 31 bytes of name and a zero, up to the end of the 60 bytes.
  PutZeroTerminated(&bytes[kFontFaceOffset], kFontFaceBytes, font.faceName);
  return bytes;
}

std::optional<FontDescription> DecodeFont(std::span<const std::uint8_t> bytes) {
  if (bytes.size() != 60) return std::nullopt;
  FontDescription font;
  font.height = le::GetInt(&bytes[0]);
  font.width = le::GetInt(&bytes[4]);
  font.escapement = le::GetInt(&bytes[8]);
  font.orientation = le::GetInt(&bytes[12]);
  font.weight = le::GetInt(&bytes[16]);
  font.italic = bytes[20];
  font.underline = bytes[21];
  font.strikeOut = bytes[22];
  font.charSet = bytes[23];
  font.outPrecision = bytes[24];
  font.clipPrecision = bytes[25];
  font.quality = bytes[26];
  font.pitchAndFamily = bytes[27];
  font.faceName = ZeroTerminated(&bytes[kFontFaceOffset], kFontFaceBytes);
  return font;
}

const registry::SettingsTable<DocumentSettings>& DocumentSettingsTable() {
  using registry::Stored;
  // Two groups under one key, as each group carries its own text for a failed key creation:
  // Reorder has a Japanese one, the other values share the English one.
  static const registry::SettingsTable<DocumentSettings> table{
      kDesktopSettingsKey,
      {{"レジストリデータの保存（RegCreateKeyEx）に失敗しました!",
        {Stored("Reorder", &DocumentSettings::sortPriorities, ReorderCodec(),
                DefaultSortPriorities(), "並べ替え情報の保存（RegSetValueEx）に失敗しました!")}},
       {kCreateFailed,
        {ParamsValue(&DocumentSettings::params),
         InputDefaultsValue(&DocumentSettings::inputDefaults),
         ResultColumnWidthsValue("Column_Info2", &DocumentSettings::resultColumnWidths),
         Stored("Rect2", &DocumentSettings::resultRect, RectCodec(), WindowRect(), kSetFailed)}}}};
  return table;
}

const registry::SettingsTable<ViewSettings>& ViewSettingsTable() {
  using registry::Stored;
  // The list's widths are five integers under Column_Info; the result columns' widths are a
  // separate value, Column_Info2, in the document table. The default must have five entries too.
  static const registry::SettingsTable<ViewSettings> table{
      kDesktopSettingsKey,
      {{kCreateFailed,
        {Stored("Font", &ViewSettings::font, FontCodec(), FontDescription::ListDefault(),
                kSetFailed),
         Stored("Column_Info", &ViewSettings::columnWidths, Int32ArrayCodec<5>(),
                kDefaultListColumnWidths, kColumnsSetFailed)}}}};
  return table;
}

const registry::SettingsTable<FrameSettings>& FrameSettingsTable() {
  // The default is no rectangle, unlike that of Rect2, so a caller can tell that no position was
  // stored.
  static const registry::SettingsTable<FrameSettings> table{
      kDesktopSettingsKey,
      {{kCreateFailed,
        {registry::Stored("Rect", &FrameSettings::rect, RectCodec(), std::nullopt, kSetFailed)}}}};
  return table;
}

const registry::SettingsTable<SetupSettings>& SetupSettingsTable() {
  // No path is the default, and PathCodec decodes an empty text to no path as well.
  static const registry::SettingsTable<SetupSettings> table{
      kDesktopSettingsKey,
      {{kCreateFailed,
        {registry::Stored("DeviceRoot", &SetupSettings::deviceRoot, PathCodec(), std::nullopt,
                          "RegSetValueEx(DeviceRoot) failed.")}}}};
  return table;
}

DocumentSettings ReadDocumentSettings(registry::Registry& registry) {
  return registry::ReadSettings(registry, DocumentSettingsTable());
}

ViewSettings ReadViewSettings(registry::Registry& registry) {
  return registry::ReadSettings(registry, ViewSettingsTable());
}

std::optional<WindowRect> ReadMainFrameRect(registry::Registry& registry) {
  return registry::ReadSettings(registry, FrameSettingsTable()).rect;
}

SetupSettings ReadSetupSettings(registry::Registry& registry) {
  return registry::ReadSettings(registry, SetupSettingsTable());
}

void WriteDocumentSettings(registry::Registry& registry, const DocumentSettings& settings,
                           MessageService& messages) {
  registry::WriteSettings(registry, DocumentSettingsTable(), settings, messages);
}

void WriteViewSettings(registry::Registry& registry, const ViewSettings& settings,
                       MessageService& messages) {
  registry::WriteSettings(registry, ViewSettingsTable(), settings, messages);
}

void WriteMainFrameRect(registry::Registry& registry, const WindowRect& rect,
                        MessageService& messages) {
  // The table works on a struct, so the rectangle is wrapped for writing, just as
  // ReadMainFrameRect unwraps it.
  registry::WriteSettings(registry, FrameSettingsTable(), FrameSettings{rect}, messages);
}

void WriteSetupSettings(registry::Registry& registry, const SetupSettings& settings,
                        MessageService& messages) {
  registry::WriteSettings(registry, SetupSettingsTable(), settings, messages);
}

}  // namespace vantrel
