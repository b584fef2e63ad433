/*
 * Edits the allocation parameters as texts in a list. Selecting a row copies its label and value
 * into nameText_ and valueText_, which UpdateData moves to the controls; OnSet takes the edited
 * value back, checks it and writes it into the selected row. The list is the working copy:
 * valueTexts fills it at the start and is replaced in OnOK, so edits reach the caller's texts no
 * earlier than that.
 */
#include "desktop/ParameterDlg.h"

#include <QLineEdit>

#include "base/NumberText.h"
#include "desktop/DesktopTemplate.h"
#include "framework/QtText.h"
#include "framework/ReportList.h"

namespace vantrel::desktop {

using namespace ui;

namespace {

constexpr int kLabelColumn = 0;

}  // namespace

const DialogTemplate& CParameterDlg::Template() {
  static const DialogTemplate kTemplate = DesktopTemplate(
      132, "引当パラメータの設定－リスト内の変更するパラメータ名をクリックしてください", 307, 245,
      {
          {ControlKind::DefPushButton, kIdOk, "OK", 250, 7, 50, 14},
          {ControlKind::PushButton, kIdCancel, "ｷｬﾝｾﾙ", 250, 24, 50, 14},
          {ControlKind::ListView, kList, "", 7, 7, 174, 231, style::kBorder},
          {ControlKind::GroupBox, kStaticId, "編集", 186, 185, 114, 53},
          {ControlKind::Static, kStaticId, "項目名", 195, 199, 22, 8},
          {ControlKind::Static, kStaticId, "現在値", 195, 219, 22, 8},
          {ControlKind::Static, kNameText, "Static", 223, 199, 71, 8},
          {ControlKind::NumericEdit, kValueEdit, "", 223, 217, 33, 14, style::kAutoHScroll},
          {ControlKind::PushButton, kSet, "設定", 259, 217, 35, 14},
      });
  return kTemplate;
}

CParameterDlg::CParameterDlg(MessageService& messages, QWidget* parent)
    : CDialogBase(Template(), messages, DesktopExchange(), parent) {
  OnButton(kSet, [this] { OnSet(); });
}

CReportList* CParameterDlg::List() const { return Control<CReportList>(kList); }

bool CParameterDlg::OnInitDialog() {
  CReportList* list = List();
  list->SetFullRowSelect(true);
  list->InsertColumn(0, {QStringLiteral("パラメータ名"), Qt::AlignLeft, 175});
  list->InsertColumn(1, {QStringLiteral("設定値"), Qt::AlignRight, 65});
  list->InsertColumn(2, {QStringLiteral("単位"), Qt::AlignLeft, 60});
  // The rows are filled before the signals are connected, so the filling itself cannot run the
  // handlers.
  FillParamRows(*list, valueTexts);
  connect(list, &CReportList::RowClicked, this, &CParameterDlg::OnListClick);
  // A row chosen with the keyboard fills the edit area as a click does, so
  // "設定" always writes the row whose name the edit area shows.
  connect(list, &CReportList::RowSelectionChanged, this, &CParameterDlg::ShowSelectedRow);
  return CDialogBase::OnInitDialog();
}

void CParameterDlg::DoDataExchange(DataExchange& dx) {
  // The length limit applies to the typed value; the name is set by the program and needs none.
  dx.Text(kValueEdit, valueText_, kValueChars);
  dx.Text(kNameText, nameText_);
}

void CParameterDlg::OnListClick() {
  // The focus moves to the value for a click alone. A keyboard selection calls ShowSelectedRow
  // directly, so the arrow keys stay with the list.
  if (ShowSelectedRow()) GotoDlgCtrl(Item(kValueEdit));
}

bool CParameterDlg::ShowSelectedRow() {
  const CReportList* list = List();
  const int row = list->FirstSelectedRow();
  if (row < 0) {
    nameText_.clear();
    valueText_.clear();
  } else {
    nameText_ = list->ItemText(row, kLabelColumn);
    valueText_ = EditableValue(*list, row);
  }
  // Overwrites whatever the edit area held, including a value typed but not yet written back with
  // "設定".
  UpdateData(false);
  return row >= 0;
}

void CParameterDlg::OnSet() {
  if (!UpdateData(true)) return;
  CReportList* list = List();
  const int row = list->FirstSelectedRow();
  if (row < 0) return;
  // A text the parameter would be read as another number from is refused
  // here, where it was typed, rather than changed silently on "OK".
  const ParamType type = ParamTable()[static_cast<std::size_t>(row)].type;
  if (!IsExactParamText(type, valueText_.toStdString())) {
    const ExchangeTexts& texts = Conventions().texts;
    Message(type == ParamType::Real ? texts.parseReal : texts.parseInt);
    // The row keeps its former text, and the focus returns to the value so it can be corrected.
    GotoDlgCtrl(Item(kValueEdit));
    return;
  }
  list->SetItemText(row, kValueColumn, valueText_);
}

void CParameterDlg::OnOK() {
  // Collects the texts from the rows, not from the edit area: a value typed without pressing "設定"
  // is not included.
  valueTexts = ListedParamTexts(*List());
  EndDialog(kIdOk);
}

}  // namespace vantrel::desktop
