/*
 * Builds the main window around the list view and sends menu, toolbar and context-menu commands
 * down one path: a QAction triggers Run, which finds the handler by id and then refreshes the
 * window. UpdateCommandUI works out enabled states, check marks and title from the document,
 * clipboard, search and recordsHeld_. While a handheld setup runs, recordsHeld_ is true, and
 * commands that change records, dropped files and closing the window are refused. The constructor
 * needs its order: handlers first, then the menu, which makes the actions, then the toolbar, which
 * reuses them. The window's rectangle is read at construction and written back at destruction.
 */
#include "desktop/MainFrame.h"

#include <QAction>
#include <QClipboard>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <iostream>

#include "desktop/AbbreviatedPath.h"
#include "desktop/AboutDlg.h"
#include "desktop/AllocationCommands.h"
#include "desktop/CommandIds.h"
#include "desktop/DocumentFiles.h"
#include "desktop/RecentFileList.h"
#include "desktop/ShellImages.h"
#include "desktop/ShellServices.h"
#include "desktop/VantrelView.h"
#include "framework/QtMessageService.h"
#include "framework/QtText.h"
#include "framework/WindowPlacement.h"
#include "master/document/DesktopSettings.h"
#include "master/document/VantrelDoc.h"
#include "platform/message/MessageService.h"

