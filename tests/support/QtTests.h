#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <functional>

#include "support/OffscreenPlatform.h"

namespace vantrel::test {

// Runs the tests of a program's windows, which need one QApplication for the
// whole run, on the offscreen platform; `setUp` runs once the application is
// made, for what the program installs at its start.
inline int RunQtTests(int argc, char** argv, const std::function<void()>& setUp = {}) {
  UseOffscreenPlatform();
  QApplication application(argc, argv);
  if (setUp) setUp();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}

}  // namespace vantrel::test
