#pragma once

#include <QMainWindow>
#include <array>
#include <functional>
#include <map>

#include "desktop/CommandTable.h"

class QLabel;
class QToolBar;

namespace vantrel {
class CVantrelDoc;
}  // namespace vantrel

namespace vantrel::desktop {

class CVantrelView;
class DocumentFiles;
class RecentFileList;
struct ShellServices;

// The main window: the menu of every command with its keys, availability and
// prompts, the toolbar, the status bar, and the material list as its client
// area. It takes dropped files and asks before a modified master is lost. Its
// rectangle ("Rect") is read before the window is made and written when it
// goes, if it was ever shown: a start that failed leaves the stored one alone.
class CMainFrame : public QMainWindow {
  Q_OBJECT

 public:
  CMainFrame(CVantrelDoc& document, ShellServices& services, DocumentFiles& files,
             RecentFileList& recentFiles);
  ~CMainFrame() override;  // writes "Rect" once shown

  CVantrelView& View() const { return *view_; }
  QToolBar& ToolBar() const { return *toolBar_; }

  // The action of a command (menu item, toolbar button and keys), or nullptr.
  QAction* Action(int id) const;
  // Greys what cannot be chosen now, checks the bar items, updates the title.
  void UpdateCommandUI();
  CommandState CurrentState() const;

  // Opens the first of the files dropped onto the window.
  void OpenDroppedFiles(const QList<QUrl>& urls);

  // While a handheld setup reads the records, the commands that would change
  // them are greyed and refused, and the window does not close.
  void HoldRecords(bool held);

  void OnHelp();   // 57667, F1, Shift+F1
  void OnAbout();  // 57664

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void BuildMenu();
  void BuildToolBar();
  void BuildStatusBar();
  void RestoreRect();
  QAction* MakeAction(const MenuItemEntry& item);
  void UpdateRecentFileMenu();
  void Run(int id);

  CVantrelDoc& document_;
  ShellServices& services_;
  DocumentFiles& files_;
  RecentFileList& recentFiles_;
  CVantrelView* view_ = nullptr;  // a child: goes with the window, after "Rect" is written
  QToolBar* toolBar_ = nullptr;
  QLabel* readyPane_ = nullptr;
  std::map<int, QAction*> actions_;
  std::map<int, std::function<void()>> handlers_;
  QAction* recentPlaceholder_ = nullptr;
  std::array<QAction*, 4> recentActions_{};
  bool shown_ = false;
  bool recordsHeld_ = false;
};

}  // namespace vantrel::desktop
