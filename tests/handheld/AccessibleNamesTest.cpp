// Every input control of the handheld's dialogs has a name for assistive tools.
#include <gtest/gtest.h>

#include "allocation/ProductInputIds.h"
#include "handheld/DeviceAboutDlg.h"
#include "handheld/DeviceDefaultsDlg.h"
#include "handheld/DeviceMainDlg.h"
#include "handheld/DeviceParamDlg.h"
#include "handheld/DeviceProductDlg.h"
#include "handheld/NumericKeypadDlg.h"
#include "support/AccessibleNames.h"

namespace vantrel::handheld {
namespace {

// The check runs on the dialogs' templates, not on open dialogs, so it needs no screen fixture.
// The list is kept by hand: a dialog left out of it goes unchecked here.
TEST(AccessibleNames, EveryInputControlOfEveryDialogIsNamedAndReachedByTheKeyboard) {
  test::ExpectInputControlsNamedAndReachable(
      {&CDeviceAboutDlg::Template(), &CDeviceDefaultsDlg::Template(), &CDeviceMainDlg::Template(),
       &CDeviceParamDlg::Template(), &CDeviceProductDlg::Template(),
       &CNumericKeypadDlg::Template()});
}

// The ids are the product dialog's inputs. Both buttons of a choice are listed, such as
// RotationAllowed and RotationNotAllowed, because each is a control with a name of its own.
TEST(AccessibleNames, ProductInputNamesComeFromTheLabels) {
  namespace Id = HandheldProductInputId;
  test::ExpectProductInputNames(
      CDeviceProductDlg::Template(),
      {Id::GradeCombo, Id::ThicknessEdit, Id::WidthEdit, Id::LengthEdit, Id::AllowanceEdit,
       Id::QuantityEdit, Id::RotationAllowed, Id::RotationNotAllowed, Id::DivisionAllowed,
       Id::DivisionNotAllowed});
}

}  // namespace
}  // namespace vantrel::handheld
