#include "desktop/VantrelView.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QMimeData>
#include <algorithm>

#include "desktop/FindDlg.h"
#include "desktop/FontChooser.h"
#include "desktop/HandheldSetupDlg.h"
#include "desktop/ListFont.h"
#include "desktop/MaterialDlg.h"
#include "desktop/ShellServices.h"
#include "desktop/SortDlg.h"
#include "framework/QtMessageService.h"
#include "framework/QtText.h"
#include "master/document/VantrelDoc.h"
#include "master/file/ClipboardText.h"
#include "platform/message/MessageService.h"
#include "platform/text/Cp932.h"

namespace vantrel::desktop {
namespace {

constexpr const char* kNotFoundQuestion = "商品コードが見つかりません。先頭から検索しますか？";

// A typed code as the record holds it, cut between characters.
std::string CodeText(const QString& typed) {
  const std::string code = ToCp932(typed);
  return std::string(text::TruncateCp932(code, MaterialRecord::kProductCodeBytes));
}

std::vector<QString> GradeNames(const SteelGradeList& grades) {
  std::vector<QString> names;
  for (const std::string& name : grades.Names()) names.push_back(FromCp932(name));
  return names;
}

// Paints at once what a dialog covered of `window` before it closed: the
// window system asks for that paint only through the event loop, which a long
// command that follows keeps waiting, and the closed dialog would stay on
// the screen meanwhile. Each widget paints its own part (repainting a parent
// leaves its opaque children alone).
void RepaintUnder(const QWidget& closed, QWidget& window) {
  const QRect covered = closed.frameGeometry();  // screen coordinates
  QList<QWidget*> widgets = window.findChildren<QWidget*>();
  widgets.prepend(&window);
  for (QWidget* widget : widgets) {
    if (!widget->isVisible() || (widget != &window && widget->isWindow())) continue;
    const QRect part =
        QRect(widget->mapFromGlobal(covered.topLeft()), covered.size()) & widget->rect();
    if (!part.isEmpty()) widget->repaint(part);
  }
}

// The wait cursor over the program while a long command runs.
class WaitCursor {
 public:
  WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~WaitCursor() { QApplication::restoreOverrideCursor(); }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace

CVantrelView::CVantrelView(CVantrelDoc& document, ShellServices& services, QWidget* parent)
    : CReportList(parent), document_(document), services_(services), rows_(document, *this) {
  std::error_code error;
  workingDirectory_ = std::filesystem::current_path(error);
  const ViewSettings settings = ReadViewSettings(services_.registry);
  fontDescription_ = settings.font.value();  // reading always gives a font
  listFont_ = FontFromDescription(fontDescription_);
  columnWidths_ = settings.columnWidths;
  SetFullRowSelect(true);
  SetMultiSelect(true);
  setObjectName(QStringLiteral("materialList"));
  document_.SetObserver(&rows_);
}

CVantrelView::~CVantrelView() {
  document_.SetObserver(nullptr);
  // The widths the user left, read back while the columns still exist.
  if (columnsCreated_)
    for (int column = 0; column < MaterialRows::ColumnCount; ++column)
      columnWidths_[static_cast<std::size_t>(column)] = ColumnWidth(column);
  WriteViewSettings(services_.registry, {fontDescription_, columnWidths_}, services_.messages);
}

void CVantrelView::OnInitialUpdate() {
  ApplyFont();
  if (!columnsCreated_) {
    for (int column = 0; column < MaterialRows::ColumnCount; ++column)
      InsertColumn(column,
                   MaterialRows::ColumnLayout(column, columnWidths_[static_cast<size_t>(column)]));
    columnsCreated_ = true;
    SetSource(&rows_);
  }
  rows_.Refresh();
}

void CVantrelView::ApplyFont() {
  setFont(listFont_);
  // Set on the header as well: a header already polished when a named file
  // was opened at the start does not take the font from the list.
  horizontalHeader()->setFont(listFont_);
  viewport()->update();
}

void CVantrelView::OnFont() {
  const std::optional<QFont> chosen = services_.fonts.ChooseFont(this, listFont_);
  if (!chosen) return;
  fontDescription_ = DescriptionFromFont(*chosen, fontDescription_);
  listFont_ = FontFromDescription(fontDescription_);
  ApplyFont();
}

bool CVantrelView::AskSearchFromTop(const void* owner) {
  return services_.messages.Show({kNotFoundQuestion,
                                  MessageBoxRequest::Icon::Information,
                                  MessageBoxRequest::Buttons::YesNo,
                                  true,
                                  owner,
                                  {}}) == MessageAnswer::Yes;
}

void CVantrelView::ShowFoundRow(std::size_t row) {
  const int found = static_cast<int>(row);
  SelectRows({found});
  SetFocusedRow(found);
  EnsureVisible(found);
  viewport()->update();
}

// A search's dialog and question close one after the other, after which the
// window system may leave no window active: the list takes the keys back, so
// that F3 and Ctrl+F go on working without a click.
void CVantrelView::TakeBackKeyboard() {
  window()->activateWindow();
  setFocus(Qt::OtherFocusReason);
}

void CVantrelView::OnFind() {
  const int first = FirstSelectedRow();
  const ProductSearch::Proposal proposal = ProductSearch::Propose(
      document_.Records(),
      first >= 0 ? std::optional<std::size_t>(static_cast<std::size_t>(first)) : std::nullopt);
  ClearRowSelection();

  CFindDlg dialog(services_.messages, this);
  dialog.code = FromCp932(proposal.text);
  dialog.search = [&](const QString& code) {
    const auto found = search_.Find(document_.Records(), ToCp932(code), proposal.startRow,
                                    [&] { return AskSearchFromTop(dialog.Owner()); });
    if (found) ShowFoundRow(*found);
  };
  dialog.DoModal();
  TakeBackKeyboard();
}

void CVantrelView::OnFindNext() {
  ClearRowSelection();
  const auto found = search_.FindNext(document_.Records(),
                                      [&] { return AskSearchFromTop(ui::OwnerHandle(this)); });
  if (found) ShowFoundRow(*found);
  TakeBackKeyboard();
}

void CVantrelView::OnSort() {
  CSortDlg dialog(services_.messages, this);
  dialog.priorities = document_.Settings().sortPriorities;
  if (dialog.DoModal() != ui::kIdOk) return;
  RepaintUnder(dialog, *window());
  const WaitCursor waiting;
  document_.SortRecords(dialog.priorities);
}

void CVantrelView::OnCheck() {
  ClearRowSelection();
  const std::optional<DuplicatePair> duplicate = document_.CheckConsistency();
  if (!duplicate) {
    services_.messages.Show({kCheckCompletedMessage,
                             MessageBoxRequest::Icon::Information,
                             MessageBoxRequest::Buttons::Ok,
                             true,
                             ui::OwnerHandle(this),
                             {}});
    return;
  }
  services_.messages.Error(DuplicateMessage(document_.Record(duplicate->first), duplicate->kind),
                           ui::OwnerHandle(this));
  ShowFoundRow(duplicate->first);
}

void CVantrelView::OnHandheldSetup() {
  if (!document_.ConsistencyConfirmed()) {
    const MessageAnswer answer = services_.messages.Show({kSetupCheckQuestion,
                                                          MessageBoxRequest::Icon::Information,
                                                          MessageBoxRequest::Buttons::YesNoCancel,
                                                          true,
                                                          ui::OwnerHandle(this),
                                                          {}});
    if (answer == MessageAnswer::Cancel) return;
    if (answer == MessageAnswer::Yes) {
      OnCheck();
      if (!document_.ConsistencyConfirmed()) return;
    }
  }
  const std::span<const MaterialRecord> records = document_.Records();
  CHandheldSetupDlg dialog(
      {records.begin(), records.end()}, [this] { return document_.RecordCount(); },
      workingDirectory_, services_, this);
  connect(&dialog, &CHandheldSetupDlg::RunningChanged, this, &CVantrelView::SetupRunning);
  dialog.DoModal();
}

}  // namespace vantrel::desktop

namespace vantrel::desktop {

std::vector<std::size_t> CVantrelView::SelectedRecordRows() const {
  std::vector<std::size_t> rows;
  for (const int row : SelectedRows()) rows.push_back(static_cast<std::size_t>(row));
  return rows;
}

void CVantrelView::ShowOutcome(const EditOutcome& outcome) {
  if (!outcome.rowsToSelect.empty()) {
    std::vector<int> rows;
    for (const std::size_t row : outcome.rowsToSelect) rows.push_back(static_cast<int>(row));
    SelectRows(rows);
  }
  if (outcome.scrollTo && RowCount() > 0)
    EnsureVisible(std::min(static_cast<int>(*outcome.scrollTo), RowCount() - 1));
  viewport()->update();
}

void CVantrelView::AddFromDialog(CMaterialDlg& dialog, bool dialogOpen) {
  const std::string grade = ToCp932(dialog.grade);
  SteelGradeList& grades = document_.GradeList();
  if (!grades.Contains(grade)) {
    grades.Add(grade);  // a grade file that cannot be written does not stop the add
    if (dialogOpen) dialog.AddGradeEntry(dialog.grade);
  }
  MaterialRecord record;
  record.productCode.assign(CodeText(dialog.code));
  record.grade.assign(grade);
  record.shape = CMaterialDlg::ShapeCodeOf(dialog.shape);
  record.thickness = dialog.thickness;
  record.width = dialog.width;
  const EditOutcome outcome = document_.AddRecord(record);
  if (outcome.status != EditStatus::NoMemory) ShowOutcome(outcome);
}

void CVantrelView::OnAdd() {
  CMaterialDlg dialog(CMaterialDlg::Mode::Add, GradeNames(document_.GradeList()),
                      services_.messages, this);
  dialog.shape = CMaterialDlg::ShapeTextOf(ShapeCode::Plate);
  dialog.continuousAdd = [&] { AddFromDialog(dialog, true); };
  if (dialog.DoModal() != ui::kIdOk) return;
  AddFromDialog(dialog, false);
}

void CVantrelView::OnModify() {
  const std::vector<std::size_t> rows = SelectedRecordRows();
  if (rows.empty()) {
    services_.messages.Beep();
    return;
  }
  const RecordFields common = CommonFields(document_.Records(), rows);
  CMaterialDlg dialog(CMaterialDlg::Mode::Modify, GradeNames(document_.GradeList()),
                      services_.messages, this);
  if (common.productCode) dialog.code = FromCp932(*common.productCode);
  if (common.grade) dialog.grade = FromCp932(*common.grade);
  if (common.shape) dialog.shape = CMaterialDlg::ShapeTextOf(*common.shape);
  dialog.thickness = common.thickness.value_or(-1.0f);
  dialog.width = common.width.value_or(-1.0f);
  if (dialog.DoModal() != ui::kIdOk) return;

  // The fields the dialog offered for editing are the ones set.
  RecordFields changed;
  if (common.productCode && !common.productCode->empty())
    changed.productCode.emplace(CodeText(dialog.code));
  if (common.grade && !common.grade->empty()) changed.grade.emplace(ToCp932(dialog.grade));
  if (!CMaterialDlg::ShapeTextOf(common.shape.value_or(0)).isEmpty())
    changed.shape = CMaterialDlg::ShapeCodeOf(dialog.shape);
  if (common.thickness && *common.thickness != -1.0f) changed.thickness = dialog.thickness;
  if (common.width && *common.width != -1.0f) changed.width = dialog.width;
  document_.ModifyRecords(rows, changed);
  viewport()->update();
}

void CVantrelView::PutOnClipboard(const std::string& cp932) {
  QGuiApplication::clipboard()->setText(FromCp932(cp932));
}

void CVantrelView::OnCopy() {
  const std::vector<std::size_t> rows = SelectedRecordRows();
  if (rows.empty()) {
    services_.messages.Beep();
    return;
  }
  PutOnClipboard(RecordsToClipboardText(document_.Records(), rows));
}

void CVantrelView::OnCut() {
  const std::vector<std::size_t> rows = SelectedRecordRows();
  if (rows.empty()) {
    services_.messages.Beep();
    return;
  }
  const std::string text = RecordsToClipboardText(document_.Records(), rows);
  ClearRowSelection();
  document_.CutRecords(rows);
  PutOnClipboard(text);
}

void CVantrelView::OnDelete() {
  const std::vector<std::size_t> rows = SelectedRecordRows();
  if (rows.empty()) {
    services_.messages.Beep();
    return;
  }
  ClearRowSelection();
  document_.DeleteRecords(rows);
}

void CVantrelView::OnPaste() {
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  if (data == nullptr || !data->hasText()) {
    services_.messages.Error("GetClipboardData failed!", ui::OwnerHandle(this));
    return;
  }
  // Text the code page cannot hold could never be stored: nothing is pasted.
  const std::optional<std::string> cp932 = text::Utf8ToCp932(data->text().toStdString());
  const PastedRecords pasted = cp932 ? ParseClipboardText(*cp932) : PastedRecords{true, {}};
  if (pasted.refused || pasted.records.empty()) {
    services_.messages.Beep();
    return;
  }
  const int first = FirstSelectedRow();
  const std::size_t position = first >= 0 ? static_cast<std::size_t>(first) : RowCount();
  if (first >= 0) SetRowSelected(first, false);
  const EditOutcome outcome = document_.InsertRecords(position, pasted.records);
  if (outcome.status == EditStatus::NoMemory) return;
  const std::size_t after = position + pasted.records.size();
  if (after < document_.RecordCount()) {
    SetRowSelected(static_cast<int>(after), true);
    SetFocusedRow(static_cast<int>(after));
  }
  ShowOutcome(outcome);
}

void CVantrelView::OnSelectAll() { selectAll(); }

void CVantrelView::OnUndo() {
  if (document_.UndoHistory().empty()) {
    services_.messages.Beep();
    return;
  }
  ClearRowSelection();
  const EditOutcome outcome = document_.Undo();
  if (outcome.status == EditStatus::NothingToUndo) {
    services_.messages.Beep();
    return;
  }
  ShowOutcome(outcome);
}

}  // namespace vantrel::desktop
