/*
 * Presents rows from a ReportModel in a QTableView and makes the view treat a row as one unit.
 * Texts travel from a row source through the model to the cells. Changes need a fixed order: the
 * rows change first, then a call such as RowsInserted tells the model, which tells the view.
 * Selection and focus live in the view's selection model, where the row methods read and set them.
 * An optional second view lies over the first column, sharing the model and the selection model,
 * and PlaceFixedColumn keeps it aligned.
 */
#include "framework/ReportList.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QItemSelection>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionFocusRect>
#include <QStyledItemDelegate>
#include <algorithm>

namespace vantrel::ui {
namespace {

// Selected row intervals, sorted and merged.
std::vector<std::pair<int, int>> SelectedIntervals(const QItemSelection& selection) {
  std::vector<std::pair<int, int>> ranges;
  for (const QItemSelectionRange& range : selection)
    ranges.emplace_back(range.top(), range.bottom());
  std::sort(ranges.begin(), ranges.end());
  std::vector<std::pair<int, int>> merged;
  for (const auto& range : ranges) {
    // Adjacent intervals join as well as overlapping ones: (5,7), (0,2), (3,3) sort to (0,2),
    // (3,3), (5,7) and end as (0,3), (5,7). The results are therefore disjoint, so callers can add
    // up lengths without counting a row twice.
    if (!merged.empty() && range.first <= merged.back().second + 1) {
      // A later interval can end earlier than the one it falls into, as (2,3) does after (0,9), so
      // the larger end is kept.
      merged.back().second = std::max(merged.back().second, range.second);
    } else {
      merged.push_back(range);
    }
  }
  return merged;
}

// Cells draw no focus frame of their own: the list frames the focused row.
class RowFocusDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    // The base class sets this flag for the current cell, so it can be cleared only after that
    // call.
    option->state &= ~QStyle::State_HasFocus;
  }
};

}  // namespace

CReportList::CReportList(QWidget* parent)
    : QTableView(parent), model_(std::make_unique<ReportModel>()) {
  model_->SetSource(&ownRows_);
  setModel(model_.get());
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setShowGrid(false);
  setWordWrap(false);
  setTabKeyNavigation(false);  // Tab leaves the list, as in any dialog
  // The view does not take ownership of a delegate; having the list as its parent is what gets it
  // deleted.
  setItemDelegate(new RowFocusDelegate(this));
  setCornerButtonEnabled(false);
  setIconSize(QSize(16, 16));
  setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  // Fixed row heights keep a million rows cheap: nothing is measured per row.
  verticalHeader()->hide();
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  horizontalHeader()->setStretchLastSection(false);
  horizontalHeader()->setHighlightSections(false);
  // FocusFrame takes the last column as the rightmost one, which holds only while columns stay in
  // their order.
  horizontalHeader()->setSectionsMovable(false);
  // Lets the user drag a column all the way down to zero pixels.
  horizontalHeader()->setMinimumSectionSize(0);
  // A null event stands for "set the row height now", as no font change has arrived yet.
  changeEvent(nullptr);
  // The selection model exists only once setModel has run, so this connection has to follow it.
  connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
          &CReportList::RowSelectionChanged);
}

CReportList::~CReportList() {
  // The view lets go of the model before the model goes.
  setModel(nullptr);
}

void CReportList::changeEvent(QEvent* event) {
  if (event == nullptr || event->type() == QEvent::FontChange) {
    // The text height plus 4 pixels, but at least 18 so that the 16 pixel pictures fit: a font 12
    // high gives 18, one 20 high gives 24.
    verticalHeader()->setDefaultSectionSize(std::max(18, fontMetrics().height() + 4));
    if (fixedColumn_)
      fixedColumn_->verticalHeader()->setDefaultSectionSize(verticalHeader()->defaultSectionSize());
  }
  // The constructor's null stops here, because the base class reads the event's type.
  if (event != nullptr) QTableView::changeEvent(event);
}

int CReportList::InsertColumn(int index, const ReportColumn& column) {
  index = std::clamp(index, 0, ColumnCount());
  model_->InsertColumn(index, column);
  // The header has a section to size only after the model has announced the column. The caller
  // gets the clamped index back, which may differ from the one it passed.
  setColumnWidth(index, std::max(0, column.width));
  return index;
}

int CReportList::ColumnCount() const { return model_->columnCount(); }

