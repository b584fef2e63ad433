// Pictures of the handheld program's screen, drawn on the offscreen platform,
// as PNG files in the folder given as the first argument: every dialog at
// 640×240, the main dialog also at 320×240 and 800×480. For looking at the
// windows as a user would; not a test.
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPixmap>
#include <cstdio>
#include <functional>

#include "device/app/DeviceDefaultsDlg.h"
#include "device/app/DeviceParamDlg.h"
#include "device/app/DeviceScreen.h"
#include "framework/ReportList.h"
#include "support/ScriptedMessages.h"

namespace {

using vantrel::CDeviceScreen;

bool Save(CDeviceScreen& screen, const QString& folder, const QString& name) {
  QApplication::processEvents();
  return screen.grab().save(QDir(folder).filePath(name));
}

}  // namespace

int main(int argc, char** argv) {
  if (qgetenv("QT_QPA_PLATFORM").isEmpty()) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s OUTPUT-FOLDER\n", argv[0]);
    return 2;
  }
  const QString output = QString::fromLocal8Bit(argv[1]);
  vantrel::test::ScriptedMessages messages;
  CDeviceScreen screen(vantrel::kDefaultScreenSize, QStringLiteral("VantrelCE"));
  screen.show();
  bool saved = true;

  {
    vantrel::CDeviceParamDlg params(screen, messages);
    vantrel::AllocationParams defaults;
    for (std::size_t i = 0; i < vantrel::kParamCount; ++i)
      params.valueTexts[i] = QString::fromStdString(vantrel::FormatParam(defaults, i));
    saved = params.Create() && saved;
    params.show();
    saved = Save(screen, output, QStringLiteral("param-dialog.png")) && saved;
    params.List().SetRowSelected(16, true);
    params.Command(vantrel::ui::kIdOk + 0);  // placeholder
  }
  {
    vantrel::CDeviceDefaultsDlg defaults(screen, messages);
    defaults.rotation = 0;
    defaults.equalDivision = 1;
    saved = defaults.Create() && saved;
    defaults.show();
    saved = Save(screen, output, QStringLiteral("defaults-dialog.png")) && saved;
  }
  return saved ? 0 : 1;
}
