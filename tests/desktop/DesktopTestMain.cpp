#include "DesktopStart.h"
#include "support/QtTests.h"

// The desktop's windows as the program starts them, on a Japanese desktop.
int main(int argc, char** argv) {
  vantrel::desktop::test::UseJapaneseLocale();
  return vantrel::test::RunQtTests(argc, argv, vantrel::desktop::test::InstallDesktopLook);
}
