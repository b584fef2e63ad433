#pragma once

#include <QIcon>
#include <QList>
#include <QPoint>
#include <QString>
#include <QTableView>
#include <memory>
#include <vector>

#include "framework/ReportModel.h"

namespace vantrel::ui {

// The report list of both programs: rows and columns with headers, several
// rows selectable, a picture per row, on a model/view pair. Rows come either
// from the program's ReportRowSource (SetSource) or from the list's own texts
// (InsertItem, SetItemText), as the old list controls were filled. It is a
// list of rows, not a grid of cells: the focus and the selection are whole
// rows, Left and Right scroll sideways, Home and End (with or without Ctrl) go
// to the first and last row, and Ctrl+A is left to the program's own command.
class CReportList : public QTableView {
  Q_OBJECT

 public:
  explicit CReportList(QWidget* parent = nullptr);
  ~CReportList() override;

  // Columns.
  int InsertColumn(int index, const ReportColumn& column);
  int ColumnCount() const;
  ReportColumn Column(int index) const;  // with the current width
  int ColumnWidth(int index) const;
  void SetColumnWidth(int index, int width);

  // Pictures: image n is shown for rows whose Image() is n.
  void SetImageList(const QList<QIcon>& images);
  // Full-row selection: off, a row is selected only by its first column.
  void SetFullRowSelect(bool on);
  bool FullRowSelect() const { return fullRowSelect_; }
  // Several rows at once (Ctrl and Shift clicks), or one.
  void SetMultiSelect(bool on);

  // Rows from the program. The source is not owned; nullptr shows the list's
  // own texts again.
  void SetSource(const ReportRowSource* source);
  void RowsChanged(int first, int last);
  void RowsInserted(int first, int count);
  void RowsRemoved(int first, int count);
  void ResetRows();
  int RowCount() const;

  // Rows kept by the list itself.
  int InsertItem(int row, const QString& text, int image = -1);
  void SetItemText(int row, int column, const QString& text);
  bool DeleteItem(int row);
  void DeleteAllItems();
  QString ItemText(int row, int column) const;

  // Selection by rows.
  std::vector<int> SelectedRows() const;  // ascending
  int FirstSelectedRow() const;           // -1 for none
  int SelectedCount() const;
  bool IsRowSelected(int row) const;
  void SetRowSelected(int row, bool selected);
  void SelectRows(const std::vector<int>& rows);  // replaces the selection
  void ClearRowSelection();
  int FocusedRow() const;  // -1 for none
  void SetFocusedRow(int row);
  // Scrolls so that the row is in view.
  void EnsureVisible(int row);
  // Rows scroll into view; the sideways position stays where the user left it.
  void scrollTo(const QModelIndex& index,
                ScrollHint hint = QAbstractItemView::EnsureVisible) override;
  bool IsRowVisible(int row) const;
  // Where the focus frame of the focused row is drawn, in viewport
  // coordinates: the whole row with full-row selection, else its first column;
  // empty while the list has no focus or no focused row.
  QRect FocusFrame() const;

  ReportModel& Model() { return *model_; }

  // The rows as a spreadsheet takes them: the column headers, then one line
  // per row, the cells separated by tabs, each line ending in a line feed.
  QString RowsText(const std::vector<int>& rows) const;
  // Keeps the first column in place at the left while the others scroll
  // sideways beside it, so that each row's first text stays in view; on a
  // list less than twice its width it scrolls with the others.
  void SetFirstColumnFixed(bool on);
  bool FirstColumnFixed() const { return fixedColumn_ != nullptr; }

  // Whether the copy key (Ctrl+C) puts the selected rows on the clipboard as
  // RowsText gives them, in place of the text of the one current cell.
  void SetCopiesRows(bool on) { copiesRows_ = on; }

 signals:
  // A click on a row (-1: on no row); with full-row selection off, a click
  // beside the first column counts as on no row.
  void RowClicked(int row);
  void RowDoubleClicked(int row);
  // The right mouse button, at a global position; the selection is unchanged.
  void ContextMenuAt(QPoint globalPos);
  void RowSelectionChanged();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void changeEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void updateGeometries() override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
  QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
  QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                       const QEvent* event) const override;

 private:
  std::unique_ptr<ReportModel> model_;
  ReportTextRows ownRows_;
  bool fullRowSelect_ = false;
  bool copiesRows_ = false;
  // The view of the first column over the left of this one, when fixed.
  QTableView* fixedColumn_ = nullptr;
  void PlaceFixedColumn();
};

}  // namespace vantrel::ui