ReportColumn CReportList::Column(int index) const {
  if (index < 0 || index >= ColumnCount()) return {};
  ReportColumn column = model_->Column(index);
  // The model keeps the width given at insertion; the header knows the one the user has dragged it
  // to since.
  column.width = columnWidth(index);
  return column;
}

int CReportList::ColumnWidth(int index) const {
  return index >= 0 && index < ColumnCount() ? columnWidth(index) : 0;
}

void CReportList::SetColumnWidth(int index, int width) {
  if (index >= 0 && index < ColumnCount()) setColumnWidth(index, std::max(0, width));
}

void CReportList::SetImageList(const QList<QIcon>& images) {
  model_->SetImages(images);
  // Setting the images emits nothing by itself, so the rows are reported as changed to have them
  // redrawn. With no rows the range is 0 to -1, which the model ignores.
  model_->RowsChanged(0, model_->rowCount() - 1);
}

// This changes only where a click counts and how wide the focus frame is. The selection behaviour
// remains SelectRows, so a selected row is still marked across its columns.
void CReportList::SetFullRowSelect(bool on) { fullRowSelect_ = on; }

void CReportList::SetMultiSelect(bool on) {
  setSelectionMode(on ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

void CReportList::SetSource(const ReportRowSource* source) {
  // The model keeps the bare pointer, so a source must stay alive until another one replaces it.
  // The list's own rows are kept meanwhile and show again after nullptr.
  model_->SetSource(source != nullptr ? source : &ownRows_);
}

void CReportList::RowsChanged(int first, int last) { model_->RowsChanged(first, last); }

void CReportList::RowsInserted(int first, int count) { model_->RowsInserted(first, count); }

void CReportList::RowsRemoved(int first, int count) { model_->RowsRemoved(first, count); }

void CReportList::ResetRows() { model_->Reset(); }

int CReportList::RowCount() const { return model_->rowCount(); }

int CReportList::InsertItem(int row, const QString& text, int image) {
  // While the program's source is shown, the list's own rows cannot be edited, and -1 reports that
  // nothing was inserted.
  if (model_->Source() != &ownRows_) return -1;
  // Clamped here as well as in Insert, because the model must be told the row really used: row 10
  // in a list of 3 becomes row 3, at the end.
  row = std::clamp(row, 0, ownRows_.RowCount());
  ownRows_.Insert(row, text, image);
  model_->RowsInserted(row, 1);
  return row;
}

void CReportList::SetItemText(int row, int column, const QString& text) {
  if (model_->Source() != &ownRows_ || row < 0 || row >= ownRows_.RowCount()) return;
  ownRows_.SetText(row, column, text);
  model_->RowsChanged(row, row);
}

bool CReportList::DeleteItem(int row) {
  if (model_->Source() != &ownRows_ || row < 0 || row >= ownRows_.RowCount()) return false;
  // The row goes from the texts first and is announced afterwards; until then data() guards
  // against rows the source no longer has.
  ownRows_.Remove(row);
  model_->RowsRemoved(row, 1);
  return true;
}

void CReportList::DeleteAllItems() {
  if (model_->Source() != &ownRows_) return;
  ownRows_.Clear();
  model_->Reset();
}

QString CReportList::ItemText(int row, int column) const {
  const ReportRowSource* source = model_->Source();
  // Both counts are tested because they differ between a change in the source and its
  // notification: the model's count is the announced one, the source's the actual one.
  if (source == nullptr || row < 0 || row >= RowCount() || row >= source->RowCount()) return {};
  return source->Text(row, column);
}

std::vector<int> CReportList::SelectedRows() const {
  std::vector<int> rows;
  // The intervals are sorted and disjoint, which makes the rows ascending and free of duplicates.
  for (const auto& [first, last] : SelectedIntervals(selectionModel()->selection())) {
    for (int row = first; row <= last; ++row) rows.push_back(row);
  }
  return rows;
}

int CReportList::FirstSelectedRow() const {
  const auto intervals = SelectedIntervals(selectionModel()->selection());
  return intervals.empty() ? -1 : intervals.front().first;
}

int CReportList::SelectedCount() const {
  int count = 0;
  for (const auto& [first, last] : SelectedIntervals(selectionModel()->selection())) {
    // Both ends belong to the interval: (0,3) and (5,7) count 4 and 3, together 7. No list of rows
    // is built, so a large selection stays cheap to count.
    count += last - first + 1;
  }
  return count;
}

bool CReportList::IsRowSelected(int row) const {
  return row >= 0 && row < RowCount() && selectionModel()->isRowSelected(row, {});
}

void CReportList::SetRowSelected(int row, bool selected) {
  if (row < 0 || row >= RowCount() || ColumnCount() == 0) return;
  // The Rows flag widens the one index to its whole row, and without a Clear flag the other rows
  // keep their state.
  selectionModel()->select(model_->index(row, 0), (selected ? QItemSelectionModel::Select
                                                            : QItemSelectionModel::Deselect) |
                                                      QItemSelectionModel::Rows);
}

// Turns runs of neighbouring rows into single ranges. In a list of 10 rows, {7, 4, 3, 4, -1} loses
// the -1, sorts to 3, 4, 4, 7 and becomes the ranges 3 to 4 and 7 to 7. Duplicates vanish because
// the next row may equal the last one.
void CReportList::SelectRows(const std::vector<int>& rows) {
  std::vector<int> sorted;
  for (const int row : rows) {
    if (row >= 0 && row < RowCount()) sorted.push_back(row);
  }
  std::sort(sorted.begin(), sorted.end());
  QItemSelection selection;
  const int lastColumn = ColumnCount() - 1;
  for (std::size_t i = 0; i < sorted.size() && lastColumn >= 0;) {
    std::size_t j = i;
    while (j + 1 < sorted.size() && sorted[j + 1] <= sorted[j] + 1) ++j;
    selection.select(model_->index(sorted[i], 0), model_->index(sorted[j], lastColumn));
    i = j + 1;
  }
  // One call replaces the old selection as a whole. An empty list, or one with only rows out of
  // range, therefore clears it.
  selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
}

void CReportList::ClearRowSelection() { selectionModel()->clearSelection(); }

int CReportList::FocusedRow() const {
  const QModelIndex current = currentIndex();
  return current.isValid() ? current.row() : -1;
}

void CReportList::SetFocusedRow(int row) {
  if (row < 0 || row >= RowCount() || ColumnCount() == 0) {
    // An invalid index takes the focus off any row. NoUpdate keeps the selection as it is, here
    // and below.
    selectionModel()->setCurrentIndex({}, QItemSelectionModel::NoUpdate);
    return;
  }
  selectionModel()->setCurrentIndex(model_->index(row, 0), QItemSelectionModel::NoUpdate);
}

void CReportList::EnsureVisible(int row) {
  if (row < 0 || row >= RowCount() || ColumnCount() == 0) return;
  // Rows just inserted are not yet in the scroll bar's range, which would
  // stop the scroll short of them.
  executeDelayedItemsLayout();
  updateGeometries();
  scrollTo(model_->index(row, 0), QAbstractItemView::EnsureVisible);
}

void CReportList::scrollTo(const QModelIndex& index, ScrollHint hint) {
  // The base call may move both scroll bars, so the sideways value is saved and put back
  // afterwards.
  const int horizontal = horizontalScrollBar()->value();
  QTableView::scrollTo(index, hint);
  horizontalScrollBar()->setValue(horizontal);
}

bool CReportList::IsRowVisible(int row) const {
  if (row < 0 || row >= RowCount() || ColumnCount() == 0) return false;
  const int top = rowViewportPosition(row);
  // Only a row shown in full counts. In a viewport 100 high with rows of 18, the row at 72 ends at
  // 90 and is visible, while the one at 90 would end at 108 and is not.
  return top >= 0 && top + rowHeight(row) <= viewport()->height();
}

QRect CReportList::FocusFrame() const {
  const int row = FocusedRow();
  if (!hasFocus() || row < 0 || ColumnCount() == 0) return {};
  const int lastColumn = fullRowSelect_ ? ColumnCount() - 1 : 0;
  // Uniting the first and last cells covers the columns between them; with lastColumn 0 both are
  // the same cell.
  return visualRect(model_->index(row, 0)).united(visualRect(model_->index(row, lastColumn)));
}

void CReportList::paintEvent(QPaintEvent* event) {
  // The cells are painted first, as they would otherwise cover the frame.
  QTableView::paintEvent(event);
  const QRect frame = FocusFrame();
  if (frame.isEmpty()) return;
  QPainter painter(viewport());
  QStyleOptionFocusRect option;
  option.initFrom(this);
  option.rect = frame;
  // Tells the style which background the frame is drawn on, since a selected row has another
  // colour.
  option.backgroundColor =
      palette().color(IsRowSelected(FocusedRow()) ? QPalette::Highlight : QPalette::Base);
  style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
}

// The focus frame spans the row, wider than the cells Qt repaints for it.
void CReportList::focusInEvent(QFocusEvent* event) {
  QTableView::focusInEvent(event);
  viewport()->update();
}

void CReportList::focusOutEvent(QFocusEvent* event) {
  QTableView::focusOutEvent(event);
  viewport()->update();
}

void CReportList::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  QTableView::currentChanged(current, previous);
  // The frame must vanish from the old row as well as appear on the new one, over their full
  // width.
  viewport()->update();
}

void CReportList::SetFirstColumnFixed(bool on) {
  if (on == FirstColumnFixed()) return;
  if (!on) {
    // Deleting the view ends its scroll bar connections. Those made to this list remain, and
    // PlaceFixedColumn returns at once while the pointer is null.
    delete fixedColumn_;
    fixedColumn_ = nullptr;
    return;
  }
  fixedColumn_ = new QTableView(this);
  QTableView& fixed = *fixedColumn_;
  fixed.setModel(model_.get());
  // Must follow setModel, which gives the view a selection model of its own, and both selection
  // models must work on the same model.
  fixed.setSelectionModel(selectionModel());  // one selection for both
  fixed.setSelectionBehavior(selectionBehavior());
  fixed.setSelectionMode(selectionMode());
  // Focus stays with the main list, whose key handling and focus frame apply to the fixed column
  // too.
  fixed.setFocusPolicy(Qt::NoFocus);
  fixed.setIconSize(iconSize());
  fixed.setFrameShape(QFrame::NoFrame);
  fixed.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  fixed.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The scroll bars exchange raw values, so both views have to count in the same unit, here rows.
  fixed.setVerticalScrollMode(verticalScrollMode());
  fixed.setShowGrid(showGrid());
  fixed.verticalHeader()->hide();
  fixed.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  fixed.verticalHeader()->setDefaultSectionSize(verticalHeader()->defaultSectionSize());
  fixed.horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  fixed.horizontalHeader()->setHighlightSections(false);
  // The two views drive each other. This does not loop, because a scroll bar emits valueChanged
  // only when its value really changes.
  connect(verticalScrollBar(), &QScrollBar::valueChanged, fixed.verticalScrollBar(),
          &QScrollBar::setValue);
  connect(fixed.verticalScrollBar(), &QScrollBar::valueChanged, verticalScrollBar(),
          &QScrollBar::setValue);
  connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int column) {
    if (column == 0) PlaceFixedColumn();
  });
  // A new column would show up in the fixed view, so the hiding has to be done again.
  connect(model_.get(), &QAbstractItemModel::columnsInserted, this, &CReportList::PlaceFixedColumn);
  connect(model_.get(), &QAbstractItemModel::modelReset, this, &CReportList::PlaceFixedColumn);
  PlaceFixedColumn();
}

