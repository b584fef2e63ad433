// The handheld's main dialog on a device root set up from a small master.
#include "handheld/DeviceMainDlg.h"

#include <gtest/gtest-spi.h>

#include <QComboBox>
#include <QCursor>
#include <QHeaderView>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableView>
#include <chrono>
#include <string>

#include "DeviceRootFixture.h"
#include "allocation/ProductInputIds.h"
#include "framework/ReportList.h"
#include "handheld/DeviceAboutDlg.h"
#include "handheld/DeviceDefaultsDlg.h"
#include "handheld/DeviceParamDlg.h"
#include "handheld/DeviceProductDlg.h"
#include "support/FailingRegistry.h"
#include "support/SettingsSaveFailures.h"

namespace vantrel::handheld {
namespace {

using D = CDeviceMainDlg;
using P = CDeviceProductDlg;
namespace Id = HandheldProductInputId;

// Records, beside every box, whether the wait cursor was showing.
class CursorMessages : public test::ScriptedMessages {
 public:
  // The cursor is read before the request goes on to the scripted answer, so it is the one showing
  // when the box comes up. overrideCursor() gives null when no override is set, which counts as
  // false. Each call adds one entry, and clearing `shown` does not clear this list.
  MessageAnswer Show(const MessageBoxRequest& request) override {
    const QCursor* cursor = QApplication::overrideCursor();
    waitCursor.push_back(cursor != nullptr && cursor->shape() == Qt::WaitCursor);
    return ScriptedMessages::Show(request);
  }
  std::vector<bool> waitCursor;
};

// A product as the texts typed into the fields, not as numbers. It has no allowance or rotation,
// so a run made with it keeps what the dialog already shows for those.
struct Product {
  const char* grade;
  const char* thickness;
  const char* width;
  const char* length;
  const char* quantity;
};

// Each test opens the main dialog with Open(), works it through its buttons and reads the list or
// the registry afterwards. Close() takes the path that saves; resetting `main_` alone drops the
// dialog without pressing "終了".
class MainDlgTest : public test::DeviceRootFixture {
 protected:
  void SetUp() override {
    DeviceRootFixture::SetUp();
    // Expected rows rest on this stock. For SS400 at thickness 20 there are the plates 100 and 130
    // mm wide; the others differ in thickness, shape or grade.
    SetUpDevice({
        test::Material("P-20-100", "SS400", ShapeCode::Plate, 20.0f, 100.0f),
        test::Material("P-20-130", "SS400", ShapeCode::Plate, 20.0f, 130.0f),
        test::Material("P-25-100", "SS400", ShapeCode::Plate, 25.0f, 100.0f),
        test::Material("B-30", "SS400", ShapeCode::SquareBar, 30.0f, 30.0f),
        test::Material("P-45C-20-100", "S45C", ShapeCode::Plate, 20.0f, 100.0f),
    });
  }
  void TearDown() override {
    // The dialog is built on the base fixture's screen, registry and store, so it goes before the
    // base takes them down.
    main_.reset();
    DeviceRootFixture::TearDown();
  }

  // Without an argument the dialog uses the fixture's own registry. A registry passed in must
  // outlive the dialog. An earlier dialog should be gone before the call, since the assignment
  // builds the new one before it destroys the old one.
  void Open(registry::Registry* registry = nullptr) {
    main_ = std::make_unique<D>(Screen(), boxes_, registry ? *registry : Registry(), Store());
    ASSERT_TRUE(main_->Create());
    main_->show();
  }
  // Ends the program as "終了" does; the settings are written on the way.
  void Close() {
    Click(*main_, ui::kIdOk);
    // A failed assertion returns from here with the dialog still in place; TearDown then destroys
    // it.
    ASSERT_TRUE(main_->Ended());
    main_.reset();
  }

