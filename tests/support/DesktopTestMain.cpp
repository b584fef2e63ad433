#include <gtest/gtest.h>

#include <QApplication>

#include "desktop/ListFont.h"
#include "desktop/QtTranslation.h"

// The desktop's windows need one QApplication for the whole run; CTest sets
// the offscreen platform, and so does this main when run by hand. The windows
// run as on a clerk's Japanese desktop, whatever the machine's own locale, and
// start as the program starts.
int main(int argc, char** argv) {
  if (qgetenv("QT_QPA_PLATFORM").isEmpty()) qputenv("QT_QPA_PLATFORM", "offscreen");
  for (const char* overriding : {"LC_ALL", "LC_MESSAGES", "LANGUAGE"}) qunsetenv(overriding);
  qputenv("LANG", "ja_JP.UTF-8");
  QApplication application(argc, argv);
  vantrel::desktop::InstallFontSubstitutes();
  vantrel::desktop::InstallQtTranslation();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
