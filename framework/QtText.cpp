/*
 * Converts between QString and the byte strings used elsewhere, namely UTF-8, CP932 and
 * file-system paths, with CP932 always passing through UTF-8.
 */
#include "framework/QtText.h"

#include <QFile>
#include <QList>

#include "platform/text/Cp932.h"

namespace vantrel {

QString FromUtf8(std::string_view utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

QString FromPath(const std::filesystem::path& path) {
  return QFile::decodeName(QByteArray::fromStdString(path.string()));
}

std::filesystem::path ToPath(const QString& name) {
  return std::filesystem::path(QFile::encodeName(name).toStdString());
}

QString FromCp932(std::string_view cp932) { return FromUtf8(text::Cp932ToUtf8Lossy(cp932)); }

std::string ToCp932(const QString& typed) {
  if (auto whole = text::Utf8ToCp932(typed.toStdString())) return *whole;
  std::string cp932;
  // Reached only when the whole text fails to convert; going by code point, not UTF-16 unit, makes
  // an unencodable surrogate pair one "?".
  for (const char32_t character : typed.toUcs4())
    cp932 += text::Utf8ToCp932(QString::fromUcs4(&character, 1).toStdString()).value_or("?");
  return cp932;
}

}  // namespace vantrel
