#pragma once

#include <filesystem>
#include <span>
#include <string>

#include "engine/MaterialRecord.h"

namespace vantrel::bench {

// A device root of the benchmarks: made afresh under the system's temporary
// folder by its name and set up from `records` as the desktop's setup does,
// removed with everything in it when the object ends. Error() tells why it
// could not be made; it is empty once the device is ready.
class BenchDevice {
 public:
  BenchDevice(const std::string& name, std::span<const MaterialRecord> records);
  ~BenchDevice();
  BenchDevice(const BenchDevice&) = delete;
  BenchDevice& operator=(const BenchDevice&) = delete;

  const std::filesystem::path& Root() const { return root_; }
  const std::string& Error() const { return error_; }

 private:
  std::filesystem::path root_;
  std::string error_;
};

}  // namespace vantrel::bench
