#include "framework/DataExchange.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <array>
#include <charconv>

#include "base/NumberText.h"
#include "framework/ComboText.h"

namespace vantrel::ui {
namespace {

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
    if (combo->isEditable()) combo->setEditText(text);
  } else if (auto* label = qobject_cast<QLabel*>(field)) {
    label->setText(text);
  } else if (auto* button = qobject_cast<QAbstractButton*>(field)) {
    button->setText(text);
  }
}

// The first character after the leading blanks (0 for an all-blank text): a
// zero value counts as a number only when this is the digit 0.
char16_t FirstCharacter(const QString& text) {
  for (const QChar c : text) {
    if (c != u' ' && c != u'\t') return c.unicode();
  }
  return 0;
}

QString Substitute(const std::string& pattern, const QString& first, const QString& second) {
  QString text = QString::fromStdString(pattern);
  text.replace(QStringLiteral("%1"), first);
  text.replace(QStringLiteral("%2"), second);
  return text;
}

}  // namespace

const ExchangeConventions& DesktopExchange() {
  static const ExchangeConventions conventions{
      {"整数を入力してください。", "正の整数を入力してください。", "数字を入力してください。",
       "%1 から %2 までの整数を入力してください。", "%1 から %2 までの数字を入力してください。",
       "%1 文字以内で入力してください。"},
      TextUnit::Cp932Bytes};
  return conventions;
}

const ExchangeConventions& HandheldExchange() {
  static const ExchangeConventions conventions{
      {"整数を入力してください。", "正の整数を入力してください。", "数値を入力してください。",
       "%1 から %2 までの整数を入力してください。", "%1 から %2 までの数値を入力してください。",
       "%1 文字以内で入力してください。"},
      TextUnit::Utf16Units};
  return conventions;
}

QString FormatReal(double value) {
  // "%.*g" with 6 digits, independent of the C locale's decimal point.
  std::array<char, 64> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                    std::chars_format::general, 6);
  return QString::fromLatin1(buffer.data(), result.ptr - buffer.data());
}

std::optional<float> ReadRealField(const QString& text) {
  const std::optional<float> value = number::ParseDecimal(text.toStdString());
  if (!value || (*value == 0.0f && FirstCharacter(text) != u'0')) return std::nullopt;
  return value;
}

std::optional<std::int32_t> ReadIntField(const QString& text) {
  const std::optional<std::int32_t> value = number::ParseDecimalInteger(text.toStdString());
  if (!value || (*value == 0 && FirstCharacter(text) != u'0')) return std::nullopt;
  return value;
}

std::optional<std::uint32_t> ReadUIntField(const QString& text) {
  if (FirstCharacter(text) == u'-') return std::nullopt;
  const std::optional<std::int32_t> value = ReadIntField(text);
  if (!value) return std::nullopt;
  return static_cast<std::uint32_t>(*value);
}

DataExchange::DataExchange(const DialogControls& controls, MessageService& messages,
                           const ExchangeConventions& conventions, bool saving, const void* owner)
    : controls_(controls),
      messages_(messages),
      conventions_(conventions),
      saving_(saving),
      owner_(owner) {}

QWidget* DataExchange::Field(int id) { return Skip() ? nullptr : controls_.Find(id); }

void DataExchange::Real(int id, float& value) {
  QWidget* field = Field(id);
  if (field == nullptr) return;
  if (!saving_) {
    SetText(field, FormatReal(value));
    return;
  }
  const std::optional<float> read = ReadRealField(GetText(field));
  if (!read) {
    Fail(id, conventions_.texts.parseReal);
    return;
  }
  value = *read;
}

void DataExchange::Real(int id, float& value, float min, float max) {
  Real(id, value);
  if (!saving_ || Skip() || controls_.Find(id) == nullptr) return;
  if (!(value >= min && value <= max)) {
    ShowRange(id, conventions_.texts.realRange, FormatReal(min), FormatReal(max));
  }
}

void DataExchange::Int(int id, std::int32_t& value) {
  QWidget* field = Field(id);
  if (field == nullptr) return;
  if (!saving_) {
    SetText(field, QString::number(value));
    return;
  }
  const std::optional<std::int32_t> read = ReadIntField(GetText(field));
  if (!read) {
    Fail(id, conventions_.texts.parseInt);
    return;
  }
  value = *read;
}

void DataExchange::Int(int id, std::int32_t& value, std::int32_t min, std::int32_t max) {
  Int(id, value);
  if (!saving_ || Skip() || controls_.Find(id) == nullptr) return;
  if (value < min || value > max) {
    ShowRange(id, conventions_.texts.intRange, QString::number(min), QString::number(max));
  }
}

void DataExchange::UInt(int id, std::uint32_t& value) {
  QWidget* field = Field(id);
  if (field == nullptr) return;
  if (!saving_) {
    SetText(field, QString::number(value));
    return;
  }
  const std::optional<std::uint32_t> read = ReadUIntField(GetText(field));
  if (!read) {
    Fail(id, conventions_.texts.parseUInt);
    return;
  }
  value = *read;
}

void DataExchange::UInt(int id, std::uint32_t& value, std::uint32_t min, std::uint32_t max) {
  UInt(id, value);
  if (!saving_ || Skip() || controls_.Find(id) == nullptr) return;
  if (value < min || value > max) {
    ShowRange(id, conventions_.texts.intRange, QString::number(min), QString::number(max));
  }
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
  if (maxChars >= 0 && TextLength(value, conventions_.unit) > maxChars) {
    ShowRange(id, conventions_.texts.stringSize, QString::number(maxChars), {});
  }
}

void DataExchange::ComboText(int id, QString& value, int maxChars) {
  auto* combo = qobject_cast<QComboBox*>(Field(id));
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
  if (Skip()) return;
  QButtonGroup* group = controls_.RadioGroup(id);
  if (group == nullptr) return;
  if (saving_) {
    index = group->checkedId();
    return;
  }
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
    button->setChecked(state == 1);
  }
}

void DataExchange::ShowRange(int id, const std::string& pattern, const QString& min,
                             const QString& max) {
  Fail(id, Substitute(pattern, min, max).toStdString());
}

void DataExchange::Fail(int id, const std::string& text) {
  if (failed_) return;
  failed_ = true;
  failedId_ = id;
  messages_.Show({text,
                  MessageBoxRequest::Icon::Exclamation,
                  MessageBoxRequest::Buttons::Ok,
                  true,
                  owner_,
                  {}});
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
