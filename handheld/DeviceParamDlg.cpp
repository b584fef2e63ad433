#include "handheld/DeviceParamDlg.h"

#include <QLineEdit>
#include <algorithm>

#include "allocation/dialog/ParamList.h"
#include "framework/DataExchange.h"
#include "framework/ReportList.h"
#include "handheld/DeviceScreen.h"
#include "handheld/DeviceTemplate.h"
#include "handheld/ScreenLayout.h"

namespace vantrel::handheld {

using namespace ui;

namespace {

// The edit area keeps the distance from the client area's right edge that
// it has in a client area this wide, and moves up on screens whose client
// area is lower than 220 pixels.
constexpr int kDesignedClientWidth = 634;
constexpr int kLowClientHeight = 220;
constexpr int kDesignedClientBottom = 230;

// A list item's text as the old list read it: into room for 31 characters.
constexpr int kNameRoom = 31;

}  // namespace

const DialogTemplate& CDeviceParamDlg::Template() {
  static const DialogTemplate kTemplate = DeviceTemplate(
      kTemplateId, "引当パラメータの設定－リスト内の変更するパラメータ名をタップしてください", 12,
      280, 105, dialog::kNone,
      {
          {ControlKind::DefPushButton, kIdOk, "実行", 222, 4, 54, 13},
          {ControlKind::PushButton, kIdCancel, "戻る", 222, 21, 54, 13},
          {ControlKind::NumericEdit, kValue, "", 198, 84, 31, 12, style::kAutoHScroll},
          {ControlKind::PushButton, kApply, "設定", 235, 84, 35, 12},
          {ControlKind::ListView, kList, "", 4, 4, 151, 96, style::kBorder},
          {ControlKind::Static, kValueLabel, "現在値", 173, 85, 25, 9},
          {ControlKind::Static, kNameLabel, "項目名", 172, 70, 25, 9},
          {ControlKind::Static, kName, "", 198, 70, 75, 9},
          {ControlKind::GroupBox, kEditGroup, "編集", 165, 58, 111, 42},
      });
  return kTemplate;
}

CDeviceParamDlg::CDeviceParamDlg(CDeviceScreen& screen, MessageService& messages)
    : CDeviceDialog(Template(), screen, messages) {}

CReportList& CDeviceParamDlg::List() const { return *Control<CReportList>(kList); }

void CDeviceParamDlg::DoDataExchange(DataExchange& dx) {
  dx.Text(kName, name_);
  dx.Text(kValue, value_, kValueChars);
}

bool CDeviceParamDlg::OnInitDialog() {
  CDeviceDialog::OnInitDialog();
  LayOut();
  CReportList& list = List();
  list.setFont(DeviceListFont());
  list.InsertColumn(0, {QStringLiteral("パラメータ名"), Qt::AlignLeft, 175});
  list.InsertColumn(1, {QStringLiteral("設定値"), Qt::AlignRight, 65});
  list.InsertColumn(2, {QStringLiteral("単位"), Qt::AlignLeft, 75});
  FillParamRows(list, valueTexts);
  connect(&list, &CReportList::RowClicked, this, [this](int) { RowTapped(); });
  // A row chosen with the keyboard fills the edit area as a tap does, so
  // "設定" always writes the row whose name the edit area shows.
  connect(&list, &CReportList::RowSelectionChanged, this, [this] { ShowSelectedRow(); });
  return true;  // the focus goes to "実行"; no keypad yet
}

void CDeviceParamDlg::LayOut() {
  CDeviceScreen& screen = Screen();
  layout::FitToWorkArea(*this, screen);
  const QSize client = ClientSize();
  const int w = client.width(), h = client.height();

  for (int id : {kIdOk, kIdCancel}) layout::AlignRight(*Item(id), client, screen);
  for (int id : {kEditGroup, kNameLabel, kValueLabel, kName, kValue, kApply}) {
    QWidget& control = *Item(id);
    const QPoint at = screen.ScreenPos(control);
    control.move(w + at.x() - kDesignedClientWidth,
                 h < kLowClientHeight ? h + at.y() - kDesignedClientBottom : at.y());
  }
  // The list fills the height beside the edit area; on a screen too narrow
  // for that it keeps left of the buttons and above the edit area, shorter,
  // so that it covers none of them.
  QWidget& list = *Item(kList);
  int listWidth = list.width();
  int listHeight = h - 2 * layout::kMargin;
  const QRect editArea = Item(kEditGroup)->geometry();
  if (layout::kMargin + listWidth + layout::kMargin > editArea.left()) {
    listWidth = std::min(listWidth, Item(kIdOk)->x() - 2 * layout::kMargin);
    listHeight = editArea.top() - 2 * layout::kMargin;
  }
  list.setGeometry(layout::kMargin, layout::kMargin, listWidth, listHeight);
}

bool CDeviceParamDlg::ShowSelectedRow() {
  const int row = List().FirstSelectedRow();
  if (row < 0) {
    name_.clear();
    value_.clear();
  } else {
    name_ = List().ItemText(row, 0).left(kNameRoom);
    value_ = EditableValue(List(), row);
  }
  UpdateData(false);
  return row >= 0;
}

void CDeviceParamDlg::RowTapped() {
  if (!ShowSelectedRow()) {
    keypad_.Close();
    return;
  }
  auto* field = Control<QLineEdit>(kValue);
  field->selectAll();
  // The focus handler aims the keypad at the field, making it if needed.
  field->setFocus(Qt::OtherFocusReason);
}

void CDeviceParamDlg::Apply() {
  if (!UpdateData(true)) return;
  const int row = List().FirstSelectedRow();
  if (row >= 0) {
    // A text the parameter would be read as another number from is refused
    // here, where it was typed, rather than changed silently at the run.
    const ParamType type = ParamTable()[static_cast<std::size_t>(row)].type;
    if (!IsExactParamText(type, value_.toStdString())) {
      const ExchangeTexts& texts = Conventions().texts;
      Message(type == ParamType::Real ? texts.parseReal : texts.parseInt);
      GotoDlgCtrl(Item(kValue));
      return;
    }
    List().SetItemText(row, kParamValueColumn, value_);
  }
  keypad_.Close();
}

void CDeviceParamDlg::OnCommand(int id) {
  if (id == kApply) return Apply();
  CDeviceDialog::OnCommand(id);
}

void CDeviceParamDlg::OnControlFocus(int id) {
  if (id == kValue) keypad_.ShowFor(Control<QLineEdit>(kValue), /*focusNewTarget=*/false);
}

void CDeviceParamDlg::OnOK() {
  // What the value field holds and "設定" did not write back is not taken.
  valueTexts = ListedParamTexts(List());
  keypad_.Close();
  CDeviceDialog::OnOK();
}

void CDeviceParamDlg::OnCancel() {
  keypad_.Close();
  CDeviceDialog::OnCancel();
}

void CDeviceParamDlg::OnDestroy() { keypad_.Close(); }

bool EditParamsOnDevice(AllocationParams& params, CDeviceScreen& screen, MessageService& messages) {
  CDeviceParamDlg dialog(screen, messages);
  dialog.valueTexts = FormatParamTexts(params);
  if (dialog.DoModal() != kIdOk) return false;
  ParseParamTexts(dialog.valueTexts, params);
  return true;
}

}  // namespace vantrel::handheld