  // Enters a product in the product input and confirms it with "引当".
  void Allocate(const Product& product) {
    // The handler has to be set before the click below, because the click brings up the dialog it
    // works on. The product is captured by value, so the handler does not depend on the caller's
    // temporary.
    WhenModal<P>([product](P& dialog) {
      auto* grades = dialog.Control<QComboBox>(Id::GradeCombo);
      grades->setCurrentText(QString::fromUtf8(product.grade));
      Field(dialog, Id::ThicknessEdit)->setText(QString::fromUtf8(product.thickness));
      Field(dialog, Id::WidthEdit)->setText(QString::fromUtf8(product.width));
      Field(dialog, Id::LengthEdit)->setText(QString::fromUtf8(product.length));
      Field(dialog, Id::QuantityEdit)->setText(QString::fromUtf8(product.quantity));
      Click(dialog, ui::kIdOk);
      EXPECT_TRUE(dialog.Ended());
    });
    // The run is over when this returns, so callers read the list and the last request straight
    // away.
    Click(*main_, D::kProductInput);
  }

  // Reads the texts the list shows, top to bottom, rather than the rows behind them. An empty list
  // gives an empty vector, so check for rows before taking the front.
  std::vector<QString> RowTexts(int column) const {
    std::vector<QString> texts;
    for (int row = 0; row < main_->List().RowCount(); ++row)
      texts.push_back(main_->List().ItemText(row, column));
    return texts;
  }

