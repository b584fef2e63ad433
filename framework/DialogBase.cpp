/*
 * Runs a template's dialog from building its controls to its end code, as often as the same object
 * is asked to. DoModal goes through Create and Build, lets OnInitDialog load the fields, then
 * enters the event loop. Button clicks, Enter, Esc and the close box meet in Command, where
 * OnCommand picks a handler given to OnButton or the default OK and cancel steps. EndDialog and
 * accept end in done, which keeps the first result of a run. The controls outlive the run until
 * the next Build or the destructor.
 */
#include "framework/DialogBase.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

#include "framework/QtMessageService.h"

namespace vantrel::ui {

CDialogBase::CDialogBase(const DialogTemplate& dialogTemplate, MessageService& messages,
                         const ExchangeConventions& conventions, QWidget* parent)
    : QDialog(parent), template_(dialogTemplate), messages_(messages), conventions_(conventions) {
  setObjectName(QStringLiteral("dlg%1").arg(dialogTemplate.id));
  setWindowTitle(QString::fromStdString(dialogTemplate.caption));
  // CustomizeWindowHint turns off the default title bar buttons, so the close box appears only
  // when the template asks for it.
  Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
  if (dialogTemplate.flags & dialog::kCloseBox) {
    flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  }
  setWindowFlags(flags);
  setSizeGripEnabled(false);
  connect(qApp, &QApplication::focusChanged, this, &CDialogBase::FocusChanged);
}

// Qt deletes the controls with the dialog, as children; focus changes while
// they go must not reach this half-destroyed object.
CDialogBase::~CDialogBase() { disconnect(qApp, nullptr, this, nullptr); }

bool CDialogBase::Build() {
  // Deletes the previous run's widgets with their click connections; pointers taken earlier from
  // Item or Control dangle from here on.
  ClearControls();
  controls_ = DialogBuilder::Build(template_, *this, messages_);
  for (std::size_t i = 0; i < controls_.InOrder().size(); ++i) {
    const int id = controls_.Templates()[i].id;
    auto* button = qobject_cast<QAbstractButton*>(controls_.InOrder()[i]);
    if (button == nullptr || id == kStaticId) continue;
    connect(button, &QAbstractButton::clicked, this, [this, id] { Command(id); });
  }
  // The builder has just resized this window to the template's client size.
  const QSize client = size();
  if (template_.flags & dialog::kSizingBorder) {
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  } else {
    setFixedSize(client);
  }
  // Reset before OnInitDialog runs, so that a hook may already end the new run.
  ended_ = false;
  destroyed_ = false;
  endCode_ = 0;
  return true;
}

void CDialogBase::ClearControls() { controls_.Destroy(); }

bool CDialogBase::Create() {
  if (!Build()) return false;
  if (OnInitDialog()) FocusFirstTabStop();
  return true;
}

int CDialogBase::DoModal() {
  if (!Create()) return -1;
  // Shown again, the window manager would place it by its frame's corner
  // and so lower it by the caption's height each time.
  if (lastPlace_) move(*lastPlace_);
  // If OnInitDialog called EndDialog(7), the dialog never runs and 7 is returned.
  if (!ended_) exec();
  return endCode_;
}

void CDialogBase::EndDialog(int result) { done(result); }

void CDialogBase::done(int result) {
  // Read before QDialog::done hides the window; a dialog that was never shown keeps its earlier
  // place.
  if (isVisible()) lastPlace_ = pos();
  if (!ended_) {
    ended_ = true;
    endCode_ = result;
  }
  QDialog::done(result);
  if (!destroyed_) {
    // Set before the hook, so that an EndDialog inside OnDestroy does not call it again.
    destroyed_ = true;
    OnDestroy();
  }
}

// Ends without saving the fields; saving belongs to OnOK, which command 1 reaches.
void CDialogBase::accept() { EndDialog(kIdOk); }

// Esc and the close box both arrive here: they issue command 2.
void CDialogBase::reject() { Command(kIdCancel); }

bool CDialogBase::UpdateData(bool saveAndValidate) {
  DataExchange exchange(controls_, messages_, conventions_, saveAndValidate, Owner());
  DoDataExchange(exchange);
  return !exchange.Failed();
}

void CDialogBase::Command(int id) { OnCommand(id); }

void CDialogBase::OnButton(int id, std::function<void()> handler) {
  handlers_[id] = std::move(handler);
}

const void* CDialogBase::Owner() const { return OwnerHandle(this); }

QRect CDialogBase::MapDialogRect(const QRect& units) const {
  return DialogToPixels(units,
                        controls_.Base().y != 0 ? controls_.Base() : BaseUnitsFor(template_.font));
}

void CDialogBase::GotoDlgCtrl(QWidget* control) {
  if (control == nullptr) return;
  control->setFocus(Qt::TabFocusReason);
  if (auto* edit = qobject_cast<QLineEdit*>(control)) {
    edit->selectAll();
  } else if (auto* combo = qobject_cast<QComboBox*>(control); combo && combo->lineEdit()) {
    combo->lineEdit()->selectAll();
  }
}

void CDialogBase::NextDlgCtrl() {
  QWidget* current = focusWidget();
  if (current == nullptr) {
    FocusFirstTabStop();
    return;
  }
  QWidget* next = current->nextInFocusChain();
  // The focus chain is a ring: coming back to the start means there is no other tab stop, and the
  // focus stays.
  while (next != nullptr && next != current) {
    if ((next->focusPolicy() & Qt::TabFocus) && next->isEnabled() && next->isVisibleTo(this) &&
        isAncestorOf(next) && next->focusProxy() == nullptr) {
      GotoDlgCtrl(next);
      return;
    }
    next = next->nextInFocusChain();
  }
}

MessageAnswer CDialogBase::Message(const std::string& text, MessageBoxRequest::Icon icon,
                                   MessageBoxRequest::Buttons buttons) {
  return messages_.Show({text, icon, buttons, true, Owner(), {}});
}

void CDialogBase::DoDataExchange(DataExchange& /*dx*/) {}

bool CDialogBase::OnInitDialog() {
  UpdateData(false);
  return true;
}

void CDialogBase::OnOK() {
  if (!UpdateData(true)) return;
  EndDialog(kIdOk);
}

void CDialogBase::OnCancel() { EndDialog(kIdCancel); }

void CDialogBase::OnCommand(int id) {
  const auto handler = handlers_.find(id);
  // A handler for 1 or 2 replaces OnOK or OnCancel entirely, so it must save and end the dialog
  // itself. Other ids without a handler do nothing.
  if (handler != handlers_.end()) {
    handler->second();
  } else if (id == kIdOk) {
    OnOK();
  } else if (id == kIdCancel) {
    OnCancel();
  }
}

void CDialogBase::OnControlFocus(int /*id*/) {}

void CDialogBase::OnDestroy() {}

void CDialogBase::keyPressEvent(QKeyEvent* event) {
  // The keypad's Enter carries KeypadModifier; without this mask it would not count as a plain
  // key.
  const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
  const int key = event->key();
  int command = 0;
  if (modifiers == Qt::NoModifier && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
    command = controls_.DefaultId();
  } else if (modifiers == Qt::NoModifier && key == Qt::Key_Escape) {
    command = kIdCancel;
  }
  if (command == 0) {
    QDialog::keyPressEvent(event);
    return;
  }
  event->accept();
  // A disabled button's command is refused with the beep; a hidden default
  // button still answers Enter.
  if (QWidget* button = Item(command); button != nullptr && !button->isEnabled()) {
    messages_.Beep();
    return;
  }
  Command(command);
}

void CDialogBase::FocusFirstTabStop() {
  for (QWidget* control : controls_.InOrder()) {
    // Create calls this before the dialog is shown, when isVisible would be false for every
    // control; isHidden tells only of those hidden explicitly.
    if ((control->focusPolicy() & Qt::TabFocus) && control->isEnabled() && !control->isHidden()) {
      GotoDlgCtrl(control);
      return;
    }
  }
}

// The signal covers the whole application: focus lost to nothing or to an unrelated window matches
// no control here.
void CDialogBase::FocusChanged(QWidget* /*old*/, QWidget* now) {
  // The control the focused widget belongs to (a combo box's edit, say).
  for (QWidget* widget = now; widget != nullptr && widget != this;
       widget = widget->parentWidget()) {
    const int id = controls_.IdOf(widget);
    if (id != kStaticId) {
      OnControlFocus(id);
      return;
    }
  }
}

}  // namespace vantrel::ui
