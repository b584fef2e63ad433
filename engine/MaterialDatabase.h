#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/DeviceDatabases.h"

namespace vantrel {

// One record of a grade's material database on the device, as the stock
// search reads it. Dimensions are in tenths of a millimetre as stored (16
// bits); the keys are the stored width-major and thickness-major keys (MajorKey
// in engine/DeviceDatabases.h, of the full tenths).
struct DeviceMaterial {
  std::string productCode;  // host encoding
  std::uint16_t shape = 0;
  std::uint16_t widthTenths = 0;
  std::uint16_t thicknessTenths = 0;
  std::uint32_t widthMajorKey = 0;
  std::uint32_t thicknessMajorKey = 0;
};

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
