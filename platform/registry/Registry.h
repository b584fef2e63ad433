#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel::registry {

enum class Hive { LocalMachine, CurrentUser };

// An open key. Every call can fail: the stored values are outside input and
// the files behind them may not be writable.
class RegistryKey {
 public:
  virtual ~RegistryKey() = default;

  // Reads a binary value into `buffer`; fails when the value is absent, not
  // binary, or its size differs from the buffer's.
  virtual bool QueryBinary(std::string_view name, std::span<std::uint8_t> buffer) = 0;
  virtual std::optional<std::vector<std::uint8_t>> QueryBinary(std::string_view name) = 0;
  virtual std::optional<std::string> QueryString(std::string_view name) = 0;  // UTF-8

  // Sets a value and stores it at once; false when it cannot be stored.
  virtual bool SetBinary(std::string_view name, std::span<const std::uint8_t> bytes) = 0;
  virtual bool SetString(std::string_view name, std::string_view utf8) = 0;

  // Removes a value; false when it is absent or the change cannot be stored.
  virtual bool DeleteValue(std::string_view name) = 0;
};

// The settings store as the programs use it. Key paths are below the hive,
// '\' separated and case-insensitive, e.g. "SoftWare\Brennholt\Ormelda\2.01.000".
class Registry {
 public:
  virtual ~Registry() = default;

  // Opens an existing key; nullptr when it does not exist or cannot be read.
  virtual std::unique_ptr<RegistryKey> OpenKey(Hive hive, std::string_view path) = 0;

  // Opens a key for reading and writing, creating it when missing; nullptr
  // when it cannot be created or written.
  virtual std::unique_ptr<RegistryKey> CreateKey(Hive hive, std::string_view path) = 0;
};

}  // namespace vantrel::registry
