#pragma once

#include <string_view>

#include "master/file/MasterCsv.h"

namespace vantrel {

// Reads a master file's bytes in the encoding they came in. A master is CP932;
// spreadsheets save CSV in UTF-8, so a file that is not CP932 but is UTF-8, or
// that starts with the UTF-8 byte order mark, is converted to CP932 first. A
// line with a character that CP932 lacks (or, after the mark, with bytes that
// are not UTF-8) is skipped and reported among the problems. A file that is
// neither is read as CP932, as it always was; `encoding` tells the caller which.
MasterReadResult ReadMasterFile(std::string_view bytes);

}  // namespace vantrel
