#pragma once

#include <QLocale>

namespace vantrel::desktop {

// Lets Qt's own dialogs (open, save, the overwrite question, fonts) speak the
// language of the locale the program runs in, from Qt's installed
// translations. False when there is none for that locale (Qt then stays
// English). Call once, after the application object exists.
bool InstallQtTranslation(const QLocale& locale = QLocale::system());

}  // namespace vantrel::desktop