namespace vantrel::desktop {
namespace {

namespace C = CommandId;

constexpr int kDefaultWidth = 510;
constexpr int kDefaultHeight = 480;
constexpr int kLargestSide = 32767;   // a stored size beyond this is not a window's
constexpr int kRecentPathChars = 40;  // of a recent file's menu item

// The context menu of the list: its texts, the commands they send (0: separator).
constexpr std::pair<int, const char*> kContextMenu[] = {
    {C::InsertProductCode, "追加"},
    {0, nullptr},
    {C::EditCut, "切り取り"},
    {C::EditCopy, "ｺﾋﾟｰ"},
    {C::EditPaste, "貼り付け"},
    {C::EditDelete, "削除"},
    {0, nullptr},
    {C::EditModify, "修正"},
    {0, nullptr},
    {C::EditFind, "検索"},
};

// Splits at semicolons, so "Ctrl+Z;Alt+Backspace" gives two key sequences. Empty parts are
// skipped, so a command without keys gets an empty list. Portable text is read the same in every
// user language.
QList<QKeySequence> Shortcuts(std::string_view keys) {
  QList<QKeySequence> sequences;
  for (const QString& key : FromUtf8(keys).split(u';'))
    if (!key.isEmpty()) sequences << QKeySequence(key, QKeySequence::PortableText);
  return sequences;
}

}  // namespace

CMainFrame::CMainFrame(CVantrelDoc& document, ShellServices& services, DocumentFiles& files,
                       RecentFileList& recentFiles)
    : document_(document), services_(services), files_(files), recentFiles_(recentFiles) {
  setObjectName(QStringLiteral("mainFrame"));
  setWindowIcon(ProgramIcon());
  RestoreRect();
  view_ = new CVantrelView(document_, services_, this);
  setCentralWidget(view_);

  // UpdateCommandUI disables an action whose id has no entry here. The lambdas read the members
  // when they run, so it does not matter that toolBar_ is made only later.
  handlers_ = {
      {C::FileNew, [this] { files_.New(); }},
      {C::FileOpen, [this] { files_.OpenWithDialog(); }},
      {C::FileSave, [this] { files_.Save(); }},
      {C::FileSaveAs, [this] { files_.SaveAs(); }},
      {C::AppExit, [this] { close(); }},
      {C::EditUndo, [this] { view_->OnUndo(); }},
      {C::EditCut, [this] { view_->OnCut(); }},
      {C::EditCopy, [this] { view_->OnCopy(); }},
      {C::EditPaste, [this] { view_->OnPaste(); }},
      {C::EditDelete, [this] { view_->OnDelete(); }},
      {C::EditSelectAll, [this] { view_->OnSelectAll(); }},
      {C::EditModify, [this] { view_->OnModify(); }},
      {C::InsertProductCode, [this] { view_->OnAdd(); }},
      {C::EditFind, [this] { view_->OnFind(); }},
      {C::EditFindNext, [this] { view_->OnFindNext(); }},
      {C::ViewToolbar, [this] { toolBar_->setVisible(toolBar_->isHidden()); }},
      {C::ViewStatusBar, [this] { statusBar()->setVisible(statusBar()->isHidden()); }},
      {C::ViewSort, [this] { view_->OnSort(); }},
      {C::ViewFont, [this] { view_->OnFont(); }},
      {C::AllocateInput, [this] { RunAllocations(document_, services_.messages, this); }},
      {C::AllocateParams, [this] { EditAllocationParams(document_, services_.messages, this); }},
      {C::AllocateDefaults, [this] { EditInputDefaults(document_, services_.messages, this); }},
      {C::ToolsHandheldSetup, [this] { view_->OnHandheldSetup(); }},
      {C::ToolsCheck, [this] { view_->OnCheck(); }},
      {C::HelpFinder, [this] { OnHelp(); }},
      {C::HelpAbout, [this] { OnAbout(); }},
  };
  // Recent files have consecutive ids: C::RecentFile1 + 2 opens entry 2 of the list, counted from
  // 0. The index is captured by value, as the loop variable is gone when the handler runs.
  for (int i = 0; i < static_cast<int>(RecentFileList::kSize); ++i)
    handlers_[C::RecentFile1 + i] = [this, i] { files_.OpenRecent(static_cast<std::size_t>(i)); };

  BuildMenu();
  BuildToolBar();
  BuildStatusBar();

  // F1 and Shift+F1 open the help as the menu item does.
  auto* helpKeys = new QAction(this);
  helpKeys->setShortcuts({QKeySequence(Qt::Key_F1), QKeySequence(Qt::SHIFT | Qt::Key_F1)});
  connect(helpKeys, &QAction::triggered, this, &CMainFrame::OnHelp);
  addAction(helpKeys);
  // F10 opens the menu bar at its first menu, for working from the keyboard.
  auto* menuKey = new QAction(this);
  // value(0) gives a null action when the bar has no menus, where indexing would be out of range.
  menuKey->setShortcut(QKeySequence(Qt::Key_F10));
  connect(menuKey, &QAction::triggered, this,
          [this] { menuBar()->setActiveAction(menuBar()->actions().value(0)); });
  addAction(menuKey);

  // Availability follows the rows, the clipboard and every command.
  QAbstractItemModel* model = view_->model();
  connect(model, &QAbstractItemModel::rowsInserted, this, &CMainFrame::UpdateCommandUI);
  connect(model, &QAbstractItemModel::rowsRemoved, this, &CMainFrame::UpdateCommandUI);
  connect(model, &QAbstractItemModel::modelReset, this, &CMainFrame::UpdateCommandUI);
  connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this,
          &CMainFrame::UpdateCommandUI);
  connect(view_, &CVantrelView::SetupRunning, this, &CMainFrame::HoldRecords);
  // A double click calls Run directly and passes no QAction, so only the check in Run refuses it
  // while the records are held.
  connect(view_, &ui::CReportList::RowDoubleClicked, this, [this] { Run(C::EditModify); });
  connect(view_, &ui::CReportList::ContextMenuAt, this, [this](QPoint at) {
    QMenu menu(this);
    for (const auto& [id, text] : kContextMenu) {
      if (id == 0) {
        menu.addSeparator();
        continue;
      }
      // A separate action with the context menu's own text, which passes the click on to the
      // command's action and so to Run. Its enabled state is copied once, as the menu opens.
      QAction* item = menu.addAction(QString::fromUtf8(text));
      item->setEnabled(Action(id) && Action(id)->isEnabled());
      connect(item, &QAction::triggered, Action(id), &QAction::trigger);
    }
    menu.exec(at);
  });

