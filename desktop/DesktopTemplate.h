#pragma once

#include <string>
#include <vector>

#include "framework/DialogTemplate.h"

namespace vantrel::desktop {

// A dialog of the desktop program: "ＭＳ Ｐゴシック" 9 pt, a close box, centred
// on its owner.
ui::DialogTemplate DesktopTemplate(int id, std::string caption, int cx, int cy,
                                   std::vector<ui::ControlTemplate> controls);

}  // namespace vantrel::desktop
