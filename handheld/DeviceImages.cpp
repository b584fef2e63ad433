/*
 * Gathers the icon from whatever files the resource folder holds; an empty folder gives an empty
 * icon.
 */
#include "handheld/DeviceImages.h"

#include <QDir>

namespace vantrel::handheld {

QIcon DeviceProgramIcon() {
  QIcon icon;
  const QDir sizes(QStringLiteral(":/device-icons"));
  for (const QString& file : sizes.entryList(QDir::Files)) icon.addFile(sizes.filePath(file));
  return icon;
}

}  // namespace vantrel::handheld
