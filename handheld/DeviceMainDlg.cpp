/*
 * Takes a request from input to result list. Opening loads the settings, builds the columns from
 * them and ties the list to the rows. The buttons then edit the settings in place or start
 * InputAndRun, which takes a confirmed request, hides the old rows, runs the allocation and shows
 * the new ones. Changed settings stay in memory until OnDestroy writes them to the registry.
 */
#include "handheld/DeviceMainDlg.h"

#include <QApplication>

#include "allocation/ProductInput.h"
#include "allocation/ResultColumns.h"
#include "framework/PostureImages.h"
#include "framework/QtMessageService.h"
#include "framework/ReportList.h"
#include "handheld/DeviceAboutDlg.h"
#include "handheld/DeviceDefaultsDlg.h"
#include "handheld/DeviceParamDlg.h"
#include "handheld/DeviceProductDlg.h"
#include "handheld/DeviceStoreAccess.h"
#include "handheld/DeviceTemplate.h"
#include "handheld/ScreenLayout.h"

namespace vantrel::handheld {

using namespace ui;

namespace {

// Room the buttons take beside the result list.
constexpr int kButtonColumn = 130;

}  // namespace

const DialogTemplate& CDeviceMainDlg::Template() {
  static const DialogTemplate kTemplate =
      DeviceTemplate(kTemplateId, "Ormelda", 12, 280, 107, dialog::kCloseBox | dialog::kCentered,
                     {
                         {ControlKind::ListView, kResultList, "", 3, 3, 218, 100, style::kBorder},
                         {ControlKind::PushButton, kProductInput, "製品情報入力", 226, 3, 51, 13},
                         {ControlKind::PushButton, kParams, "ﾊﾟﾗﾒｰﾀ設定", 226, 20, 51, 13},
                         {ControlKind::PushButton, kDefaults, "ﾃﾞﾌｫﾙﾄ設定", 226, 37, 51, 13},
                         {ControlKind::PushButton, kAbout, "ﾊﾞｰｼﾞｮﾝ情報", 226, 54, 51, 13},
                         {ControlKind::PushButton, kIdOk, "終了", 226, 71, 51, 14},
                     });
  return kTemplate;
}

// Members are built in the order the class declares them, and that order matters here: allocation_
// is given engineMessages_, and rows_ is given the rows of allocation_.
CDeviceMainDlg::CDeviceMainDlg(CDeviceScreen& screen, MessageService& messages,
                               registry::Registry& registry, DeviceStoreAccess& store)
    : CDeviceDialog(Template(), screen, messages),
      registry_(registry),
      store_(store),
      engineMessages_(messages, OwnerHandle(this)),
      allocation_(engineMessages_, GradeEncoding::Utf8),
      rows_(allocation_.Rows()) {}

CDeviceMainDlg::~CDeviceMainDlg() = default;

// Dereferences the control without a check, so it may be called only while the list exists.
CReportList& CDeviceMainDlg::List() const { return *Control<CReportList>(kResultList); }

bool CDeviceMainDlg::OnInitDialog() {
  CDeviceDialog::OnInitDialog();
  LayOut();
  // Has to come before InsertColumns, which takes the column widths from settings_.
  settings_ = device::LoadDeviceSettings(registry_);
  InsertColumns();
  List().setFont(DeviceListFont());
  // The row's first text stays in view while the others scroll sideways.
  List().SetFirstColumnFixed(true);
  List().SetSource(&rows_);
  AttachPostureImages();
  return true;
}

void CDeviceMainDlg::LayOut() {
  // The dialog gets its final size first, because the positions below are worked out from the
  // client area: a client 640 wide leaves the list 510.
  layout::FitToWorkArea(*this, Screen());
  const QSize client = ClientSize();
  Item(kResultList)
      ->setGeometry(layout::kMargin, layout::kMargin, client.width() - kButtonColumn,
                    client.height() - 2 * layout::kMargin);
  for (int id : {kProductInput, kParams, kDefaults, kAbout, kIdOk})
    layout::AlignRight(*Item(id), client, Screen());
}

void CDeviceMainDlg::InsertColumns() {
  const ResultColumnLayout& columns = HandheldResultColumns();
  // Column i takes stored width i, so columnWidths needs an entry for each column of the layout.
  for (std::size_t i = 0; i < columns.size(); ++i) {
    const ResultColumnInfo& column = columns[i];
    List().InsertColumn(
        static_cast<int>(i),
        {QString::fromUtf8(column.title.data(), static_cast<qsizetype>(column.title.size())),
         column.alignment == ColumnAlignment::Right ? Qt::AlignRight : Qt::AlignLeft,
         settings_.columnWidths[i]});
  }
}

void CDeviceMainDlg::AttachPostureImages() {
  const QList<QIcon> pictures = PostureIcons();
  // A set with too few or too many pictures is not attached at all.
  if (pictures.size() != kPostureCount) {
    // The list works on without pictures.
    Message("イメージリストの作成に失敗しました!", MessageBoxRequest::Icon::Error);
    return;
  }
  List().SetImageList(pictures);
}

// "終了" carries kIdOk and has no case of its own, so it reaches the base class through the default.
void CDeviceMainDlg::OnCommand(int id) {
  switch (id) {
    case kProductInput:
      return InputAndRun();
    case kParams:
      // A confirmed edit changes settings_.params directly. The next input takes its dimension
      // bounds from it and the next run its parameters, while the rows already shown stay as they
      // are.
      EditParamsOnDevice(settings_.params, Screen(), Messages());
      return;
    case kDefaults:
      EditDefaultsOnDevice(settings_.inputDefaults, Screen(), Messages());
      return;
    case kAbout: {
      CDeviceAboutDlg about(Screen(), Messages());
      about.DoModal();
      return;
    }
    default:
      CDeviceDialog::OnCommand(id);
  }
}

void CDeviceMainDlg::InputAndRun() {
  CDeviceProductDlg dialog(Screen(), Messages(), store_.Get(), Defaults(),
                           ComputeDimensionBounds(Params()));
  // No request yet: blank dimensions and quantity, the defaults for the rest.
  dialog.request = lastRequest_.grade.empty() ? ClearedRequest(Defaults()) : lastRequest_;
  if (dialog.DoModal() != kIdOk) return;  // "戻る": request and rows stay

  QApplication::setOverrideCursor(Qt::WaitCursor);
  // Run reads lastRequest_, so the confirmed request is stored first; it also fills the next
  // input, even if this run finds nothing.
  lastRequest_ = dialog.request;
  // The old rows leave the list before Run changes the results behind it.
  rows_.Hide(List());
  // A run that found nothing, or stopped with its own message, leaves the
  // list empty: it only ever shows rows of the request just confirmed.
  if (Run()) rows_.Show(List());
  QApplication::restoreOverrideCursor();
}

// True means that the allocation was carried out, not that it found rows; the caller then shows
// whatever there is, possibly nothing.
bool CDeviceMainDlg::Run() {
  store::ObjectStore* store = store_.Get();
  if (store == nullptr) return false;  // without a store no grade could have been chosen
  allocation_.Run(lastRequest_, Params(), *store);
  return true;
}

// Reads the widths while the list still exists and saves them together with the parameters and
// defaults edited since the dialog opened.
void CDeviceMainDlg::OnDestroy() {
  // The widths the user may have dragged the header dividers to.
  for (std::size_t i = 0; i < settings_.columnWidths.size(); ++i)
    settings_.columnWidths[i] = List().ColumnWidth(static_cast<int>(i));
  device::SaveDeviceSettings(registry_, settings_, Messages());
}

}  // namespace vantrel::handheld
