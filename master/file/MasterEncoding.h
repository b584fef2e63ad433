#pragma once

#include <string>
#include <string_view>

#include "master/file/MasterCsv.h"

namespace vantrel {

// Reads a master file's bytes in the encoding and the layout they came in. A
// master is CP932; spreadsheets save CSV in UTF-8, so a file that is not CP932
// but is UTF-8, or that starts with the UTF-8 byte order mark, is converted to
// CP932 first. A line with a character that CP932 lacks (or, after the mark,
// with bytes that are not UTF-8) is skipped and reported among the problems. A
// file that is neither is read as CP932, as it always was; `encoding` tells
// the caller which. A spreadsheet's CSV (IsSpreadsheetCsv) is read by its own
// reader, and a file that is no text at all (NonTextKindOf) is refused:
// `notText` says what it is, and nothing else is read.
MasterReadResult ReadMasterFile(std::string_view bytes);

// Whether a file that starts with `start` (its first kFileStartBytes, or all
// of it) is text in the master's own form without the byte order mark: only
// such a file may be parsed piece by piece as it is read, since the reading of
// every other one is decided by its start.
bool IsPlainMasterStart(std::string_view start);

// Why a UTF-8 text has no CP932 form: its first character that CP932 lacks,
// or bytes that are not UTF-8.
std::string Cp932Problem(std::string_view utf8);

}  // namespace vantrel
