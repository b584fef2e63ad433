// Pictures of the desktop program's windows, drawn on the offscreen platform
// as on a Japanese desktop: the main window with the sample master, the find
// and sort dialogs, the about box, the allocation dialogs, and the open and
// font dialogs the program asks Qt for, as PNG files in the folder given as
// the first argument. For looking at the windows as a user would; not a test.
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QTimer>
#include <functional>

#include "DesktopStart.h"
#include "ScriptedChoosers.h"
#include "desktop/AboutDlg.h"
#include "desktop/AllocationResultDlg.h"
#include "desktop/DefaultValuesDlg.h"
#include "desktop/FileChooser.h"
#include "desktop/FindDlg.h"
#include "desktop/FontChooser.h"
#include "desktop/HandheldSetupDlg.h"
#include "desktop/MainFrame.h"
#include "desktop/MaterialDlg.h"
#include "desktop/ParameterDlg.h"
#include "desktop/ProductInputDlg.h"
#include "desktop/SortDlg.h"
#include "desktop/VantrelApp.h"
#include "desktop/VantrelView.h"
#include "framework/ReportList.h"
#include "master/document/VantrelDoc.h"
#include "platform/link/DeviceLink.h"
#include "platform/link/DeviceRoot.h"
#include "platform/registry/FileRegistry.h"
#include "platform/registry/Registry.h"
#include "platform/text/Cp932.h"
#include "support/OffscreenPlatform.h"
#include "support/ScriptedMessages.h"
#include "support/TempDir.h"

namespace {

// Shows the widget and runs the pending events once before grabbing it, so that layout and first
// painting are done. The picture format follows from the ".png" in `name`. The widget stays shown
// afterwards; false means that the file could not be written.
bool Save(QWidget& widget, const QString& folder, const char* name) {
  widget.show();
  QApplication::processEvents();
  return widget.grab().save(QDir(folder).filePath(QString::fromLatin1(name)));
}

// Draws the modal dialog that `open` runs, then closes it.
bool SaveModal(const std::function<void()>& open, const QString& folder, const char* name) {
  // Stays false when no modal QDialog is up as the timer fires, so a dialog that never opened
  // counts as a failed picture.
  bool saved = false;
  // The timer has to be armed before open() is called, because open() returns only when its dialog
  // has closed; the callback runs inside the dialog's own event loop. Capturing locals by
  // reference works there, since this function is still waiting in open().
  QTimer::singleShot(200, [&] {
    if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
      saved = Save(*dialog, folder, name);
      // Rejecting ends the dialog's event loop and lets open() return. It comes after Save(),
      // which needs the dialog still on the screen.
      dialog->reject();
    }
  });
  open();
  return saved;
}

// Lets the event loop run until `done` holds, for a few seconds at most.
void RunUntil(const std::function<bool()>& done) {
  // The limit is 15000 ms. Reaching it ends the loop just as `done` does, with nothing reported,
  // so callers go on with whatever state there is then.
  QElapsedTimer clock;
  clock.start();
  while (!done() && !clock.hasExpired(15000)) QApplication::processEvents(QEventLoop::AllEvents, 5);
}

