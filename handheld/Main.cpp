// VantrelCE: the handheld program.
#include <QApplication>
#include <QCommandLineParser>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <system_error>

#include "framework/ProgramCommandLine.h"
#include "framework/QtMessageService.h"
#include "handheld/DeviceApp.h"
#include "handheld/DeviceOptions.h"

int main(int argc, char** argv) {
  QCommandLineParser commandLine;
  vantrel::handheld::AddDeviceOptions(commandLine);
  if (const std::optional<int> status =
          vantrel::ui::AnswerCommandLine(commandLine, "VantrelCE", argc, argv))
    return *status;

  // The options are checked before a window system is needed, so that a
  // wrong command line is refused the same way with or without a display.
  std::error_code ignored;
  const std::filesystem::path programFolder =
      std::filesystem::read_symlink("/proc/self/exe", ignored).parent_path();
  const vantrel::handheld::DeviceOptionsResult parsed =
      vantrel::handheld::DeviceOptionsFrom(commandLine, programFolder);
  if (!parsed.options) std::fprintf(stderr, "VantrelCE: %s\n", parsed.error.c_str());
  if (parsed.usage) {
    std::fputs("Try 'VantrelCE --help' for more information.\n", stderr);
    return 2;
  }

  QApplication application(argc, argv);
  QApplication::setApplicationName(QString::fromLatin1(vantrel::handheld::CDeviceApp::kName));
  vantrel::ui::QtMessageService messages(QString::fromLatin1(vantrel::handheld::CDeviceApp::kName));
  if (!parsed.options) {
    messages.Error(parsed.error);
    return 1;
  }
  vantrel::handheld::CDeviceApp program(*parsed.options, messages);
  program.InitInstance();
  return 0;
}
