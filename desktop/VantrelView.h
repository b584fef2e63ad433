#pragma once

#include <QFont>
#include <QString>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "desktop/MaterialRows.h"
#include "framework/ReportList.h"
#include "master/document/DesktopSettings.h"
#include "master/document/ProductSearch.h"

namespace vantrel {
class CVantrelDoc;
}  // namespace vantrel

namespace vantrel::desktop {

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
  void OnFont();           // 32771
  void OnFind();           // 57636
  void OnFindNext();       // 32777
  void OnSort();           // 32779
  void OnCheck();          // 32776
  void OnHandheldSetup();  // 32775
  void OnAdd();            // 32774
  void OnModify();         // 57641
  void OnCut();            // 57635
  void OnCopy();           // 57634
  void OnDelete();         // 32772
  void OnPaste();          // 57637
  void OnSelectAll();      // 57642
  void OnUndo();           // 57643

  const ProductSearch& Search() const { return search_; }
  const QFont& ListFont() const { return listFont_; }
  const vantrel::FontDescription& FontDescription() const { return fontDescription_; }
  const std::filesystem::path& WorkingDirectory() const { return workingDirectory_; }

 signals:
  // A handheld setup began (true) or ended (false) reading the records: in
  // between they must not change.
  void SetupRunning(bool running);

 private:
  // Selects one row alone, shows it and scrolls it into view.
  void ShowFoundRow(std::size_t row);
  bool AskSearchFromTop(const void* owner);
  void TakeBackKeyboard();
  void ApplyFont();
  std::vector<std::size_t> SelectedRecordRows() const;
  // Appends the dialog's record, adding a new grade to the grade list first.
  void AddFromDialog(class CMaterialDlg& dialog, bool dialogOpen);
  void PutOnClipboard(const std::string& cp932);
  // Selects the outcome's rows and scrolls to its row.
  void ShowOutcome(const EditOutcome& outcome);

  CVantrelDoc& document_;
  ShellServices& services_;
  MaterialRows rows_;
  vantrel::FontDescription fontDescription_;
  QFont listFont_;
  ListColumnWidths columnWidths_;
  bool columnsCreated_ = false;
  std::filesystem::path workingDirectory_;
  ProductSearch search_;
};

}  // namespace vantrel::desktop