void CReportList::PlaceFixedColumn() {
  if (!fixedColumn_) return;
  for (int column = 0; column < ColumnCount(); ++column)
    fixedColumn_->setColumnHidden(column, column != 0);
  // The fixed view shows only when two such widths fit: a first column of 120 needs a viewport of
  // at least 240.
  const int width = ColumnCount() > 0 ? columnWidth(0) : 0;
  fixedColumn_->setColumnWidth(0, width);
  fixedColumn_->horizontalHeader()->setFixedHeight(horizontalHeader()->height());
  // Starts inside the list's frame and spans header and viewport together, so that with equal
  // header and row heights its rows line up with those beside it.
  fixedColumn_->setGeometry(frameWidth(), frameWidth(), width,
                            viewport()->height() + horizontalHeader()->height());
  fixedColumn_->verticalScrollBar()->setValue(verticalScrollBar()->value());
  // A list too narrow to show the other columns beside it scrolls it away.
  fixedColumn_->setVisible(width > 0 && 2 * width <= viewport()->width());
}

void CReportList::resizeEvent(QResizeEvent* event) {
  QTableView::resizeEvent(event);
  // The base class goes first, because the placement reads the viewport's new size.
  PlaceFixedColumn();
}

void CReportList::updateGeometries() {
  QTableView::updateGeometries();
  PlaceFixedColumn();
}

