#pragma once

#include <QString>
#include <cstdint>

#include "framework/ReportList.h"
#include "master/document/VantrelDoc.h"

namespace vantrel::desktop {

// The material list's rows, read straight from the document: row i shows
// record i in five columns, and only the visible rows are ever asked for.
// The document tells which rows changed and this passes it on to the list, so
// a list of a million rows is never rebuilt for a one-row change.
class MaterialRows : public ui::ReportRowSource, public DocumentObserver {
 public:
  enum Column { ProductCode, Grade, Shape, Thickness, Width, ColumnCount };

  MaterialRows(const CVantrelDoc& document, ui::CReportList& list);

  // ReportRowSource
  int RowCount() const override;
  QString Text(int row, int column) const override;

  // The list's refresh: with fewer records than rows every row goes first
  // (and with them the selection); otherwise the rows are rewritten in place
  // and the missing ones appended, so selection marks stay on their rows.
  void Refresh();

  // DocumentObserver
  void RecordsInserted(std::span<const RowRange> ranges) override;
  void RecordsRemoved(std::span<const RowRange> ranges) override;
  void RecordsChanged(std::span<const RowRange> ranges) override;
  void RecordsReset() override;

  // The cell texts and the columns.
  static QString ShapeText(std::int32_t shape);
  static QString DimensionText(float value);
  static ui::ReportColumn ColumnLayout(int column, int width);

 private:
  const CVantrelDoc& document_;
  ui::CReportList& list_;
};

}  // namespace vantrel::desktop
