#pragma once

#include <QAbstractTableModel>
#include <QIcon>
#include <QList>
#include <QString>
#include <vector>

namespace vantrel::ui {

// What a report list shows, supplied by the program: the list asks for the
// texts of the visible rows only, so a million rows cost no memory per row.
class ReportRowSource {
 public:
  virtual ~ReportRowSource() = default;
  virtual int RowCount() const = 0;
  virtual QString Text(int row, int column) const = 0;
  // Index into the list's image list, or -1 for no picture.
  virtual int Image(int /*row*/) const { return -1; }
};

// The rows of a small list kept as texts (parameter lists, result lists).
class ReportTextRows : public ReportRowSource {
 public:
  int RowCount() const override { return static_cast<int>(rows_.size()); }
  QString Text(int row, int column) const override;
  int Image(int row) const override;

  void Insert(int row, const QString& text, int image = -1);
  void SetText(int row, int column, const QString& text);
  void Remove(int row);
  void Clear() { rows_.clear(); }

 private:
  struct Row {
    std::vector<QString> texts;
    int image = -1;
  };
  std::vector<Row> rows_;
};

struct ReportColumn {
  QString header;
  Qt::Alignment alignment = Qt::AlignLeft;
  int width = 100;  // pixels
};

// The Qt model of a report list: columns and the program's row source.
class ReportModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  explicit ReportModel(QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  void SetSource(const ReportRowSource* source);
  const ReportRowSource* Source() const { return source_; }
  void InsertColumn(int index, const ReportColumn& column);
  void RemoveColumn(int index);
  const ReportColumn& Column(int index) const { return columns_[index]; }
  void SetImages(const QList<QIcon>& images) { images_ = images; }
  const QList<QIcon>& Images() const { return images_; }

  // Notifications from the program after it changed its rows.
  void RowsChanged(int first, int last);
  void RowsInserted(int first, int count);
  void RowsRemoved(int first, int count);
  void Reset();

 private:
  const ReportRowSource* source_ = nullptr;
  int rowCount_ = 0;  // the count the view knows, kept in step with notifications
  std::vector<ReportColumn> columns_;
  QList<QIcon> images_;
};

}  // namespace vantrel::ui
