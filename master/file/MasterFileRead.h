#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

#include "master/file/MasterCsv.h"

namespace vantrel {

// The size of the pieces ReadMasterFileAt reads a file in.
inline constexpr std::size_t kMasterPieceBytes = 256 * 1024;

// The master file at `path` taken as ReadMasterFile (MasterEncoding.h) takes
// its bytes; nullopt
// with `error` set when it cannot be read. A CP932 file (the usual master) is
// parsed while it is read: each piece of `pieceBytes` goes into one reused
// buffer and its whole lines are parsed at once, so the text is never held
// whole. A file with the byte order mark, or with a piece that is not CP932,
// is read again whole and goes to ReadMasterFile. Tests pass small pieces.
std::optional<MasterReadResult> ReadMasterFileAt(const std::filesystem::path& path,
                                                 std::string* error = nullptr,
                                                 std::size_t pieceBytes = kMasterPieceBytes);

}  // namespace vantrel
