#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/message/MessageService.h"
#include "platform/registry/Registry.h"

// Settings as tables: each owner lists its stored values once (name, size,
// codec, default, the box shown when it cannot be set), and one reader and one
// writer serve every owner from its table.
namespace vantrel::registry {

using ValueBytes = std::vector<std::uint8_t>;

// A fixed layout's bytes as a value's bytes.
template <std::size_t N>
ValueBytes ToValueBytes(const std::array<std::uint8_t, N>& bytes) {
  return ValueBytes(bytes.begin(), bytes.end());
}

// How a value of type T is kept as a binary value of exactly `size` bytes,
// or, with `size` 0, as a text value (UTF-8 bytes) of any length.
inline constexpr std::size_t kTextValue = 0;
template <class T>
struct ValueCodec {
  std::size_t size;
  ValueBytes (*encode)(const T& value);
  // Given exactly `size` bytes; nullopt when they hold no value of T.
  std::optional<T> (*decode)(std::span<const std::uint8_t> bytes);
};

// One row of an owner's table: a stored value and the member of the owner's
// settings it holds.
template <class Settings>
struct StoredValue {
  std::string_view name;
  std::size_t size;
  std::string_view setFailure;  // the error box when the value cannot be set
  std::function<void(Settings&)> putDefault;
  // False, leaving the settings as they were, when the bytes hold no value.
  std::function<bool(std::span<const std::uint8_t>, Settings&)> decode;
  // Nothing when the owner has nothing to store this time: the stored value
  // is then left as it is.
  std::function<std::optional<ValueBytes>(const Settings&)> encode;
};

// Values written in order under one opening of the key.
template <class Settings>
struct StoredGroup {
  std::string_view createFailure;  // the error box when the key cannot be opened or created
  std::vector<StoredValue<Settings>> values;
};

// Everything one owner keeps under one key of the machine-wide hive.
template <class Settings>
struct SettingsTable {
  std::string_view key;
  std::vector<StoredGroup<Settings>> groups;
};

// The row for a member of the settings that holds a T, or an optional T,
// which is stored only while it holds one.
template <class Settings, class Field, class T>
StoredValue<Settings> Stored(std::string_view name, Field Settings::*field,
                             const ValueCodec<T>& codec, std::type_identity_t<Field> defaultValue,
                             std::string_view setFailure) {
  static_assert(std::is_same_v<Field, T> || std::is_same_v<Field, std::optional<T>>,
                "the codec must store the member's type");
  return {name,
          codec.size,
          setFailure,
          [field, defaultValue](Settings& settings) { settings.*field = defaultValue; },
          [field, decode = codec.decode](std::span<const std::uint8_t> bytes, Settings& settings) {
            std::optional<T> value = decode(bytes);
            if (!value) return false;
            settings.*field = std::move(*value);
            return true;
          },
          [field, encode = codec.encode](const Settings& settings) -> std::optional<ValueBytes> {
            if constexpr (std::is_same_v<Field, T>) {
              return encode(settings.*field);
            } else {
              if (!(settings.*field)) return std::nullopt;
              return encode(*(settings.*field));
            }
          }};
}

// Every value of the table read from the registry: a missing key, a missing
// value, or one of another size or content gives that value's default,
// silently. Each value is read on its own.
template <class Settings>
Settings ReadSettings(Registry& registry, const SettingsTable<Settings>& table) {
  Settings settings{};
  const std::unique_ptr<RegistryKey> key = registry.OpenKey(Hive::LocalMachine, table.key);
  for (const StoredGroup<Settings>& group : table.groups) {
    for (const StoredValue<Settings>& value : group.values) {
      value.putDefault(settings);
      if (!key) continue;
      if (value.size == kTextValue) {
        if (const std::optional<std::string> text = key->QueryString(value.name))
          value.decode(std::span(reinterpret_cast<const std::uint8_t*>(text->data()), text->size()),
                       settings);
        continue;
      }
      ValueBytes bytes(value.size);
      if (key->QueryBinary(value.name, bytes)) value.decode(bytes, settings);
    }
  }
  return settings;
}

// Writes the table's values group by group, creating the key when it is
// missing. The first failure is shown in an error box kept on top and nothing
// after it is written; false then.
template <class Settings>
bool WriteSettings(Registry& registry, const SettingsTable<Settings>& table,
                   const Settings& settings, MessageService& messages) {
  for (const StoredGroup<Settings>& group : table.groups) {
    const std::unique_ptr<RegistryKey> key = registry.CreateKey(Hive::LocalMachine, table.key);
    if (!key) {
      messages.Error(std::string(group.createFailure));
      return false;
    }
    for (const StoredValue<Settings>& value : group.values) {
      const std::optional<ValueBytes> bytes = value.encode(settings);
      if (!bytes) continue;
      const bool set =
          value.size == kTextValue
              ? key->SetString(
                    value.name,
                    std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()))
              : key->SetBinary(value.name, *bytes);
      if (!set) {
        messages.Error(std::string(value.setFailure));
        return false;
      }
    }
  }
  return true;
}

}  // namespace vantrel::registry
