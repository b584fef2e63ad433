#include "framework/DialogBuilder.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleFactory>
#include <algorithm>
#include <set>
#include <string>

#include "framework/NumericEdit.h"
#include "framework/QtText.h"
#include "framework/ReportList.h"

namespace vantrel::ui {
namespace {

// Whether a kind is a tab stop unless its style says otherwise, as the
// resource statements of the old platform made them.
bool TabStopByDefault(const ControlTemplate& control) {
  switch (control.kind) {
    case ControlKind::PushButton:
    case ControlKind::DefPushButton:
    case ControlKind::Edit:
    case ControlKind::NumericEdit:
    case ControlKind::ComboDropDown:
    case ControlKind::ComboDropList:
    case ControlKind::ListBox:
    case ControlKind::ListView:
    case ControlKind::CheckBox:
      return true;
    case ControlKind::AutoRadioButton:
      // Only a radio button that opens a group is a stop by default: Tab enters the group once and
      // the arrow keys move within it.
      return (control.style & style::kGroup) != 0;
    default:
      return false;
  }
}

// The classic style draws a group box's title on its frame line, whatever
// style the rest of the program has.
QStyle* GroupBoxStyle() {
  // Made once and shared by the group boxes. QWidget::setStyle takes no ownership, so the
  // application becomes the parent and deletes the style. If Qt cannot create it, the null pointer
  // makes setStyle fall back to the application's style.
  static QStyle* const style = [] {
    QStyle* classic = QStyleFactory::create(QStringLiteral("Windows"));
    if (classic != nullptr) classic->setParent(qApp);
    return classic;
  }();
  return style;
}

bool IsTabStop(const ControlTemplate& control) {
  // kNoTabStop wins when a template gives both styles.
  if (control.style & style::kNoTabStop) return false;
  return (control.style & style::kTabStop) || TabStopByDefault(control);
}

QWidget* MakeStatic(const ControlTemplate& control, QWidget& host) {
  auto* label = new QLabel(FromUtf8(control.text), &host);
  // Without this Qt may take a text with angle brackets for rich text and not show it as written.
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  Qt::Alignment horizontal = Qt::AlignLeft;
  if (control.style & style::kRight) horizontal = Qt::AlignRight;
  // Centring wins over right alignment when both styles are set.
  if (control.style & style::kCenter) horizontal = Qt::AlignHCenter;
  label->setAlignment(horizontal | Qt::AlignTop);
  return label;
}

QWidget* MakeEdit(const ControlTemplate& control, QWidget& host, MessageService& messages) {
  QLineEdit* edit = control.kind == ControlKind::NumericEdit ? new CNumericEdit(messages, &host)
                                                             : new QLineEdit(&host);
  edit->setText(FromUtf8(control.text));
  edit->setReadOnly(control.style & style::kReadOnly);
  if (control.style & style::kPassword) edit->setEchoMode(QLineEdit::Password);
  return edit;
}

QWidget* MakeCombo(const ControlTemplate& control, QWidget& host, BaseUnits base) {
  auto* combo = new QComboBox(&host);
  if (control.kind == ControlKind::ComboDropDown) {
    combo->setEditable(true);
    // By default Qt would add the typed text to the list when Enter is pressed in the edit field.
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setCompleter(nullptr);  // the old edit field completed nothing
  }
  // Carries the sort style to AddString, which finds the sorted place itself; the combo box does
  // no sorting of its own.
  combo->setProperty("vantrelSort", (control.style & style::kSort) != 0);
  // The template's height includes the dropped list; the closed box is one
  // line high, and the list shows as many entries as fit below it.
  const int closedHeight = base.fontPixels + 8;
  const int listHeight = DialogToPixelsY(control.cy, base) - closedHeight;
  // With fontPixels 12 the closed box is 20 high and an entry counts as 14, so a template height
  // of 160 pixels leaves 140 and shows 10 entries. A height that leaves no room still shows one.
  combo->setMaxVisibleItems(std::max(1, listHeight / (base.fontPixels + 2)));
  return combo;
}

QWidget* MakeListBox(const ControlTemplate& control, QWidget& host) {
  auto* list = new QListWidget(&host);
  list->setSortingEnabled(control.style & style::kSort);
  list->setSelectionMode((control.style & style::kMultiSelect)
                             ? QAbstractItemView::ExtendedSelection
                             : QAbstractItemView::SingleSelection);
  return list;
}

QWidget* MakeListView(const ControlTemplate& control, QWidget& host) {
  auto* list = new CReportList(&host);
  list->SetFullRowSelect(control.style & style::kFullRowSelect);
  // The list view's style marks single selection, where the list box's style marks multiple
  // selection, hence the negation.
  list->SetMultiSelect(!(control.style & style::kSingleSelect));
  return list;
}

QWidget* MakeControl(const ControlTemplate& control, QWidget& host, MessageService& messages,
                     BaseUnits base) {
  switch (control.kind) {
    case ControlKind::PushButton:
    case ControlKind::DefPushButton: {
      auto* button = new QPushButton(FromUtf8(control.text), &host);
      // A focused button takes Enter itself, as on the old platform.
      button->setAutoDefault(true);
      button->setDefault(control.kind == ControlKind::DefPushButton);
      return button;
    }
    case ControlKind::Static:
      return MakeStatic(control, host);
    case ControlKind::Icon: {
      auto* picture = new QLabel(&host);
      picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
      return picture;
    }
    case ControlKind::GroupBox: {
      auto* group = new QGroupBox(FromUtf8(control.text), &host);
      // The title sits on the frame's top line, as the templates' layouts
      // expect: styles that put it above the line push the frame down onto
      // the controls inside.
      group->setStyle(GroupBoxStyle());
      // A frame drawn behind its neighbours that takes no clicks.
      group->setAttribute(Qt::WA_TransparentForMouseEvents);
      group->setFocusPolicy(Qt::NoFocus);
      return group;
    }
    case ControlKind::Edit:
    case ControlKind::NumericEdit:
      return MakeEdit(control, host, messages);
    case ControlKind::ComboDropDown:
    case ControlKind::ComboDropList:
      return MakeCombo(control, host, base);
    case ControlKind::ListBox:
      return MakeListBox(control, host);
    case ControlKind::AutoRadioButton:
      return new QRadioButton(FromUtf8(control.text), &host);
    case ControlKind::CheckBox:
      return new QCheckBox(FromUtf8(control.text), &host);
    case ControlKind::ListView:
      return MakeListView(control, host);
  }
  // A kind matched by no case still yields a widget, because Build uses the result without a null
  // test.
  return new QWidget(&host);
}

QRect PixelRect(const ControlTemplate& control, BaseUnits base) {
  QRect rect = DialogToPixels(QRect(control.x, control.y, control.cx, control.cy), base);
  if (control.kind == ControlKind::ComboDropDown || control.kind == ControlKind::ComboDropList) {
    // The template height includes the dropped list, which must not count towards the control's
    // rectangle. The sum has to stay equal to closedHeight in MakeCombo.
    rect.setHeight(base.fontPixels + 8);
  }
  return rect;
}

void ApplyFocusPolicy(QWidget& widget, const ControlTemplate& control) {
  if (control.kind == ControlKind::Static || control.kind == ControlKind::Icon ||
      control.kind == ControlKind::GroupBox) {
    widget.setFocusPolicy(Qt::NoFocus);
    return;
  }
  // A control that is no tab stop still takes the focus by a click, as the later radio buttons of
  // a group do.
  widget.setFocusPolicy(IsTabStop(control) ? Qt::StrongFocus : Qt::ClickFocus);
}

bool IsInput(ControlKind kind) {
  switch (kind) {
    case ControlKind::Edit:
    case ControlKind::NumericEdit:
    case ControlKind::ComboDropDown:
    case ControlKind::ComboDropList:
    case ControlKind::ListBox:
    case ControlKind::ListView:
    case ControlKind::AutoRadioButton:
      return true;
    default:
      return false;
  }
}

// The height a control shows at in dialog units: a combo box's template
// height includes its drop-down list.
int ShownHeight(const ControlTemplate& control) {
  constexpr int kClosedComboHeight = 14;
  const bool combo =
      control.kind == ControlKind::ComboDropDown || control.kind == ControlKind::ComboDropList;
  return combo ? std::min(control.cy, kClosedComboHeight) : control.cy;
}

std::string WithoutMnemonics(const std::string& text) {
  std::string plain;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '&' && i + 1 < text.size()) ++i;  // "&&" is one "&"
    plain += text[i];
  }
  return plain;
}

