#include "desktop/SortDlg.h"

#include <QComboBox>

#include "desktop/DesktopTemplate.h"
#include "framework/ComboText.h"
#include "framework/QtText.h"
#include "platform/text/Cp932.h"

namespace vantrel::desktop {

using namespace ui;

namespace {

constexpr int kNameBytes = static_cast<int>(SortPriority::kNameBytes);

DialogTemplate BuildTemplate() {
  DialogTemplate dialog{134,
                        "一覧の並べ替え",
                        {"ＭＳ Ｐゴシック", 9},
                        216,
                        130,
                        dialog::kCloseBox | dialog::kCentered,
                        {}};
  static const char* const kGroups[] = {"第1優先", "第2優先", "第3優先", "第4優先"};
  for (int k = 0; k < 4; ++k) {
    const int top = 5 + 31 * k;
    dialog.controls.push_back(
        {ControlKind::GroupBox, kStaticId, kGroups[k], 7, top, 148, 27, style::kGroup});
    dialog.controls.push_back({ControlKind::ComboDropDown, CSortDlg::kFirstCombo + k, "", 14,
                               top + 10, 70, 60, style::kGroup | style::kVScroll | style::kSort});
    dialog.controls.push_back({ControlKind::AutoRadioButton, CSortDlg::kFirstAscending + 2 * k,
                               "昇順", 92, top + 12, 28, 10, style::kGroup});
    dialog.controls.push_back({ControlKind::AutoRadioButton, CSortDlg::kFirstDescending + 2 * k,
                               "降順", 122, top + 12, 28, 10});
  }
  dialog.controls.push_back(
      {ControlKind::DefPushButton, kIdOk, "並べ替え", 162, 9, 47, 14, style::kGroup});
  dialog.controls.push_back({ControlKind::PushButton, kIdCancel, "ｷｬﾝｾﾙ", 162, 27, 47, 14});
  return dialog;
}

}  // namespace

const DialogTemplate& CSortDlg::Template() {
  static const DialogTemplate kTemplate = BuildTemplate();
  return kTemplate;
}

CSortDlg::CSortDlg(MessageService& messages, QWidget* parent)
    : CDialogBase(Template(), messages, DesktopExchange(), parent) {}

bool CSortDlg::OnInitDialog() {
  for (int k = 0; k < 4; ++k) {
    if (auto* combo = Control<QComboBox>(kFirstCombo + k))
      for (const std::string& name : RecordSortKeyNames()) AddString(*combo, FromCp932(name));
    names_[k] = FromCp932(priorities[k].name);
    orders_[k] = priorities[k].order;
  }
  return CDialogBase::OnInitDialog();
}

void CSortDlg::DoDataExchange(DataExchange& dx) {
  for (int k = 0; k < 4; ++k) {
    dx.ComboText(kFirstCombo + k, names_[k], kNameBytes);
    dx.Radio(kFirstAscending + 2 * k, orders_[k]);
  }
  if (!dx.Saving() || dx.Failed()) return;
  for (int k = 0; k < 4; ++k) {
    priorities[k].name = std::string(text::TruncateCp932(ToCp932(names_[k]), kNameBytes));
    priorities[k].order = orders_[k];
  }
}

}  // namespace vantrel::desktop
