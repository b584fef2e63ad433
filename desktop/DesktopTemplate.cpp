#include "desktop/DesktopTemplate.h"

namespace vantrel::desktop {

ui::DialogTemplate DesktopTemplate(int id, std::string caption, int cx, int cy,
                                   std::vector<ui::ControlTemplate> controls) {
  // Filled field by field: g++ 12 warns falsely on a braced aggregate of strings.
  ui::DialogTemplate dialog;
  dialog.id = id;
  dialog.caption = std::move(caption);
  dialog.font = {"ＭＳ Ｐゴシック", 9};
  dialog.cx = cx;
  dialog.cy = cy;
  dialog.flags = ui::dialog::kCloseBox | ui::dialog::kCentered;
  dialog.controls = std::move(controls);
  return dialog;
}

}  // namespace vantrel::desktop
