/*
 * Shows the document's records as a list and carries out the font, find, sort and check commands
 * on it. The settings are read from the registry in the constructor and written back in the
 * destructor. rows_ links document and list: it supplies the cell texts and, as the document's
 * observer, hears of record changes. OnInitialUpdate must run before any rows can show, since it
 * creates the columns and attaches rows_ as the source. Find, find next and check end in
 * ShowFoundRow when there is a row to show.
 */
#include "desktop/app/VantrelView.h"

#include "desktop/app/FindDlg.h"
#include "desktop/app/FontChooser.h"
#include "desktop/app/ListFont.h"
#include "desktop/app/ShellServices.h"
#include "desktop/app/SortDlg.h"
#include "desktop/model/VantrelDoc.h"
#include "framework/QtMessageService.h"
#include "framework/QtText.h"
#include "platform/message/MessageService.h"

namespace vantrel {
namespace {

constexpr const char* kNotFoundQuestion = "商品コードが見つかりません。先頭から検索しますか？";

}  // namespace

CVantrelView::CVantrelView(CVantrelDoc& document, ShellServices& services, QWidget* parent)
    : CReportList(parent), document_(document), services_(services), rows_(document, *this) {
  std::error_code error;
  // With an error code the call doesn't throw; on failure the path is left empty.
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
  // The document is only referenced here and may outlive the view, so it must let go of rows_
  // before that member is destroyed.
  document_.SetObserver(nullptr);
  // The widths the user left, read back while the columns still exist.
  if (columnsCreated_)
    for (int column = 0; column < MaterialRows::ColumnCount; ++column)
      columnWidths_[static_cast<std::size_t>(column)] = ColumnWidth(column);
  // If the columns were never made, the widths are still those read at the start and go back
  // unchanged.
  WriteViewSettings(services_.registry, {fontDescription_, columnWidths_}, services_.messages);
}

void CVantrelView::OnInitialUpdate() {
  ApplyFont();
  if (!columnsCreated_) {
    for (int column = 0; column < MaterialRows::ColumnCount; ++column)
      InsertColumn(column,
                   MaterialRows::ColumnLayout(column, columnWidths_[static_cast<size_t>(column)]));
    // Later calls skip the columns, which would otherwise be inserted twice, and only refresh.
    columnsCreated_ = true;
    SetSource(&rows_);
  }
  rows_.Refresh();
}

void CVantrelView::ApplyFont() {
  setFont(listFont_);
  viewport()->update();
}

void CVantrelView::OnFont() {
  const std::optional<QFont> chosen = services_.fonts.ChooseFont(this, listFont_);
  if (!chosen) return;
  fontDescription_ = DescriptionFromFont(*chosen, fontDescription_);
  // Rebuilt from the description rather than taken from the dialog, so the list shows the font
  // that the saved description will give at the next start.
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

void CVantrelView::OnFind() {
  // Read before the selection is cleared below, because the proposed code and start row are based
  // on it.
  const int first = FirstSelectedRow();
  const ProductSearch::Proposal proposal = ProductSearch::Propose(
      document_.Records(),
      first >= 0 ? std::optional<std::size_t>(static_cast<std::size_t>(first)) : std::nullopt);
  ClearRowSelection();

  CFindDlg dialog(services_.messages, this);
  dialog.code = FromCp932(proposal.text);
  // The dialog can call this repeatedly, and each search gets the same start row. The captured
  // locals outlive the calls because DoModal returns before they go.
  dialog.search = [&](const QString& code) {
    const auto found = search_.Find(document_.Records(), ToCp932(code), proposal.startRow,
                                    [&] { return AskSearchFromTop(dialog.Owner()); });
    if (found) ShowFoundRow(*found);
  };
  dialog.DoModal();
}

void CVantrelView::OnFindNext() {
  // Cleared first, so a search without a result leaves no row selected.
  ClearRowSelection();
  const auto found = search_.FindNext(document_.Records(),
                                      [&] { return AskSearchFromTop(ui::OwnerHandle(this)); });
  if (found) ShowFoundRow(*found);
}

void CVantrelView::OnSort() {
  CSortDlg dialog(services_.messages, this);
  dialog.priorities = document_.Settings().sortPriorities;
  // Cancelling leaves the record order alone.
  if (dialog.DoModal() != ui::kIdOk) return;
  document_.SortRecords(dialog.priorities);
}

void CVantrelView::OnCheck() {
  ClearRowSelection();
  // Gives the first record that has a duplicate, or nothing when the records are consistent.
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
  // Selects the earlier record of the pair, the same one the message names.
  ShowFoundRow(duplicate->first);
}

}  // namespace vantrel
