#pragma once

#include <filesystem>
#include <string>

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

// The programs' data folder "Vantrel" in the user's data home `dataHome`
// ($XDG_DATA_HOME). What an earlier version kept in "Ormelda" there is moved
// into it, entry by entry where the new folder has no entry of that name yet,
// so nothing is lost; the old folder goes once it is empty. The folder itself
// is made when first needed.
std::filesystem::path UserDataFolder(const std::filesystem::path& dataHome);

// The installed sample grade file "samples/jis_koushu.dat" in the
// installation's data folder.
std::filesystem::path SampleGradeFile(const std::filesystem::path& programDirectory);

// The grade file the desktop program reads: "jis_koushu.dat" by its bare
// name when the folder the program starts in holds one, else the one in the
// data folder `dataFolder`, copied from `sample` when it is missing there.
struct GradeFileChoice {
  std::filesystem::path file;
  bool created = false;  // copied from the sample just now
  std::string problem;   // why no copy could be made, when one was needed
};
GradeFileChoice ChooseGradeFile(const std::filesystem::path& startupDirectory,
                                const std::filesystem::path& dataFolder,
                                const std::filesystem::path& sample);

}  // namespace vantrel
