#pragma once

#include <filesystem>

namespace vantrel {

// Where the programs find their own files. In a build tree they lie beside the
// program; once installed they lie under the installation's data and library
// folders, found relative to the program's folder so that an installation
// works under any prefix.

// The folder of the running program's executable; empty when it cannot be told.
std::filesystem::path RunningProgramDirectory();

// The desktop program's help page "Vantrel.html": beside the program when it
// is there, else the installed one (named even when missing, so that the
// message about it says where it belongs).
std::filesystem::path HelpFile(const std::filesystem::path& programDirectory);

// The folder the handheld setup copies "VantrelArm.exe" and "VantrelMips.exe"
// from: the first of the start-up directory, the program's folder and the
// installed builds' folder that holds either build; the start-up directory
// when none does.
std::filesystem::path HandheldBuildFolder(const std::filesystem::path& startupDirectory,
                                          const std::filesystem::path& programDirectory);

// The device root the desktop sets up until the user chooses another:
// $VANTREL_DEVICE_ROOT, else the folder "device" in the user's data folder
// `dataDirectory`.
std::filesystem::path DefaultDeviceRoot(const std::filesystem::path& dataDirectory);

}  // namespace vantrel
