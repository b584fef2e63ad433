#include "desktop/DocumentFiles.h"

#include <QWidget>

#include "desktop/FileChooser.h"
#include "desktop/RecentFileList.h"
#include "framework/QtText.h"
#include "master/document/VantrelDoc.h"
#include "platform/message/MessageService.h"

namespace vantrel::desktop {
DocumentFiles::DocumentFiles(CVantrelDoc& document, MessageService& messages, FileChooser& chooser,
                             RecentFileList& recentFiles)
    : document_(document), messages_(messages), chooser_(chooser), recentFiles_(recentFiles) {}

QString DocumentFiles::DocumentTitle() const {
  return path_.empty() ? QStringLiteral("無題") : FromPath(path_.filename());
}

QString DocumentFiles::WindowTitle() const {
  return DocumentTitle() + QStringLiteral(" - Ormelda");
}

bool DocumentFiles::New() {
  if (!SaveModified()) return false;
  document_.NewDocument();
  path_.clear();
  Changed();
  return true;
}

bool DocumentFiles::OpenWithDialog() {
  const auto file = chooser_.OpenFileName(owner_);
  return file && Open(*file);
}

bool DocumentFiles::Open(const std::filesystem::path& file) {
  return SaveModified() && OpenFile(file);
}

bool DocumentFiles::OpenRecent(std::size_t index) {
  if (index >= recentFiles_.Files().size()) return false;
  const std::filesystem::path file = recentFiles_.Files()[index];
  if (!SaveModified()) return false;
  if (OpenFile(file)) return true;
  recentFiles_.Remove(index);
  Changed();
  return false;
}

bool DocumentFiles::OpenFile(const std::filesystem::path& file) {
  // The window names the file while it is read, so that what reading it
  // reports (lines it could not read) stands under the file's own name.
  path_ = file;
  Changed();
  if (!document_.Load(file)) {
    // The old master is gone already: what is left is a new, empty one, which
    // must not take the unreadable file's name, or a save would overwrite it.
    document_.NewDocument();
    path_.clear();
    Changed();
    return false;
  }
  recentFiles_.Add(file);
  Changed();
  return true;
}

bool DocumentFiles::Save() { return path_.empty() ? SaveAs() : SaveTo(path_); }

bool DocumentFiles::SaveAs() {
  const std::filesystem::path proposed = path_.empty() ? std::filesystem::path("無題.csv") : path_;
  const auto file = chooser_.SaveFileName(owner_, proposed);
  return file && SaveTo(*file);
}

bool DocumentFiles::SaveTo(const std::filesystem::path& file) {
  if (!document_.Store(file)) return false;
  path_ = file;
  recentFiles_.Add(file);
  Changed();
  return true;
}

bool DocumentFiles::SaveModified() {
  if (!document_.Modified()) return true;
  const QString text = DocumentTitle() + QStringLiteral(" への変更を保存しますか？");
  const MessageAnswer answer = messages_.Show({text.toStdString(),
                                               MessageBoxRequest::Icon::Information,
                                               MessageBoxRequest::Buttons::YesNoCancel,
                                               true,
                                               owner_,
                                               {}});
  switch (answer) {
    case MessageAnswer::Yes:
      return Save();
    case MessageAnswer::No:
      return true;
    default:
      return false;
  }
}

void DocumentFiles::Changed() {
  if (changed_) changed_();
}

}  // namespace vantrel::desktop
