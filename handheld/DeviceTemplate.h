#pragma once

#include <QFont>
#include <string>
#include <vector>

#include "framework/DialogTemplate.h"

namespace vantrel::handheld {

// A dialog of the handheld program, in "ＭＳ Ｐゴシック" of `pointSize`
// (12 for the program's own dialogs, 9 for the keypad and the about box).
ui::DialogTemplate DeviceTemplate(int id, std::string caption, int pointSize, int cx, int cy,
                                  ui::DialogFlags flags, std::vector<ui::ControlTemplate> controls);

// The font of the handheld's report lists: the dialogs' face in 9 points, the
// size their column widths were made for.
QFont DeviceListFont();

}  // namespace vantrel::handheld
