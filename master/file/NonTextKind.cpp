#include "master/file/NonTextKind.h"

#include <algorithm>

namespace vantrel {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::optional<NonTextKind> NonTextKindOf(std::string_view bytes) {
  using namespace std::string_view_literals;
  // The local file header, the end of an empty archive, a spanned archive.
  for (const std::string_view zip : {"PK\x03\x04"sv, "PK\x05\x06"sv, "PK\x07\x08"sv})
    if (bytes.starts_with(zip)) return NonTextKind::ZipArchive;
  if (bytes.starts_with("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"sv)) return NonTextKind::OleCompound;
  // "%PDF-1.7" and its line end: a master's line holds commas before its end.
  if (bytes.size() > 8 && bytes.starts_with("%PDF-"sv) && IsDigit(bytes[5]) && bytes[6] == '.' &&
      IsDigit(bytes[7]) && (bytes[8] == '\r' || bytes[8] == '\n'))
    return NonTextKind::PdfDocument;
  if (bytes.substr(0, kFileStartBytes).find('\0') != std::string_view::npos)
    return NonTextKind::NulBytes;
  return std::nullopt;
}

}  // namespace vantrel
