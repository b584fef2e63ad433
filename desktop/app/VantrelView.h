#pragma once

#include <QFont>
#include <QString>
#include <filesystem>
#include <memory>

#include "desktop/app/MaterialRows.h"
#include "desktop/model/DesktopSettings.h"
#include "desktop/model/ProductSearch.h"
#include "framework/ReportList.h"

namespace vantrel {

class CVantrelDoc;
struct ShellServices;

// The material list that fills the main window: row i shows record i. It owns
// the list font and the column widths ("Font", "Column_Info"), read when it is
// made and written when it goes, and the product search with its state. The
// search, sort, font and check commands work on its rows and selection.
class CVantrelView : public ui::CReportList {
  Q_OBJECT

 public:
  CVantrelView(CVantrelDoc& document, ShellServices& services, QWidget* parent = nullptr);
  ~CVantrelView() override;  // writes "Font" and "Column_Info"

  // After the document was created: applies the font, makes the columns the
  // first time, and refreshes the rows.
  void OnInitialUpdate();

  // Commands.
  void OnFont();      // 32771
  void OnFind();      // 57636
  void OnFindNext();  // 32777
  void OnSort();      // 32779
  void OnCheck();     // 32776

  const ProductSearch& search() const { return search_; }
  const QFont& listFont() const { return listFont_; }
  const FontDescription& fontDescription() const { return fontDescription_; }
  const std::filesystem::path& workingDirectory() const { return workingDirectory_; }

 private:
  // Selects one row alone, shows it and scrolls it into view.
  void ShowFoundRow(std::size_t row);
  bool AskSearchFromTop(const void* owner);
  void ApplyFont();

  CVantrelDoc& document_;
  ShellServices& services_;
  MaterialRows rows_;
  FontDescription fontDescription_;
  QFont listFont_;
  ListColumnWidths columnWidths_;
  bool columnsCreated_ = false;
  std::filesystem::path workingDirectory_;
  ProductSearch search_;
};

}  // namespace vantrel
