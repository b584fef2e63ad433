/*
 * Turns typed texts into a CutRequest and tells why one is refused. Each program has a table of
 * field rules in its own order; SaveProductFields walks the table, and SaveField reads one text,
 * checks it against the rule's limits and stores it. CheckProductRequest then looks at the stored
 * request, so it is meant for a request whose save returned nullopt. The two tables differ in
 * order and in the quantity's rule, while the member accessors and the final check are shared.
 */
#include "allocation/ProductInput.h"

#include "allocation/ProductInputIds.h"
#include "base/NumberFormat.h"

namespace vantrel {
namespace {

using F = ProductField;
using K = FieldKind;

constexpr double kDimensionMax = 9999.9;
constexpr double kAllowanceLimit = 99.9;
constexpr int kGradeChars = 16;
constexpr std::int32_t kQuantityMin = 1;
constexpr std::int32_t kQuantityMax = 999;

constexpr ProductFieldRule Dimension(ProductField field, int id) {
  return {field, id, K::Real, 0.0, kDimensionMax, -1, true};
}
// An allowance may be negative, and unlike a dimension an empty one is not turned into "0" but
// goes to SaveReal empty.
constexpr ProductFieldRule Allowance(int id) {
  return {F::Allowance, id, K::Real, -kAllowanceLimit, kAllowanceLimit, -1, false};
}
constexpr ProductFieldRule Grade(int id) { return {F::Grade, id, K::Text, 0, 0, kGradeChars}; }
constexpr ProductFieldRule RadioGroup(ProductField field, int id) { return {field, id, K::Choice}; }

std::string_view TextOf(const ProductTexts& texts, ProductField field) {
  switch (field) {
    case F::Grade:
      return texts.grade;
    case F::Thickness:
      return texts.thickness;
    case F::Width:
      return texts.width;
    case F::ProductLength:
      return texts.productLength;
    case F::Allowance:
      return texts.allowance;
    case F::Quantity:
      return texts.quantity;
    case F::Rotation:
    case F::Division:
      break;
  }
  return {};
}

// One field's save; the message of its failure, or nullopt.
std::optional<std::string> SaveField(const ProductFieldRule& rule, const ProductInputForm& form,
                                     const ProductTexts& texts, CutRequest& request) {
  const ui::ExchangeTexts& messages = form.exchange.texts;
  std::string_view text = TextOf(texts, rule.field);
  if (rule.blankWhenZero && text.empty()) text = "0";
  // The limits are narrowed to float like the members: 9999.9 becomes about 9999.9004, the same
  // value a typed 9999.9 takes as a float, which would lie above the limit kept as a double.
  const auto min = static_cast<float>(rule.min), max = static_cast<float>(rule.max);
  switch (rule.kind) {
    case K::Text: {
      // Stored before the length is checked, so a refused grade stays in the request too.
      request.grade.assign(text);
      // Where the unit is bytes, a double-byte CP932 character counts twice: eight of them use up
      // the 16.
      const std::size_t length =
          form.exchange.unit == ui::TextUnit::Utf16Units ? ui::Utf16Length(text) : text.size();
      return ui::TextSizeMessage(length, rule.maxChars, messages);
    }
    case K::Real:
      return ui::SaveReal(text, RealMember(request, rule.field), min, max, messages);
    case K::Int:
      return ui::SaveInt(text, request.quantity, static_cast<std::int32_t>(rule.min),
                         static_cast<std::int32_t>(rule.max), messages);
    case K::UInt: {
      // SaveUInt works on an unsigned variable, so the quantity goes through a copy; copying back
      // before the return keeps what was written even when the text is refused.
      auto quantity = static_cast<std::uint32_t>(request.quantity);
      std::optional<std::string> refusal =
          ui::SaveUInt(text, quantity, static_cast<std::uint32_t>(rule.min),
                       static_cast<std::uint32_t>(rule.max), messages);
      request.quantity = static_cast<std::int32_t>(quantity);
      return refusal;
    }
    case K::Choice:
      if (rule.field == F::Rotation) {
        request.rotation = texts.rotation;
      } else {
        request.equalDivision = texts.division;
      }
      return std::nullopt;
  }
  return std::nullopt;
}

std::string BoundsMessage(std::string_view field, const DimensionBounds& bounds) {
  return std::string(field) + "は " + FormatTenths(bounds.lower) + " 以上 " +
         FormatTenths(bounds.upper) + " 以下の数値を入力してください";
}

bool Outside(float value, const DimensionBounds& bounds) {
  return value < bounds.lower || value > bounds.upper;
}

}  // namespace

const ProductFieldRule& ProductInputForm::Rule(ProductField field) const {
  for (const ProductFieldRule& rule : fields) {
    if (rule.field == field) return rule;
  }
  return fields.front();  // not reached: every form lists every field
}

const ProductInputForm& DesktopProductInput() {
  namespace Id = DesktopProductInputId;
  // Built on the first call and kept until the program ends, so callers may hold references to it
  // or to its rules.
  static const ProductInputForm form{
      {{
          Grade(Id::GradeCombo),
          Dimension(F::Thickness, Id::ThicknessEdit),
          Dimension(F::Width, Id::WidthEdit),
          Dimension(F::ProductLength, Id::LengthEdit),
          Allowance(Id::AllowanceEdit),
          {F::Quantity, Id::QuantityEdit, K::Int, kQuantityMin, kQuantityMax, -1, true},
          RadioGroup(F::Rotation, Id::RotationAllowed),
          RadioGroup(F::Division, Id::DivisionAllowed),
      }},
      ui::DesktopExchange()};
  return form;
}

const ProductInputForm& HandheldProductInput() {
  namespace Id = HandheldProductInputId;
  // With zero as the quantity's lower limit, an empty quantity becomes "0", is saved and is
  // refused only by CheckProductRequest, once the remaining fields are saved too.
  static const ProductInputForm form{
      {{
          RadioGroup(F::Rotation, Id::RotationAllowed),
          Dimension(F::Thickness, Id::ThicknessEdit),
          Dimension(F::Width, Id::WidthEdit),
          Allowance(Id::AllowanceEdit),
          {F::Quantity, Id::QuantityEdit, K::UInt, 0, kQuantityMax, -1, true},
          Dimension(F::ProductLength, Id::LengthEdit),
          Grade(Id::GradeCombo),
          RadioGroup(F::Division, Id::DivisionAllowed),
      }},
      ui::HandheldExchange()};
  return form;
}

std::optional<FieldRefusal> SaveProductFields(const ProductInputForm& form,
                                              const ProductTexts& texts, CutRequest& request) {
  // A refused width leaves grade and thickness new on the desktop; on the handheld it leaves
  // rotation and thickness new and the grade old.
  for (const ProductFieldRule& rule : form.fields) {
    if (std::optional<std::string> message = SaveField(rule, form, texts, request)) {
      return FieldRefusal{rule.field, std::move(*message)};
    }
  }
  return std::nullopt;
}

std::optional<std::string> CheckProductRequest(const CutRequest& request,
                                               const DimensionBounds& bounds) {
  if (request.grade.empty()) return "鋼種を選択してください";
  if (Outside(request.thickness, bounds)) return BoundsMessage("厚み", bounds);
  if (Outside(request.width, bounds)) return BoundsMessage("幅", bounds);
  if (Outside(request.productLength, bounds)) return BoundsMessage("製品長", bounds);
  // The message spells out 1 and 999, so it has to change together with the two constants.
  if (request.quantity < kQuantityMin || request.quantity > kQuantityMax) {
    return "個数は 1 以上 999 以下の数値を入力してください";
  }
  return std::nullopt;
}

float& RealMember(CutRequest& request, ProductField field) {
  switch (field) {
    case F::Thickness:
      return request.thickness;
    case F::Width:
      return request.width;
    case F::ProductLength:
      return request.productLength;
    // Stands for the allowance, but the grade, quantity and choices would land here too, so
    // callers must pass a real field.
    default:
      return request.machiningAllowance;
  }
}

float RealMember(const CutRequest& request, ProductField field) {
  return RealMember(const_cast<CutRequest&>(request), field);
}

std::int32_t& ChoiceMember(CutRequest& request, ProductField field) {
  // Every field but the rotation gives the division, so pass only a choice field.
  return field == F::Rotation ? request.rotation : request.equalDivision;
}

CutRequest ClearedRequest(const InputDefaults& clearValues) {
  CutRequest cleared;
  cleared.machiningAllowance = clearValues.machiningAllowance;
  cleared.rotation = clearValues.rotation;
  cleared.equalDivision = clearValues.equalDivision;
  return cleared;
}

}  // namespace vantrel