  // Declared before `main_`, so it is destroyed after the dialog that reports through it.
  CursorMessages boxes_;
  std::unique_ptr<D> main_;
};

// The window fills the work area, the list takes all but 130 pixels of its
// width, the buttons keep their size and height at the right edge. Worked
// out from the template (9 by 16 pixels per 4 by 8 dialog units; buttons 115
// pixels wide) and the frame (20-pixel caption, 1-pixel borders).
TEST_F(MainDlgTest, FillsTheWorkAreaOfEveryScreen) {
  // For the 640-pixel screen: the borders leave 638 pixels, less 130 gives the list's 508, and a
  // button of 115 pixels ending 5 short of the edge starts at 638 - 115 - 5 = 518. The window is
  // 26 pixels lower than the screen in every case.
  struct Case {
    QSize screen;
    QRect window;
    QRect list;
    int buttonX;
  } cases[] = {
      {{640, 240}, {0, 0, 640, 214}, {5, 5, 508, 183}, 518},
      {{800, 480}, {0, 0, 800, 454}, {5, 5, 668, 423}, 678},
      {{320, 240}, {0, 0, 320, 214}, {5, 5, 188, 183}, 198},
  };
  for (const Case& c : cases) {
    // The dialog stands on the screen about to be replaced, so it has to go first.
    main_.reset();
    MakeScreen(c.screen);
    Open();
    EXPECT_EQ(Screen().size(), c.screen);
    EXPECT_EQ(WindowOf(*main_), c.window) << c.screen.width();
    EXPECT_EQ(ClientRect(*main_, D::kResultList), c.list) << c.screen.width();
    const int ids[] = {D::kProductInput, D::kParams, D::kDefaults, D::kAbout, ui::kIdOk};
    // The tops are the same on every screen, 34 pixels apart; only the horizontal place follows
    // the width.
    const int tops[] = {6, 40, 74, 108, 142};
    for (int i = 0; i < 5; ++i) {
      const QRect button = ClientRect(*main_, ids[i]);
      EXPECT_EQ(button.topLeft(), QPoint(c.buttonX, tops[i])) << ids[i];
      EXPECT_EQ(button.width(), 115) << ids[i];
    }
  }
}

TEST_F(MainDlgTest, AFirstStartUsesTheDefaultsAndClosingWritesAllThree) {
  Open();
  EXPECT_EQ(main_->windowTitle(), QStringLiteral("Ormelda"));
  EXPECT_EQ(main_->Params(), AllocationParams{});
  EXPECT_EQ(main_->Defaults(), InputDefaults{});
  // Pixel widths in column order, as are the titles below. The saved bytes checked further down
  // come from these numbers.
  const std::vector<int> widths = {180, 200, 100, 45, 90, 70, 70, 70, 150, 80, 80, 80};
  const std::vector<const char*> titles = {
      "材料情報", "商品ｺｰﾄﾞ", "最小/必要長",     "姿勢",     "切断方法", "切断長1",
      "切断長2",  "等分長",   "誤差寸法(HxWxD)", "切断回数", "切断面積", "端尺質量"};
  ASSERT_EQ(main_->List().ColumnCount(), 12);
  for (int i = 0; i < 12; ++i) {
    EXPECT_EQ(main_->List().ColumnWidth(i), widths[static_cast<std::size_t>(i)]) << i;
    EXPECT_EQ(main_->List().Column(i).header,
              QString::fromUtf8(titles[static_cast<std::size_t>(i)]));
  }
  EXPECT_EQ(main_->List().RowCount(), 0);
  Close();

  // Reads the raw values instead of going through the settings loader, so that a change of the
  // stored layout shows up even if saving and loading still agree with each other.
  const std::unique_ptr<registry::RegistryKey> key =
      Registry().OpenKey(registry::Hive::LocalMachine, "SoftWare\\Vantrel");
  ASSERT_NE(key, nullptr);
  EXPECT_EQ(key->QueryBinary("Params")->size(), 100u);
  EXPECT_EQ(key->QueryBinary("Defaults")->size(), 12u);
  const std::vector<std::uint8_t> columns = *key->QueryBinary("Column_Info");
  // Twelve columns of four bytes each. Column n starts at byte 4n, so byte 32 is column 8, and
  // each width checked is below 256 and fits its lowest byte.
  ASSERT_EQ(columns.size(), 48u);
  EXPECT_EQ(columns[0], 180);  // 180, little-endian
  EXPECT_EQ(columns[4], 200);
  EXPECT_EQ(columns[32], 150);  // column 8
  EXPECT_TRUE(boxes_.shown.empty());
}

TEST_F(MainDlgTest, DraggedColumnWidthsComeBackAtTheNextStart) {
  Open();
  // The first and last columns are changed, and column 1 is checked below to have kept its default
  // of 200.
  main_->List().horizontalHeader()->resizeSection(0, 260);
  main_->List().horizontalHeader()->resizeSection(11, 44);
  Close();
  Open();
  EXPECT_EQ(main_->List().ColumnWidth(0), 260);
  EXPECT_EQ(main_->List().ColumnWidth(1), 200);
  EXPECT_EQ(main_->List().ColumnWidth(11), 44);
}

TEST_F(MainDlgTest, ParametersAndDefaultsChangedWithoutARunAreSavedAtTheEnd) {
  Open();
  WhenModal<CDeviceParamDlg>([](CDeviceParamDlg& dialog) {
    // Row 16 is the kerf and column 1 its value. The text goes straight into the list, past the
    // edit area, and OK takes the list's texts back into the parameters.
    dialog.List().SetItemText(16, 1, QStringLiteral("3.5"));
    dialog.Command(ui::kIdOk);
  });
  Click(*main_, D::kParams);
  WhenModal<CDeviceDefaultsDlg>([](CDeviceDefaultsDlg& dialog) {
    Field(dialog, CDeviceDefaultsDlg::kAllowance)->setText(QStringLiteral("2"));
    dialog.Command(ui::kIdOk);
  });
  Click(*main_, D::kDefaults);
  EXPECT_FLOAT_EQ(main_->Params().kerf, 3.5f);
  // Nothing reaches the registry before the end.
  EXPECT_EQ(Registry().OpenKey(registry::Hive::LocalMachine, "SoftWare\\Vantrel"), nullptr);
  Close();
  const device::DeviceSettings stored = device::LoadDeviceSettings(Registry());
  EXPECT_FLOAT_EQ(stored.params.kerf, 3.5f);
  EXPECT_FLOAT_EQ(stored.inputDefaults.machiningAllowance, 2.0f);
}

TEST_F(MainDlgTest, TheProductInputStartsFromTheDefaultsThenFromTheLastRequest) {
  device::DeviceSettings settings;
  settings.inputDefaults.machiningAllowance = 1.5f;
  settings.inputDefaults.rotation = Choice::NotAllowed;
  // Saved before Open(), so the dialog finds these values at its start.
  device::SaveDeviceSettings(Registry(), settings, boxes_);
  Open();
  WhenModal<P>([](P& dialog) {
    // Only the defaults are filled in: no grade is selected and the sizes and quantity are blank.
    EXPECT_EQ(dialog.Control<QComboBox>(Id::GradeCombo)->currentIndex(), -1);
    EXPECT_EQ(Field(dialog, Id::ThicknessEdit)->text(), QString());
    EXPECT_EQ(Field(dialog, Id::QuantityEdit)->text(), QString());
    EXPECT_EQ(Field(dialog, Id::AllowanceEdit)->text(), QStringLiteral("1.5"));
    EXPECT_TRUE(dialog.Control<QRadioButton>(Id::RotationNotAllowed)->isChecked());
    Click(dialog, ui::kIdCancel);
  });
  Click(*main_, D::kProductInput);
  // Cancelling records no request, so the values seen in the next dialog can come only from the
  // run that follows.
  EXPECT_TRUE(main_->LastRequest().grade.empty());

  Allocate({"S45C", "20", "100", "200", "2"});
  EXPECT_EQ(main_->LastRequest().grade, "S45C");
  WhenModal<P>([](P& dialog) {
    EXPECT_EQ(dialog.Control<QComboBox>(Id::GradeCombo)->currentText(), QStringLiteral("S45C"));
    EXPECT_EQ(Field(dialog, Id::ThicknessEdit)->text(), QStringLiteral("20"));
    EXPECT_EQ(Field(dialog, Id::QuantityEdit)->text(), QStringLiteral("2"));
    Click(dialog, ui::kIdCancel);
  });
  Click(*main_, D::kProductInput);
}

TEST_F(MainDlgTest, ARunFillsTheListAndBackLeavesItAsItIs) {
  Open();
  Allocate({"SS400", "20", "100", "200", "1"});
  const std::vector<QString> codes = RowTexts(1);
  ASSERT_FALSE(codes.empty());
  EXPECT_EQ(codes.size(), main_->Rows().size());
  // List and Rows() share one order: list row i shows Rows()[i], and its image index is that row's
  // posture.
  for (std::size_t i = 0; i < codes.size(); ++i) {
    EXPECT_EQ(codes[i].toStdString(), main_->Rows()[i].productCode);
    EXPECT_EQ(main_->List().ItemText(static_cast<int>(i), 0).toStdString(),
              main_->Rows()[i].materialText);
    EXPECT_EQ(main_->List().Model().Source()->Image(static_cast<int>(i)), main_->Rows()[i].posture);
  }
  // The best row by error sum: the width two-cut of the 130 mm plate (errors
  // 0.30, 0, 0), before the plain cut of the 100 mm one (0.30, 1.50, 0).
  // Its cut area: (130 x 1.015 + 200) x 20 x 1.015 x 0.01 = 67.39 cm².
  EXPECT_EQ(codes.front(), QStringLiteral("P-20-130"));
  EXPECT_EQ(RowTexts(0).front(), QStringLiteral("SS400 板 20.0x130.0"));
  EXPECT_EQ(RowTexts(4).front(), QStringLiteral("幅2カット"));
  EXPECT_EQ(RowTexts(8).front(), QStringLiteral("0.30x0.00x0.00"));
  // The 67.39 worked out above is shown with one decimal and a leading blank, so the blank belongs
  // to the expected text.
  EXPECT_EQ(RowTexts(10).front(), QStringLiteral(" 67.4"));

  WhenModal<P>([](P& dialog) {
    // The thickness is changed and then dropped with cancel, so a leak of the edit into the
    // request would show as 25 instead of 20 below.
    Field(dialog, Id::ThicknessEdit)->setText(QStringLiteral("25"));
    Click(dialog, ui::kIdCancel);
  });
  Click(*main_, D::kProductInput);
  EXPECT_EQ(RowTexts(1), codes);
  EXPECT_FLOAT_EQ(main_->LastRequest().thickness, 20.0f);
}

// Scrolled sideways, each row's material text stays at the left of the list
// beside the columns that scroll, and a tap on it selects its row.
TEST_F(MainDlgTest, TheFirstColumnStaysInViewWhileTheOthersScrollSideways) {
  Open();
  Allocate({"SS400", "20", "100", "200", "1"});
  ui::CReportList& list = main_->List();
  ASSERT_TRUE(list.FirstColumnFixed());
  QScrollBar& sideways = *list.horizontalScrollBar();
  // Without room to scroll the checks below would prove nothing. The default widths add up to 1215
  // pixels, far more than the list has on the screens tried above.
  ASSERT_GT(sideways.maximum(), 0);
  sideways.setValue(sideways.maximum());
  QApplication::processEvents();
  // The fixed column is a second table view inside the list, laid over its left edge. Its header
  // must be as high as the list's own, or its rows would not line up with the rows beside them.
  auto* fixed = list.findChild<QTableView*>();
  ASSERT_NE(fixed, nullptr);
  EXPECT_TRUE(fixed->isVisible());
  EXPECT_EQ(fixed->x(), list.frameWidth());
  EXPECT_EQ(fixed->width(), list.ColumnWidth(0));
  EXPECT_EQ(fixed->horizontalHeader()->height(), list.horizontalHeader()->height());
  const QRect first = fixed->visualRect(fixed->model()->index(1, 0));
  EXPECT_EQ(first.top(), list.visualRect(list.model()->index(1, 0)).top());
  EXPECT_EQ(fixed->model()->index(1, 0).data().toString().toStdString(),
            main_->Rows()[1].materialText);
  QTest::mouseClick(fixed->viewport(), Qt::LeftButton, Qt::NoModifier, first.center());
  EXPECT_EQ(list.SelectedRows(), std::vector<int>{1});

  // On the narrow screen the list is too narrow for it: all columns scroll.
  main_.reset();
  // The list is 188 pixels wide here and the first column 180, which would leave 8 for all the
  // others. The dialog before was dropped without Close(), so no widths were saved and the
  // defaults apply.
  MakeScreen({320, 240});
  Open();
  Allocate({"SS400", "20", "100", "200", "1"});
  EXPECT_FALSE(main_->List().findChild<QTableView*>()->isVisible());
}

TEST_F(MainDlgTest, ARunWithoutCandidatesEmptiesTheListSilently) {
  Open();
  Allocate({"SS400", "20", "100", "200", "1"});
  ASSERT_GT(main_->List().RowCount(), 0);
  // The widest SS400 material in the stock is 130 mm, so a width of 500 finds nothing. The run
  // before it fills the list, so that the emptying can be seen.
  Allocate({"SS400", "20", "500", "200", "1"});
  EXPECT_EQ(main_->List().RowCount(), 0);
  EXPECT_TRUE(boxes_.shown.empty());
}

// 400 x 400 x 2000 mm of steel weighs 2508.8 kg, more than the saw's 2000.
TEST_F(MainDlgTest, AProductTooHeavyForTheSawShowsItsMessageAndAnEmptyList) {
  Open();
  Allocate({"SS400", "20", "100", "200", "1"});
  ASSERT_GT(main_->List().RowCount(), 0);
  // 40 x 40 x 200 cm is 320000 cm³, and at the default density of 7.84 g/cm³ that makes 2508.8 kg.
  Allocate({"SS400", "400", "400", "2000", "1"});
  EXPECT_EQ(main_->List().RowCount(), 0);
  ASSERT_EQ(boxes_.Texts(), std::vector<std::string>{"切断機で加工できません。"});
  EXPECT_TRUE(boxes_.shown[0].topmost);
  EXPECT_TRUE(boxes_.shown[0].caption.empty());
  EXPECT_EQ(boxes_.waitCursor, std::vector<bool>{true});  // shown during the run
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);     // and gone after it
}

// A failed write is reported, the values after it are not written, and the
// program still ends.
TEST_F(MainDlgTest, SaveFailuresAreReportedAtTheEnd) {
  for (const test::SettingsSaveFailure& c : test::SettingsSaveFailures()) {
    test::FailingRegistry failing(Registry());
    failing.failCreateFrom = c.failCreateFrom;
    // An empty name means that no single value is set to fail in this case.
    if (*c.failingValue) failing.failingValues.insert(c.failingValue);
    // Leaves only this case's boxes for the checks below.
    boxes_.shown.clear();
    Open(&failing);
    // Also destroys the dialog, which must not outlive `failing`, a local of this loop.
    Close();
    ASSERT_EQ(boxes_.Texts(), std::vector<std::string>{c.message}) << c.message;
    EXPECT_EQ(boxes_.shown[0].icon, MessageBoxRequest::Icon::Error);
    EXPECT_TRUE(boxes_.shown[0].topmost);
    EXPECT_EQ(failing.setValues, c.written) << c.message;
  }
}

TEST_F(MainDlgTest, TheCloseBoxEndsTheProgramAsEndDoes) {
  Open();
  ScreenFrame* frame = CDeviceScreen::FrameOf(main_.get());
  // 10 pixels in from the right and 10 down, halfway down the 20-pixel caption, where the close
  // box is.
  QTest::mouseClick(frame, Qt::LeftButton, Qt::NoModifier, QPoint(frame->width() - 10, 10));
  EXPECT_TRUE(main_->Ended());
  main_.reset();
  // The key is absent until settings are saved, so finding it shows that the close box saved them
  // too.
  EXPECT_NE(Registry().OpenKey(registry::Hive::LocalMachine, "SoftWare\\Vantrel"), nullptr);
}

TEST_F(MainDlgTest, TheAboutBoxShowsTheProgramAndCloses) {
  Open();
  WhenModal<CDeviceAboutDlg>([](CDeviceAboutDlg& about) {
    EXPECT_EQ(about.windowTitle(), QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報(Ormelda)"));
    Click(about, ui::kIdOk);
    EXPECT_TRUE(about.Ended());
  });
  Click(*main_, D::kAbout);
  // With the about box gone the main dialog is the active one again.
  EXPECT_EQ(Screen().ActiveModal(), main_.get());
}

// A dialog awaited on the screen that never comes fails the test, and the one
// that came instead is closed, so that the test goes on.
TEST_F(MainDlgTest, WaitingForADialogThatNeverComesEndsAtTheDeadline) {
  Open();
  testing::TestPartResultArray failures;
  {
    // Failures raised in this block are collected in `failures` instead of failing the test. The
    // block has to end before the checks below, so that their own failures are reported normally.
    const testing::ScopedFakeTestPartResultReporter intercept(
        testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
    // The short deadline keeps the wait brief, and the empty handler is not meant to run.
    WhenModal<CDeviceParamDlg>([](CDeviceParamDlg&) {}, std::chrono::milliseconds(100));
    Click(*main_, D::kAbout);  // the about box comes up, not the parameter dialog
  }
  ASSERT_EQ(failures.size(), 1);
  EXPECT_NE(std::string(failures.GetTestPartResult(0).message()).find("CDeviceParamDlg came up"),
            std::string::npos)
      << failures.GetTestPartResult(0).message();
  // The about box was closed at the deadline; otherwise it would still be the active dialog here.
  EXPECT_EQ(Screen().ActiveModal(), main_.get());
}

}  // namespace
}  // namespace vantrel::handheld
