#pragma once

#include <QtGlobal>

namespace vantrel::test {

// Windows drawn off screen: CTest sets the platform, and a program run by hand
// gets it here. Call before the QApplication is made.
inline void UseOffscreenPlatform() {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
}

}  // namespace vantrel::test
