#pragma once

#include <QIcon>

namespace vantrel::handheld {

// The program's icon on the device, the same drawing as the desktop program's
// (packaging/icons/vantrel.svg), rendered by the build.
QIcon DeviceProgramIcon();

}  // namespace vantrel::handheld