QString CReportList::RowsText(const std::vector<int>& rows) const {
  QStringList lines;
  QStringList cells;
  for (int column = 0; column < ColumnCount(); ++column) cells << model_->Column(column).header;
  lines << cells.join(QLatin1Char('\t'));
  for (const int row : rows) {
    cells.clear();
    // A row out of range gives empty cells, so its line still has the same number of tabs as the
    // header line.
    for (int column = 0; column < ColumnCount(); ++column) cells << ItemText(row, column);
    lines << cells.join(QLatin1Char('\t'));
  }
  return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

void CReportList::keyPressEvent(QKeyEvent* event) {
  // Select-all is the program's command, with its own availability: the key
  // reaches it as a shortcut, and the list itself selects nothing.
  if (event->matches(QKeySequence::SelectAll)) {
    // An ignored key event passes on to the parent widget instead of ending here.
    event->ignore();
    return;
  }
  if (copiesRows_ && event->matches(QKeySequence::Copy)) {
    const std::vector<int> rows = SelectedRows();
    // With nothing selected the clipboard keeps its content, yet the key still counts as handled,
    // so the base class does not copy the current cell.
    if (!rows.empty()) QGuiApplication::clipboard()->setText(RowsText(rows));
    event->accept();
    return;
  }
  // There are no cells to move between: Left and Right scroll sideways.
  if (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right) {
    QScrollBar* bar = horizontalScrollBar();
    // The scroll bar limits the value to its range, so no check is needed at either end.
    bar->setValue(bar->value() + (event->key() == Qt::Key_Left ? -1 : 1) * bar->singleStep());
    event->accept();
    return;
  }
  QTableView::keyPressEvent(event);
}

QModelIndex CReportList::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
  const QModelIndex current = currentIndex();
  const int column = current.isValid() ? current.column() : 0;
  if (RowCount() > 0 && ColumnCount() > 0) {
    // Home and End go to the first and last row, with or without Ctrl.
    if (action == MoveHome) return model_->index(0, column);
    if (action == MoveEnd) return model_->index(RowCount() - 1, column);
  }
  return QTableView::moveCursor(action, modifiers);
}