  files_.SetOwner(this);
  // The handler captures this window, so the destructor has to take it out again.
  files_.SetChangedHandler([this] {
    UpdateRecentFileMenu();
    UpdateCommandUI();
  });
  setAcceptDrops(true);
  UpdateRecentFileMenu();
  UpdateCommandUI();
}

CMainFrame::~CMainFrame() {
  // files_ is only referred to and may outlive the window. Without these two calls it would keep a
  // handler and an owner that no longer exist.
  files_.SetChangedHandler({});
  files_.SetOwner(nullptr);
  if (!shown_) return;  // a window nobody saw has no place to keep
  // A minimised window's rectangle is no place to open at next time.
  const QRect normal = isMinimized() ? normalGeometry() : QRect(pos(), size());
  // pos() and size() are what move() and resize() take in RestoreRect, so the window does not
  // creep by its frame from one start to the next. The right edge is left plus width: 100 and 510
  // give 610, where QRect::right() would give 609 and lose a pixel each time.
  WriteMainFrameRect(
      services_.registry,
      {normal.left(), normal.top(), normal.left() + normal.width(), normal.top() + normal.height()},
      services_.messages);
}

void CMainFrame::RestoreRect() {
  if (const std::optional<WindowRect> rect = ReadMainFrameRect(services_.registry)) {
    // Widened before subtracting, so that extreme stored values cannot overflow: 2147483647 less
    // -1 does not fit 32 bits.
    const std::int64_t width = std::int64_t(rect->right) - rect->left;
    const std::int64_t height = std::int64_t(rect->bottom) - rect->top;
    // An empty, inverted or oversized rectangle is passed over, and the default size below
    // applies.
    if (width > 0 && height > 0 && width <= kLargestSide && height <= kLargestSide) {
      // A place from a larger or a second monitor is brought onto this screen.
      const QRect placed = ui::KeptOnScreen(
          QRect(rect->left, rect->top, static_cast<int>(width), static_cast<int>(height)));
      move(placed.topLeft());
      resize(placed.size());
      return;
    }
  }
  // Only the size is set here; the place is left to the window system.
  resize(kDefaultWidth, kDefaultHeight);
}

QAction* CMainFrame::MakeAction(const MenuItemEntry& item) {
  auto* action = new QAction(FromUtf8(item.text), this);
  action->setObjectName(QStringLiteral("command%1").arg(item.id));
  action->setStatusTip(FromUtf8(item.prompt));
  action->setShortcuts(Shortcuts(item.shortcuts));
  action->setCheckable(item.checkable);
  action->setIconVisibleInMenu(false);
  // The id is copied because the item may be a local of BuildMenu, as it is for the recent files.
  connect(action, &QAction::triggered, this, [this, id = item.id] { Run(id); });
  addAction(action);  // its keys work wherever the focus is in the window
  // Action, the toolbar and UpdateCommandUI find the command here, so each id may be made only
  // once.
  actions_[item.id] = action;
  return action;
}

void CMainFrame::BuildMenu() {
  for (const MenuEntry& entry : MainMenu()) {
    QMenu* menu = menuBar()->addMenu(FromUtf8(entry.title));
    connect(menu, &QMenu::aboutToShow, this, &CMainFrame::UpdateCommandUI);
    for (const MenuItemEntry& item : entry.items) {
      // This one table entry becomes a placeholder and one action for each recent file.
      // UpdateRecentFileMenu shows either the placeholder or the files. The placeholder is not
      // entered in actions_, so UpdateCommandUI never enables it.
      if (item.id == C::RecentFile1) {
        recentPlaceholder_ = menu->addAction(FromUtf8(item.text));
        recentPlaceholder_->setStatusTip(FromUtf8(item.prompt));
        recentPlaceholder_->setEnabled(false);
        for (std::size_t i = 0; i < recentActions_.size(); ++i) {
          MenuItemEntry recent = item;
          recent.id = C::RecentFile1 + static_cast<int>(i);
          recentActions_[i] = MakeAction(recent);
          menu->addAction(recentActions_[i]);
        }
      } else {
        menu->addAction(MakeAction(item));
      }
      if (item.separatorAfter) menu->addSeparator();
    }
  }
}