// The text a label in front of `control` gives it: the nearest static text
// to its left whose middle lies within the control's row.
std::string RowLabel(const DialogTemplate& dialogTemplate, const ControlTemplate& control) {
  const ControlTemplate* nearest = nullptr;
  for (const ControlTemplate& label : dialogTemplate.controls) {
    if (label.kind != ControlKind::Static || label.text.empty()) continue;
    const int middle = label.y + label.cy / 2;
    if (middle < control.y || middle >= control.y + ShownHeight(control)) continue;
    if (label.x + label.cx > control.x + 2) continue;  // not in front of it
    if (nearest == nullptr || label.x > nearest->x) nearest = &label;
  }
  return nearest == nullptr ? std::string() : WithoutMnemonics(nearest->text);
}

// The title of the group box that encloses `control`, the innermost one.
std::string GroupTitle(const DialogTemplate& dialogTemplate, const ControlTemplate& control) {
  const ControlTemplate* innermost = nullptr;
  for (const ControlTemplate& box : dialogTemplate.controls) {
    if (box.kind != ControlKind::GroupBox || box.text.empty()) continue;
    if (control.x < box.x || control.y < box.y || control.x >= box.x + box.cx ||
        control.y >= box.y + box.cy)
      continue;
    if (innermost == nullptr || box.cx * box.cy < innermost->cx * innermost->cy) innermost = &box;
  }
  return innermost == nullptr ? std::string() : WithoutMnemonics(innermost->text);
}

