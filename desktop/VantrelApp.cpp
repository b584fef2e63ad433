#include "desktop/VantrelApp.h"

#include <iostream>
#include <system_error>
#include <utility>

#include "desktop/MainFrame.h"
#include "desktop/VantrelView.h"
#include "device/SettingsCodecs.h"
#include "framework/QtText.h"
#include "master/document/DesktopSettings.h"
#include "master/document/VantrelDoc.h"
#include "master/setup/InstalledFiles.h"
#include "platform/message/FailureLog.h"
#include "platform/message/MessageService.h"

namespace vantrel::desktop {

CVantrelApp::CVantrelApp(ShellServices services) : services_(std::move(services)) {}

CVantrelApp::~CVantrelApp() { ExitInstance(); }

bool CVantrelApp::InitInstance(const QStringList& arguments) {
  // The old framework's standard settings: the four recent files.
  recentFiles_.Read(services_.registry);

  // The document type's objects, in the framework's order: the document (grade
  // file, then its settings), the main window ("Rect"), the view ("Font",
  // "Column_Info").
  DocumentSettings settings = ReadDocumentSettings(services_.registry);
  if (HoldsNonFiniteParams(settings.params)) LogFailure(kNonFiniteParamsNotice);
  document_ = std::make_unique<CVantrelDoc>(services_.messages, std::move(settings),
                                            ChooseGradeFile());
  files_ = std::make_unique<DocumentFiles>(*document_, services_.messages, services_.files,
                                           recentFiles_);
  mainFrame_ = std::make_unique<CMainFrame>(*document_, services_, *files_, recentFiles_);

  // The command line: a new, empty master, or the named file.
  bool carriedOut = true;
  if (arguments.isEmpty())
    document_->NewDocument();
  else
    carriedOut = files_->Open(ToPath(arguments.first()));
  mainFrame_->View().OnInitialUpdate();
  mainFrame_->UpdateCommandUI();
  if (!carriedOut) return false;

  mainFrame_->show();
  return true;
}

std::filesystem::path CVantrelApp::ChooseGradeFile() {
  std::error_code ignored;
  const GradeFileChoice choice = vantrel::ChooseGradeFile(
      std::filesystem::current_path(ignored), services_.dataDirectory, services_.sampleGradeFile);
  // Without a copy the grade file's read error follows; this line says why.
  if (!choice.problem.empty()) std::cerr << "Vantrel: " << choice.problem << '\n';
  if (choice.created)
    services_.messages.Show({"鋼種ファイル " + choice.file.string() + " を作成しました。",
                             MessageBoxRequest::Icon::Information,
                             MessageBoxRequest::Buttons::Ok,
                             true,
                             nullptr,
                             {}});
  return choice.file;
}

void CVantrelApp::ExitInstance() {
  if (exited_) return;
  exited_ = true;
  mainFrame_.reset();  // "Rect", then the view's "Font" and "Column_Info"
  if (document_)
    WriteDocumentSettings(services_.registry, document_->Settings(), services_.messages);
  files_.reset();
  document_.reset();
  if (!recentFiles_.Write(services_.registry))
    services_.messages.Error("最新のﾌｧｲﾙの一覧を保存できませんでした。");
}

}  // namespace vantrel::desktop
