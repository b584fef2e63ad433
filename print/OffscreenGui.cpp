#include "print/OffscreenGui.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMessageLogContext>
#include <QString>
#include <QtGlobal>

#include <cstdio>

namespace vantrel {
namespace {

char kProgram[] = "vantrel";
char kPlatformOption[] = "-platform";
char kOffscreen[] = "offscreen";

// Qt's notes about the session (no runtime folder, no bus) mean nothing to a
// program without windows; what stops the painting still reaches the error stream.
void KeepSerious(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtCriticalMsg || type == QtFatalMsg) {
    std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
  }
}

}  // namespace

struct OffscreenGui::Application {
  // The option outranks QT_QPA_PLATFORM, so a desktop session's setting does not reach here.
  Application() : previousHandler(qInstallMessageHandler(KeepSerious)), application(argc, argv) {}
  ~Application() { qInstallMessageHandler(previousHandler); }

  int argc = 3;
  char* argv[4] = {kProgram, kPlatformOption, kOffscreen, nullptr};
  QtMessageHandler previousHandler;
  QGuiApplication application;
};

OffscreenGui::OffscreenGui() {
  if (QCoreApplication::instance() == nullptr) application_ = std::make_unique<Application>();
}

OffscreenGui::~OffscreenGui() = default;

}  // namespace vantrel
