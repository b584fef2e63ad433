/*
 * Answers the view's questions about rows and columns, taking texts and pictures from a
 * ReportRowSource when a cell is asked for. ReportTextRows is a source that stores its texts.
 * ReportModel keeps its own row count, which changes only inside Qt's begin and end calls, so
 * whoever changes the source must notify the model afterwards. Until then the two counts may
 * differ, and data() checks both.
 */
#include "framework/ReportModel.h"

namespace vantrel::ui {

QString ReportTextRows::Text(int row, int column) const {
  if (row < 0 || row >= RowCount() || column < 0) return {};
  // A row stores only the texts set so far, so a column beyond them reads as empty.
  const std::vector<QString>& texts = rows_[static_cast<std::size_t>(row)].texts;
  return static_cast<std::size_t>(column) < texts.size() ? texts[static_cast<std::size_t>(column)]
                                                         : QString();
}

int ReportTextRows::Image(int row) const {
  if (row < 0 || row >= RowCount()) return -1;
  return rows_[static_cast<std::size_t>(row)].image;
}

void ReportTextRows::Insert(int row, const QString& text, int image) {
  row = std::clamp(row, 0, RowCount());
  // The new row starts with the text of column 0 alone; SetText adds the others.
  rows_.insert(rows_.begin() + row, Row{{text}, image});
}

void ReportTextRows::SetText(int row, int column, const QString& text) {
  if (row < 0 || row >= RowCount() || column < 0) return;
  std::vector<QString>& texts = rows_[static_cast<std::size_t>(row)].texts;
  // Grows the row just far enough: setting column 3 of a row with one text makes four, with
  // columns 1 and 2 empty.
  if (texts.size() <= static_cast<std::size_t>(column)) texts.resize(column + 1);
  texts[static_cast<std::size_t>(column)] = text;
}

void ReportTextRows::Remove(int row) {
  if (row < 0 || row >= RowCount()) return;
  rows_.erase(rows_.begin() + row);
}

ReportModel::ReportModel(QObject* parent) : QAbstractTableModel(parent) {}

int ReportModel::rowCount(const QModelIndex& parent) const {
  // A table's cells have no children, hence 0 below a valid parent. The count is the announced
  // one, not the source's.
  return parent.isValid() ? 0 : rowCount_;
}

int ReportModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QVariant ReportModel::data(const QModelIndex& index, int role) const {
  // A source may already have fewer rows than the view knows, when rows were removed but not yet
  // reported. Such cells read as empty.
  if (!index.isValid() || source_ == nullptr || index.row() >= rowCount_ ||
      index.row() >= source_->RowCount() || index.column() >= columnCount()) {
    return {};
  }
  switch (role) {
    case Qt::DisplayRole:
      return source_->Text(index.row(), index.column());
    case Qt::DecorationRole:
      if (index.column() == 0) {
        const int image = source_->Image(index.row());
        // An index of -1, or one past the image list, shows no picture.
        if (image >= 0 && image < images_.size()) return images_[image];
      }
      return {};
    case Qt::TextAlignmentRole:
      return static_cast<int>(columns_[static_cast<std::size_t>(index.column())].alignment |
                              Qt::AlignVCenter);
    default:
      return {};
  }
}

QVariant ReportModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= columnCount()) return {};
  const ReportColumn& column = columns_[static_cast<std::size_t>(section)];
  if (role == Qt::DisplayRole) return column.header;
  if (role == Qt::TextAlignmentRole) {
    return static_cast<int>(column.alignment | Qt::AlignVCenter);
  }
  return {};
}

void ReportModel::SetSource(const ReportRowSource* source) {
  // A reset makes the views drop selection and focus, as the old rows may have nothing in common
  // with the new.
  beginResetModel();
  source_ = source;
  rowCount_ = source_ != nullptr ? source_->RowCount() : 0;
  endResetModel();
}

void ReportModel::InsertColumn(int index, const ReportColumn& column) {
  index = std::clamp(index, 0, columnCount());
  beginInsertColumns({}, index, index);
  columns_.insert(columns_.begin() + index, column);
  endInsertColumns();
}

void ReportModel::RemoveColumn(int index) {
  if (index < 0 || index >= columnCount()) return;
  beginRemoveColumns({}, index, index);
  columns_.erase(columns_.begin() + index);
  endRemoveColumns();
}

void ReportModel::RowsChanged(int first, int last) {
  // The range is cut to the known rows: -5 to 99 in a list of 10 becomes 0 to 9. A range wholly
  // outside ends up with first above last.
  first = std::max(first, 0);
  last = std::min(last, rowCount_ - 1);
  if (first > last || columns_.empty()) return;
  emit dataChanged(index(first, 0), index(last, columnCount() - 1));
}

void ReportModel::RowsInserted(int first, int count) {
  // A first row equal to the count is allowed and appends.
  if (count <= 0 || first < 0 || first > rowCount_) return;
  if (rowCount_ == 0) {
    // Rows into an empty list, as after opening a file: a reset, for which
    // the view's row header lays out its entries in one go, where an insertion
    // shifts and adjusts them, milliseconds for a million rows. An
    // empty list has no selection, focus or scroll position to lose.
    beginResetModel();
    rowCount_ = count;
    endResetModel();
    return;
  }
  // Qt takes the last row inclusively: 3 rows at 2 are announced as 2 to 4, and a count of 5
  // becomes 8.
  beginInsertRows({}, first, first + count - 1);
  rowCount_ += count;
  endInsertRows();
}

void ReportModel::RowsRemoved(int first, int count) {
  if (first < 0 || first >= rowCount_ || count <= 0) return;
  // Cut to the rows that exist: 5 rows from row 8 of 10 become 2, rows 8 and 9.
  count = std::min(count, rowCount_ - first);
  beginRemoveRows({}, first, first + count - 1);
  rowCount_ -= count;
  endRemoveRows();
}

// Setting the same source again reads its row count afresh.
void ReportModel::Reset() { SetSource(source_); }

}  // namespace vantrel::ui
