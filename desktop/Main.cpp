// Vantrel: the desktop program.
#include <QApplication>
#include <QDesktopServices>
#include <QStandardPaths>
#include <cstring>
#include <iostream>
#include <optional>

#include "base/Version.h"
#include "desktop/FileChooser.h"
#include "desktop/FontChooser.h"
#include "desktop/ListFont.h"
#include "desktop/QtTranslation.h"
#include "desktop/ShellImages.h"
#include "desktop/VantrelApp.h"
#include "framework/QtMessageService.h"
#include "framework/QtText.h"
#include "master/setup/InstalledFiles.h"
#include "platform/registry/FileRegistry.h"
#include "platform/registry/Registry.h"

namespace {

constexpr const char* kUsage =
    "Usage: Vantrel [MASTER.csv]\n"
    "The desktop program of Vantrel: keeps a steel stockholder's material master and\n"
    "allocates the stock a finished piece is cut from.\n"
    "\n"
    "Opens the named material master (a Shift-JIS CSV file), or an empty list. The\n"
    "grade file jis_koushu.dat is read from, and added to in, the folder the program\n"
    "starts in; the settings are kept in $VANTREL_CONFIG_DIR, else\n"
    "$XDG_CONFIG_HOME/Vantrel, else ~/.config/Vantrel. The handheld setup sets up\n"
    "the device root chosen in its dialog, else $VANTREL_DEVICE_ROOT, else\n"
    "~/.local/share/Ormelda/device.\n"
    "\n"
    "Options:\n"
    "  -h, --help     Print this help and exit\n"
    "  --version      Print the version and exit\n";

// Answers --version and --help before any window exists, so that scripts and
// terminals without a display can ask. Nothing for any other command line.
std::optional<int> AnswerInformationOption(int argc, char** argv) {
  if (argc != 2) return std::nullopt;
  if (std::strcmp(argv[1], "--version") == 0) {
    std::cout << "Vantrel " << VANTREL_VERSION << '\n';
    return 0;
  }
  if (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0) {
    std::cout << kUsage;
    return 0;
  }
  return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
  if (const std::optional<int> status = AnswerInformationOption(argc, argv)) return *status;

  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Ormelda"));
  QApplication::setApplicationVersion(QStringLiteral(VANTREL_VERSION));
  QGuiApplication::setDesktopFileName(QStringLiteral("vantrel"));
  QApplication::setWindowIcon(vantrel::desktop::ProgramIcon());
  vantrel::desktop::InstallFontSubstitutes();
  vantrel::desktop::InstallQtTranslation();

  vantrel::ui::QtMessageService messages(QStringLiteral("Ormelda"));
  vantrel::registry::FileRegistry registry(vantrel::registry::FileRegistry::DefaultFolder());
  vantrel::desktop::QtFileChooser files;
  vantrel::desktop::QtFontChooser fonts;
  const std::filesystem::path programDirectory = vantrel::RunningProgramDirectory();

  const std::filesystem::path dataDirectory =
      vantrel::ToPath(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));

  vantrel::desktop::CVantrelApp program(
      {messages, registry, files, fonts, &QDesktopServices::openUrl,
       vantrel::HelpFile(programDirectory), programDirectory, dataDirectory});
  QStringList arguments = QApplication::arguments();
  if (!arguments.isEmpty()) arguments.removeFirst();  // the program's own name
  if (!program.InitInstance(arguments)) return 1;
  return QApplication::exec();
}
