// VantrelCE: the handheld program.
#include <QApplication>
#include <QFile>
#include <cstdio>

#include "framework/QtMessageService.h"
#include "handheld/DeviceApp.h"
#include "handheld/DeviceOptions.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QApplication::setApplicationName(QString::fromLatin1(vantrel::handheld::CDeviceApp::kName));
  vantrel::ui::QtMessageService messages(QString::fromLatin1(vantrel::handheld::CDeviceApp::kName));

  QStringList arguments = QApplication::arguments();
  if (!arguments.isEmpty()) arguments.removeFirst();  // the program's own name
  const std::filesystem::path programFolder =
      QFile::encodeName(QApplication::applicationDirPath()).toStdString();
  const vantrel::handheld::DeviceOptionsResult parsed =
      vantrel::handheld::ParseDeviceOptions(arguments, programFolder);
  if (parsed.help) {
    std::fputs(vantrel::handheld::DeviceUsage().c_str(), stdout);
    return 0;
  }
  if (!parsed.options) {
    std::fprintf(stderr, "VantrelCE: %s\n", parsed.error.c_str());
    if (parsed.usage) {
      std::fputs(vantrel::handheld::DeviceUsage().c_str(), stderr);
      return 2;
    }
    messages.Error(parsed.error);
    return 1;
  }
  vantrel::handheld::CDeviceApp program(*parsed.options, messages);
  program.InitInstance();
  return 0;
}
