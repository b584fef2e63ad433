#include "print/OffscreenGui.h"

#include <QCoreApplication>
#include <QGuiApplication>

namespace vantrel {
namespace {

char kProgram[] = "vantrel";
char kPlatformOption[] = "-platform";
char kOffscreen[] = "offscreen";

}  // namespace

OffscreenGui::OffscreenGui() : argv_{kProgram, kPlatformOption, kOffscreen, nullptr} {
  // The option outranks QT_QPA_PLATFORM, so a desktop session's setting does not reach here.
  if (QCoreApplication::instance() == nullptr) {
    application_ = std::make_unique<QGuiApplication>(argc_, argv_);
  }
}

OffscreenGui::~OffscreenGui() = default;

}  // namespace vantrel
