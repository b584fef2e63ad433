#include "handheld/DeviceTemplate.h"

#include "framework/DialogUnits.h"

namespace vantrel::handheld {

ui::DialogTemplate DeviceTemplate(int id, std::string caption, int pointSize, int cx, int cy,
                                  ui::DialogFlags flags,
                                  std::vector<ui::ControlTemplate> controls) {
  // Filled field by field: g++ 12 warns falsely on a braced aggregate of strings.
  ui::DialogTemplate dialog;
  dialog.id = id;
  dialog.caption = std::move(caption);
  dialog.font = {"ＭＳ Ｐゴシック", pointSize};
  dialog.cx = cx;
  dialog.cy = cy;
  dialog.flags = flags;
  dialog.controls = std::move(controls);
  return dialog;
}

QFont DeviceListFont() { return ui::TemplateQFont({"ＭＳ Ｐゴシック", 9}); }

}  // namespace vantrel::handheld
