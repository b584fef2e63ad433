/*
 * Exercises a report list with both kinds of rows: those read on demand from a ReportRowSource and
 * those the list keeps itself. The fixture supplies a million computed rows, so a needless pass
 * over the whole list shows up in a call counter. When a source gains or loses rows, it changes
 * first and the list is told afterwards. Selection and focus are separate states, and the key,
 * mouse and drawing tests check how each moves. Tests that depend on focus or painting show the
 * list first.
 */
#include "framework/ReportList.h"

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include "WidgetTestSupport.h"
#include "framework/PostureImages.h"
#include "support/RowKeys.h"

namespace vantrel::test {
namespace {

// A million rows computed on demand, counting what the list asks for.
class MillionRows : public ui::ReportRowSource {
 public:
  int RowCount() const override { return rows; }
  // The text spells its own row and column, so a read from the wrong cell is visible in the
  // result.
  QString Text(int row, int column) const override {
    ++textCalls;
    return QStringLiteral("%1/%2").arg(row).arg(column);
  }
  int Image(int row) const override { return row % ui::kPostureCount; }

  int rows = 1'000'000;
  // Mutable because Text is const yet counts its calls.
  mutable long textCalls = 0;
};

class CReportListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    list.resize(600, 300);
    list.InsertColumn(0, {QStringLiteral("商品ｺｰﾄﾞ"), Qt::AlignLeft, 160});
    list.InsertColumn(1, {QStringLiteral("厚み"), Qt::AlignRight, 60});
    // The second insertion at 1 pushes the earlier column there to 2, so the widths from left to
    // right are 160, 120 and 60.
    list.InsertColumn(1, {QStringLiteral("鋼種"), Qt::AlignLeft, 120});
    list.SetImageList(ui::PostureIcons());
    list.SetSource(&rows);
  }
  // Declared before the list and so destroyed after it, because the list is given a pointer to
  // these rows.
  MillionRows rows;
  ui::CReportList list;
};

TEST_F(CReportListTest, ColumnsReadBack) {
  ASSERT_EQ(list.ColumnCount(), 3);
  EXPECT_EQ(list.Column(1).header, QStringLiteral("鋼種"));
  EXPECT_EQ(list.Column(2).alignment, Qt::AlignRight);
  EXPECT_EQ(list.Column(2).width, 60);
  list.SetColumnWidth(0, 75);
  EXPECT_EQ(list.ColumnWidth(0), 75);
  EXPECT_EQ(list.ColumnWidth(7), 0);
  const QAbstractItemModel* model = list.model();
  EXPECT_EQ(model->headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), "厚み");
  EXPECT_EQ(model->data(model->index(5, 2), Qt::TextAlignmentRole).toInt(),
            int(Qt::AlignRight | Qt::AlignVCenter));
}

