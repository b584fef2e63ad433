#pragma once

#include <atomic>
#include <filesystem>

namespace vantrel {

class ProgressCursor;
namespace link {
class DeviceLink;
}

// The program steps of the handheld setup: identifies the device's processor,
// copies the matching build of the handheld program from `startupDirectory`
// onto the device and puts a shortcut to it on the device's desktop. False
// when a step failed; its line and details are on the progress list.
bool InstallProgram(link::DeviceLink& link, const std::filesystem::path& startupDirectory,
                    const std::atomic<bool>& abortRequested, ProgressCursor& cursor);

}  // namespace vantrel