// The name assistive tools give an input control that has no text of its own:
// its label's text, else the title of its group box, else the dialog's
// caption. A radio button's own text ("可") follows the name of its pair.
QString AccessibleName(const DialogTemplate& dialogTemplate, const ControlTemplate& control) {
  std::string name = RowLabel(dialogTemplate, control);
  if (name.empty()) name = GroupTitle(dialogTemplate, control);
  if (name.empty()) name = dialogTemplate.caption;
  if (control.kind == ControlKind::AutoRadioButton)
    name =
        name.empty() ? WithoutMnemonics(control.text) : name + " " + WithoutMnemonics(control.text);
  return FromUtf8(name);
}

}  // namespace

QString ControlObjectName(int id) { return QStringLiteral("ctl%1").arg(id); }

QWidget* DialogControls::Find(int id) const {
  const auto found = byId_.find(id);
  return found == byId_.end() ? nullptr : found->second;
}

int DialogControls::IdOf(const QWidget* widget) const {
  for (const auto& [id, control] : byId_) {
    if (control == widget) return id;
  }
  // Also the answer for a control whose id was already taken by an earlier one, since byId_ holds
  // only the first.
  return kStaticId;
}

QButtonGroup* DialogControls::RadioGroup(int id) const {
  const auto found = groupOf_.find(id);
  return found == groupOf_.end() ? nullptr : found->second;
}

QRect DialogControls::BuiltRect(int id) const {
  // Worked out again from the stored template, so the result stays the same after a dialog has
  // moved or resized the control.
  for (std::size_t i = 0; i < inOrder_.size(); ++i) {
    if (templates_[i].id == id) return PixelRect(templates_[i], base_);
  }
  return {};
}

void DialogControls::Destroy() {
  // Several ids map to the same group; the set keeps a group from being deleted twice.
  std::set<QButtonGroup*> groups;
  for (const auto& [id, group] : groupOf_) groups.insert(group);
  for (QButtonGroup* group : groups) delete group;
  // Goes through inOrder_ because controls without an id are missing from byId_. The widgets must
  // still exist here, so this has to run before the host deletes its children.
  for (QWidget* widget : inOrder_) delete widget;
  *this = DialogControls();
}

DialogControls DialogBuilder::Build(const DialogTemplate& dialogTemplate, QWidget& host,
                                    MessageService& messages) {
  DialogControls built;
  built.base_ = BaseUnitsFor(dialogTemplate.font);
  host.setFont(TemplateQFont(dialogTemplate.font));
  bool defaultFound = false;

  QButtonGroup* group = nullptr;  // the radio group being filled
  QWidget* previousStop = nullptr;
  std::vector<QWidget*> groupBoxes;
  for (std::size_t row = 0; row < dialogTemplate.controls.size(); ++row) {
    const ControlTemplate& control = dialogTemplate.controls[row];
    QWidget* widget = MakeControl(control, host, messages, built.base_);
    widget->setGeometry(PixelRect(control, built.base_));
    widget->setObjectName(control.id == kStaticId ? QStringLiteral("ctl-row%1").arg(row)
                                                  : ControlObjectName(control.id));
    ApplyFocusPolicy(*widget, control);
    widget->setEnabled(!(control.style & style::kDisabled));
    // Explicitly shown or hidden, so that controls built into a window that is
    // already visible show as well.
    widget->setVisible(!(control.style & style::kHidden));
    if (control.kind == ControlKind::GroupBox) groupBoxes.push_back(widget);
    if (IsInput(control.kind)) widget->setAccessibleName(AccessibleName(dialogTemplate, control));

    // A group mark on any control ends the radio group before it.
    if (control.style & style::kGroup) group = nullptr;
    if (control.kind == ControlKind::AutoRadioButton) {
      if (group == nullptr) {
        group = new QButtonGroup(&host);
        group->setExclusive(true);
      }
      auto* radio = static_cast<QRadioButton*>(widget);
      group->addButton(radio, static_cast<int>(group->buttons().size()));
      if (control.id != kStaticId) built.groupOf_[control.id] = group;
    }
    if (control.kind == ControlKind::DefPushButton && !defaultFound) {
      built.defaultId_ = control.id;
      defaultFound = true;
    }
    if (widget->focusPolicy() & Qt::TabFocus) {
      if (previousStop != nullptr) QWidget::setTabOrder(previousStop, widget);
      previousStop = widget;
    }
    if (control.id != kStaticId && built.byId_.count(control.id) == 0) {
      built.byId_[control.id] = widget;
    }
    built.inOrder_.push_back(widget);
    built.templates_.push_back(control);
  }
  for (QWidget* box : groupBoxes) box->lower();

  const QSize client(DialogToPixelsX(dialogTemplate.cx, built.base_),
                     DialogToPixelsY(dialogTemplate.cy, built.base_));
  host.resize(client);
  return built;
}

}  // namespace vantrel::ui