void CMainFrame::BuildToolBar() {
  toolBar_ = new QToolBar(QStringLiteral("ﾂｰﾙ ﾊﾞｰ"), this);
  toolBar_->setObjectName(QStringLiteral("toolBar"));
  toolBar_->setIconSize(QSize(16, 15));
  toolBar_->setMovable(true);
  toolBar_->setFloatable(true);
  toolBar_->setAllowedAreas(Qt::AllToolBarAreas);
  for (const ToolbarEntry& entry : MainToolbar()) {
    if (entry.id == 0) {
      toolBar_->addSeparator();
      continue;
    }
    // Action gives null for an id that BuildMenu made no action for, and the result is used
    // unchecked, so each toolbar id needs a menu item too.
    QAction* action = Action(entry.id);
    action->setIcon(CommandIcon(entry.id));
    action->setToolTip(FromUtf8(entry.toolTip));
    toolBar_->addAction(action);
  }
  addToolBar(Qt::TopToolBarArea, toolBar_);
  // The bar may also be closed from its own menu; keep the check mark true.
  connect(toolBar_, &QToolBar::visibilityChanged, this, &CMainFrame::UpdateCommandUI);
}

void CMainFrame::BuildStatusBar() {
  readyPane_ = new QLabel(QStringLiteral("ﾚﾃﾞｨ"));
  readyPane_->setObjectName(QStringLiteral("readyPane"));
  statusBar()->addWidget(readyPane_, 1);
  // The keyboard's lock states cannot be read on every platform, so the
  // indicators stay greyed.
  for (const char* indicator : {"ｶﾅ", "CAP", "NUM", "SCRL"}) {
    auto* pane = new QLabel(QString::fromUtf8(indicator));
    pane->setObjectName(QStringLiteral("indicator") + QString::fromUtf8(indicator));
    pane->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    pane->setAlignment(Qt::AlignCenter);
    pane->setMinimumWidth(pane->sizeHint().width() + 6);
    pane->setEnabled(false);
    statusBar()->addPermanentWidget(pane);
  }
}

QAction* CMainFrame::Action(int id) const {
  const auto found = actions_.find(id);
  return found == actions_.end() ? nullptr : found->second;
}

CommandState CMainFrame::CurrentState() const {
  // The mime data pointer can be null, so it is tested before it is asked for text.
  const QMimeData* clipboard = QGuiApplication::clipboard()->mimeData();
  return {document_.HasRecords(), !document_.UndoHistory().empty(),
          clipboard && clipboard->hasText(), view_->Search().CanFindNext(), recordsHeld_};
}

// Follows the view's SetupRunning signal: true when a run begins, false when it ends.
void CMainFrame::HoldRecords(bool held) {
  recordsHeld_ = held;
  UpdateCommandUI();
}

void CMainFrame::UpdateCommandUI() {
  const CommandState state = CurrentState();
  for (const auto& [id, action] : actions_) {
    const MenuItemEntry* item = FindMenuItem(id);
    // BuildMenu makes all recent-file ids from one table entry, so an id without an entry of its
    // own is treated as a recent file.
    const Availability availability = item ? item->availability : Availability::RecentFiles;
    action->setEnabled(handlers_.contains(id) && IsAvailable(availability, state) &&
                       !(state.recordsHeld && ChangesRecords(id)));
  }
  // Triggering a checkable action flips its mark by itself; this sets it back to what the bar
  // really shows. isHidden gives the bar's own state, whereas isVisible is also false whenever the
  // whole window is hidden.
  Action(C::ViewToolbar)->setChecked(!toolBar_->isHidden());
  Action(C::ViewStatusBar)->setChecked(!statusBar()->isHidden());
  setWindowTitle(files_.WindowTitle());
}

