#include <gtest/gtest.h>

#include <QApplication>

// The handheld's windows need one QApplication for the whole run; CTest sets
// the offscreen platform, and so does this main when run by hand.
int main(int argc, char** argv) {
  if (qgetenv("QT_QPA_PLATFORM").isEmpty()) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
