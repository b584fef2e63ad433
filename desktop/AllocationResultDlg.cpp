#include "desktop/AllocationResultDlg.h"

#include <QResizeEvent>
#include <algorithm>

#include "framework/FontScale.h"
#include "framework/PostureImages.h"
#include "framework/ReportList.h"
#include "framework/WindowPlacement.h"

namespace vantrel::desktop {

using namespace ui;

namespace {

constexpr int kButtonColumn = 130;  // the buttons' strip at the right of the list
constexpr int kButtonLeft = 125;    // from the right edge
constexpr QSize kButtonSize(120, 25);
constexpr int kLargestSide = 32767;  // a stored size beyond this is not a window's
// The smallest window that still shows a few rows of the list beside "閉じる".
constexpr QSize kSmallestSize(kButtonColumn + 150, 120);

DialogTemplate BuildTemplate() {
  DialogTemplate dialog;
  dialog.id = 137;
  dialog.caption = "引当結果一覧";
  dialog.font = {"ＭＳ Ｐゴシック", 12};
  dialog.cx = 368;
  dialog.cy = 149;
  dialog.flags = dialog::kCloseBox | dialog::kSizingBorder | dialog::kCentered;
  dialog.controls = {
      {ControlKind::DefPushButton, kIdOk, "切断指示書出力", 311, 25, 50, 14, style::kHidden},
      {ControlKind::PushButton, kIdCancel, "閉じる", 311, 7, 50, 14},
      {ControlKind::ListView, CAllocationResultDlg::kList, "", 7, 7, 300, 135, style::kBorder},
  };
  return dialog;
}

bool AllPictures(const QList<QIcon>& icons) {
  if (icons.size() != kPostureCount) return false;
  for (const QIcon& icon : icons)
    if (icon.isNull()) return false;
  return true;
}

}  // namespace

const DialogTemplate& CAllocationResultDlg::Template() {
  static const DialogTemplate kTemplate = BuildTemplate();
  return kTemplate;
}

CAllocationResultDlg::CAllocationResultDlg(std::span<const AllocationResult> rows,
                                           MessageService& messages, QWidget* parent)
    : CDialogBase(Template(), messages, DesktopExchange(), parent), rows_(rows) {
  OnButton(kIdOk, [this] { Message(kInstructionsText, MessageBoxRequest::Icon::Information); });
}

CReportList* CAllocationResultDlg::List() const { return Control<CReportList>(kList); }

bool CAllocationResultDlg::OnInitDialog() {
  CReportList* list = List();
  list->SetFullRowSelect(true);
  // Rows are taken to a spreadsheet: several can be selected and copied whole.
  list->SetMultiSelect(true);
  list->SetCopiesRows(true);
  // Widths never stored are the defaults, made for another font: scaled to
  // the list's, so that the texts fit; stored widths are the user's.
  if (columnWidths == kDefaultResultColumnWidths)
    for (int& width : columnWidths) width = ScaledColumnWidth(width, list->font());
  const std::vector<ReportColumn> columns = ResultRows::Columns(columnWidths);
  for (std::size_t i = 0; i < columns.size(); ++i)
    list->InsertColumn(static_cast<int>(i), columns[i]);

  const QList<QIcon> pictures = PostureIcons();
  if (!AllPictures(pictures)) {
    Messages().Error(kImageListFailedText);
    return true;
  }
  list->SetImageList(pictures);
  list->SetSource(&rows_);

  setMinimumSize(kSmallestSize);
  ApplySavedRect();
  LayOut(size());
  return true;
}

void CAllocationResultDlg::ApplySavedRect() {
  if (rect.right == 0 || rect.bottom == 0) return;
  const std::int64_t width = std::int64_t{rect.right} - rect.left;
  const std::int64_t height = std::int64_t{rect.bottom} - rect.top;
  if (width <= 0 || height <= 0 || width > kLargestSide || height > kLargestSide) return;
  // Placed before it is shown: showing it here would show it before the
  // modal run, which then could not make it modal.
  // A place from a larger or a second monitor is brought onto this screen.
  const QRect placed =
      KeptOnScreen(QRect(rect.left, rect.top, static_cast<int>(width), static_cast<int>(height)));
  move(placed.topLeft());
  resize(placed.size());
  raise();
}

void CAllocationResultDlg::LayOut(QSize client) {
  const int width = client.width();
  const int height = client.height();
  if (CReportList* list = List())
    list->setGeometry(0, 0, std::max(0, width - kButtonColumn), height);
  if (QWidget* button = Item(kIdOk)) button->setGeometry({{width - kButtonLeft, 5}, kButtonSize});
  if (QWidget* button = Item(kIdCancel))
    button->setGeometry({{width - kButtonLeft, 35}, kButtonSize});
  update();
}

void CAllocationResultDlg::resizeEvent(QResizeEvent* event) {
  CDialogBase::resizeEvent(event);
  if (ignoreFirstSize_) {
    ignoreFirstSize_ = false;
    return;
  }
  LayOut(event->size());
}

void CAllocationResultDlg::OnDestroy() {
  if (const CReportList* list = List()) {
    for (std::size_t i = 0; i < columnWidths.size(); ++i)
      columnWidths[i] = list->ColumnWidth(static_cast<int>(i));
  }
  const QPoint place = pos();
  rect = {place.x(), place.y(), place.x() + width(), place.y() + height()};
}

}  // namespace vantrel::desktop
