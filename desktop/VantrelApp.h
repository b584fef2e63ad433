#pragma once

#include <QStringList>
#include <filesystem>
#include <memory>

#include "desktop/DocumentFiles.h"
#include "desktop/RecentFileList.h"
#include "desktop/ShellServices.h"

namespace vantrel {
class CVantrelDoc;
}  // namespace vantrel

namespace vantrel::desktop {

class CMainFrame;

// The program's run: start-up in the fixed order (recent files, the document
// with the grade file and its settings, the main window with "Rect", the view
// with "Font" and "Column_Info", the command line), and the end, where the
// main window, the view and the document write their settings in this order,
// then the recent-file list.
class CVantrelApp {
 public:
  explicit CVantrelApp(ShellServices services);
  ~CVantrelApp();  // ExitInstance() if it has not run

  // Starts the program; `arguments` are the command line after the program's
  // name, whose first names a master to open. False when the program must end
  // because the command line could not be carried out.
  bool InitInstance(const QStringList& arguments);

  // Destroys the main window and the view, writes the document's settings and
  // the recent-file list. Runs once.
  void ExitInstance();

  CVantrelDoc& Document() const { return *document_; }
  CMainFrame* MainFrame() const { return mainFrame_.get(); }
  DocumentFiles& Files() const { return *files_; }
  RecentFileList& RecentFiles() { return recentFiles_; }

 private:
  // The grade file of this run, made from the sample on a first start.
  std::filesystem::path ChooseGradeFile();

  ShellServices services_;
  RecentFileList recentFiles_;
  std::unique_ptr<CVantrelDoc> document_;
  std::unique_ptr<DocumentFiles> files_;
  std::unique_ptr<CMainFrame> mainFrame_;
  bool exited_ = false;
};

}  // namespace vantrel::desktop
