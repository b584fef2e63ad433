#pragma once

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>

#include "cli/ResultFormat.h"
#include "cli/StreamMessageSink.h"
#include "engine/AllocationEngine.h"

namespace vantrel {
struct AllocationParams;
struct CutRequest;
class StockSource;
}  // namespace vantrel

namespace vantrel::cli {

// One engine over one stock, for a single run or a batch of runs that share
// the engine's sort slots: a master file's records as the desktop allocates,
// or a device's databases as the handheld does.
class AllocationSession {
 public:
  virtual ~AllocationSession() = default;

  // Runs a request whose grade is CP932, as requests are read.
  RunOutcome Run(const CutRequest& request, const AllocationParams& params);

  const AllocationEngine& engine() const { return engine_; }
  // The encoding of the rows' texts.
  RowEncoding encoding() const { return encoding_; }

 protected:
  AllocationSession(EngineWords words, RowEncoding encoding, std::ostream& err);
  virtual StockSource& stock() = 0;
  MessageSink& messages() { return messages_; }

 private:
  StreamMessageSink messages_;
  AllocationEngine engine_;
  RowEncoding encoding_;
};

// Reads a master file; nullptr after reporting why not on `err`.
std::unique_ptr<AllocationSession> OpenMasterSession(const std::string& master, std::ostream& err);

// Opens the object store of a device root, as the handheld reads it; nullptr
// after reporting why not on `err`.
std::unique_ptr<AllocationSession> OpenDeviceSession(const std::filesystem::path& root,
                                                     std::ostream& err);

}  // namespace vantrel::cli
