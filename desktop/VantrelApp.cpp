#include "desktop/VantrelApp.h"

#include <utility>

#include "desktop/MainFrame.h"
#include "desktop/VantrelView.h"
#include "device/SettingsCodecs.h"
#include "framework/QtText.h"
#include "master/document/DesktopSettings.h"
#include "master/document/VantrelDoc.h"
#include "platform/message/FailureLog.h"
#include "platform/message/MessageService.h"

namespace vantrel::desktop {

CVantrelApp::CVantrelApp(ShellServices services, std::filesystem::path gradeFile)
    : services_(std::move(services)), gradeFile_(std::move(gradeFile)) {}

CVantrelApp::~CVantrelApp() { ExitInstance(); }

bool CVantrelApp::InitInstance(const QStringList& arguments) {
  // The old framework's standard settings: the four recent files.
  recentFiles_.Read(services_.registry);

  // The document type's objects, in the framework's order: the document (grade
  // file, then its settings), the main window ("Rect"), the view ("Font",
  // "Column_Info").
  DocumentSettings settings = ReadDocumentSettings(services_.registry);
  if (HoldsNonFiniteParams(settings.params)) LogFailure(kNonFiniteParamsNotice);
  document_ = std::make_unique<CVantrelDoc>(services_.messages, std::move(settings), gradeFile_);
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
