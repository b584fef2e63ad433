#pragma once

#include <QString>
#include <array>

#include "allocation/dialog/ParamList.h"
#include "engine/AllocationParams.h"
#include "framework/DialogBase.h"

namespace vantrel::ui {
class CReportList;
}  // namespace vantrel::ui

namespace vantrel::desktop {

// Dialog 132: the 25 allocation parameters as a list of label, value text and
// unit. A click on a row brings its value into the edit area below, "設定"
// writes the edited text back into that row, and "OK" hands every row's text
// back. The texts stay texts here; the caller reads them into the parameters.
class CParameterDlg : public ui::CDialogBase {
  Q_OBJECT

 public:
  static constexpr int kList = 1007;
  static constexpr int kNameText = 1000;
  static constexpr int kValueEdit = 1001;
  static constexpr int kSet = 1002;
  static constexpr int kValueChars = 7;
  // The list's columns: label, value text, unit.
  static constexpr int kValueColumn = kParamValueColumn;
  static const ui::DialogTemplate& Template();

  explicit CParameterDlg(MessageService& messages, QWidget* parent = nullptr);

  // One text per parameter, in parameter order: shown when the dialog opens,
  // the rows' texts after "OK".
  ParamTexts valueTexts;

  ui::CReportList* List() const;

 protected:
  bool OnInitDialog() override;
  void DoDataExchange(ui::DataExchange& dx) override;
  void OnOK() override;

 private:
  void OnListClick();
  // Loads the first selected row into the edit area (empties it for none);
  // true when a row is selected.
  bool ShowSelectedRow();
  void OnSet();

  QString nameText_;
  QString valueText_;
};

}  // namespace vantrel::desktop
