#pragma once

#include <QtGlobal>

#include "desktop/ListFont.h"
#include "desktop/QtTranslation.h"

namespace vantrel::desktop::test {

// The desktop's windows run as on a clerk's Japanese desktop, whatever the
// machine's own locale. Call before the QApplication is made.
inline void UseJapaneseLocale() {
  for (const char* overriding : {"LC_ALL", "LC_MESSAGES", "LANGUAGE"}) qunsetenv(overriding);
  qputenv("LANG", "ja_JP.UTF-8");
}

// What the program's main installs once its application is made, so that the
// windows look as they do when the program starts.
inline void InstallDesktopLook() {
  InstallFontSubstitutes();
  InstallQtTranslation();
}

}  // namespace vantrel::desktop::test
