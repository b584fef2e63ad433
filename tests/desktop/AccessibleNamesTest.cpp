// Every input control of the desktop's dialogs has a name for assistive tools.
#include <gtest/gtest.h>

#include <QWidget>

#include "allocation/ProductInputIds.h"
#include "desktop/AboutDlg.h"
#include "desktop/AllocationResultDlg.h"
#include "desktop/DefaultValuesDlg.h"
#include "desktop/FindDlg.h"
#include "desktop/HandheldSetupDlg.h"
#include "desktop/MaterialDlg.h"
#include "desktop/ParameterDlg.h"
#include "desktop/ProductInputDlg.h"
#include "desktop/SortDlg.h"
#include "framework/DialogBuilder.h"
#include "support/AccessibleNames.h"
#include "support/ScriptedMessages.h"

namespace vantrel::desktop {
namespace {

TEST(AccessibleNames, EveryInputControlOfEveryDialogIsNamedAndReachedByTheKeyboard) {
  const ui::DialogTemplate* templates[] = {
      &CAboutDlg::Template(),     &CAllocationResultDlg::Template(), &CDefaultValuesDlg::Template(),
      &CFindDlg::Template(),      &CHandheldSetupDlg::Template(),    &CMaterialDlg::Template(),
      &CParameterDlg::Template(), &CProductInputDlg::Template(),     &CSortDlg::Template()};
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

// The product input's fields are named by their labels, its radio pairs by
// the label of their row.
TEST(AccessibleNames, ProductInputNamesComeFromTheLabels) {
  test::ScriptedMessages messages;
  QWidget host;
  const ui::DialogControls controls =
      ui::DialogBuilder::Build(CProductInputDlg::Template(), host, messages);
  namespace Id = DesktopProductInputId;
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
}  // namespace vantrel::desktop
