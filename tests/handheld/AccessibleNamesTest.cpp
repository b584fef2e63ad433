// Every input control of the handheld's dialogs has a name for assistive tools.
#include <gtest/gtest.h>

#include <QWidget>
#include <utility>

#include "allocation/ProductInputIds.h"
#include "framework/DialogBuilder.h"
#include "handheld/DeviceAboutDlg.h"
#include "handheld/DeviceDefaultsDlg.h"
#include "handheld/DeviceMainDlg.h"
#include "handheld/DeviceParamDlg.h"
#include "handheld/DeviceProductDlg.h"
#include "handheld/NumericKeypadDlg.h"
#include "support/AccessibleNames.h"
#include "support/ScriptedMessages.h"

namespace vantrel::handheld {
namespace {

TEST(AccessibleNames, EveryInputControlOfEveryDialogIsNamedAndReachedByTheKeyboard) {
  const ui::DialogTemplate* templates[] = {
      &CDeviceAboutDlg::Template(),   &CDeviceDefaultsDlg::Template(),
      &CDeviceMainDlg::Template(),    &CDeviceParamDlg::Template(),
      &CDeviceProductDlg::Template(), &CNumericKeypadDlg::Template()};
  for (const ui::DialogTemplate* dialogTemplate : templates) {
    test::ScriptedMessages messages;
    QWidget host;
    const ui::DialogControls controls = ui::DialogBuilder::Build(*dialogTemplate, host, messages);
    EXPECT_EQ(test::UnnamedInputControls(host).join(u' ').toStdString(), "")
        << dialogTemplate->caption;
    EXPECT_EQ(test::InputControlsOffTheKeyboard(controls).join(u' ').toStdString(), "")
        << dialogTemplate->caption;
  }
}

TEST(AccessibleNames, ProductInputNamesComeFromTheLabels) {
  test::ScriptedMessages messages;
  QWidget host;
  const ui::DialogControls controls =
      ui::DialogBuilder::Build(CDeviceProductDlg::Template(), host, messages);
  namespace Id = HandheldProductInputId;
  const std::pair<int, const char*> expected[] = {{Id::GradeCombo, "鋼種"},
                                                  {Id::ThicknessEdit, "厚み"},
                                                  {Id::WidthEdit, "幅"},
                                                  {Id::LengthEdit, "製品長"},
                                                  {Id::AllowanceEdit, "加工しろ"},
                                                  {Id::QuantityEdit, "個数"},
                                                  {Id::RotationAllowed, "回転 可"},
                                                  {Id::RotationNotAllowed, "回転 不可"},
                                                  {Id::DivisionAllowed, "等分切断 可"},
                                                  {Id::DivisionNotAllowed, "等分切断 不可"}};
  for (const auto& [id, name] : expected)
    EXPECT_EQ(test::AccessibleNameOf(controls.Find(id)), QString::fromUtf8(name)) << name;
}

}  // namespace
}  // namespace vantrel::handheld