// The setup dialog after a whole run with both options, during a run that
// waits for its device root to appear, and after a run that failed.
bool SaveSetupDialogs(vantrel::desktop::CMainFrame& frame, const vantrel::CVantrelDoc& document,
                      vantrel::desktop::ShellServices& services, const vantrel::test::TempDir& work,
                      const QString& output) {
  const std::filesystem::path root = work / "device";
  // The root is laid out before the first run, so that run finds its device without waiting.
  vantrel::link::InitializeDeviceRoot(root, vantrel::link::kProcessorArm);
  // 3000 bytes of filler serve as the handheld program in the folder the dialog is given. The
  // first two runs need the file; the third is made to fail by removing it.
  vantrel::test::TempDir::WriteFile(work / "VantrelArm.exe", std::string(3000, 'A'));
  const auto records = document.Records();
  vantrel::desktop::CHandheldSetupDlg dialog({records.begin(), records.end()}, {}, work.Path(),
                                             services, &frame);
  if (!dialog.Create()) return false;
  dialog.Control<QLineEdit>(vantrel::desktop::CHandheldSetupDlg::kDeviceRootEdit)
      ->setText(QString::fromStdString(root.string()));
  dialog.Control<QCheckBox>(vantrel::desktop::CHandheldSetupDlg::kReplaceProgram)->setChecked(true);
  dialog.Control<QCheckBox>(vantrel::desktop::CHandheldSetupDlg::kResetSettings)->setChecked(true);
  dialog.show();
  // The run continues after Command() returns and needs the event loop to proceed, hence the wait
  // for Running() to turn false before the picture.
  dialog.Command(vantrel::desktop::CHandheldSetupDlg::kStart);
  RunUntil([&] { return !dialog.Running(); });
  bool saved = Save(dialog, output, "setup-dialog.png");

  // This folder is named in the dialog but does not exist yet, which keeps the second run waiting
  // long enough to be drawn. The dialog is the same one, so both options are still checked.
  const std::filesystem::path later = work / "later";
  dialog.Control<QLineEdit>(vantrel::desktop::CHandheldSetupDlg::kDeviceRootEdit)
      ->setText(QString::fromStdString(later.string()));
  dialog.Command(vantrel::desktop::CHandheldSetupDlg::kStart);
  RunUntil([&] {
    // The new run's list: only the line of the connection that waits.
    return dialog.Control<QListWidget>(vantrel::desktop::CHandheldSetupDlg::kProgressList)
               ->count() == 1;
  });
  saved = Save(dialog, output, "setup-dialog-running.png") && saved;
  // Creating the root releases the waiting run. It must finish before the program file is removed
  // below, or the removal would disturb this run instead of the next.
  vantrel::link::InitializeDeviceRoot(later, vantrel::link::kProcessorArm);
  RunUntil([&] { return !dialog.Running(); });

  // A run that fails for want of the handheld build: its reason under the line.
  std::filesystem::remove(work / "VantrelArm.exe");
  // The device root is still the valid `later`, so the missing program file is the one thing that
  // differs from the run before.
  dialog.Command(vantrel::desktop::CHandheldSetupDlg::kStart);
  RunUntil([&] { return !dialog.Running(); });
  saved = Save(dialog, output, "setup-dialog-failed.png") && saved;
  dialog.Command(vantrel::ui::kIdCancel);
  return saved;
}

}  // namespace

