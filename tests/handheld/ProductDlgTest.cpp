// The product input of the handheld, driven through its widgets.
#include "handheld/DeviceProductDlg.h"

#include <QComboBox>
#include <QRadioButton>

#include "DeviceRootFixture.h"
#include "allocation/ProductInput.h"
#include "allocation/ProductInputIds.h"
#include "engine/AllocationParams.h"
#include "handheld/NumericKeypadDlg.h"
#include "support/ProductFieldControls.h"

namespace vantrel::handheld {
namespace {

using D = CDeviceProductDlg;
namespace Id = HandheldProductInputId;

constexpr char16_t kLongGrade[] = u"ABCDEFGHIJKLMNOPQ";  // 17 characters

// A request confirmed earlier, which the dialog opens with again.
CutRequest Restored() {
  CutRequest restored;
  restored.grade = "SS400";
  restored.thickness = 20.0f;
  restored.width = 100.0f;
  restored.productLength = 200.0f;
  restored.quantity = 1;
  return restored;
}

// The handheld's field table and this dialog's template name the same
// controls.
TEST(ProductDlgTemplate, EveryFieldNamesAControlOfItsKind) {
  test::ExpectFieldControls(HandheldProductInput(), D::Template());
}

class ProductDlgTest : public test::DeviceRootFixture {
 protected:
  void Open(const CutRequest& start = {}, const InputDefaults& clear = {},
            const AllocationParams& params = {}) {
    dialog_ = std::make_unique<D>(Screen(), messages_, Store().Get(), clear,
                                  ComputeDimensionBounds(params));
    dialog_->request = start;
    ASSERT_TRUE(dialog_->Create());
    dialog_->show();
  }
  void TearDown() override {
    dialog_.reset();
    DeviceRootFixture::TearDown();
  }

  QString TextOf(int id) const { return Field(*dialog_, id)->text(); }
  QComboBox& Grades() const { return *dialog_->Control<QComboBox>(Id::GradeCombo); }
  CNumericKeypadDlg* Keypad() const { return dialog_->Keypad().Keypad(); }
  void Type(int id, const char* text) {
    QLineEdit* field = Field(*dialog_, id);
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, QString::fromUtf8(text));
  }
  void PickGrade(const QString& grade) { Grades().setCurrentText(grade); }