QItemSelectionModel::SelectionFlags CReportList::selectionCommand(const QModelIndex& index,
                                                                  const QEvent* event) const {
  if (event != nullptr && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<const QKeyEvent*>(event);
    if ((key->key() == Qt::Key_Home || key->key() == Qt::Key_End) &&
        (key->modifiers() & Qt::ControlModifier)) {
      // Ctrl+Home and Ctrl+End select the row they go to, as Home and End do.
      const QKeyEvent plain(QEvent::KeyPress, key->key(), key->modifiers() & ~Qt::ControlModifier);
      // With Ctrl held, the base class would move the focus and leave the selection alone. Only
      // Ctrl is removed, so Shift still extends the selection.
      return QTableView::selectionCommand(index, &plain);
    }
  }
  return QTableView::selectionCommand(index, event);
}

void CReportList::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::RightButton) {
    // The context menu comes without changing the selection.
    event->accept();
    return;
  }
  const QModelIndex index = indexAt(event->position().toPoint());
  if (!fullRowSelect_ && index.isValid() && index.column() != 0) {
    // Beside the first column is no row at all without full-row selection.
    setFocus(Qt::MouseFocusReason);
    if (event->button() == Qt::LeftButton) {
      // Cleared before the signal goes out, so that a handler already finds no row selected.
      selectionModel()->clearSelection();
      emit RowClicked(-1);
    }
    event->accept();
    return;
  }
  QTableView::mousePressEvent(event);
  // Sent after the base class has updated the selection, so a handler that asks for the selected
  // rows gets the new ones.
  if (event->button() == Qt::LeftButton) emit RowClicked(index.isValid() ? index.row() : -1);
}

void CReportList::mouseDoubleClickEvent(QMouseEvent* event) {
  const QModelIndex index = indexAt(event->position().toPoint());
  QTableView::mouseDoubleClickEvent(event);
  // Empty space reports -1 in either mode. A double click on a cell beside the first column sends
  // nothing when full-row selection is off.
  if (event->button() == Qt::LeftButton &&
      (fullRowSelect_ || !index.isValid() || index.column() == 0)) {
    emit RowDoubleClicked(index.isValid() ? index.row() : -1);
  }
}

void CReportList::contextMenuEvent(QContextMenuEvent* event) {
  emit ContextMenuAt(event->globalPos());
  event->accept();
}

}  // namespace vantrel::ui
