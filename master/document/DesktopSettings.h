#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

#include "device/SettingsCodecs.h"
#include "engine/AllocationParams.h"
#include "engine/CutRequest.h"
#include "master/document/RecordSort.h"
#include "platform/registry/SettingsTable.h"

namespace vantrel {

class MessageService;
namespace registry {
class Registry;
}

// The desktop's settings key under the machine-wide hive.
inline constexpr const char* kDesktopSettingsKey = "SoftWare\\Brennholt\\Ormelda\\2.01.000";

struct WindowRect {
  std::int32_t left = 0, top = 0, right = 0, bottom = 0;
  friend bool operator==(const WindowRect&, const WindowRect&) = default;
};

// A font as the list stores it: the platform's logical font description.
struct FontDescription {
  std::int32_t height = -16;  // negative: character height in pixels
  std::int32_t width = 0;
  std::int32_t escapement = 0;
  std::int32_t orientation = 0;
  std::int32_t weight = 400;
  std::uint8_t italic = 0;
  std::uint8_t underline = 0;
  std::uint8_t strikeOut = 0;
  std::uint8_t charSet = 128;          // Shift-JIS
  std::uint8_t outPrecision = 3;       // stroke
  std::uint8_t clipPrecision = 2;      // stroke
  std::uint8_t quality = 1;            // draft
  std::uint8_t pitchAndFamily = 0x32;  // variable pitch, Swiss
  std::string faceName;                // CP932, at most 31 bytes

  // The list's default font, face "ＭＳ Ｐゴシック".
  static FontDescription ListDefault();
  friend bool operator==(const FontDescription&, const FontDescription&) = default;
};

using ListColumnWidths = std::array<std::int32_t, 5>;
inline constexpr ListColumnWidths kDefaultListColumnWidths = {160, 120, 80, 60, 60};

// What the document keeps: "Reorder", then "Params", "Defaults",
// "Column_Info2" (the result list's widths) and "Rect2" (the result window).
struct DocumentSettings {
  SortPriorities sortPriorities = DefaultSortPriorities();
  AllocationParams params;
  InputDefaults inputDefaults;
  ResultColumnWidths resultColumnWidths = kDefaultResultColumnWidths;
  WindowRect resultRect;
  friend bool operator==(const DocumentSettings&, const DocumentSettings&) = default;
};

// What the list view keeps: "Font" and "Column_Info".
struct ViewSettings {
  // Stored only while the list has a font whose description can be read;
  // reading always gives one.
  std::optional<FontDescription> font = FontDescription::ListDefault();
  ListColumnWidths columnWidths = kDefaultListColumnWidths;
  friend bool operator==(const ViewSettings&, const ViewSettings&) = default;
};

// What the main window keeps: "Rect", none meaning the default size at the
// system's position.
struct FrameSettings {
  std::optional<WindowRect> rect;
};

// What the handheld setup dialog keeps: "DeviceRoot", the device root the user
// chose, a text value stored only once one was chosen.
struct SetupSettings {
  std::optional<std::filesystem::path> deviceRoot;
  friend bool operator==(const SetupSettings&, const SetupSettings&) = default;
};

// Each owner's stored values, in the order they are read and written. The
// document writes "Reorder" under an opening of the key of its own, with its
// own texts, and the other values only when that succeeded.
const registry::SettingsTable<DocumentSettings>& DocumentSettingsTable();
const registry::SettingsTable<ViewSettings>& ViewSettingsTable();
const registry::SettingsTable<FrameSettings>& FrameSettingsTable();
const registry::SettingsTable<SetupSettings>& SetupSettingsTable();

// Byte layouts of the desktop's own values.
std::array<std::uint8_t, 80> EncodeReorder(const SortPriorities& priorities);
std::optional<SortPriorities> DecodeReorder(std::span<const std::uint8_t> bytes);
std::array<std::uint8_t, 60> EncodeFont(const FontDescription& font);
std::optional<FontDescription> DecodeFont(std::span<const std::uint8_t> bytes);

// Each value is read once, when its owner is created: a missing key, a missing
// value or one of another size gives the default, silently.
DocumentSettings ReadDocumentSettings(registry::Registry& registry);
ViewSettings ReadViewSettings(registry::Registry& registry);
std::optional<WindowRect> ReadMainFrameRect(registry::Registry& registry);  // none: default size
SetupSettings ReadSetupSettings(registry::Registry& registry);

// Each owner writes its values once, when it is destroyed, in its table's
// order, reporting a failure and then stopping where the program always stopped.
void WriteDocumentSettings(registry::Registry& registry, const DocumentSettings& settings,
                           MessageService& messages);
void WriteViewSettings(registry::Registry& registry, const ViewSettings& settings,
                       MessageService& messages);
void WriteMainFrameRect(registry::Registry& registry, const WindowRect& rect,
                        MessageService& messages);
void WriteSetupSettings(registry::Registry& registry, const SetupSettings& settings,
                        MessageService& messages);

}  // namespace vantrel
