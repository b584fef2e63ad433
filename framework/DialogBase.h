#pragma once

#include <QDialog>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "framework/DataExchange.h"
#include "framework/DialogBuilder.h"
#include "framework/DialogTemplate.h"
#include "platform/message/MessageService.h"

class QKeyEvent;

namespace vantrel::ui {

// A modal dialog built from a template, in the manner the old dialog framework
// offered: the object keeps its members between runs, every run builds the
// window's controls anew, and subclasses override the hooks. Enter issues the
// default button's command, Esc and the close box command 2.
class CDialogBase : public QDialog {
  Q_OBJECT

 public:
  // `dialogTemplate`, `messages` and `conventions` must outlive the dialog.
  CDialogBase(const DialogTemplate& dialogTemplate, MessageService& messages,
              const ExchangeConventions& conventions, QWidget* parent = nullptr);
  ~CDialogBase() override;

  // Builds the controls, initialises (OnInitDialog) and runs the dialog
  // modally; returns the end code (kIdOk, kIdCancel or what EndDialog was
  // given), or -1 when the dialog could not be built.
  int DoModal();
  // Builds the controls and initialises them without running: for modeless
  // windows and for tests, which show() the dialog and drive it.
  bool Create();
  // Ends the run with `result` (hides the window; OnDestroy runs once).
  void EndDialog(int result);
  // True once the current run has ended, with its end code.
  bool Ended() const { return ended_; }
  int EndCode() const { return endCode_; }

  // Field exchange over all fields: false when saving failed.
  bool UpdateData(bool saveAndValidate = true);

  // Issues the command of a control id, as a click on that button would.
  void Command(int id);
  // Runs `handler` for the command of `id` instead of the default action.
  void OnButton(int id, std::function<void()> handler);

  // Controls by id (nullptr when absent or of another type).
  QWidget* Item(int id) const { return controls_.Find(id); }
  template <class T>
  T* Control(int id) const {
    return controls_.Get<T>(id);
  }
  const DialogControls& Controls() const { return controls_; }
  const DialogTemplate& Template() const { return template_; }
  MessageService& Messages() const { return messages_; }
  const ExchangeConventions& Conventions() const { return conventions_; }
  // The owner handle to give message boxes shown for this dialog.
  const void* Owner() const;
  // A dialog-unit rectangle in this dialog's pixels.
  QRect MapDialogRect(const QRect& units) const;

  // Moves the focus to a control, selecting an edit's whole text, as the
  // platform's next-control step does.
  void GotoDlgCtrl(QWidget* control);
  // Moves the focus to the next tab stop after the focused control.
  void NextDlgCtrl();

  // Shows a message box owned by this dialog (topmost, no own caption).
  MessageAnswer Message(const std::string& text,
                        MessageBoxRequest::Icon icon = MessageBoxRequest::Icon::Exclamation,
                        MessageBoxRequest::Buttons buttons = MessageBoxRequest::Buttons::Ok);

 protected:
  // Exchanges every field; the default has none.
  virtual void DoDataExchange(DataExchange& dx);
  // After the controls exist: the default loads all fields and returns true,
  // which gives the focus to the first tab stop; return false after setting
  // the focus yourself.
  virtual bool OnInitDialog();
  // Command 1: the default saves the fields and ends with kIdOk on success.
  virtual void OnOK();
  // Command 2: the default ends with kIdCancel.
  virtual void OnCancel();
  // Every command (button click, Enter, Esc); the default runs the handler
  // given to OnButton, else OnOK for 1 and OnCancel for 2.
  virtual void OnCommand(int id);
  // A control of the dialog took the focus.
  virtual void OnControlFocus(int id);
  // The run ends, controls still present: read back what outlives the window.
  virtual void OnDestroy();

  void keyPressEvent(QKeyEvent* event) override;
  void reject() override;
  void accept() override;
  void done(int result) override;

 private:
  bool Build();
  void ClearControls();
  void FocusFirstTabStop();
  void FocusChanged(QWidget* old, QWidget* now);

  const DialogTemplate& template_;
  MessageService& messages_;
  const ExchangeConventions& conventions_;
  DialogControls controls_;
  std::unique_ptr<QWidget> controlHost_;
  std::map<int, std::function<void()>> handlers_;
  bool ended_ = false;
  bool destroyed_ = true;
  int endCode_ = 0;
  // Where the dialog was when it last ended: a dialog run again opens there.
  std::optional<QPoint> lastPlace_;
};

}  // namespace vantrel::ui
