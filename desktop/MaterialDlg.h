#pragma once

#include <QString>
#include <functional>
#include <string>
#include <vector>

#include "framework/DialogBase.h"

namespace vantrel::desktop {

// Dialog 130: one material's code, grade, shape and dimensions, for adding
// ("商品ｺｰﾄﾞの追加") or for modifying the selected rows ("商品ｺｰﾄﾞの修正").
// When modifying, an empty text or a dimension of -1.0 stands for a field
// the rows differ in; that field is disabled and left as it is.
class CMaterialDlg : public ui::CDialogBase {
  Q_OBJECT

 public:
  enum class Mode { Add, Modify };

  static constexpr int kCodeEdit = 1000;
  static constexpr int kGradeCombo = 1001;
  static constexpr int kShapeList = 1002;
  static constexpr int kWidthEdit = 1003;
  static constexpr int kThicknessEdit = 1004;
  static constexpr int kContinuousAdd = 1006;
  static constexpr int kThicknessLabel = 1012;
  static constexpr int kCodeBytes = 24;
  static constexpr int kGradeBytes = 16;

  static const ui::DialogTemplate& Template();

  // `gradeNames` fill the grade list (shown as given, sorted by the list).
  CMaterialDlg(Mode mode, std::vector<QString> gradeNames, MessageService& messages,
               QWidget* parent = nullptr);

  // The five values: the initial ones when the dialog opens, the confirmed
  // ones after OK and during "連続追加".
  QString code;
  QString grade;
  QString shape;  // "丸", "角", "板", "丸パイプ", "角パイプ" or empty
  float thickness = 0.0f;
  float width = 0.0f;

  // "連続追加": runs with the confirmed values; the dialog stays open.
  std::function<void()> continuousAdd;

  // Adds a grade to the open dialog's list and selects it.
  void AddGradeEntry(const QString& name);

  // The shape code of a shape text, 0 for none.
  static int ShapeCodeOf(const QString& text);
  // The text of shape codes 1 to 5, else empty.
  static QString ShapeTextOf(int code);

 protected:
  bool OnInitDialog() override;
  void DoDataExchange(ui::DataExchange& dx) override;
  void OnOK() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool Confirm();
  void OnShapeChosen();
  void ShowZeroDimensionsEmpty();
  bool IsBarShape() const;

  Mode mode_;
  std::vector<QString> gradeNames_;
  bool initialising_ = false;
};

}  // namespace vantrel::desktop
