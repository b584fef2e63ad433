#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "device/DeviceSettings.h"
#include "engine/AllocationEngine.h"
#include "engine/EngineHost.h"
#include "engine/MaterialRecord.h"

namespace vantrel {
struct AllocationParams;
struct CutRequest;
namespace store {
class ObjectStore;
}
}  // namespace vantrel

namespace vantrel::cli {

// A message the engine or the stock showed during a run, as a handheld's box
// would have shown it.
struct ShownMessage {
  MessageIcon icon = MessageIcon::Warning;
  std::string text;  // UTF-8
};

// One allocation as the server answers it: the outcome, the CLI's JSON line
// for it (the same bytes `allocate --format json` prints), each row's twelve
// cells as the handheld's result list shows them (a JSON array of arrays of
// UTF-8 texts, in its column order) and the messages.
struct ServedRun {
  RunOutcome outcome = RunOutcome::Stopped;
  std::string resultJson;
  std::string cellsJson = "[]";
  std::vector<ShownMessage> messages;
};

// A stock record found by its product code: what a worker checks against
// the bar on the rack.
struct FoundRecord {
  std::string grade;        // UTF-8
  std::string productCode;  // UTF-8, as stored
  std::int32_t shape = 0;   // ShapeCode
  float thickness = 0.0f;   // mm, as the stock holds it
  float width = 0.0f;
};

// What `serve` serves from: a device root's databases, read as the handheld
// reads them, or a master file read once. Every call may come from another
// server thread at the same time.
class ServedStock {
 public:
  virtual ~ServedStock() = default;

  // The grade names in the order the stock holds them (UTF-8); nullopt when
  // there is nothing to read them from (a device never set up).
  virtual std::optional<std::vector<std::string>> GradeNames() = 0;

  // One allocation with a fresh engine, so that its rows are those of a single
  // `allocate` run; the request's grade is UTF-8. nullopt when there is no
  // stock to run on.
  virtual std::optional<ServedRun> Run(const CutRequest& request,
                                       const AllocationParams& params) = 0;

  // The records whose product code is `code` (UTF-8; trailing blanks of the
  // stored codes aside), in grade order; nullopt when there is nothing to read.
  virtual std::optional<std::vector<FoundRecord>> FindProduct(std::string_view code) = 0;

  // The stored parameters and input defaults a handheld starts from.
  virtual device::DeviceSettings Settings() = 0;

  // When the stock was last written: a device's last setup, a master's file
  // time; nullopt when unknown.
  virtual std::optional<std::chrono::system_clock::time_point> WrittenAt() = 0;

  // "device" or "master".
  virtual const char* Kind() const = 0;
};

// The databases of a device root. Each run opens its read in one state of the
// store, so a setup made while serving is seen whole from the next request on,
// and never half; a store replaced by another file is opened afresh.
std::unique_ptr<ServedStock> ServeDeviceRoot(const std::filesystem::path& root);

// A master file's records, indexed once; nullptr after reporting why on `err`.
std::unique_ptr<ServedStock> ServeMasterFile(const std::string& path, std::ostream& err);

}  // namespace vantrel::cli
