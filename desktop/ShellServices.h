#pragma once

#include <QUrl>
#include <filesystem>
#include <functional>

namespace vantrel {
class MessageService;
}  // namespace vantrel

namespace vantrel::registry {
class Registry;
}  // namespace vantrel::registry

namespace vantrel::desktop {

class FileChooser;
class FontChooser;

// What the desktop's windows ask the outside world for: message boxes, the
// settings store, the file and font dialogs and the help viewer. The program
// gives the real ones; tests give recorders that answer from a script.
struct ShellServices {
  MessageService& messages;
  registry::Registry& registry;
  FileChooser& files;
  FontChooser& fonts;
  // Hands a page to the system's viewer; false when it could not, after
  // saying why on standard error.
  std::function<bool(const QUrl&)> openUrl;
  std::filesystem::path helpFile;  // the program's help page
  // The program's own folder: an installation's files are found from it
  // (InstalledFiles), the handheld builds among them.
  std::filesystem::path programDirectory;
  // The user's data folder for the program: the handheld setup's default
  // device root lies in it, and the grade file when the start-up folder has
  // none.
  std::filesystem::path dataDirectory;
  // The installed grade file the first start copies into the data folder.
  std::filesystem::path sampleGradeFile;
};

}  // namespace vantrel::desktop
