#pragma once

#include <QString>
#include <cstddef>
#include <filesystem>
#include <functional>

class QWidget;

namespace vantrel {
class CVantrelDoc;
class MessageService;
}  // namespace vantrel

namespace vantrel::desktop {

class FileChooser;
class RecentFileList;

// The file commands around the one document: New, Open, Save, Save As, the
// recent files and a dropped file, with the question whether to save a
// modified master before it is replaced or the program ends. The document
// reads and writes the file; this keeps its name and the recent-file list.
class DocumentFiles {
 public:
  DocumentFiles(CVantrelDoc& document, MessageService& messages, FileChooser& chooser,
                RecentFileList& recentFiles);

  // The window that owns the dialogs and boxes.
  void SetOwner(QWidget* owner) { owner_ = owner; }
  // Called whenever the file name or the recent-file list changed.
  void SetChangedHandler(std::function<void()> changed) { changed_ = std::move(changed); }

  bool New();
  bool OpenWithDialog();
  // Command line, dropped file, recent file: after the save question.
  bool Open(const std::filesystem::path& file);
  // A recent file; an entry that cannot be opened leaves the list.
  bool OpenRecent(std::size_t index);
  bool Save();
  bool SaveAs();

  // Asks whether to save a modified master; true when the caller may go on
  // (saved, not wanted, or nothing to save), false on Cancel or a failed save.
  bool SaveModified();

  const std::filesystem::path& PathName() const { return path_; }
  // "無題" before the master has a file, else the file's name.
  QString DocumentTitle() const;
  // The main window's caption: "<document> - Ormelda".
  QString WindowTitle() const;

 private:
  bool OpenFile(const std::filesystem::path& file);
  bool SaveTo(const std::filesystem::path& file);
  void Changed();

  CVantrelDoc& document_;
  MessageService& messages_;
  FileChooser& chooser_;
  RecentFileList& recentFiles_;
  QWidget* owner_ = nullptr;
  std::function<void()> changed_;
  std::filesystem::path path_;
};

}  // namespace vantrel::desktop
