/*
 * Converts typed text to CP932 as a whole, and character by character only when that fails, so
 * convertible characters survive.
 */
#include "desktop/app/QtText.h"

#include <QList>

namespace vantrel {

std::string ToCp932(const QString& typed) {
  if (auto whole = text::Utf8ToCp932(typed.toStdString())) return *whole;
  std::string cp932;
  for (const char32_t character : typed.toUcs4())
    cp932 += text::Utf8ToCp932(QString::fromUcs4(&character, 1).toStdString()).value_or("?");
  return cp932;
}

}  // namespace vantrel
