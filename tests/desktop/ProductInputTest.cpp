#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "allocation/ProductInput.h"
#include "allocation/ProductInputIds.h"
#include "desktop/ProductInputDlg.h"
#include "engine/AllocationParams.h"
#include "master/document/SteelGradeList.h"
#include "support/ProductFieldControls.h"
#include "support/ScriptedMessages.h"
#include "support/TempDir.h"

namespace vantrel::desktop {
namespace {

using D = CProductInputDlg;
namespace Id = DesktopProductInputId;

// What a user types into the six fields; nullptr leaves a field as it is.
struct Typed {
  const char* grade;
  const char* thickness;
  const char* width;
  const char* length;
  const char* allowance;
  const char* quantity;
};

class ProductInput : public ::testing::Test {
 protected:
  // The file has to exist before Load() reads it. Its grades are written unsorted, so that the
  // combo box test can tell sorting from file order.
  ProductInput() {
    work.Write("jis_koushu.dat", SteelGradeList::Entry("SS400") + SteelGradeList::Entry("S45C") +
                                     SteelGradeList::Entry("FC250"));
    grades.Load();
  }

  // Builds and shows the dialog on `request`.
  D& Open(const CutRequest& request) {
    // A second Open() replaces the dialog; pointers that Field() or Control() gave into the
    // earlier one are then dead.
    dialog = std::make_unique<D>(grades, clearValues, ComputeDimensionBounds(AllocationParams()),
                                 messages);
    // The request has to be in place before Create(), as the fields open with its values.
    dialog->request = request;
    EXPECT_TRUE(dialog->Create());
    dialog->show();
    QApplication::processEvents();
    return *dialog;
  }

  QLineEdit* Field(int id) { return dialog->Control<QLineEdit>(id); }
  QString Text(int id) { return Field(id)->text(); }

  void Type(const Typed& typed) {
    if (typed.grade) dialog->Control<QComboBox>(Id::GradeCombo)->setEditText(typed.grade);
    const std::pair<int, const char*> fields[] = {{Id::ThicknessEdit, typed.thickness},
                                                  {Id::WidthEdit, typed.width},
                                                  {Id::LengthEdit, typed.length},
                                                  {Id::AllowanceEdit, typed.allowance},
                                                  {Id::QuantityEdit, typed.quantity}};
    for (const auto& [id, text] : fields) {
      if (text == nullptr) continue;
      Field(id)->selectAll();
      QTest::keyClick(Field(id), Qt::Key_Backspace);
      QTest::keyClicks(Field(id), QString::fromLatin1(text));
    }
  }

