#pragma once

#include <QIcon>

namespace vantrel::desktop {

// The pictures of the toolbar buttons (16 by 15 pixels), drawn here so the
// program carries no image files; a null icon for a command without one.
QIcon CommandIcon(int commandId);

// The program's icon, also the desktop's (packaging/icons/vantrel.svg):
// a steel bar cut in two by a saw.
QIcon ProgramIcon();

}  // namespace vantrel::desktop
