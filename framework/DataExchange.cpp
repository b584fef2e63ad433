/*
 * Moves values between a dialog's controls and its variables, in the one direction that saving_
 * fixes for the pass. The text and number calls find their control by id, then either show the
 * value in it or read its text and check it by the exchange rules, whose message, if there is one,
 * goes through Refuse to Fail. Fail sets failed_, which turns the remaining calls into no-ops, so
 * the order of a dialog's exchange calls decides which bad field is reported.
 */
#include "framework/DataExchange.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "framework/ComboText.h"

namespace vantrel::ui {
namespace {

// The casts are tried in turn; a widget of another kind gives an empty text, which saving then
// takes as the field's content.
QString GetText(const QWidget* field) {
  if (auto* edit = qobject_cast<const QLineEdit*>(field)) return edit->text();
  if (auto* combo = qobject_cast<const QComboBox*>(field)) return combo->currentText();
  if (auto* label = qobject_cast<const QLabel*>(field)) return label->text();
  if (auto* button = qobject_cast<const QAbstractButton*>(field)) return button->text();
  return {};
}

void SetText(QWidget* field, const QString& text) {
  if (auto* edit = qobject_cast<QLineEdit*>(field)) {
    edit->setText(text);
  } else if (auto* combo = qobject_cast<QComboBox*>(field)) {
    // A drop-down list has no edit text, so a plain text load leaves its selection alone;
    // ComboText is the call that selects an entry.
    if (combo->isEditable()) combo->setEditText(text);
  } else if (auto* label = qobject_cast<QLabel*>(field)) {
    label->setText(text);
  } else if (auto* button = qobject_cast<QAbstractButton*>(field)) {
    button->setText(text);
  }
}

std::string TextOf(const QWidget* field) { return GetText(field).toStdString(); }

}  // namespace

DataExchange::DataExchange(const DialogControls& controls, MessageService& messages,
                           const ExchangeConventions& conventions, bool saving, const void* owner)
    : controls_(controls),
      messages_(messages),
      conventions_(conventions),
      saving_(saving),
      owner_(owner) {}

// Null after a failure as well as for an absent id, so one test in the callers covers both and the
// variable keeps its value.
QWidget* DataExchange::Field(int id) { return Skip() ? nullptr : controls_.Find(id); }

void DataExchange::Real(int id, float& value) {
  QWidget* field = Field(id);
  if (field == nullptr) return;
  if (!saving_) {
    SetText(field, QString::fromStdString(FormatReal(value)));
    return;
  }
  Refuse(id, SaveReal(TextOf(field), value, conventions_.texts));
}

void DataExchange::Real(int id, float& value, float min, float max) {
  QWidget* field = Field(id);
  if (field == nullptr) return;
  // Loading applies no range: a value outside min to max is shown as it is.
  if (!saving_) return Real(id, value);
  Refuse(id, SaveReal(TextOf(field), value, min, max, conventions_.texts));
}

void DataExchange::Int(int id, std::int32_t& value) {
  QWidget* field = Field(id);
  if (field == nullptr) return;
  if (!saving_) {
    SetText(field, QString::number(value));
    return;
  }
  Refuse(id, SaveInt(TextOf(field), value, conventions_.texts));
}

void DataExchange::Int(int id, std::int32_t& value, std::int32_t min, std::int32_t max) {
  QWidget* field = Field(id);
  if (field == nullptr) return;
  if (!saving_) return Int(id, value);
  Refuse(id, SaveInt(TextOf(field), value, min, max, conventions_.texts));
}

void DataExchange::UInt(int id, std::uint32_t& value) {
  QWidget* field = Field(id);
  if (field == nullptr) return;
  if (!saving_) {
    SetText(field, QString::number(value));
    return;
  }
  Refuse(id, SaveUInt(TextOf(field), value, conventions_.texts));
}

void DataExchange::UInt(int id, std::uint32_t& value, std::uint32_t min, std::uint32_t max) {
  QWidget* field = Field(id);
  if (field == nullptr) return;
  if (!saving_) return UInt(id, value);
  Refuse(id, SaveUInt(TextOf(field), value, min, max, conventions_.texts));
}

void DataExchange::Text(int id, QString& value, int maxChars) {
  QWidget* field = Field(id);
  if (field == nullptr) return;
  if (!saving_) {
    SetText(field, value);
    if (maxChars >= 0) SetTextLimit(*field, maxChars, conventions_.unit);
    return;
  }
  value = GetText(field);
  // Counted in the unit that SetTextLimit is given on loading, so both measure the limit alike.
  const auto length = static_cast<std::size_t>(TextLength(value, conventions_.unit));
  Refuse(id, TextSizeMessage(length, maxChars, conventions_.texts));
}

void DataExchange::ComboText(int id, QString& value, int maxChars) {
  auto* combo = qobject_cast<QComboBox*>(Field(id));
  // Also reached after a failure, when Field gives null; Text then gets null from Field again and
  // does nothing.
  if (combo == nullptr) {
    Text(id, value, maxChars);  // an edit or static in place of the combo box
    return;
  }
  if (saving_) {
    Text(id, value, maxChars);
    return;
  }
  if (value.isEmpty()) {
    // The empty text would match every entry; it means "no entry" here.
    combo->setCurrentIndex(-1);
    if (combo->isEditable()) combo->setEditText({});
  } else if (SelectString(*combo, value) < 0 && combo->isEditable()) {
    combo->setEditText(value);
  }
  if (maxChars >= 0) SetTextLimit(*combo, maxChars, conventions_.unit);
}

void DataExchange::Radio(int id, int& index) {
  // Tested here because the group is looked up without going through Field.
  if (Skip()) return;
  QButtonGroup* group = controls_.RadioGroup(id);
  if (group == nullptr) return;
  if (saving_) {
    // The ids are the positions from 0 that DialogBuilder gave the buttons within their group;
    // with none checked, Qt returns -1.
    index = group->checkedId();
    return;
  }
  // An index of -1, or one past the last button, finds no button and falls through to the clearing
  // below.
  if (QAbstractButton* button = group->button(index)) {
    button->setChecked(true);
    return;
  }
  // No button for the index: none checked, which an exclusive group refuses.
  group->setExclusive(false);
  for (QAbstractButton* button : group->buttons()) button->setChecked(false);
  group->setExclusive(true);
}

void DataExchange::Check(int id, int& state) {
  auto* button = qobject_cast<QAbstractButton*>(Field(id));
  if (button == nullptr) return;
  if (saving_) {
    state = button->isChecked() ? 1 : 0;
  } else {
    // A state other than 1, such as 2, loads as unchecked.
    button->setChecked(state == 1);
  }
}

void DataExchange::Refuse(int id, const std::optional<std::string>& refusal) {
  if (refusal) Fail(id, *refusal);
}

void DataExchange::Fail(int id, const std::string& text) {
  // The first failure stands: a later one neither shows another box nor changes the recorded id.
  if (failed_) return;
  failed_ = true;
  failedId_ = id;
  messages_.Show({text,
                  MessageBoxRequest::Icon::Exclamation,
                  MessageBoxRequest::Buttons::Ok,
                  true,
                  owner_,
                  {}});
  // Looked up directly, since Field returns null now that failed_ is set.
  QWidget* field = controls_.Find(id);
  if (field == nullptr) return;
  field->setFocus(Qt::OtherFocusReason);
  if (auto* edit = qobject_cast<QLineEdit*>(field)) {
    edit->selectAll();
  } else if (auto* combo = qobject_cast<QComboBox*>(field); combo && combo->lineEdit()) {
    combo->lineEdit()->selectAll();
  }
}

}  // namespace vantrel::ui
