#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/MaterialRecord.h"

namespace vantrel::cli {

// Reads a material master file for an allocation ("-" or a pipe as a stream,
// InputStream.h). A file in UTF-8 is converted,
// and one in neither encoding read as it is, each said once on `warnings` as
// "FILE: what"; lines the reader skips, and lines it read with text cut off,
// follow as "FILE:LINE: reason", and when the lines skipped outnumber the
// records, "FILE: N record(s) read, M line(s) skipped". Returns nullopt with `error` set when the
// file cannot be read.
std::optional<std::vector<MaterialRecord>> LoadMaster(const std::string& path,
                                                      std::ostream& warnings, std::string& error);

// The same for a command: warnings and the reason why the file cannot be read
// go to `err`, the latter as "vantrel-cli: REASON".
std::optional<std::vector<MaterialRecord>> LoadMaster(const std::string& path, std::ostream& err);

}  // namespace vantrel::cli
