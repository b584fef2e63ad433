#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>

#include "desktop/AllocationResultDlg.h"
#include "framework/FontScale.h"
#include "framework/PostureImages.h"
#include "framework/ReportList.h"
#include "master/document/DesktopSettings.h"
#include "platform/text/Cp932.h"
#include "support/RowKeys.h"
#include "support/ScriptedMessages.h"

namespace vantrel::desktop {
namespace {

// A row of a plate of SS400 cut in posture `posture`, texts in CP932.
AllocationResult PlateRow(const char* code, int posture) {
  AllocationResult row;
  row.productCode = code;
  row.materialText = text::Utf8ToCp932("SS400 板 20.0x130.0").value();
  row.lengthText = "200.0/401.9";
  row.posture = posture;
  row.method = CuttingMethod::WidthTwoCut;
  row.methodText = text::Utf8ToCp932("幅2カット").value();
  row.cutLength = 200.0f;
  // In single precision this is 30.0499992, just below the tie, so the list shows 30.0 and not
  // 30.1.
  row.remnantSize = 30.05f;
  row.divisionLength = 0.0f;
  row.errorH = 0.3f;
  row.errorW = 0.0f;
  row.errorD = 0.0f;
  row.cutCount = 4;
  row.cutArea = 134.77f;
  row.remnantMass = 1.913f;
  return row;
}

// The decoration holds an icon. It is turned into an image because QImage compares pixel by pixel,
// while QPixmap has no such comparison.
QImage ImageOf(const QVariant& decoration) {
  return decoration.value<QIcon>().pixmap(ui::kPostureImageSize).toImage();
}

// The dialog is the last member and so is destroyed first, while the rows and messages it was
// built with still exist.
class ResultDialog : public ::testing::Test {
 protected:
  // Builds and shows the dialog over `rows` with a saved place and widths.
  CAllocationResultDlg& Open(const WindowRect& rect = {},
                             const ResultColumnWidths& widths = kDefaultResultColumnWidths) {
    dialog = std::make_unique<CAllocationResultDlg>(rows, messages);
    dialog->rect = rect;
    dialog->columnWidths = widths;
    // An EXPECT, since gtest's ASSERT macros return without a value and cannot stand in a function
    // that returns a reference.
    EXPECT_TRUE(dialog->Create());
    dialog->show();
    // Delivers the pending show and layout events, so that tests read the final geometry.
    QApplication::processEvents();
    return *dialog;
  }

  void Resize(int width, int height) {
    dialog->resize(width, height);
    QApplication::processEvents();
  }

