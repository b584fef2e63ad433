// The parameter dialog of the handheld, driven through its widgets.
#include "handheld/DeviceParamDlg.h"

#include "ScreenFixture.h"
#include "exchange/ExchangeRules.h"
#include "framework/ReportList.h"
#include "handheld/NumericKeypadDlg.h"

namespace vantrel::handheld {
namespace {

using D = CDeviceParamDlg;

class ParamDlgTest : public test::ScreenFixture {
 protected:
  void Open(const AllocationParams& params = {}) {
    dialog_ = std::make_unique<D>(Screen(), messages_);
    dialog_->valueTexts = FormatParamTexts(params);
    ASSERT_TRUE(dialog_->Create());
    dialog_->show();
  }
  void TearDown() override {
    dialog_.reset();
    ScreenFixture::TearDown();
  }

  ui::CReportList& List() const { return dialog_->List(); }
  // A tap on a row's name.
  void Tap(int row) {
    const QRect cell = List().visualRect(List().model()->index(row, 0));
    QTest::mouseClick(List().viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
  }
  // A tap beside the rows, which selects none.
  void TapBeside() {
    const QRect cell = List().visualRect(List().model()->index(0, 2));
    QTest::mouseClick(List().viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
  }
  QLineEdit* Value() const { return Field(*dialog_, D::kValue); }
  QString Name() const { return dialog_->Item(D::kName)->property("text").toString(); }
  CNumericKeypadDlg* Keypad() const { return dialog_->Keypad().Keypad(); }

  // Runs the dialog as the main dialog does, with `act` as the user.
  AllocationParams Edit(AllocationParams params, std::function<void(D&)> act) {
    WhenModal<D>(act);
    EditParamsOnDevice(params, Screen(), messages_);
    return params;
  }

  std::unique_ptr<D> dialog_;
};

// The window fills the work area; the list keeps its width, the buttons go
// to the right edge and the edit area keeps its distance from it, moving up
// on low screens. On a screen too narrow for the list beside the edit area
// the list keeps left of the buttons and above the edit area. Expected places worked out from the
// template (9 by 16 pixels per 4 by 8 dialog units) and the frame (a 20-pixel caption and 1-pixel
// borders).
TEST_F(ParamDlgTest, FitsTheScreen) {
  struct Case {
    QSize screen;
    QRect window;
    QRect list;
    QPoint ok;
    QPoint cancel;
    QPoint editGroup;  // 165,58 dialog units: 371,116 pixels
    QPoint value;      // 198,84: 446,168
  } cases[] = {
      {{640, 240}, {0, 0, 640, 214}, {5, 5, 340, 183}, {511, 8}, {511, 42}, {376, 99}, {451, 151}},
      {{800, 480}, {0, 0, 800, 454}, {5, 5, 340, 423}, {671, 8}, {671, 42}, {536, 136}, {611, 188}},
      {{320, 240}, {0, 0, 320, 214}, {5, 5, 181, 89}, {191, 8}, {191, 42}, {56, 99}, {131, 151}},
  };
  for (const Case& c : cases) {
    dialog_.reset();
    MakeScreen(c.screen);
    Open();
    EXPECT_EQ(WindowOf(*dialog_), c.window) << c.screen.width();
    EXPECT_EQ(ClientRect(*dialog_, D::kList), c.list) << c.screen.width();
    EXPECT_EQ(ClientRect(*dialog_, ui::kIdOk).topLeft(), c.ok) << c.screen.width();
    EXPECT_EQ(ClientRect(*dialog_, ui::kIdCancel).topLeft(), c.cancel) << c.screen.width();
    EXPECT_EQ(ClientRect(*dialog_, D::kEditGroup).topLeft(), c.editGroup) << c.screen.width();
    EXPECT_EQ(ClientRect(*dialog_, D::kValue).topLeft(), c.value) << c.screen.width();
  }
}

TEST_F(ParamDlgTest, ListsTheParametersWithTheirShownValuesAndUnits) {
  Open();
  ASSERT_EQ(List().RowCount(), 25);
  EXPECT_EQ(List().Column(0).header, QStringLiteral("パラメータ名"));
  EXPECT_EQ(List().ColumnWidth(0), 175);
  EXPECT_EQ(List().Column(1).header, QStringLiteral("設定値"));
  EXPECT_EQ(List().Column(1).alignment & Qt::AlignRight, Qt::AlignRight);
  EXPECT_EQ(List().ColumnWidth(1), 65);
  EXPECT_EQ(List().Column(2).header, QStringLiteral("単位"));
  EXPECT_EQ(List().ColumnWidth(2), 75);
  EXPECT_EQ(List().ItemText(15, 0), QStringLiteral("密度"));
  EXPECT_EQ(List().ItemText(15, 1), QStringLiteral("  7.84"));
  EXPECT_EQ(List().ItemText(15, 2), QStringLiteral("g/㎝3"));
  EXPECT_EQ(List().ItemText(10, 2), QString());  // the priorities have no unit
  EXPECT_FALSE(List().FullRowSelect());
  EXPECT_EQ(FocusedId(*dialog_), ui::kIdOk);
  EXPECT_EQ(Keypad(), nullptr);
}

TEST_F(ParamDlgTest, ATapBringsARowIntoTheEditAreaAndAnotherTapElsewhereClearsIt) {
  Open();
  Tap(16);
  EXPECT_EQ(Name(), QStringLiteral("切りしろ"));
  EXPECT_EQ(Value()->text(), QStringLiteral("1.9"));  // leading blanks gone
  EXPECT_EQ(Value()->selectedText(), QStringLiteral("1.9"));
  EXPECT_EQ(FocusedId(*dialog_), D::kValue);
  ASSERT_NE(Keypad(), nullptr);
  EXPECT_EQ(Keypad()->Target(), Value());

  TapBeside();
  EXPECT_EQ(List().FirstSelectedRow(), -1);
  EXPECT_EQ(Name(), QString());
  EXPECT_EQ(Value()->text(), QString());
  EXPECT_EQ(Keypad(), nullptr);
}

// The edit area follows the selection however it moves, so "設定" writes the
// parameter whose name it shows.
TEST_F(ParamDlgTest, ARowChosenWithTheKeyboardFillsTheEditAreaAsATapDoes) {
  Open();
  Tap(16);
  List().setFocus(Qt::BacktabFocusReason);
  QTest::keyClick(&List(), Qt::Key_Up);
  EXPECT_EQ(List().FirstSelectedRow(), 15);
  EXPECT_EQ(Name(), QStringLiteral("密度"));
  EXPECT_EQ(Value()->text(), QStringLiteral("7.84"));
  EXPECT_EQ(dialog_->focusWidget(), &List());
  Value()->setText(QStringLiteral("2.5"));
  Click(*dialog_, D::kApply);
  EXPECT_EQ(List().ItemText(15, 1), QStringLiteral("2.5"));
  EXPECT_EQ(List().ItemText(16, 1), QStringLiteral("   1.9"));
}

TEST_F(ParamDlgTest, AValueIsEnteredWithTheKeypadConfirmAndSet) {
  Open();
  Tap(16);
  Click(*Keypad(), CNumericKeypadDlg::DigitId(2));
  Click(*Keypad(), CNumericKeypadDlg::kConfirm);
  EXPECT_EQ(FocusedId(*dialog_), D::kApply);  // the next tab stop
  Click(*dialog_, D::kApply);
  EXPECT_EQ(List().ItemText(16, 1), QStringLiteral("2"));
  EXPECT_EQ(Keypad(), nullptr);

  // "設定" without a selected row changes no row, and still closes the keypad.
  Tap(3);
  Value()->setText(QStringLiteral("9"));
  List().ClearRowSelection();
  Click(*dialog_, D::kApply);
  EXPECT_EQ(List().ItemText(3, 1), QStringLiteral("  50.0"));
  EXPECT_EQ(Keypad(), nullptr);
}

// A text "%i" or "%f" would read as another number ("010" as octal 8, "1.2.3"
// as 1.2) is refused at "設定" with the field's message and changes no row.
TEST_F(ParamDlgTest, TextsThatWouldReadAsAnotherNumberAreRefused) {
  const ui::ExchangeTexts& texts = ui::HandheldExchange().texts;
  struct Case {
    int row;
    const char* typed;
    const std::string& message;
  };
  const Case cases[] = {
      {4, "010", texts.parseInt},    {4, "08", texts.parseInt}, {4, "-", texts.parseInt},
      {3, "1.2.3", texts.parseReal}, {3, "-", texts.parseReal},
  };
  Open();
  for (const Case& c : cases) {
    Tap(c.row);
    const QString before = List().ItemText(c.row, 1);
    Value()->setText(QString::fromUtf8(c.typed));
    const std::size_t shown = messages_.shown.size();
    Click(*dialog_, D::kApply);
    ASSERT_EQ(messages_.shown.size(), shown + 1) << c.typed;
    EXPECT_EQ(messages_.Texts().back(), c.message) << c.typed;
    EXPECT_EQ(List().ItemText(c.row, 1), before) << c.typed;
    EXPECT_EQ(FocusedId(*dialog_), D::kValue) << c.typed;
  }
  Tap(4);  // the maximum number of divisions, an integer
  Value()->setText(QStringLiteral("10"));
  Click(*dialog_, D::kApply);
  EXPECT_EQ(List().ItemText(4, 1), QStringLiteral("10"));
}

// A shown value of more than 7 characters fills the field in full, and is
// refused until the field holds at most 7.
TEST_F(ParamDlgTest, ValuesLongerThanSevenCharactersAreRefused) {
  AllocationParams params;
  params.machineMaxMass = 123456.0f;  // "123456.0"
  Open(params);
  Tap(17);
  EXPECT_EQ(Value()->text(), QStringLiteral("123456.0"));
  for (int id : {D::kApply, ui::kIdOk}) {
    Click(*dialog_, id);
    EXPECT_EQ(messages_.Texts().back(), "7 文字以内で入力してください。") << id;
  }
  EXPECT_FALSE(dialog_->Ended());
  EXPECT_EQ(messages_.shown.size(), 2u);
  Tap(16);  // another row: nothing refused any more
  Click(*dialog_, ui::kIdOk);
  EXPECT_TRUE(dialog_->Ended());
  EXPECT_EQ(messages_.shown.size(), 2u);
}

// Every value passes through its shown form and back with "%f" or "%i".
TEST_F(ParamDlgTest, RunTakesTheListsTextsBack) {
  AllocationParams start;
  start.kerf = 1.96f;
  const AllocationParams unchanged = Edit(start, [](D& dialog) { dialog.Command(ui::kIdOk); });
  EXPECT_FLOAT_EQ(unchanged.kerf, 2.0f);  // rounded to its shown precision
  EXPECT_FLOAT_EQ(unchanged.density, 7.84f);

  struct Case {
    int row;
    const char* text;
    double expected;
  } cases[] = {
      {4, "08", 0},        // a leading 0 reads octal: 8 is no octal digit
      {4, "010", 8},       // octal
      {12, "3.5", 3},      // an integer stops at the point
      {16, "1.2.3", 1.2},  // a real stops at the second point
      {19, "", 10.0},      // no number: the parameter stays
      {20, "-", 10000.0},
  };
  for (const Case& c : cases) {
    const AllocationParams edited = Edit({}, [&](D& dialog) {
      dialog.List().SetItemText(c.row, 1, QString::fromUtf8(c.text));
      dialog.Command(ui::kIdOk);
    });
    EXPECT_FLOAT_EQ(static_cast<float>(ParamValue(edited, static_cast<std::size_t>(c.row))),
                    static_cast<float>(c.expected))
        << c.text;
  }
}

TEST_F(ParamDlgTest, BackDiscardsEveryChange) {
  const AllocationParams start;
  const AllocationParams after = Edit(start, [](D& dialog) {
    const QRect cell = dialog.List().visualRect(dialog.List().model()->index(16, 0));
    QTest::mouseClick(dialog.List().viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    Field(dialog, D::kValue)->setText(QStringLiteral("5"));
    dialog.Command(D::kApply);
    ASSERT_EQ(dialog.List().ItemText(16, 1), QStringLiteral("5"));
    dialog.Command(ui::kIdCancel);
  });
  EXPECT_EQ(after, start);
}

}  // namespace
}  // namespace vantrel::handheld
