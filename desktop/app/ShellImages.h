#pragma once

#include <QIcon>

namespace vantrel {

// The pictures of the toolbar buttons (16 by 15 pixels), drawn here so the
// program carries no image files; a null icon for a command without one.
QIcon CommandIcon(int commandId);

// The program's icon: the cross-section of a stock bar with a cut line.
QIcon ProgramIcon();

}  // namespace vantrel