  std::vector<AllocationResult> rows{PlateRow("P-1", 0), PlateRow("P-2", 3)};
  test::ScriptedMessages messages;
  std::unique_ptr<CAllocationResultDlg> dialog;
};

TEST_F(ResultDialog, ShowsTwelveColumnsAndEachRowWithItsPosturePicture) {
  ui::CReportList& list = *Open().List();
  const QStringList headers{"商品ｺｰﾄﾞ",        "材料情報", "最小/必要長", "姿勢",
                            "切断方法",        "切断長1",  "切断長2",     "等分長",
                            "誤差寸法(HxWxD)", "切断回数", "切断面積",    "端尺質量"};
  ASSERT_EQ(list.ColumnCount(), 12);
  for (int column = 0; column < 12; ++column) {
    const ui::ReportColumn shown = list.Column(column);
    EXPECT_EQ(shown.header, headers[column]);
    const bool left = column == 0 || column == 1 || column == 4;
    EXPECT_EQ(shown.alignment & Qt::AlignHorizontal_Mask, left ? Qt::AlignLeft : Qt::AlignRight)
        << column;
    // The default widths, made for another font, scaled to the list's.
    EXPECT_EQ(shown.width,
              ui::ScaledColumnWidth(kDefaultResultColumnWidths[std::size_t(column)], list.font()));
  }
  ASSERT_EQ(list.RowCount(), 2);
  QStringList second;
  for (int column = 0; column < 12; ++column) second << list.ItemText(1, column);
  EXPECT_EQ(second, (QStringList{"P-2", "SS400 板 20.0x130.0", "200.0/401.9", "3", "幅2カット",
                                 "200.0", "30.0", " 0.0", "0.30x0.00x0.00", "4", "134.8", "1.91"}));
  for (int row = 0; row < 2; ++row) {
    EXPECT_EQ(ImageOf(list.model()->data(list.model()->index(row, 0), Qt::DecorationRole)),
              ui::PosturePixmap(rows[std::size_t(row)].posture).toImage())
        << row;
  }
  EXPECT_TRUE(list.FullRowSelect());
}

// Default widths fit the texts they were made for in the list's own font;
// widths the user left are shown as they were stored.
TEST_F(ResultDialog, DefaultWidthsFitTheirTextsAndStoredWidthsAreKept) {
  rows[1].lengthText = "9999.9/9999.9";
  rows[1].errorH = rows[1].errorW = rows[1].errorD = 99.99f;
  ui::CReportList& list = *Open().List();
  const QFontMetrics metrics(list.font());
  for (const int column : {2, 5, 8, 10, 11}) {
    const QString text = list.ItemText(1, column);
    EXPECT_LE(metrics.horizontalAdvance(text) + 8, list.ColumnWidth(column)) << text.toStdString();
  }
  dialog->Command(ui::kIdCancel);

  ResultColumnWidths stored = kDefaultResultColumnWidths;
  stored[2] = 101;
  Open({}, stored);
  for (int column = 0; column < 12; ++column)
    EXPECT_EQ(dialog->List()->ColumnWidth(column), stored[std::size_t(column)]) << column;
}

TEST_F(ResultDialog, ListAndButtonFollowTheClientSize) {
  Open();
  EXPECT_EQ(dialog->size(), QSize(828, 298));  // 368 x 149 dialog units of the 12-point font
  const QSize sizes[] = {{828, 298}, {1200, 700}, {400, 160}, {280, 120}};
  for (const QSize& size : sizes) {
    Resize(size.width(), size.height());
    ASSERT_EQ(dialog->size(), size);
    const int width = size.width();
    EXPECT_EQ(dialog->List()->geometry(), QRect(0, 0, std::max(0, width - 130), size.height()))
        << width;
    EXPECT_EQ(dialog->Item(ui::kIdCancel)->geometry(), QRect(width - 125, 35, 120, 25)) << width;
    EXPECT_EQ(dialog->Item(ui::kIdOk)->geometry(), QRect(width - 125, 5, 120, 25)) << width;
    EXPECT_FALSE(dialog->Item(ui::kIdOk)->isVisible());
    EXPECT_TRUE(dialog->Item(ui::kIdCancel)->isVisible());
  }
  // It shrinks no further than a list of a few rows beside "閉じる".
  Resize(100, 40);
  EXPECT_EQ(dialog->size(), QSize(280, 120));
  EXPECT_GE(dialog->List()->width(), 150);
  EXPECT_TRUE(QRect(QPoint(), dialog->size()).contains(dialog->Item(ui::kIdCancel)->geometry()));
}

TEST_F(ResultDialog, OpensAtTheSavedRectangleOnlyWhenItsRightAndBottomAreSet) {
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  struct Case {
    WindowRect saved;
    bool applied;
  };
  const Case cases[] = {
      {{100, 120, 500, 420}, true},
      {{-50, 0, 700, 400}, true},
      {{screen.right() - 100, 10, screen.right() + 300, 310}, true},
      {{5000, 4000, 5400, 4300}, true},
      {{0, 0, 0, 0}, false},
      {{100, 120, 0, 620}, false},
      {{100, 120, 900, 0}, false},
  };
  for (const Case& c : cases) {
    Open(c.saved);
    const QRect shown(dialog->pos(), dialog->size());
    const QRect saved(QPoint(c.saved.left, c.saved.top),
                      QPoint(c.saved.right - 1, c.saved.bottom - 1));
    if (c.applied) {
      // Its size as saved, moved onto the screen only where it was not on it.
      EXPECT_EQ(shown.size(), saved.size()) << c.saved.left;
      EXPECT_TRUE(screen.contains(shown)) << c.saved.left;
      if (screen.contains(saved)) {
        EXPECT_EQ(shown, saved);
      }
      // Laid out for the saved size at once.
      EXPECT_EQ(dialog->List()->width(), c.saved.right - c.saved.left - 130);
    } else {
      EXPECT_EQ(shown.size(), QSize(828, 298)) << c.saved.right << "," << c.saved.bottom;
    }
    dialog->Command(ui::kIdCancel);
  }
}

TEST_F(ResultDialog, EnterShowsTheNoticeAndLeavesTheListOpen) {
  Open();
  // The key goes to the list, as it would with the focus there, and still has to reach the dialog.
  QTest::keyClick(dialog->List(), Qt::Key_Return);
  ASSERT_EQ(messages.Texts(), std::vector<std::string>{"有償にて作成いたします。"});
  EXPECT_EQ(messages.shown[0].icon, MessageBoxRequest::Icon::Information);
  EXPECT_TRUE(messages.shown[0].topmost);
  EXPECT_EQ(messages.shown[0].owner, dialog->Owner());
  EXPECT_FALSE(dialog->Ended());
  EXPECT_TRUE(dialog->isVisible());
}

// The result list is a list of whole rows, as the material list is.
TEST_F(ResultDialog, KeysWalkWholeRowsAndScrollSideways) {
  // Far more rows than fit the window, so End and Home have to scroll.
  rows.assign(300, PlateRow("P", 1));
  rows.back().productCode = "LAST";
  ui::CReportList& list = *Open().List();
  // Keyboard focus takes effect only in the active window.
  QApplication::setActiveWindow(dialog.get());
  list.setFocus();
  // Starts away from both ends, so the first End really has to move. The last key of the table
  // leaves row 0 selected, which the checks below rely on.
  list.SelectRows({5});
  list.SetFocusedRow(5);
  test::ExpectKeysReachRows(list, {{Qt::Key_End, Qt::NoModifier, 299},
                                   {Qt::Key_Home, Qt::NoModifier, 0},
                                   {Qt::Key_End, Qt::ControlModifier, 299},
                                   {Qt::Key_Home, Qt::ControlModifier, 0}});
  // The twelve columns are wider than the list: Right shows more of the row.
  QScrollBar* sideways = list.horizontalScrollBar();
  ASSERT_GT(sideways->maximum(), 0);
  QTest::keyClick(&list, Qt::Key_Right);
  EXPECT_GT(sideways->value(), 0);
  EXPECT_EQ(list.SelectedRows(), std::vector<int>{0});
  // The focus is framed round the whole row, and Ctrl+A selects nothing.
  const QRect frame = list.FocusFrame();
  EXPECT_EQ(frame.left(), list.visualRect(list.model()->index(0, 0)).left());
  EXPECT_EQ(frame.right(), list.visualRect(list.model()->index(0, 11)).right());
  QTest::keyClick(&list, Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(list.SelectedRows(), std::vector<int>{0});
  EXPECT_FALSE(dialog->Ended());
  EXPECT_TRUE(messages.shown.empty());
}

// Rows go to a spreadsheet: Ctrl+C copies the selected rows whole, with the
// column titles first, and Shift and Ctrl clicks select several.
TEST_F(ResultDialog, CopyPutsTheSelectedRowsWithTheTitlesOnTheClipboard) {
  rows.push_back(PlateRow("P-3", 5));
  ui::CReportList& list = *Open().List();
  QApplication::setActiveWindow(dialog.get());
  list.setFocus();
  auto click = [&](int row, Qt::KeyboardModifiers modifiers) {
    QTest::mouseClick(list.viewport(), Qt::LeftButton, modifiers,
                      list.visualRect(list.model()->index(row, 1)).center());
  };
  click(0, Qt::NoModifier);
  click(2, Qt::ShiftModifier);
  EXPECT_EQ(list.SelectedRows(), (std::vector<int>{0, 1, 2}));
  click(1, Qt::ControlModifier);
  ASSERT_EQ(list.SelectedRows(), (std::vector<int>{0, 2}));
  QGuiApplication::clipboard()->clear();
  QTest::keyClick(&list, Qt::Key_C, Qt::ControlModifier);
  auto line = [&](int row) {
    QStringList cells;
    for (int column = 0; column < 12; ++column) cells << list.ItemText(row, column);
    return cells.join(QLatin1Char('\t'));
  };
  const QString titles = QStringLiteral(
      "商品ｺｰﾄﾞ\t材料情報\t最小/必要長\t姿勢\t切断方法\t切断長1\t切断長2\t等分長\t"
      "誤差寸法(HxWxD)\t切断回数\t切断面積\t端尺質量");
  EXPECT_EQ(QGuiApplication::clipboard()->text(), titles + "\n" + line(0) + "\n" + line(2) + "\n");
  EXPECT_TRUE(line(2).startsWith(QStringLiteral("P-3\tSS400 板 20.0x")));
  EXPECT_FALSE(dialog->Ended());
  EXPECT_TRUE(messages.shown.empty());
}

// However it is closed, the dialog hands back where it was and the widths.
TEST_F(ResultDialog, HandsBackItsRectangleAndColumnWidthsWhenClosed) {
  // The button, Escape and the window's own close must all end the dialog with the same result.
  const std::function<void(CAllocationResultDlg&)> ways[] = {
      [](CAllocationResultDlg& d) {
        QTest::mouseClick(d.Control<QPushButton>(ui::kIdCancel), Qt::LeftButton);
      },
      [](CAllocationResultDlg& d) { QTest::keyClick(d.List(), Qt::Key_Escape); },
      [](CAllocationResultDlg& d) { d.close(); },
  };
  ResultColumnWidths widths = kDefaultResultColumnWidths;
  widths[3] = 0;  // a column the user closed up
  for (const auto& close : ways) {
    Open({10, 20, 1010, 520}, widths);
    dialog->move(30, 40);
    Resize(900, 450);
    dialog->List()->horizontalHeader()->resizeSection(8, 210);
    close(*dialog);
    EXPECT_TRUE(dialog->Ended());
    // Right and bottom are position plus size: 30 + 900 = 930 and 40 + 450 = 490. These come from
    // the move and resize, not from the rectangle it was opened with.
    EXPECT_EQ(dialog->rect, (WindowRect{30, 40, 930, 490}));
    // Only the dragged column differs; the closed-up one must come back as 0 and not as its
    // default width.
    ResultColumnWidths expected = widths;
    expected[8] = 210;
    EXPECT_EQ(dialog->columnWidths, expected);
  }
  EXPECT_TRUE(messages.shown.empty());
}

// The last row is read and scrolled to, so the whole range has to be reachable and not just the
// first screenful.
TEST_F(ResultDialog, AHundredThousandRowsAreShownWithoutAWidgetPerRow) {
  rows.assign(100'000, PlateRow("P", 5));
  rows.back().productCode = "LAST";
  ui::CReportList& list = *Open().List();
  EXPECT_EQ(list.RowCount(), 100'000);
  EXPECT_EQ(list.ItemText(99'999, 0), QStringLiteral("LAST"));
  list.EnsureVisible(99'999);
  EXPECT_TRUE(list.IsRowVisible(99'999));
}

}  // namespace
}  // namespace vantrel::desktop
