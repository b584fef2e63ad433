#include "framework/TextLimit.h"

#include <QComboBox>
#include <QLineEdit>
#include <QValidator>

#include "platform/text/Cp932.h"

namespace vantrel::ui {
namespace {

// Refuses edits that make a text longer than the limit, as the old edit
// fields did. The line edit undoes an edit its validator calls invalid; text
// set by the program may exceed the limit and stays, and the user can then
// shorten it (a text that is already invalid is never undone).
class TextLimitValidator : public QValidator {
  Q_OBJECT

 public:
  TextLimitValidator(QObject* parent, int limit, TextUnit unit)
      : QValidator(parent), limit_(limit), unit_(unit) {
    setObjectName(QStringLiteral("vantrel-text-limit"));
  }

  void SetLimit(int limit, TextUnit unit) {
    limit_ = limit;
    unit_ = unit;
  }

  State validate(QString& input, int& /*position*/) const override {
    return TextLength(input, unit_) <= limit_ ? Acceptable : Invalid;
  }

 private:
  int limit_;
  TextUnit unit_;
};

QLineEdit* EditOf(QWidget& field) {
  if (auto* edit = qobject_cast<QLineEdit*>(&field)) return edit;
  if (auto* combo = qobject_cast<QComboBox*>(&field)) return combo->lineEdit();
  return nullptr;
}

}  // namespace

int TextLength(const QString& text, TextUnit unit) {
  if (unit == TextUnit::Utf16Units) return static_cast<int>(text.size());
  int bytes = 0;
  for (const char32_t code : text.toUcs4()) {
    if (code < 0x80) {
      ++bytes;
      continue;
    }
    const QString one = QString::fromUcs4(&code, 1);
    const std::optional<std::size_t> width = text::Cp932Width(one.toStdString());
    bytes += width ? static_cast<int>(*width) : 1;
  }
  return bytes;
}

void SetTextLimit(QWidget& field, int maxChars, TextUnit unit) {
  QLineEdit* edit = EditOf(field);
  if (edit == nullptr) return;
  auto* current = qobject_cast<TextLimitValidator*>(const_cast<QValidator*>(edit->validator()));
  if (maxChars < 0) {
    if (current != nullptr) {
      edit->setValidator(nullptr);
      delete current;
    }
    return;
  }
  if (current != nullptr) {
    current->SetLimit(maxChars, unit);
  } else {
    edit->setValidator(new TextLimitValidator(edit, maxChars, unit));
  }
}

}  // namespace vantrel::ui

#include "TextLimit.moc"
