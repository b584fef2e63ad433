#pragma once

#include <atomic>

namespace vantrel {

class ProgressCursor;
struct SetupSource;
namespace link {
class DeviceLink;
}

// The database steps of the handheld setup: deletes the grade database and
// every material database, then writes them anew from the records, one
// material database per grade. False when a step failed; its line and details
// are on the progress list.
bool WriteDeviceDatabases(link::DeviceLink& link, const SetupSource& source,
                          const std::atomic<bool>& abortRequested, ProgressCursor& cursor);

}  // namespace vantrel
