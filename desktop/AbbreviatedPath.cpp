/*
 * Shortens a path by dropping folders from its middle, adding them back from the file name
 * leftwards while they fit.
 */
#include "desktop/AbbreviatedPath.h"

#include <QStringList>

namespace vantrel::desktop {

QString AbbreviatedPath(const QString& path, int maxChars) {
  if (path.size() <= maxChars) return path;
  QStringList parts = path.split(u'/');
  // The start: the root with the first folder ("/home"), or the first folder.
  const int startParts = parts.front().isEmpty() ? 2 : 1;
  if (parts.size() <= startParts + 1) return parts.back();
  const QString start = parts.mid(0, startParts).join(u'/') + QStringLiteral("/...");
  QString tail = QLatin1Char('/') + parts.back();
  if (start.size() + tail.size() > maxChars) return parts.back();
  // With a limit of 29, "/home/stock/masters/master.csv" takes in "masters" for 28 characters, and
  // "stock" would make 34.
  for (qsizetype i = parts.size() - 2; i >= startParts; --i) {
    const QString longer = QLatin1Char('/') + parts[i] + tail;
    if (start.size() + longer.size() > maxChars) break;
    tail = longer;
  }
  return start + tail;
}

}  // namespace vantrel::desktop
