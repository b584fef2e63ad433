#pragma once

#include <filesystem>
#include <optional>

class QWidget;

namespace vantrel::desktop {

// The file dialogs of the file commands. The program asks real dialogs; tests
// answer from a script, as they answer message boxes.
class FileChooser {
 public:
  virtual ~FileChooser() = default;
  // The material master to open, or none when the user cancelled.
  virtual std::optional<std::filesystem::path> OpenFileName(QWidget* owner) = 0;
  // Where to save, proposing `proposed`; none when the user cancelled.
  virtual std::optional<std::filesystem::path> SaveFileName(
      QWidget* owner, const std::filesystem::path& proposed) = 0;
  // A folder, starting at `current`; none when the user cancelled.
  virtual std::optional<std::filesystem::path> FolderName(QWidget* owner,
                                                          const std::filesystem::path& current) = 0;
};

// On Qt's own QFileDialog (not the desktop's), with the master's filter
// "Ormelda ﾌｧｲﾙ (*.csv)".
class QtFileChooser : public FileChooser {
 public:
  std::optional<std::filesystem::path> OpenFileName(QWidget* owner) override;
  std::optional<std::filesystem::path> SaveFileName(QWidget* owner,
                                                    const std::filesystem::path& proposed) override;
  std::optional<std::filesystem::path> FolderName(QWidget* owner,
                                                  const std::filesystem::path& current) override;
};

}  // namespace vantrel::desktop