void CMainFrame::UpdateRecentFileMenu() {
  const auto& files = recentFiles_.Files();
  recentPlaceholder_->setVisible(files.empty());
  for (std::size_t i = 0; i < recentActions_.size(); ++i) {
    recentActions_[i]->setVisible(i < files.size());
    // The number is filled in first and the path last, so a percent sign in a path is not taken
    // for a place marker. The path is shortened before its ampersands are doubled, so the doubling
    // does not use up its characters. A first file shown as /a&b.csv gets the text "&1 /a&&b.csv",
    // with 1 as its access key.
    if (i < files.size())
      recentActions_[i]->setText(QStringLiteral("&%1 %2").arg(i + 1).arg(
          AbbreviatedPath(FromPath(files[i]), kRecentPathChars)
              .replace(u'&', QStringLiteral("&&"))));
  }
}

void CMainFrame::Run(int id) {
  // Disabled actions do not trigger, but not every caller comes through an action, so the rule is
  // enforced here again.
  if (recordsHeld_ && ChangesRecords(id)) {
    services_.messages.Beep();
    return;
  }
  const auto handler = handlers_.find(id);
  if (handler != handlers_.end()) handler->second();
  // Done after every command, as one may change the rows, the undo history, the search or the
  // title.
  UpdateCommandUI();
}

void CMainFrame::OnHelp() {
  const std::filesystem::path& help = services_.helpFile;
  std::error_code error;
  // A missing page, an opener that is not set and an opener that fails all end in the error box
  // below; only success returns early. The error code keeps the file test from throwing.
  if (!std::filesystem::is_regular_file(help, error)) {
    std::cerr << "Vantrel: the help page " << help.string() << " does not exist\n";
  } else if (services_.openUrl && services_.openUrl(QUrl::fromLocalFile(FromPath(help)))) {
    return;
  }
  services_.messages.Error("ヘルプ ファイル " + help.string() + " を開けませんでした。",
                           ui::OwnerHandle(this));
}

void CMainFrame::OnAbout() {
  CAboutDlg dialog(services_.messages, this);
  dialog.DoModal();
}

void CMainFrame::OpenDroppedFiles(const QList<QUrl>& urls) {
  // Tested here as well as in the commands, because this runs from a timer after the drop and does
  // not pass through Run.
  if (recordsHeld_) return;
  for (const QUrl& url : urls) {
    if (!url.isLocalFile()) continue;
    activateWindow();
    files_.Open(ToPath(url.toLocalFile()));
    UpdateCommandUI();
    // Only the first local file is opened; the window holds one document, and the remaining files
    // are ignored.
    return;
  }
}

void CMainFrame::showEvent(QShowEvent* event) {
  // Tells the destructor that the window has been on screen and its rectangle is worth storing.
  shown_ = true;
  QMainWindow::showEvent(event);
}

void CMainFrame::closeEvent(QCloseEvent* event) {
  // The setup worker reads the records, so the window stays open until its run ends. Otherwise
  // SaveModified decides, and false keeps the window open.
  if (recordsHeld_)
    event->ignore();
  else if (files_.SaveModified())
    event->accept();
  else
    event->ignore();
  UpdateCommandUI();
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event) {
  // A drag without a local file is left unaccepted, so it cannot be dropped here.
  for (const QUrl& url : event->mimeData()->urls())
    if (url.isLocalFile()) return event->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent* event) {
  // The list is copied because the mime data belongs to the drag and may be gone when the timer
  // fires. With `this` as its context, the timer's call is dropped if the window is destroyed
  // first.
  const QList<QUrl> urls = event->mimeData()->urls();
  event->acceptProposedAction();
  // Open after the drop has finished: the save question must not block it.
  QTimer::singleShot(0, this, [this, urls] { OpenDroppedFiles(urls); });
}

}  // namespace vantrel::desktop