  // The order of the members matters: `grades` is built from `work` and `messages`, so they come
  // first, and `dialog` comes last so that it is destroyed before the objects it was built with.
  test::TempDir work;
  test::ScriptedMessages messages;
  SteelGradeList grades{messages, work / "jis_koushu.dat"};
  InputDefaults clearValues{1.5f, Choice::NotAllowed, Choice::Allowed};
  std::unique_ptr<D> dialog;
};

// The desktop's field table and this dialog's template name the same
// controls.
TEST(ProductInputTemplate, EveryFieldNamesAControlOfItsKind) {
  test::ExpectFieldControls(DesktopProductInput(), D::Template());
}

TEST_F(ProductInput, ZeroFieldsShowEmptyTheAllowanceNever) {
  Open(ClearedRequest({}));
  for (const int id : {Id::ThicknessEdit, Id::WidthEdit, Id::LengthEdit, Id::QuantityEdit})
    EXPECT_EQ(Text(id), QString()) << id;
  EXPECT_EQ(Text(Id::AllowanceEdit), QStringLiteral("0"));
  EXPECT_EQ(dialog->Control<QComboBox>(Id::GradeCombo)->currentText(), QString());
  EXPECT_TRUE(dialog->Control<QRadioButton>(Id::RotationAllowed)->isChecked());

  CutRequest last{"S45C", 20.5f, 0.0f, 200.0f, -2.0f, 3, Choice::NotAllowed, Choice::NotAllowed};
  Open(last);
  EXPECT_EQ(Text(Id::ThicknessEdit), QStringLiteral("20.5"));
  EXPECT_EQ(Text(Id::WidthEdit), QString());
  EXPECT_EQ(Text(Id::AllowanceEdit), QStringLiteral("-2"));
  EXPECT_EQ(Text(Id::QuantityEdit), QStringLiteral("3"));
  EXPECT_EQ(dialog->Control<QComboBox>(Id::GradeCombo)->currentText(), QStringLiteral("S45C"));
  EXPECT_TRUE(dialog->Control<QRadioButton>(Id::RotationNotAllowed)->isChecked());
  EXPECT_TRUE(dialog->Control<QRadioButton>(Id::DivisionNotAllowed)->isChecked());
}

TEST_F(ProductInput, GradeListIsSortedAndATypedGradeIsTaken) {
  Open(ClearedRequest({}));
  auto* combo = dialog->Control<QComboBox>(Id::GradeCombo);
  QStringList entries;
  for (int i = 0; i < combo->count(); ++i) entries << combo->itemText(i);
  EXPECT_EQ(entries, (QStringList{"FC250", "S45C", "SS400"}));
  Type({"SUS-X", "20", "100", "200", nullptr, "1"});
  dialog->Command(ui::kIdOk);
  EXPECT_TRUE(dialog->Ended());
  EXPECT_EQ(dialog->request.grade, "SUS-X");
}

// The fields' own messages first, in field order, then the request's checks;
// the dialog ends only when both pass.
TEST_F(ProductInput, RefusalsComeInOrderWithTheirTexts) {
  struct Case {
    const char* name;
    CutRequest opened;  // what the dialog opens with
    Typed typed;
    std::vector<std::string> messages;  // empty: the dialog ends
  };
  // Its numbers are 0, so a field that is refused, or that the save does not reach, leaves a 0
  // behind, and the check on the request then reports it where 0 is out of range.
  const CutRequest fresh = ClearedRequest({});
  // A request confirmed before: the members the save does not reach hold it.
  const CutRequest last{"SS400", 20, 100, 200, 0, 2, Choice::Allowed, Choice::Allowed};
  const std::string thicknessRange = "厚みは 10.0 以上 10000.0 以下の数値を入力してください";
  const std::string dimensionField = "0 から 9999.9 までの数字を入力してください。";
  const std::string quantityCheck = "個数は 1 以上 999 以下の数値を入力してください";
  // The message counts follow from the two steps. An empty thickness is read as 0, passes its
  // field and fails in the request's check: one message. An empty quantity is refused by its field
  // and leaves 0 in the request, which gives a second one. Opened with `last`, the request still
  // holds good values and passes, and the field's refusal comes again instead. The highest
  // dimension that can be entered is the field's 9999.9, below the 10000.0 named by the check.
  const Case cases[] = {
      {"empty thickness", fresh, {"SS400", "", "100", "200", "0", "1"}, {thicknessRange}},
      {"below the lower bound", fresh, {"SS400", "9.9", "100", "200", "0", "1"}, {thicknessRange}},
      {"empty quantity",
       fresh,
       {"SS400", "20", "100", "200", "0", ""},
       {"1 から 999 までの整数を入力してください。", quantityCheck}},
      {"quantity 1000",
       fresh,
       {"SS400", "20", "100", "200", "0", "1000"},
       {"1 から 999 までの整数を入力してください。", quantityCheck}},
      {"thickness 10000: the field, and again on the way out",
       last,
       {"SS400", "10000", "100", "200", "0", "1"},
       {dimensionField, dimensionField}},
      {"width 10001",
       fresh,
       {"SS400", "20", "10001", "200", "0", "1"},
       {dimensionField, "幅は 10.0 以上 10000.0 以下の数値を入力してください"}},
      {"length 5",
       fresh,
       {"SS400", "20", "100", "5", "0", "1"},
       {"製品長は 10.0 以上 10000.0 以下の数値を入力してください"}},
      {"empty allowance, opened with a request: the field, and again on the way out",
       last,
       {"SS400", "20", "100", "200", "", "1"},
       {"数字を入力してください。", "数字を入力してください。"}},
      {"empty allowance: the quantity after it is not saved",
       fresh,
       {"SS400", "20", "100", "200", "", "1"},
       {"数字を入力してください。", quantityCheck}},
      {"allowance 100",
       fresh,
       {"SS400", "20", "100", "200", "100", "1"},
       {"-99.9 から 99.9 までの数字を入力してください。", quantityCheck}},
      {"no grade", fresh, {"", "20", "100", "200", "0", "1"}, {"鋼種を選択してください"}},
      {"5000 fits every dimension", fresh, {"SS400", "5000", "5000", "5000", "0", "1"}, {}},
      {"the limits themselves", fresh, {"SS400", "10", "9999.9", "10", "-99.9", "999"}, {}},
  };
  for (const Case& c : cases) {
    messages.shown.clear();
    Open(c.opened);
    Type(c.typed);
    QTest::mouseClick(dialog->Control<QPushButton>(ui::kIdOk), Qt::LeftButton);
    EXPECT_EQ(messages.Texts(), c.messages) << c.name;
    EXPECT_EQ(dialog->Ended(), c.messages.empty()) << c.name;
    for (const MessageBoxRequest& box : messages.shown) {
      EXPECT_EQ(box.icon, MessageBoxRequest::Icon::Exclamation) << c.name;
      EXPECT_TRUE(box.topmost);
      // The expected owner is the one the dialog itself has, not the dialog.
      EXPECT_EQ(box.owner, dialog->Owner());
    }
  }
}

TEST_F(ProductInput, AfterARefusalZeroFieldsAreEmptyAndTypedTextsStay) {
  Open(ClearedRequest({}));
  Type({"SS400", "", "100", "", "", "0"});
  dialog->Command(ui::kIdOk);
  // The empty fields were checked as 0 and show empty again; "0" is blanked.
  EXPECT_EQ(Text(Id::ThicknessEdit), QString());
  EXPECT_EQ(Text(Id::LengthEdit), QString());
  EXPECT_EQ(Text(Id::AllowanceEdit), QString());
  EXPECT_EQ(Text(Id::QuantityEdit), QString());
  EXPECT_EQ(dialog->request.width, 100.0f);

  // A field the save did not reach keeps what was typed, although its value
  // is still zero.
  messages.shown.clear();
  Open(ClearedRequest({}));
  Type({"SS400", "1.2.3", "50", "0", "0", "2"});
  dialog->Command(ui::kIdOk);
  EXPECT_EQ(messages.Texts(),
            (std::vector<std::string>{"数字を入力してください。",
                                      "厚みは 10.0 以上 10000.0 以下の数値を入力してください"}));
  EXPECT_EQ(Text(Id::ThicknessEdit), QStringLiteral("1.2.3"));
  EXPECT_EQ(Text(Id::WidthEdit), QStringLiteral("50"));
  EXPECT_EQ(Text(Id::LengthEdit), QString());  // shows the zero it holds: blanked
  EXPECT_EQ(Text(Id::QuantityEdit), QStringLiteral("2"));
  EXPECT_EQ(dialog->request.width, 0.0f);
}

TEST_F(ProductInput, ClearBringsBackTheClearValuesNotTheRequest) {
  Open({"SS400", 20.0f, 100.0f, 200.0f, 3.0f, 2, Choice::Allowed, Choice::NotAllowed});
  QTest::mouseClick(dialog->Control<QPushButton>(Id::Clear), Qt::LeftButton);
  for (const int id : {Id::ThicknessEdit, Id::WidthEdit, Id::LengthEdit, Id::QuantityEdit})
    EXPECT_EQ(Text(id), QString()) << id;
  EXPECT_EQ(Text(Id::AllowanceEdit), QStringLiteral("1.5"));
  EXPECT_EQ(dialog->Control<QComboBox>(Id::GradeCombo)->currentText(), QString());
  EXPECT_TRUE(dialog->Control<QRadioButton>(Id::RotationNotAllowed)->isChecked());
  EXPECT_TRUE(dialog->Control<QRadioButton>(Id::DivisionAllowed)->isChecked());
  EXPECT_FALSE(dialog->Ended());
  EXPECT_EQ(dialog->request, ClearedRequest(clearValues));
}

TEST_F(ProductInput, NumericFieldsOnlyBeepAtALetter) {
  Open({"SS400", 20.0f, 100.0f, 200.0f, 0.0f, 2, Choice::Allowed, Choice::Allowed});
  for (const int id :
       {Id::ThicknessEdit, Id::WidthEdit, Id::LengthEdit, Id::AllowanceEdit, Id::QuantityEdit}) {
    const QString before = Text(id);
    const int beeps = messages.beeps;
    Field(id)->end(false);
    QTest::keyClick(Field(id), Qt::Key_A);
    EXPECT_EQ(Text(id), before) << id;
    EXPECT_EQ(messages.beeps, beeps + 1) << id;
  }
}

}  // namespace
}  // namespace vantrel::desktop
