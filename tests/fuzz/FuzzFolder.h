#pragma once

#include <filesystem>

#include "support/TempDir.h"

namespace vantrel::fuzz {

// One temporary folder for the whole fuzzing run, removed when the run ends,
// for targets whose reader takes a file rather than bytes.
inline const std::filesystem::path& Folder() {
  static const test::TempDir folder;
  return folder.Path();
}

}  // namespace vantrel::fuzz