TEST_F(CReportListTest, AMillionRowsAreReadOnlyWhereShown) {
  ShowActive(list);
  QTest::qWait(0);
  EXPECT_EQ(list.RowCount(), 1'000'000);
  EXPECT_EQ(list.ItemText(999'999, 1), QStringLiteral("999999/1"));
  // Painting asks for the visible rows, not for every row.
  list.repaint();
  EXPECT_GT(rows.textCalls, 0);
  // Reading a whole column would take a million calls; the limit leaves room for repeated paints
  // of the rows that fit into 300 pixels.
  EXPECT_LT(rows.textCalls, 2'000);

  // The row's picture is its posture's icon.
  const QVariant icon = list.model()->data(list.model()->index(4, 0), Qt::DecorationRole);
  EXPECT_FALSE(icon.value<QIcon>().isNull());
  // The picture belongs to the first column; column 1 of the same row has none.
  EXPECT_FALSE(list.model()->data(list.model()->index(4, 1), Qt::DecorationRole).isValid());
}

TEST_F(CReportListTest, SelectionByRowsAndEnsureVisible) {
  ShowActive(list);
  QSignalSpy changed(&list, &ui::CReportList::RowSelectionChanged);
  // Given out of order and with two rows outside the list: -1 and 2,000,000 are dropped, and the
  // other five come back in ascending order.
  list.SelectRows({999'999, 3, 4, 5, 10, -1, 2'000'000});
  EXPECT_EQ(list.SelectedRows(), (std::vector<int>{3, 4, 5, 10, 999'999}));
  EXPECT_EQ(list.SelectedCount(), 5);
  EXPECT_EQ(list.FirstSelectedRow(), 3);
  EXPECT_GE(changed.count(), 1);
  list.SetRowSelected(4, false);
  list.SetRowSelected(500'000, true);
  EXPECT_EQ(list.SelectedRows(), (std::vector<int>{3, 5, 10, 500'000, 999'999}));
  EXPECT_TRUE(list.IsRowSelected(500'000));
  EXPECT_FALSE(list.IsRowSelected(4));

  EXPECT_FALSE(list.IsRowVisible(999'999));
  list.EnsureVisible(999'999);
  EXPECT_TRUE(list.IsRowVisible(999'999));
  EXPECT_FALSE(list.IsRowVisible(0));
  list.EnsureVisible(0);
  EXPECT_TRUE(list.IsRowVisible(0));
  list.EnsureVisible(-5);  // nothing to show, nothing happens
  list.SetFocusedRow(42);
  EXPECT_EQ(list.FocusedRow(), 42);

  // Selecting the whole list and counting stays by ranges.
  list.selectAll();
  EXPECT_EQ(list.SelectedCount(), 1'000'000);
  list.ClearRowSelection();
  EXPECT_EQ(list.FirstSelectedRow(), -1);
}

TEST_F(CReportListTest, ChangesKeepSelectionMarksOnTheirRows) {
  list.SelectRows({1, 2});
  list.RowsChanged(0, 10);
  EXPECT_EQ(list.SelectedRows(), (std::vector<int>{1, 2}));
  // Rows removed from the source: the list drops them and shifts the marks.
  rows.rows -= 1;
  // The source has already shrunk when the list is told. With row 0 gone, the marks on rows 1 and
  // 2 move to 0 and 1.
  list.RowsRemoved(0, 1);
  EXPECT_EQ(list.RowCount(), 999'999);
  EXPECT_EQ(list.SelectedRows(), (std::vector<int>{0, 1}));
  rows.rows = 10;
  // ResetRows makes the list take the new count from the source, without being told which rows
  // went.
  list.ResetRows();
  EXPECT_EQ(list.RowCount(), 10);
  // Notifications beyond the rows are ignored.
  list.RowsChanged(50, 60);
  list.RowsRemoved(50, 1);
  list.RowsInserted(-3, 2);
  EXPECT_EQ(list.RowCount(), 10);
}

TEST_F(CReportListTest, KeysMoveByRowsAndSelectTheRowTheyReach) {
  list.resize(200, 300);  // narrower than its columns
  ShowActive(list);
  list.setFocus();
  list.SelectRows({5});
  list.SetFocusedRow(5);
  // Each step starts from the row the one before it reached: Down after Home gives 1, and Up after
  // Ctrl+End gives 999,998.
  test::ExpectKeysReachRows(list, {{Qt::Key_End, Qt::NoModifier, 999'999},
                                   {Qt::Key_Home, Qt::NoModifier, 0},
                                   {Qt::Key_Down, Qt::NoModifier, 1},
                                   {Qt::Key_End, Qt::ControlModifier, 999'999},
                                   {Qt::Key_Up, Qt::NoModifier, 999'998},
                                   {Qt::Key_Home, Qt::ControlModifier, 0}});
  // Shift+Home selects from the focused row to the first.
  QTest::keyClick(&list, Qt::Key_Down);
  // The table above ended on row 0, so two Downs reach row 2. Shift+Home then selects rows 0 to 2
  // and takes the focus to row 0.
  QTest::keyClick(&list, Qt::Key_Down);
  QTest::keyClick(&list, Qt::Key_Home, Qt::ShiftModifier);
  EXPECT_EQ(list.SelectedRows(), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(list.FocusedRow(), 0);
}

TEST_F(CReportListTest, LeftAndRightScrollSidewaysWithoutLeavingTheRow) {
  list.resize(200, 300);
  ShowActive(list);
  list.setFocus();
  list.SelectRows({3});
  list.SetFocusedRow(3);
  QScrollBar* sideways = list.horizontalScrollBar();
  // The columns take 160 + 120 + 60 = 340 pixels against a list width of 200. Without that excess
  // there would be nothing to scroll and the checks below would prove nothing.
  ASSERT_GT(sideways->maximum(), 0);
  QTest::keyClick(&list, Qt::Key_Right);
  QTest::keyClick(&list, Qt::Key_Right);
  const int scrolled = sideways->value();
  EXPECT_GT(scrolled, 0);
  // The current index stays in column 0: the arrow keys scroll and do not step from cell to cell.
  EXPECT_EQ(list.currentIndex(), list.model()->index(3, 0));
  EXPECT_EQ(list.SelectedRows(), std::vector<int>{3});
  // Moving to another row keeps the sideways position.
  QTest::keyClick(&list, Qt::Key_Down);
  QTest::keyClick(&list, Qt::Key_End);
  EXPECT_EQ(sideways->value(), scrolled);
  QTest::keyClick(&list, Qt::Key_Left);
  EXPECT_LT(sideways->value(), scrolled);
  EXPECT_EQ(list.FocusedRow(), 999'999);
}

TEST_F(CReportListTest, CtrlASelectsNothingByItselfAndGoesOnToTheWindow) {
  ShowActive(list);
  list.setFocus();
  list.SelectRows({2});
  // Built by hand and not with QTest::keyClick, so that its accepted flag can be read after
  // delivery.
  QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier, QStringLiteral("a"));
  QApplication::sendEvent(&list, &press);
  EXPECT_FALSE(press.isAccepted());  // left to the window's own command
  EXPECT_EQ(list.SelectedRows(), std::vector<int>{2});
}

// The list drawn to an image, with the focus on one of its cells.
QImage DrawnWithFocusAt(ui::CReportList& list, int row, int column) {
  // NoUpdate moves the current index without touching the selection, so a difference between two
  // drawings comes from the focus.
  list.selectionModel()->setCurrentIndex(list.model()->index(row, column),
                                         QItemSelectionModel::NoUpdate);
  return list.grab().toImage();
}

TEST_F(CReportListTest, FocusIsFramedRoundTheWholeRowWhicheverCellHoldsIt) {
  list.SetFullRowSelect(true);
  ShowActive(list);
  list.setFocus();
  // Focus frames are drawn once the keyboard has moved the focus.
  list.window()->setAttribute(Qt::WA_KeyboardFocusChange);
  // Row 4 is selected while the focus visits rows 2 and 3, which keeps the selection's colour out
  // of the rows compared.
  list.SelectRows({4});
  const QImage atFirst = DrawnWithFocusAt(list, 2, 0);
  EXPECT_EQ(DrawnWithFocusAt(list, 2, 1), atFirst);
  EXPECT_EQ(DrawnWithFocusAt(list, 2, 2), atFirst);
  EXPECT_NE(DrawnWithFocusAt(list, 3, 1), atFirst);  // the frame is drawn, on its row

  // The last drawing left the focus at row 3, column 1, yet the frame runs from the left edge of
  // column 0 to the right edge of column 2.
  const QRect frame = list.FocusFrame();
  EXPECT_EQ(frame.left(), list.visualRect(list.model()->index(3, 0)).left());
  EXPECT_EQ(frame.right(), list.visualRect(list.model()->index(3, 2)).right());
  list.SetFullRowSelect(false);  // then the row is its first column
  EXPECT_EQ(list.FocusFrame(), list.visualRect(list.model()->index(3, 0)));
  // Without keyboard focus the list has no frame to report.
  list.clearFocus();
  EXPECT_TRUE(list.FocusFrame().isEmpty());
}

TEST(CReportListOwnRowsTest, ItemsKeptByTheList) {
  ui::CReportList list;
  list.InsertColumn(0, {QStringLiteral("パラメータ名"), Qt::AlignLeft, 175});
  list.InsertColumn(1, {QStringLiteral("設定値"), Qt::AlignRight, 65});
  // InsertItem returns the row it used. b goes to 0, a then takes 0 and pushes b to 1, and 99 lies
  // past the end, so c becomes row 2.
  EXPECT_EQ(list.InsertItem(0, QStringLiteral("b")), 0);
  EXPECT_EQ(list.InsertItem(0, QStringLiteral("a"), 2), 0);
  EXPECT_EQ(list.InsertItem(99, QStringLiteral("c")), 2);  // appended
  list.SetItemText(1, 1, QStringLiteral("  7.84"));
  list.SetItemText(9, 1, QStringLiteral("ignored"));
  EXPECT_EQ(list.RowCount(), 3);
  EXPECT_EQ(list.ItemText(0, 0), "a");
  EXPECT_EQ(list.ItemText(1, 1), "  7.84");
  // A cell without text and a row past the end both read as an empty string.
  EXPECT_EQ(list.ItemText(2, 1), "");
  EXPECT_EQ(list.ItemText(5, 0), "");
  EXPECT_TRUE(list.DeleteItem(0));
  EXPECT_FALSE(list.DeleteItem(5));
  EXPECT_EQ(list.ItemText(0, 0), "b");
  list.DeleteAllItems();
  EXPECT_EQ(list.RowCount(), 0);
}

TEST(CReportListOwnRowsTest, ClicksBesideTheFirstColumnSelectNothingWithoutFullRowSelect) {
  ui::CReportList list;
  list.resize(400, 200);
  list.InsertColumn(0, {QStringLiteral("名"), Qt::AlignLeft, 100});
  list.InsertColumn(1, {QStringLiteral("値"), Qt::AlignRight, 100});
  for (int row = 0; row < 3; ++row) list.InsertItem(row, QString::number(row));
  ShowActive(list);
  QSignalSpy clicked(&list, &ui::CReportList::RowClicked);
  // Worked out at the moment of each click. visualRect gives viewport coordinates, so the clicks
  // go to list.viewport() and not to the list itself.
  const auto cellCentre = [&](int row, int column) {
    return list.visualRect(list.model()->index(row, column)).center();
  };

  QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, cellCentre(1, 0));
  EXPECT_EQ(list.SelectedRows(), std::vector<int>{1});
  // Without full row select, a click in column 1 counts as beside the row: it clears the selection
  // and is reported as row -1.
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, cellCentre(2, 1));
  EXPECT_TRUE(list.SelectedRows().empty());
  // The right button leaves the selection for the context menu.
  list.SelectRows({0});
  QTest::mouseClick(list.viewport(), Qt::RightButton, {}, cellCentre(2, 0));
  EXPECT_EQ(list.SelectedRows(), std::vector<int>{0});

  list.SetFullRowSelect(true);
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, cellCentre(2, 1));
  EXPECT_EQ(list.SelectedRows(), std::vector<int>{2});
  // The three left clicks are reported and the right click is not. ASSERT ends the test before the
  // indexing below if the number differs.
  ASSERT_EQ(clicked.count(), 3);
  EXPECT_EQ(clicked[0][0].toInt(), 1);
  EXPECT_EQ(clicked[1][0].toInt(), -1);
  EXPECT_EQ(clicked[2][0].toInt(), 2);
}

}  // namespace
}  // namespace vantrel::test
