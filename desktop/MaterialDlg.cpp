/*
 * Edits one material's code, grade, shape and two dimensions, for a new entry or for selected
 * rows. OnInitDialog fills the lists and disables fields from the caller's values, then has the
 * base class load the controls; DoDataExchange names the fields to exchange. Both "追加" and "連続追加"
 * go through Confirm, which saves the controls into the public members and then looks for missing
 * entries. For "丸" and "角" the thickness is disabled and follows the width, which eventFilter
 * copies over when the width loses focus.
 */
#include "desktop/MaterialDlg.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "desktop/DesktopTemplate.h"
#include "framework/ComboText.h"

namespace vantrel::desktop {

using namespace ui;

namespace {

// The lower limit doubles as the mark for a dimension the rows differ in, so the range in
// DoDataExchange has to admit it. The == tests in OnInitDialog are exact because a float holds
// -1.0 without rounding.
constexpr float kMinDimension = -1.0f;
constexpr float kMaxDimension = 999.9f;
// The order matters: index plus one is the shape code, indexes 0 and 1 are the bars whose
// thickness follows the width, index 2 is the plate, and the pipes come last so that kListedShapes
// can cut them off.
constexpr const char* kShapes[] = {"丸", "角", "板", "丸パイプ", "角パイプ"};
constexpr int kListedShapes = 3;  // the pipes are shown but cannot be chosen

QString Shape(int index) { return QString::fromUtf8(kShapes[index]); }

// Lower-case a to z typed into the grade become capitals, the caret staying put.
void UpperCaseWhileTyping(QLineEdit& edit) {
  // textEdited reports the user's typing but not setText, so the handler does not call itself when
  // it writes the capitals back.
  QObject::connect(&edit, &QLineEdit::textEdited, &edit, [&edit](const QString& typed) {
    QString upper = typed;
    for (QChar& c : upper)
      if (c >= u'a' && c <= u'z') c = QChar(c.unicode() - u'a' + u'A');
    // Leaving unchanged text alone keeps the edit's undo history, which setText would clear.
    if (upper == typed) return;
    // Read before setText, which moves the caret to the end. The conversion keeps the length, so
    // the old position still fits.
    const int caret = edit.cursorPosition();
    edit.setText(upper);
    edit.setCursorPosition(caret);
  });
}

}  // namespace

const DialogTemplate& CMaterialDlg::Template() {
  // Built on the first call and shared by later dialogs. The thickness label has an id of its own,
  // unlike the other labels, because it is greyed together with its edit.
  static const DialogTemplate kTemplate = DesktopTemplate(
      130, "ﾀﾞｲｱﾛｸﾞ", 206, 96,
      {
          {ControlKind::Static, kStaticId, "商品コード", 7, 9, 44, 8},
          {ControlKind::Edit, kCodeEdit, "", 54, 7, 90, 12, style::kAutoHScroll},
          {ControlKind::Static, kStaticId, "鋼種", 7, 27, 44, 8},
          {ControlKind::ComboDropDown, kGradeCombo, "", 54, 25, 90, 90,
           style::kVScroll | style::kSort},
          {ControlKind::Static, kStaticId, "形状", 7, 45, 44, 8},
          {ControlKind::ComboDropList, kShapeList, "", 54, 43, 50, 60, style::kVScroll},
          {ControlKind::Static, kThicknessLabel, "厚み／高さ", 7, 63, 44, 8},
          {ControlKind::NumericEdit, kThicknessEdit, "", 54, 61, 50, 12, style::kAutoHScroll},
          {ControlKind::Static, kStaticId, "幅／径", 7, 81, 44, 8},
          {ControlKind::NumericEdit, kWidthEdit, "", 54, 79, 50, 12, style::kAutoHScroll},
          {ControlKind::PushButton, kContinuousAdd, "連続追加", 152, 43, 47, 14},
          {ControlKind::DefPushButton, kIdOk, "追加", 152, 7, 47, 14},
          {ControlKind::PushButton, kIdCancel, "ｷｬﾝｾﾙ", 152, 25, 47, 14},
      });
  return kTemplate;
}

CMaterialDlg::CMaterialDlg(Mode mode, std::vector<QString> gradeNames, MessageService& messages,
                           QWidget* parent)
    : CDialogBase(Template(), messages, DesktopExchange(), parent),
      mode_(mode),
      gradeNames_(std::move(gradeNames)) {
  OnButton(kContinuousAdd, [this] {
    // The mode is tested first, so modifying never gets as far as the checks. Without a callback a
    // valid click just saves the members.
    if (mode_ != Mode::Add || !Confirm()) return;
    if (continuousAdd) continuousAdd();
  });
}

// Searches all five shapes, pipes included, although the list offers three. "板" is found at index
// 2 and gives 3, which ShapeTextOf turns back into "板"; an unknown or empty text gives 0.
int CMaterialDlg::ShapeCodeOf(const QString& text) {
  for (int i = 0; i < 5; ++i)
    if (text == Shape(i)) return i + 1;
  return 0;
}

QString CMaterialDlg::ShapeTextOf(int code) {
  return code >= 1 && code <= 5 ? Shape(code - 1) : QString();
}

bool CMaterialDlg::OnInitDialog() {
  const bool modifying = mode_ == Mode::Modify;
  auto* codeEdit = Control<QLineEdit>(kCodeEdit);
  auto* gradeCombo = Control<QComboBox>(kGradeCombo);
  auto* shapeList = Control<QComboBox>(kShapeList);
  auto* thicknessEdit = Control<QLineEdit>(kThicknessEdit);
  auto* widthEdit = Control<QLineEdit>(kWidthEdit);
  if (!codeEdit || !gradeCombo || !shapeList || !thicknessEdit || !widthEdit) return true;

  setWindowTitle(QString::fromUtf8(modifying ? "商品ｺｰﾄﾞの修正" : "商品ｺｰﾄﾞの追加"));
  if (modifying) {
    Item(kContinuousAdd)->setEnabled(false);
    Control<QPushButton>(kIdOk)->setText(QStringLiteral("修正"));
    if (code.isEmpty()) codeEdit->setEnabled(false);
  }
  // A disabled grade field gets no list entries. Adding always fills the list, since an empty
  // grade then means not yet chosen.
  if (modifying && grade.isEmpty()) {
    gradeCombo->setEnabled(false);
  } else {
    for (const QString& name : gradeNames_) AddString(*gradeCombo, name);
  }
  if (modifying && shape.isEmpty()) {
    shapeList->setEnabled(false);
  } else {
    for (int i = 0; i < kListedShapes; ++i) shapeList->addItem(Shape(i));
  }
  if (modifying && thickness == kMinDimension) thicknessEdit->setEnabled(false);
  if (modifying && width == kMinDimension) widthEdit->setEnabled(false);
  // Applies in both modes: a bar's thickness is not entered by hand.
  if (shape == Shape(0) || shape == Shape(1)) {
    thicknessEdit->setEnabled(false);
    Item(kThicknessLabel)->setEnabled(false);
  }

  UpperCaseWhileTyping(*gradeCombo->lineEdit());
  connect(shapeList, &QComboBox::activated, this, &CMaterialDlg::OnShapeChosen);
  widthEdit->installEventFilter(this);

  // Keeps eventFilter from acting on focus changes while the base class sets up the controls;
  // otherwise the width could be copied over a thickness the user has not touched.
  initialising_ = true;
  const bool result = CDialogBase::OnInitDialog();
  initialising_ = false;
  // A shape the list lacks (a pipe) leaves the list without a choice.
  if (shapeList->findText(shape) < 0) shapeList->setCurrentIndex(-1);
  // Has to follow the base class call, because it works on the texts already loaded into the
  // edits.
  ShowZeroDimensionsEmpty();
  return result;
}

void CMaterialDlg::DoDataExchange(DataExchange& dx) {
  dx.Text(kCodeEdit, code, kCodeBytes);
  dx.ComboText(kGradeCombo, grade, kGradeBytes);
  dx.ComboText(kShapeList, shape);
  dx.Real(kThicknessEdit, thickness, kMinDimension, kMaxDimension);
  dx.Real(kWidthEdit, width, kMinDimension, kMaxDimension);
}

void CMaterialDlg::ShowZeroDimensionsEmpty() {
  for (const int id : {kThicknessEdit, kWidthEdit}) {
    auto* edit = Control<QLineEdit>(id);
    if (!edit) continue;
    // Judges the number and not the spelling, so "0" and "0.0" are both cleared. Text that gives
    // no number stays as typed.
    const std::optional<float> value = ReadRealField(edit->text().toStdString());
    if (value && *value == 0.0f) edit->clear();
  }
}

bool CMaterialDlg::Confirm() {
  // Reverses ShowZeroDimensionsEmpty before the save: an empty dimension stands for zero, so the
  // exchange is given a number to read.
  for (const int id : {kThicknessEdit, kWidthEdit}) {
    auto* edit = Control<QLineEdit>(id);
    if (edit && edit->text().trimmed().isEmpty()) edit->setText(QStringLiteral("0"));
  }
  if (!UpdateData(true)) return false;
  const char* missing = nullptr;
  // Only enabled fields are required, since a disabled one stands for differing rows. The first
  // gap found, in the order code, grade, shape, is the one reported.
  if (Item(kCodeEdit)->isEnabled() && code.isEmpty()) {
    missing = "商品コードを指定してください";
  } else if (Item(kGradeCombo)->isEnabled() && grade.isEmpty()) {
    missing = "鋼種を選択してください";
  } else if (Item(kShapeList)->isEnabled() && Control<QComboBox>(kShapeList)->currentIndex() < 0) {
    missing = "形状を選択してください";
  }
  if (missing == nullptr) return true;
  ShowZeroDimensionsEmpty();
  Message(missing, MessageBoxRequest::Icon::Exclamation);
  return false;
}

void CMaterialDlg::OnOK() {
  if (Confirm()) EndDialog(kIdOk);
}

bool CMaterialDlg::IsBarShape() const {
  const QString chosen = Control<QComboBox>(kShapeList)->currentText();
  return chosen == Shape(0) || chosen == Shape(1);
}

void CMaterialDlg::OnShapeChosen() {
  const QString chosen = Control<QComboBox>(kShapeList)->currentText();
  // A pipe or no choice leaves the thickness field as it was. The plate enables it and the bars
  // disable it.
  if (chosen != Shape(2) && !IsBarShape()) return;
  const bool plate = chosen == Shape(2);
  Item(kThicknessEdit)->setEnabled(plate);
  Item(kThicknessLabel)->setEnabled(plate);
}

bool CMaterialDlg::eventFilter(QObject* watched, QEvent* event) {
  // With "丸" chosen and 25 typed as the width, leaving the width field makes the thickness 25 too.
  // The event still goes on to the base class.
  if (!initialising_ && event->type() == QEvent::FocusOut && watched == Item(kWidthEdit) &&
      IsBarShape()) {
    auto* thicknessEdit = Control<QLineEdit>(kThicknessEdit);
    thicknessEdit->selectAll();
    thicknessEdit->insert(Control<QLineEdit>(kWidthEdit)->text());
  }
  return CDialogBase::eventFilter(watched, event);
}

void CMaterialDlg::AddGradeEntry(const QString& name) {
  auto* combo = Control<QComboBox>(kGradeCombo);
  if (!combo) return;
  // A name already listed is not added twice, but it is selected either way.
  if (combo->findText(name) < 0) AddString(*combo, name);
  SelectString(*combo, name);
}

}  // namespace vantrel::desktop
