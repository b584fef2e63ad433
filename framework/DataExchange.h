#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <string>

#include "exchange/ExchangeRules.h"
#include "framework/DialogBuilder.h"
#include "framework/TextLimit.h"
#include "platform/message/MessageService.h"

// Field exchange: loading copies members into controls, saving copies controls
// into members with the standard conversions, ranges and messages (the rules
// in exchange/). Saving stops at the first failure: later calls of
// the same pass do nothing, the failing field takes the focus with its text
// selected.
namespace vantrel::ui {

// One pass of field exchange over a built dialog.
class DataExchange {
 public:
  DataExchange(const DialogControls& controls, MessageService& messages,
               const ExchangeConventions& conventions, bool saving, const void* owner = nullptr);

  bool Saving() const { return saving_; }
  bool Failed() const { return failed_; }
  // The id of the field that failed, or kStaticId.
  int FailedId() const { return failedId_; }

  // Edit (or static) text <-> real. With a range: out-of-range values are
  // stored, then refused with the range message.
  void Real(int id, float& value);
  void Real(int id, float& value, float min, float max);
  // Edit text <-> 32-bit signed integer, loaded as "%d".
  void Int(int id, std::int32_t& value);
  void Int(int id, std::int32_t& value, std::int32_t min, std::int32_t max);
  // Edit text <-> 32-bit unsigned integer, loaded as "%u".
  void UInt(int id, std::uint32_t& value);
  void UInt(int id, std::uint32_t& value, std::uint32_t min, std::uint32_t max);
  // Edit, static or combo text <-> text. With maxChars >= 0, loading limits the
  // field to that many characters (in the program's unit) and saving refuses
  // longer texts with the size message after storing them.
  void Text(int id, QString& value, int maxChars = -1);
  // Combo box <-> text: loading selects the first entry that begins with the
  // text (case-insensitive); with none, an editable combo shows the text itself
  // and a drop-down list keeps its selection; an empty text clears both.
  // Saving takes the edit text, or the selected entry of a drop-down list.
  void ComboText(int id, QString& value, int maxChars = -1);
  // Radio group (any id of it) <-> index of the checked button, -1 for none.
  void Radio(int id, int& index);
  // Check box <-> 0 unchecked, 1 checked.
  void Check(int id, int& state);

  // Ends the pass with a failure at `id`: shows `text` (exclamation icon) and
  // focuses the field. For a dialog's own checks that belong to the exchange.
  void Fail(int id, const std::string& text);

 private:
  QWidget* Field(int id);
  bool Skip() const { return failed_; }
  // Fails at `id` with `refusal`, if there is one.
  void Refuse(int id, const std::optional<std::string>& refusal);

  const DialogControls& controls_;
  MessageService& messages_;
  const ExchangeConventions& conventions_;
  bool saving_;
  const void* owner_;
  bool failed_ = false;
  int failedId_ = kStaticId;
};

}  // namespace vantrel::ui
