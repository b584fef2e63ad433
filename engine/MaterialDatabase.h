#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vantrel {

// One record of a grade's material database on the device, as the stock
// search reads it. Dimensions are in tenths of a millimetre as stored (16
// bits); the key is the stored WidthMajorKey (width tenths x 10000 + thickness
// tenths, of the full values, modulo 2^32).
struct DeviceMaterial {
  std::string productCode;  // host encoding
  std::uint16_t shape = 0;
  std::uint16_t widthTenths = 0;
  std::uint16_t thicknessTenths = 0;
  std::uint32_t widthMajorKey = 0;
};

// The name of a grade's material database, "Shouhin_%s Database", in the
// encoding of `grade` (the writer forms it in UTF-16, the reader in the host's
// encoding; the fixed parts are ASCII in both).
template <typename Char>
std::basic_string<Char> MaterialDatabaseName(std::basic_string_view<Char> grade) {
  constexpr std::string_view kPrefix = "Shouhin_";
  constexpr std::string_view kSuffix = " Database";
  std::basic_string<Char> name(kPrefix.begin(), kPrefix.end());
  name.append(grade);
  name.append(kSuffix.begin(), kSuffix.end());
  return name;
}

// The device store as the stock search needs it, declared here so that the
// engine never reaches a store itself; the device program adapts its store.
class MaterialDatabase {
 public:
  enum class Move {
    Positioned,  // the position is at a record
    NoRecord,    // there is no such record (the store's error 25)
    Failed,      // any other failure; LastError() tells which
  };

  virtual ~MaterialDatabase() = default;

  // Opens the database called `name` (host encoding) in the sort order of its
  // WidthMajorKey, so that reading a record does not move the position.
  virtual bool Open(std::string_view name) = 0;

  // Positions at the first record whose WidthMajorKey is at least `key`.
  virtual Move SeekAtLeast(std::uint32_t key) = 0;

  // Moves to the next record; NoRecord at the end.
  virtual Move Next() = 0;

  // Reads the record at the position.
  virtual bool Read(DeviceMaterial& material) = 0;

  virtual void Close() = 0;

  // The system error code of the latest failure.
  virtual std::uint32_t LastError() const = 0;
};

}  // namespace vantrel
