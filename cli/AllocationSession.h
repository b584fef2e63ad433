#pragma once

#include <filesystem>
#include <memory>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "cli/ResultFormat.h"
#include "cli/StreamMessageSink.h"
#include "engine/AllocationEngine.h"
#include "engine/AllocationResult.h"

namespace vantrel {
struct AllocationParams;
struct CutRequest;
}  // namespace vantrel

namespace vantrel::cli {

// One engine over one stock, for a single run or a batch of runs that share
// the engine's sort slots: a master file's records as the desktop allocates,
// or a device's databases as the handheld does. The engine's messages go to
// the error stream.
class AllocationSession {
 public:
  virtual ~AllocationSession() = default;

  // Runs a request whose grade is CP932, as requests are read.
  virtual RunOutcome Run(const CutRequest& request, const AllocationParams& params) = 0;

  // The ranked rows of the latest run.
  virtual std::span<const AllocationResult> Rows() const = 0;
  // The encoding of the rows' texts.
  RowEncoding Encoding() const { return encoding_; }
  // Whether some stock material is of the grade (CP932); true where the stock
  // cannot tell before a run.
  virtual bool HoldsGrade(std::string_view grade) const {
    (void)grade;
    return true;
  }
  // Where the engine's next messages come from ("FILE:LINE" of a batch order).
  void SetMessageOrigin(std::string origin) { messages_.SetOrigin(std::move(origin)); }

 protected:
  AllocationSession(RowEncoding encoding, std::ostream& err)
      : messages_(err), encoding_(encoding) {}
  MessageSink& Messages() { return messages_; }

 private:
  StreamMessageSink messages_;
  RowEncoding encoding_;
};

// Reads a master file; nullptr after reporting why not on `err`.
std::unique_ptr<AllocationSession> OpenMasterSession(const std::string& master, std::ostream& err);

// Opens the object store of a device root, as the handheld reads it; nullptr
// after reporting why not on `err`.
std::unique_ptr<AllocationSession> OpenDeviceSession(const std::filesystem::path& root,
                                                     std::ostream& err);

}  // namespace vantrel::cli
