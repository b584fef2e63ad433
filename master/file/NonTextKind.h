#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace vantrel {

// What a file offered as a master is when it is no text at all, so that it is
// refused before any of its bytes are taken for records or grades.
enum class NonTextKind {
  ZipArchive,   // an xlsx workbook, or any other ZIP archive
  OleCompound,  // an xls workbook, or another OLE compound file
  PdfDocument,
  NulBytes,  // other binary data: text holds no NUL bytes
};

// The bytes of a file's start that tell what it is.
inline constexpr std::size_t kFileStartBytes = 8192;

// The kind of file that starts with `bytes` (only the first kFileStartBytes
// are looked at), or nullopt when it may be text.
std::optional<NonTextKind> NonTextKindOf(std::string_view bytes);

}  // namespace vantrel
