#include "desktop/model/DesktopSettings.h"

#include <cstring>
#include <memory>
#include <vector>

#include "engine/LittleEndian.h"
#include "platform/message/MessageService.h"
#include "platform/registry/Registry.h"
#include "platform/text/Cp932.h"

namespace vantrel {
namespace {

using registry::Hive;
using registry::RegistryKey;
using Bytes = std::vector<std::uint8_t>;

// Four entries of 20 bytes make the 80 of "Reorder": a 16-byte name field, then the order as a
// 4-byte integer. Entry 2 starts at byte 40 and its order at byte 56.
constexpr std::size_t kReorderEntryBytes = 20;
constexpr std::size_t kReorderNameBytes = 16;
// Five 4-byte integers take bytes 0 to 19 and eight single bytes 20 to 27, so the face starts at
// 28; its 32 bytes end the value at 60.
constexpr std::size_t kFontFaceOffset = 28;
constexpr std::size_t kFontFaceBytes = 32;

// Text up to its terminating zero within a fixed field.
std::string ZeroTerminated(const std::uint8_t* field, std::size_t size) {
  const auto* end = static_cast<const std::uint8_t*>(std::memchr(field, 0, size));
  // A field filled to its last byte has no zero; the whole field is then the text, and the search
  // does not run past it.
  return std::string(reinterpret_cast<const char*>(field), end ? end - field : size);
}

// Copies a text into a fixed field, keeping room for its terminating zero.
void PutZeroTerminated(std::uint8_t* field, std::size_t size, std::string_view text) {
  // Writes no zero itself: the encoders pass zero-filled arrays, so the bytes after the text are
  // already zero. A longer text is cut, a 32-byte field taking at most 31 bytes.
  std::memcpy(field, text.data(), std::min(text.size(), size - 1));
}

template <std::size_t N>
std::array<std::uint8_t, 4 * N> EncodeInts(const std::array<std::int32_t, N>& values) {
  std::array<std::uint8_t, 4 * N> bytes{};
  for (std::size_t i = 0; i < N; ++i) le::PutInt(&bytes[4 * i], values[i]);
  return bytes;
}

template <std::size_t N>
std::array<std::int32_t, N> DecodeInts(const std::array<std::uint8_t, 4 * N>& bytes) {
  std::array<std::int32_t, N> values{};
  for (std::size_t i = 0; i < N; ++i) values[i] = le::GetInt(&bytes[4 * i]);
  return values;
}

std::array<std::uint8_t, 16> EncodeRect(const WindowRect& r) {
  return EncodeInts<4>({r.left, r.top, r.right, r.bottom});
}

WindowRect DecodeRect(const std::array<std::uint8_t, 16>& bytes) {
  const auto v = DecodeInts<4>(bytes);
  return {v[0], v[1], v[2], v[3]};
}

// Reads a value of exactly N bytes from an open key, if there is one.
template <std::size_t N>
std::optional<std::array<std::uint8_t, N>> Query(RegistryKey* key, std::string_view name) {
  std::array<std::uint8_t, N> bytes{};
  if (!key || !key->QueryBinary(name, bytes)) return std::nullopt;
  return bytes;
}

}  // namespace

FontDescription FontDescription::ListDefault() {
  FontDescription font;
  // The literal is UTF-8 while faceName holds CP932, hence the conversion; should it fail, the
  // face stays empty and the other members keep their initialisers.
  font.faceName = text::Utf8ToCp932("ＭＳ Ｐゴシック").value_or("");
  return font;
}

std::array<std::uint8_t, 80> EncodeReorder(const SortPriorities& priorities) {
  std::array<std::uint8_t, 80> bytes{};
  for (std::size_t i = 0; i < priorities.size(); ++i) {
    std::uint8_t* entry = &bytes[i * kReorderEntryBytes];
    // The limit comes from SortPriority, not from the width of the field: kNameBytes + 1 must not
    // exceed 16, or a long name would reach into the bytes of the order.
    PutZeroTerminated(entry, SortPriority::kNameBytes + 1, priorities[i].name);
    le::PutInt(entry + kReorderNameBytes, priorities[i].order);
  }
  return bytes;
}

std::optional<SortPriorities> DecodeReorder(std::span<const std::uint8_t> bytes) {
  // The offsets below need exactly 80 bytes: the last entry takes bytes 60 to 79.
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
  // The array's order is the stored order, and DecodeFont reads the same bytes by number; charSet,
  // the fourth, is byte 23.
  const std::uint8_t flags[] = {font.italic,  font.underline,     font.strikeOut,
                                font.charSet, font.outPrecision,  font.clipPrecision,
                                font.quality, font.pitchAndFamily};
  std::memcpy(&bytes[20], flags, sizeof flags);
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

DocumentSettings ReadDocumentSettings(registry::Registry& registry) {
  DocumentSettings settings;
  const std::unique_ptr<RegistryKey> key =
      registry.OpenKey(Hive::LocalMachine, kDesktopSettingsKey);
  if (auto bytes = Query<80>(key.get(), "Reorder"))
    settings.sortPriorities = *DecodeReorder(*bytes);
  if (auto bytes = Query<kEncodedParamsSize>(key.get(), "Params"))
    settings.params = *DecodeParams(*bytes);
  if (auto bytes = Query<kEncodedDefaultsSize>(key.get(), "Defaults"))
    settings.inputDefaults = *DecodeDefaults(*bytes);
  if (auto bytes = Query<48>(key.get(), "Column_Info2"))
    settings.resultColumnWidths = DecodeInts<12>(*bytes);
  if (auto bytes = Query<16>(key.get(), "Rect2")) settings.resultRect = DecodeRect(*bytes);
  return settings;
}

ViewSettings ReadViewSettings(registry::Registry& registry) {
  ViewSettings settings;
  const std::unique_ptr<RegistryKey> key =
      registry.OpenKey(Hive::LocalMachine, kDesktopSettingsKey);
  if (auto bytes = Query<60>(key.get(), "Font")) settings.font = *DecodeFont(*bytes);
  if (auto bytes = Query<20>(key.get(), "Column_Info"))
    settings.columnWidths = DecodeInts<5>(*bytes);
  return settings;
}

std::optional<WindowRect> ReadMainFrameRect(registry::Registry& registry) {
  const std::unique_ptr<RegistryKey> key =
      registry.OpenKey(Hive::LocalMachine, kDesktopSettingsKey);
  if (auto bytes = Query<16>(key.get(), "Rect")) return DecodeRect(*bytes);
  return std::nullopt;
}

void WriteDocumentSettings(registry::Registry& registry, const DocumentSettings& settings,
                           MessageService& messages) {
  {
    const auto key = registry.CreateKey(Hive::LocalMachine, kDesktopSettingsKey);
    if (!key) {
      messages.Error("レジストリデータの保存（RegCreateKeyEx）に失敗しました!");
      return;
    }
    if (!key->SetBinary("Reorder", EncodeReorder(settings.sortPriorities))) {
      messages.Error("並べ替え情報の保存（RegSetValueEx）に失敗しました!");
      return;
    }
  }
  const auto key = registry.CreateKey(Hive::LocalMachine, kDesktopSettingsKey);
  if (!key) {
    messages.Error("RegCreateKeyEx failed.");
    return;
  }
  if (!key->SetBinary("Params", Encode(settings.params))) {
    messages.Error("RegSetValueEx(Params) failed.");
    return;
  }
  if (!key->SetBinary("Defaults", Encode(settings.inputDefaults))) {
    messages.Error("RegSetValueEx(Defaults) failed.");
    return;
  }
  if (!key->SetBinary("Column_Info2", EncodeInts(settings.resultColumnWidths))) {
    messages.Error("RegSetValueEx(ucColumn) failed.");
    return;
  }
  if (!key->SetBinary("Rect2", EncodeRect(settings.resultRect)))
    messages.Error("RegSetValueEx(Params) failed.");
}

void WriteViewSettings(registry::Registry& registry, const std::optional<FontDescription>& font,
                       const ListColumnWidths& columnWidths, MessageService& messages) {
  const auto key = registry.CreateKey(Hive::LocalMachine, kDesktopSettingsKey);
  if (!key) {
    messages.Error("RegCreateKeyEx failed.");
    return;
  }
  if (font && !key->SetBinary("Font", EncodeFont(*font))) {
    messages.Error("RegSetValueEx(Params) failed.");
    return;
  }
  if (!key->SetBinary("Column_Info", EncodeInts(columnWidths)))
    messages.Error("RegSetValueEx(ucColumn) failed.");
}

void WriteMainFrameRect(registry::Registry& registry, const WindowRect& rect,
                        MessageService& messages) {
  const auto key = registry.CreateKey(Hive::LocalMachine, kDesktopSettingsKey);
  if (!key) {
    messages.Error("RegCreateKeyEx failed.");
    return;
  }
  if (!key->SetBinary("Rect", EncodeRect(rect))) messages.Error("RegSetValueEx(Params) failed.");
}

}  // namespace vantrel