// Exit codes: 0 when the pictures were saved, 1 when the program did not start or a picture
// failed, 2 when arguments are missing.
int main(int argc, char** argv) {
  // Has to precede QApplication, whose constructor chooses the platform plugin.
  vantrel::test::UseOffscreenPlatform();
  vantrel::desktop::test::UseJapaneseLocale();
  QApplication application(argc, argv);
  vantrel::desktop::test::InstallDesktopLook();
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s OUTPUT-FOLDER SAMPLES-FOLDER\n", argv[0]);
    return 2;
  }
  const QString output = QString::fromLocal8Bit(argv[1]);
  const std::filesystem::path samples = argv[2];

  vantrel::test::TempDir work;
  // The program works on copies, so the samples folder is left untouched. Copying comes before the
  // change of working folder, so that a relative SAMPLES-FOLDER still resolves; copy_file throws
  // if a sample is missing.
  std::filesystem::copy_file(samples / "master.csv", work / "master.csv");
  std::filesystem::copy_file(samples / "jis_koushu.dat", work / "jis_koushu.dat");
  // The bare name "master.csv" given to InitInstance below is relative to this folder.
  std::filesystem::current_path(work.Path());
  vantrel::test::ScriptedMessages messages;
  vantrel::registry::FileRegistry registry(work.Path());
  // Neither chooser gets any answers, so each would act as if cancelled and show nothing. That is
  // why the open and font pictures further down construct the Qt choosers themselves.
  vantrel::desktop::test::ScriptedFileChooser files;
  vantrel::desktop::test::ScriptedFontChooser fonts;
  // The function taking a URL reports success without opening anything.
  vantrel::desktop::ShellServices services{
      messages, registry, files, fonts, [](const QUrl&) { return true; }, {}, {}, work.Path(), {}};
  vantrel::desktop::CVantrelApp program(services);
  if (!program.InitInstance({QStringLiteral("master.csv")})) return 1;
  vantrel::desktop::CMainFrame& frame = *program.MainFrame();
  // Rows count from 0, so the fourth and fifth rows are highlighted in the picture.
  frame.View().SelectRows({3, 4});

  bool saved = Save(frame, output, "main-window.png");
  // The dialogs from here on are locals declared after `program`, so they are destroyed before it
  // and the frame they were given.
  vantrel::desktop::CFindDlg find(messages, &frame);
  find.code = QStringLiteral("P-SS400-006-150");
  // The new picture is attempted first and `saved` is tested last. With the operands swapped, one
  // failure would skip the pictures after it; as written, the rest are still drawn and the failure
  // is kept for the exit code.
  saved = find.Create() && Save(find, output, "find-dialog.png") && saved;
  vantrel::desktop::CSortDlg sort(messages, &frame);
  sort.priorities = program.Document().Settings().sortPriorities;
  sort.priorities[2].order = 1;
  saved = sort.Create() && Save(sort, output, "sort-dialog.png") && saved;
  std::vector<QString> grades;
  // The document's grade names are CP932 bytes, while the dialogs take QString, so they pass
  // through UTF-8. The list serves both the add and the modify dialog.
  for (const std::string& name : program.Document().GradeList().Names())
    grades.push_back(QString::fromStdString(vantrel::text::Cp932ToUtf8Lossy(name)));
  vantrel::desktop::CMaterialDlg add(vantrel::desktop::CMaterialDlg::Mode::Add, grades, messages,
                                     &frame);
  add.shape = vantrel::desktop::CMaterialDlg::ShapeTextOf(vantrel::ShapeCode::Plate);
  saved = add.Create() && Save(add, output, "add-dialog.png") && saved;
  vantrel::desktop::CMaterialDlg modify(vantrel::desktop::CMaterialDlg::Mode::Modify, grades,
                                        messages, &frame);
  modify.grade = QStringLiteral("SS400");
  modify.shape = vantrel::desktop::CMaterialDlg::ShapeTextOf(vantrel::ShapeCode::RoundBar);
  modify.thickness = 30.0f;
  modify.width = 30.0f;
  saved = modify.Create() && Save(modify, output, "modify-dialog.png") && saved;
  vantrel::desktop::CAboutDlg about(messages, &frame);
  saved = about.Create() && Save(about, output, "about-box.png") && saved;

  vantrel::CVantrelDoc& document = program.Document();
  // One request fills the input dialog and then drives the allocation, so the input and result
  // pictures belong together.
  const vantrel::CutRequest request{"SS400", 20, 50, 150, 1, 4, 0, 1};
  vantrel::desktop::CProductInputDlg input(
      document.GradeList(), document.Settings().inputDefaults,
      vantrel::ComputeDimensionBounds(document.Settings().params), messages, &frame);
  input.request = request;
  saved = input.Create() && Save(input, output, "product-input-dialog.png") && saved;

  // Must run before the result dialog is constructed, because that takes ResultRows() in its
  // constructor.
  document.Allocate(request);
  vantrel::desktop::CAllocationResultDlg results(document.ResultRows(), messages, &frame);
  results.rect = {40, 40, 1000, 420};
  saved = results.Create() && Save(results, output, "result-dialog.png") && saved;

  vantrel::desktop::CParameterDlg params(messages, &frame);
  params.valueTexts = vantrel::FormatParamTexts(document.Settings().params);
  if (params.Create()) {
    vantrel::ui::CReportList& list = *params.List();
    list.SetRowSelected(15, true);
    // The click signal is emitted by hand after the row is selected, so that whatever listens for
    // a click on row 15 reacts as it would to the mouse.
    emit list.RowClicked(15);
    saved = Save(params, output, "parameter-dialog.png") && saved;
  }
  vantrel::desktop::CDefaultValuesDlg defaults(messages, &frame);
  defaults.machiningAllowance = -2.5f;
  defaults.equalDivision = 1;
  saved = defaults.Create() && Save(defaults, output, "default-values-dialog.png") && saved;
  // This chooser runs its dialog modally and would block here, so it goes through SaveModal, which
  // rejects it after the picture. The chosen name is of no interest and is dropped.
  saved = SaveModal([&] { vantrel::desktop::QtFileChooser().OpenFileName(&frame); }, output,
                    "open-dialog.png") &&
          saved;
  saved =
      SaveModal(
          [&] { vantrel::desktop::QtFontChooser().ChooseFont(&frame, frame.View().ListFont()); },
          output, "font-dialog.png") &&
      saved;
  saved = SaveSetupDialogs(frame, program.Document(), services, work, output) && saved;
  return saved ? 0 : 1;
}
