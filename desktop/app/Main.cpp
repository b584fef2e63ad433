// Vantrel: the desktop program.
#include <QApplication>
#include <QDesktopServices>
#include <QFile>

#include "desktop/app/FileChooser.h"
#include "desktop/app/FontChooser.h"
#include "desktop/app/ListFont.h"
#include "desktop/app/VantrelApp.h"
#include "framework/QtMessageService.h"
#include "platform/registry/Registry.h"

int main(int argc, char** argv) {
  // Has to come before the font and widget work below, which needs a running QApplication.
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Ormelda"));
  vantrel::InstallFontSubstitutes();

  vantrel::ui::QtMessageService messages(QStringLiteral("Ormelda"));
  // The services are locals declared before the program object, so they are destroyed after it and
  // are still there while it shuts down.
  vantrel::registry::FileRegistry registry(vantrel::registry::FileRegistry::DefaultFolder());
  vantrel::QtFileChooser files;
  vantrel::QtFontChooser fonts;
  // The help page is installed beside the program.
  const std::filesystem::path helpFile =
      std::filesystem::path(QFile::encodeName(QApplication::applicationDirPath()).toStdString()) /
      "Vantrel.html";

  vantrel::CVantrelApp program(
      {messages, registry, files, fonts, &QDesktopServices::openUrl, helpFile});
  QStringList arguments = QApplication::arguments();
  // Taking the first item from an empty list is an error in Qt, hence the test.
  if (!arguments.isEmpty()) arguments.removeFirst();  // the program's own name
  // A failed start ends with exit code 1 and never enters the event loop.
  if (!program.InitInstance(arguments)) return 1;
  return QApplication::exec();
}
