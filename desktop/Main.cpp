// Vantrel: the desktop program.
#include <QApplication>
#include <QCommandLineParser>
#include <QDesktopServices>
#include <QStandardPaths>
#include <cstdio>
#include <optional>

#include "base/Version.h"
#include "desktop/FileChooser.h"
#include "desktop/FontChooser.h"
#include "desktop/ListFont.h"
#include "desktop/QtTranslation.h"
#include "desktop/ShellImages.h"
#include "desktop/VantrelApp.h"
#include "framework/ProgramCommandLine.h"
#include "framework/QtMessageService.h"
#include "framework/QtText.h"
#include "master/setup/InstalledFiles.h"
#include "platform/registry/FileRegistry.h"
#include "platform/registry/Registry.h"

namespace {

constexpr const char* kDescription =
    "The desktop program of Vantrel: keeps a steel stockholder's material master and\n"
    "allocates the stock a finished piece is cut from.\n"
    "\n"
    "Opens the named material master (a Shift-JIS CSV file), or an empty list. The\n"
    "grade file jis_koushu.dat is read from, and added to in, the folder the program\n"
    "starts in when it holds one, else $XDG_DATA_HOME/Vantrel (~/.local/share/Vantrel),\n"
    "where the first start puts a copy of the installed sample. The settings are kept\n"
    "in $VANTREL_CONFIG_DIR, else $XDG_CONFIG_HOME/Vantrel, else ~/.config/Vantrel.\n"
    "The handheld setup sets up the device root chosen in its dialog, else\n"
    "$VANTREL_DEVICE_ROOT, else $XDG_DATA_HOME/Vantrel/device.";

// Hands a page to the desktop's viewer, which Qt reaches through xdg-open;
// says on standard error why when it cannot.
bool OpenWithDesktopViewer(const QUrl& url) {
  if (QDesktopServices::openUrl(url)) return true;
  // Held in a variable because constData() points into it during the prints below.
  const QByteArray page = url.toDisplayString().toLocal8Bit();
  // openUrl gives no reason for a failure, so looking for xdg-open decides which of the two
  // messages fits.
  if (QStandardPaths::findExecutable(QStringLiteral("xdg-open")).isEmpty())
    std::fprintf(stderr, "Vantrel: cannot open %s: xdg-open is not installed (package xdg-utils)\n",
                 page.constData());
  else
    std::fprintf(stderr, "Vantrel: the desktop's viewer did not open %s\n", page.constData());
  // CMainFrame::OnHelp answers false from its opener with an error box, so the user is told there
  // as well.
  return false;
}

}  // namespace

// The exit status is the one AnswerCommandLine gives, 2 for too many files, 1 when the program
// cannot start, and otherwise that of the event loop.
int main(int argc, char** argv) {
  QCommandLineParser commandLine;
  commandLine.setApplicationDescription(QString::fromUtf8(kDescription));
  commandLine.addPositionalArgument(QStringLiteral("MASTER.csv"),
                                    QStringLiteral("The material master to open"),
                                    QStringLiteral("[MASTER.csv]"));
  // This and the count check come before QApplication is made, so a call that ends here does not
  // need QApplication to reach a display.
  if (const std::optional<int> status =
          vantrel::ui::AnswerCommandLine(commandLine, "Vantrel", argc, argv))
    return *status;
  if (commandLine.positionalArguments().size() > 1) {
    std::fputs("Vantrel: one material master at most\n", stderr);
    return 2;
  }

  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Ormelda"));
  QApplication::setApplicationVersion(QStringLiteral(VANTREL_VERSION));
  QGuiApplication::setDesktopFileName(QStringLiteral("vantrel"));
  QApplication::setWindowIcon(vantrel::desktop::ProgramIcon());
  // Done before the program makes its windows, so that stored face names already have their
  // substitutes when the list font is first resolved.
  vantrel::desktop::InstallFontSubstitutes();
  vantrel::desktop::InstallQtTranslation();

  // The services are declared before `program`. Locals are destroyed in reverse order, so they
  // outlive it and can still be used while it shuts down. Keep them above it.
  vantrel::ui::QtMessageService messages(QStringLiteral("Ormelda"));
  vantrel::registry::FileRegistry registry(vantrel::registry::FileRegistry::DefaultFolder());
  vantrel::desktop::QtFileChooser files;
  vantrel::desktop::QtFontChooser fonts;
  const std::filesystem::path programDirectory = vantrel::RunningProgramDirectory();

  // GenericDataLocation is the user's base data folder. Unlike the application-specific locations
  // it does not contain the application name set above, so that name has no effect on this path.
  const std::filesystem::path dataDirectory = vantrel::UserDataFolder(
      vantrel::ToPath(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)));

  vantrel::desktop::CVantrelApp program({messages, registry, files, fonts, &OpenWithDesktopViewer,
                                         vantrel::HelpFile(programDirectory), programDirectory,
                                         dataDirectory,
                                         vantrel::SampleGradeFile(programDirectory)});
  // On failure the event loop is never entered; the services are still destroyed normally on
  // return.
  if (!program.InitInstance(commandLine.positionalArguments())) return 1;
  return QApplication::exec();
}
