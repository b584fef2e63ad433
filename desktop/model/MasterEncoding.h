#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "desktop/model/MasterCsv.h"

namespace vantrel {

// Reads a master file's bytes in the encoding they came in. A master is CP932;
// spreadsheets save CSV in UTF-8, so a file that is not CP932 but is UTF-8, or
// that starts with the UTF-8 byte order mark, is converted to CP932 first. A
// line with a character that CP932 lacks (or, after the mark, with bytes that
// are not UTF-8) is skipped and reported among the problems. A file that is
// neither is read as CP932, as it always was; `encoding` tells the caller which.
MasterReadResult ReadMasterFile(std::string_view bytes);

// The size of the pieces ReadMasterFileAt reads a file in.
inline constexpr std::size_t kMasterPieceBytes = 256 * 1024;

// The master file at `path` taken as ReadMasterFile takes its bytes; nullopt
// with `error` set when it cannot be read. A CP932 file (the usual master) is
// parsed while it is read: each piece of `pieceBytes` goes into one reused
// buffer and its whole lines are parsed at once, so the text is never held
// whole. A file with the byte order mark, or with a piece that is not CP932,
// is read again whole and goes to ReadMasterFile. Tests pass small pieces.
std::optional<MasterReadResult> ReadMasterFileAt(const std::filesystem::path& path,
                                                 std::string* error = nullptr,
                                                 std::size_t pieceBytes = kMasterPieceBytes);

}  // namespace vantrel