  std::unique_ptr<D> dialog_;
};

// On a screen narrower than the dialog the window starts at the work area's
// left edge, so its caption and fields are on the screen.
TEST_F(ProductDlgTest, OnANarrowScreenOpensAtTheLeftEdge) {
  MakeScreen({320, 240});
  Open();
  EXPECT_EQ(WindowOf(*dialog_), QRect(0, 0, 515, 221));
}

TEST_F(ProductDlgTest, OpensInTheCornerWithSortedGradesBlankZerosAndTheKeypad) {
  WriteGrades({u"SUS304", u"SS400", u"S45C"});
  Open();
  // 228 by 100 dialog units at 9 by 16 pixels per 4 by 8, with its frame.
  EXPECT_EQ(WindowOf(*dialog_), QRect(640 - 515, 0, 515, 221));
  ASSERT_EQ(Grades().count(), 3);
  EXPECT_EQ(Grades().itemText(0), QStringLiteral("S45C"));
  EXPECT_EQ(Grades().itemText(1), QStringLiteral("SS400"));
  EXPECT_EQ(Grades().itemText(2), QStringLiteral("SUS304"));
  EXPECT_FALSE(Grades().isEditable());  // picked, never typed
  EXPECT_EQ(Grades().currentIndex(), -1);
  for (int id : {Id::ThicknessEdit, Id::WidthEdit, Id::LengthEdit, Id::QuantityEdit})
    EXPECT_EQ(TextOf(id), QString()) << id;
  EXPECT_EQ(TextOf(Id::AllowanceEdit), QStringLiteral("0"));  // never blanked
  EXPECT_EQ(FocusedId(*dialog_), Id::GradeCombo);
  ASSERT_NE(Keypad(), nullptr);
  EXPECT_EQ(Keypad()->Target(), nullptr);
}

TEST_F(ProductDlgTest, ARestoredRequestShowsWithItsGrade) {
  WriteGrades({u"SS400", u"S45C"});
  CutRequest restored;
  restored.grade = "S45C";
  restored.thickness = 20.5f;
  restored.width = 100.0f;
  restored.productLength = 2000.0f;
  restored.machiningAllowance = -2.0f;
  restored.quantity = 12;
  restored.rotation = Choice::NotAllowed;
  Open(restored);
  EXPECT_EQ(Grades().currentText(), QStringLiteral("S45C"));
  EXPECT_EQ(TextOf(Id::ThicknessEdit), QStringLiteral("20.5"));
  EXPECT_EQ(TextOf(Id::LengthEdit), QStringLiteral("2000"));
  EXPECT_EQ(TextOf(Id::AllowanceEdit), QStringLiteral("-2"));
  EXPECT_EQ(TextOf(Id::QuantityEdit), QStringLiteral("12"));
  EXPECT_TRUE(dialog_->Control<QRadioButton>(Id::RotationNotAllowed)->isChecked());
}

// A device never set up, or one whose setup left no grade database: no
// message, an empty list, zeros that stay, and no keypad until a numeric
// field takes the focus.
TEST_F(ProductDlgTest, WithoutGradeDatabaseNothingCanBeChosen) {
  for (const bool storeFile : {true, false}) {
    if (!storeFile) std::filesystem::remove(StoreFile());
    DeviceStoreAccess store(StoreFile());
    dialog_ = std::make_unique<D>(Screen(), messages_, store.Get(), InputDefaults{},
                                  ComputeDimensionBounds(AllocationParams{}));
    ASSERT_TRUE(dialog_->Create());
    dialog_->show();
    EXPECT_EQ(Grades().count(), 0) << storeFile;
    EXPECT_EQ(TextOf(Id::ThicknessEdit), QStringLiteral("0")) << storeFile;
    EXPECT_EQ(Keypad(), nullptr) << storeFile;
    EXPECT_TRUE(messages_.shown.empty()) << storeFile;

    Click(*dialog_, ui::kIdOk);
    EXPECT_EQ(messages_.Texts(), std::vector<std::string>{"鋼種を選択してください"});
    EXPECT_FALSE(dialog_->Ended());
    Field(*dialog_, Id::WidthEdit)->setFocus();
    ASSERT_NE(Keypad(), nullptr) << storeFile;
    EXPECT_EQ(Keypad()->Target(), Field(*dialog_, Id::WidthEdit));
    messages_.shown.clear();
  }
}

struct ConfirmCase {
  const char* what;
  bool restored;          // the dialog starts from an earlier valid request
  const char16_t* grade;  // nullptr: none picked
  const char* thickness;
  const char* width;
  const char* length;
  const char* quantity;
  std::vector<std::string> messages;  // empty: the dialog ends with the request
};

TEST_F(ProductDlgTest, ConfirmingChecksTheFieldsThenTheRequest) {
  const std::string dims = "厚みは 10.0 以上 10000.0 以下の数値を入力してください";
  // The fields are saved in the order rotation, thickness, width, allowance,
  // quantity, product length, grade, division, and the checks run on what the
  // save left: after a refused field the grade is still the earlier one.
  const std::string grade = "鋼種を選択してください";
  const std::string quantity = "個数は 1 以上 999 以下の数値を入力してください";
  const ConfirmCase cases[] = {
      {"no grade", false, nullptr, "20", "100", "200", "1", {grade}},
      {"empty thickness", false, u"SS400", "", "100", "200", "1", {dims}},
      {"the lower limit", false, u"SS400", "10", "10", "10", "1", {}},
      {"above the plate-height limit", false, u"SS400", "500", "100", "200", "1", {}},
      {"below the smallest machine minimum",
       false,
       u"SS400",
       "20",
       "100",
       "5",
       "1",
       {"製品長は 10.0 以上 10000.0 以下の数値を入力してください"}},
      {"empty quantity", false, u"SS400", "20", "100", "200", "", {quantity}},
      {"quantity 1000 after an earlier request",
       true,
       u"SS400",
       "20",
       "100",
       "200",
       "1000",
       {"0 から 999 までの整数を入力してください。", quantity}},
      {"quantity 1000 in a fresh dialog",
       false,
       u"SS400",
       "20",
       "100",
       "200",
       "1000",
       {"0 から 999 までの整数を入力してください。", grade}},
      {"a thickness that is no number",
       false,
       u"SS400",
       "1-2",
       "100",
       "200",
       "1",
       {"数値を入力してください。", grade}},
      {"a quantity that is no number",
       false,
       u"SS400",
       "20",
       "100",
       "200",
       "1-2",
       {"正の整数を入力してください。", grade}},
      {"a grade of 17 characters",
       false,
       kLongGrade,
       "20",
       "100",
       "200",
       "1",
       {"16 文字以内で入力してください。"}},
  };
  CutRequest earlier = Restored();
  earlier.thickness = earlier.width = earlier.productLength = 30.0f;
  WriteGrades({u"SS400", kLongGrade});
  for (const ConfirmCase& c : cases) {
    Open(c.restored ? earlier : CutRequest{});
    if (c.grade) PickGrade(QString::fromStdU16String(c.grade));
    Type(Id::ThicknessEdit, c.thickness);
    Type(Id::WidthEdit, c.width);
    Type(Id::LengthEdit, c.length);
    Type(Id::QuantityEdit, c.quantity);
    messages_.shown.clear();
    Click(*dialog_, ui::kIdOk);
    EXPECT_EQ(messages_.Texts(), c.messages) << c.what;
    for (const MessageBoxRequest& box : messages_.shown) {
      EXPECT_EQ(box.icon, MessageBoxRequest::Icon::Exclamation) << c.what;
      EXPECT_TRUE(box.topmost) << c.what;
      EXPECT_TRUE(box.caption.empty()) << c.what;  // the program's name
    }
    EXPECT_EQ(dialog_->Ended(), c.messages.empty()) << c.what;
    // The keypad goes with a confirmed dialog only.
    EXPECT_EQ(Keypad() == nullptr, c.messages.empty()) << c.what;
  }
}

// The bounds follow the parameters and both are accepted themselves.
TEST_F(ProductDlgTest, TheUpperBoundComesFromTheParameters) {
  WriteGrades({u"SS400"});
  AllocationParams params;
  params.machineMaxLength = 5000.0f;
  for (const char* width : {"5000", "5000.1"}) {
    Open({}, {}, params);
    PickGrade(QStringLiteral("SS400"));
    Type(Id::ThicknessEdit, "20");
    Type(Id::WidthEdit, width);
    Type(Id::LengthEdit, "200");
    Type(Id::QuantityEdit, "1");
    messages_.shown.clear();
    Click(*dialog_, ui::kIdOk);
    const bool accepted = std::string(width) == "5000";
    EXPECT_EQ(dialog_->Ended(), accepted) << width;
    if (!accepted) {
      EXPECT_EQ(messages_.Texts(),
                std::vector<std::string>{"幅は 10.0 以上 5000.0 以下の数値を入力してください"});
    }
  }
}

TEST_F(ProductDlgTest, ConfirmedRequestHoldsWhatWasEntered) {
  WriteGrades({u"SS400"});
  Open();
  PickGrade(QStringLiteral("SS400"));
  Type(Id::ThicknessEdit, "12.5");
  Type(Id::WidthEdit, "100");
  Type(Id::LengthEdit, "200");
  Type(Id::AllowanceEdit, "-2");
  Type(Id::QuantityEdit, "3");
  Click(*dialog_, Id::DivisionNotAllowed);
  Click(*dialog_, ui::kIdOk);
  ASSERT_TRUE(dialog_->Ended());
  const CutRequest& request = dialog_->request;
  EXPECT_EQ(request.grade, "SS400");
  EXPECT_FLOAT_EQ(request.thickness, 12.5f);
  EXPECT_FLOAT_EQ(request.machiningAllowance, -2.0f);
  EXPECT_EQ(request.quantity, 3);
  EXPECT_EQ(request.rotation, Choice::Allowed);
  EXPECT_EQ(request.equalDivision, Choice::NotAllowed);
}

// A refused field whose member still holds an earlier, valid value shows its
// message once and leaves the dialog and its keypad open.
TEST_F(ProductDlgTest, ARefusedFieldIsReportedOnce) {
  WriteGrades({u"SS400"});
  Open(Restored());
  Type(Id::ThicknessEdit, "1-2");
  Click(*dialog_, ui::kIdOk);
  EXPECT_EQ(messages_.Texts(), std::vector<std::string>{"数値を入力してください。"});
  EXPECT_FALSE(dialog_->Ended());
  EXPECT_NE(Keypad(), nullptr);
}

// Blanking the zero fields after a refusal empties only fields that show a
// zero: the refused text stays for the user to correct.
TEST_F(ProductDlgTest, AfterARefusalTheTypedTextStaysAndZeroFieldsAreEmpty) {
  WriteGrades({u"SS400"});
  Open();
  Type(Id::ThicknessEdit, "1-2");
  Click(*dialog_, ui::kIdOk);
  EXPECT_EQ(messages_.Texts().front(), "数値を入力してください。");
  EXPECT_EQ(TextOf(Id::ThicknessEdit), QStringLiteral("1-2"));
  for (int id : {Id::WidthEdit, Id::LengthEdit, Id::QuantityEdit})
    EXPECT_EQ(TextOf(id), QString()) << id;
}

TEST_F(ProductDlgTest, ClearBringsBackTheInputDefaultsNotTheRestoredRequest) {
  WriteGrades({u"SS400"});
  CutRequest restored = Restored();
  restored.machiningAllowance = 3.0f;
  restored.quantity = 4;
  restored.rotation = Choice::NotAllowed;
  restored.equalDivision = Choice::Allowed;
  InputDefaults defaults;
  defaults.machiningAllowance = 1.5f;
  defaults.rotation = Choice::Allowed;
  defaults.equalDivision = Choice::NotAllowed;
  Open(restored, defaults);
  Field(*dialog_, Id::WidthEdit)->setFocus();
  Click(*dialog_, Id::Clear);
  EXPECT_EQ(Grades().currentIndex(), -1);
  for (int id : {Id::ThicknessEdit, Id::WidthEdit, Id::LengthEdit, Id::QuantityEdit})
    EXPECT_EQ(TextOf(id), QString()) << id;
  EXPECT_EQ(TextOf(Id::AllowanceEdit), QStringLiteral("1.5"));
  EXPECT_TRUE(dialog_->Control<QRadioButton>(Id::RotationAllowed)->isChecked());
  EXPECT_TRUE(dialog_->Control<QRadioButton>(Id::DivisionNotAllowed)->isChecked());
  EXPECT_EQ(Keypad()->Target(), Field(*dialog_, Id::WidthEdit));  // as it was
}

TEST_F(ProductDlgTest, TheKeypadFollowsTheFocus) {
  WriteGrades({u"SS400"});
  Open();
  Field(*dialog_, Id::ThicknessEdit)->setFocus();
  EXPECT_EQ(Keypad()->Target(), Field(*dialog_, Id::ThicknessEdit));
  Click(*dialog_, Id::RotationNotAllowed);  // a radio button leaves the target as it was
  Click(*Keypad(), CNumericKeypadDlg::DigitId(7));
  EXPECT_EQ(TextOf(Id::ThicknessEdit), QStringLiteral("7"));
  Grades().setFocus();
  EXPECT_EQ(Keypad()->Target(), nullptr);

  // "確定" in the last numeric field moves on to "引当" and leaves no target.
  Field(*dialog_, Id::QuantityEdit)->setFocus();
  EXPECT_EQ(Keypad()->Target(), Field(*dialog_, Id::QuantityEdit));
  Click(*Keypad(), CNumericKeypadDlg::kConfirm);
  EXPECT_EQ(FocusedId(*dialog_), ui::kIdOk);
  EXPECT_EQ(Keypad()->Target(), nullptr);
  Click(*Keypad(), CNumericKeypadDlg::DigitId(1));
  EXPECT_EQ(messages_.beeps, 1);
  EXPECT_EQ(TextOf(Id::QuantityEdit), QString());
}

TEST_F(ProductDlgTest, TypedLettersBeepAndChangeNothing) {
  WriteGrades({u"SS400"});
  Open();
  Type(Id::WidthEdit, "1a-2");
  EXPECT_EQ(TextOf(Id::WidthEdit), QStringLiteral("1-2"));
  EXPECT_EQ(messages_.beeps, 1);
}

TEST_F(ProductDlgTest, BackClosesTheKeypadAndKeepsTheRequest) {
  WriteGrades({u"SS400"});
  Open(Restored());
  Type(Id::ThicknessEdit, "30");
  Click(*dialog_, ui::kIdCancel);
  EXPECT_TRUE(dialog_->Ended());
  EXPECT_EQ(dialog_->EndCode(), ui::kIdCancel);
  EXPECT_EQ(Keypad(), nullptr);
  EXPECT_FLOAT_EQ(dialog_->request.thickness, 20.0f);
}

}  // namespace
}  // namespace vantrel::handheld
