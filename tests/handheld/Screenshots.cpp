// Pictures of the handheld program's screen, drawn on the offscreen platform,
// as PNG files in the folder given as the first argument: every dialog at
// each of the three screens, 640×240, 320×240 and 800×480, its file name
// ending in the screen's size. The second argument is a device root set up from a master. For
// looking at the windows as a user would; not a test.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPixmap>
#include <QScrollBar>
#include <QTimer>
#include <cstdio>
#include <filesystem>
#include <functional>

#include "allocation/ProductInputIds.h"
#include "framework/ComboText.h"
#include "framework/QtMessageService.h"
#include "framework/ReportList.h"
#include "handheld/DeviceAboutDlg.h"
#include "handheld/DeviceDefaultsDlg.h"
#include "handheld/DeviceMainDlg.h"
#include "handheld/DeviceParamDlg.h"
#include "handheld/DeviceProductDlg.h"
#include "handheld/DeviceScreen.h"
#include "handheld/DeviceStoreAccess.h"
#include "handheld/ScreenFrame.h"
#include "handheld/ScreenMessageService.h"
#include "platform/link/DeviceLink.h"
#include "platform/link/DeviceRoot.h"
#include "platform/registry/FileRegistry.h"
#include "platform/registry/Registry.h"
#include "support/OffscreenPlatform.h"
#include "support/ScriptedMessages.h"
#include "support/TempDir.h"

namespace {

using namespace vantrel;
using namespace vantrel::handheld;

QString Folder;
bool Saved = true;

// "name-WxH.png" in the output folder.
QString PictureFile(const QWidget& screen, const QString& name) {
  return QDir(Folder).filePath(
      QStringLiteral("%1-%2x%3.png").arg(name).arg(screen.width()).arg(screen.height()));
}

void Save(CDeviceScreen& screen, const QString& name) {
  QApplication::processEvents();
  Saved = screen.grab().save(PictureFile(screen, name)) && Saved;
}

// Calls `act` with the modal dialog shown, once there is one of that kind.
template <typename Dialog>
void WhenModal(CDeviceScreen& screen, std::function<void(Dialog&)> act) {
  QTimer::singleShot(20, [&screen, act] {
    if (auto* dialog = dynamic_cast<Dialog*>(screen.ActiveModal())) return act(*dialog);
    WhenModal(screen, act);
  });
}

void FillProduct(CDeviceProductDlg& dialog) {
  auto* grades = dialog.Control<QComboBox>(HandheldProductInputId::GradeCombo);
  grades->setCurrentIndex(ui::FindStringPrefix(*grades, QStringLiteral("SS400")));
  dialog.Control<QLineEdit>(HandheldProductInputId::ThicknessEdit)->setText(QStringLiteral("20"));
  dialog.Control<QLineEdit>(HandheldProductInputId::WidthEdit)->setText(QStringLiteral("100"));
  dialog.Control<QLineEdit>(HandheldProductInputId::LengthEdit)->setText(QStringLiteral("200"));
  dialog.Control<QLineEdit>(HandheldProductInputId::QuantityEdit)->setText(QStringLiteral("2"));
  dialog.Control<QLineEdit>(HandheldProductInputId::ThicknessEdit)->setFocus();
}

// The main dialog on a screen of `size`, after an allocation.
void MainDialog(QSize size, const std::filesystem::path& root) {
  test::ScriptedMessages messages;
  test::TempDir settings;
  CDeviceScreen screen(size, QStringLiteral("VantrelCE"));
  screen.show();
  registry::FileRegistry registry(settings.Path());
  DeviceStoreAccess store(link::DeviceStoreFile(root));
  CDeviceMainDlg main(screen, messages, registry, store);
  if (!main.Create()) Saved = false;
  main.show();

  WhenModal<CDeviceProductDlg>(screen, [&](CDeviceProductDlg& product) {
    FillProduct(product);
    Save(screen, QStringLiteral("product-dialog"));
    product.Command(ui::kIdOk);
  });
  main.Command(CDeviceMainDlg::kProductInput);
  main.List().SetRowSelected(1, true);
  Save(screen, QStringLiteral("main-dialog"));
  // Scrolled sideways to the end: the material texts stay at the left.
  QScrollBar* sideways = main.List().horizontalScrollBar();
  sideways->setValue(sideways->maximum());
  Save(screen, QStringLiteral("main-dialog-scrolled"));
  sideways->setValue(0);

  WhenModal<CDeviceParamDlg>(screen, [&](CDeviceParamDlg& params) {
    Save(screen, QStringLiteral("param-dialog-before-a-tap"));  // its caption whole
    params.List().SetRowSelected(16, true);
    emit params.List().RowClicked(16);
    Save(screen, QStringLiteral("param-dialog"));
    params.Command(ui::kIdCancel);
  });
  main.Command(CDeviceMainDlg::kParams);
  WhenModal<CDeviceDefaultsDlg>(screen, [&](CDeviceDefaultsDlg& defaults) {
    Save(screen, QStringLiteral("defaults-dialog"));
    // The dialog's own window without the keypad above it: its caption whole.
    Saved = CDeviceScreen::FrameOf(&defaults)->grab().save(
                PictureFile(screen, QStringLiteral("defaults-dialog-window"))) &&
            Saved;
    defaults.Command(ui::kIdCancel);
  });
  main.Command(CDeviceMainDlg::kDefaults);
  WhenModal<CDeviceAboutDlg>(screen, [&](CDeviceAboutDlg& about) {
    Save(screen, QStringLiteral("about-dialog"));
    about.Command(ui::kIdOk);
  });
  main.Command(CDeviceMainDlg::kAbout);
  // A request the grade list cannot give: the product dialog's own message.
  WhenModal<CDeviceProductDlg>(screen, [&](CDeviceProductDlg& product) {
    product.Command(HandheldProductInputId::Clear);
    Save(screen, QStringLiteral("product-dialog-cleared"));
    product.Command(ui::kIdCancel);
  });
  main.Command(CDeviceMainDlg::kProductInput);
}

// A message box of the program on a screen of `size`, drawn inside it.
void MessageBox(QSize size) {
  CDeviceScreen screen(size, QStringLiteral("VantrelCE"));
  screen.show();
  ui::QtMessageService boxes(QStringLiteral("VantrelCE"));
  ScreenMessageService messages(screen, boxes);
  WhenModal<ui::CDialogBase>(screen, [&](ui::CDialogBase& box) {
    Save(screen, QStringLiteral("message-box"));
    box.Command(ui::kIdCancel);  // Esc: the box's only button
  });
  messages.Show({"鋼種を選択してください",
                 MessageBoxRequest::Icon::Exclamation,
                 MessageBoxRequest::Buttons::Ok,
                 true,
                 nullptr,
                 {}});
}

}  // namespace

int main(int argc, char** argv) {
  test::UseOffscreenPlatform();
  QApplication application(argc, argv);
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s OUTPUT-FOLDER DEVICE-ROOT\n", argv[0]);
    return 2;
  }
  Folder = QString::fromLocal8Bit(argv[1]);
  const std::filesystem::path root = argv[2];
  for (const QSize size : {kDefaultScreenSize, QSize(320, 240), QSize(800, 480)}) {
    MainDialog(size, root);
    MessageBox(size);
  }
  return Saved ? 0 : 1;
}
