// Every input control of the desktop's dialogs has a name for assistive tools.
#include <gtest/gtest.h>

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
#include "support/AccessibleNames.h"

namespace vantrel::desktop {
namespace {

TEST(AccessibleNames, EveryInputControlOfEveryDialogIsNamedAndReachedByTheKeyboard) {
  test::ExpectInputControlsNamedAndReachable(
      {&CAboutDlg::Template(), &CAllocationResultDlg::Template(), &CDefaultValuesDlg::Template(),
       &CFindDlg::Template(), &CHandheldSetupDlg::Template(), &CMaterialDlg::Template(),
       &CParameterDlg::Template(), &CProductInputDlg::Template(), &CSortDlg::Template()});
}

// The product input's fields are named by their labels, its radio pairs by
// the label of their row.
TEST(AccessibleNames, ProductInputNamesComeFromTheLabels) {
  namespace Id = DesktopProductInputId;
  test::ExpectProductInputNames(
      CProductInputDlg::Template(),
      {Id::GradeCombo, Id::ThicknessEdit, Id::WidthEdit, Id::LengthEdit, Id::AllowanceEdit,
       Id::QuantityEdit, Id::RotationAllowed, Id::RotationNotAllowed, Id::DivisionAllowed,
       Id::DivisionNotAllowed});
}

}  // namespace
}  // namespace vantrel::desktop
