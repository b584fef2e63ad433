#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/CutRequest.h"
#include "exchange/ExchangeRules.h"

// The product input as both programs and the command line check it: the
// fields of a request in each program's exchange order with their ranges and
// messages, and the checks that follow the exchange. One table per program,
// so that a dialog and the command line cannot drift apart.
namespace vantrel {

enum class ProductField {
  Grade,
  Thickness,
  Width,
  ProductLength,
  Allowance,
  Quantity,
  Rotation,
  Division,
};

enum class FieldKind {
  Text,    // at most `maxChars` characters in the program's unit
  Real,    // a decimal number in [min, max]
  Int,     // a signed integer in [min, max]
  UInt,    // an unsigned integer in [min, max]
  Choice,  // a radio group: the index of the checked button
};

struct ProductFieldRule {
  ProductField field;
  int controlId;  // the field's control in the program's dialog (ProductInputIds.h)
  FieldKind kind;
  double min = 0.0;
  double max = 0.0;
  int maxChars = -1;
  // Shown empty while its value is zero; confirming first turns an empty
  // field into "0", so that it reaches the range checks as zero.
  bool blankWhenZero = false;
};

inline constexpr std::size_t kProductFieldCount = 8;

// One program's product input: its fields in exchange order and its framework.
struct ProductInputForm {
  std::array<ProductFieldRule, kProductFieldCount> fields;
  const ui::ExchangeConventions& exchange;

  // The rule of `field`; every form has one for each field.
  const ProductFieldRule& Rule(ProductField field) const;
};

// The desktop's product input: grade first, quantity 1 to 999.
const ProductInputForm& DesktopProductInput();
// The handheld's: rotation first, quantity 0 to 999 so that a zero quantity
// reaches the dialog's own check, grade after the numbers.
const ProductInputForm& HandheldProductInput();

// The texts of a request's fields as typed. The grade is in the program's
// encoding (CP932 for the desktop's form, UTF-8 for the handheld's); the
// choices are the indices of the checked buttons.
struct ProductTexts {
  std::string_view grade;
  std::string_view thickness;
  std::string_view width;
  std::string_view productLength;
  std::string_view allowance;
  std::string_view quantity;
  std::int32_t rotation = Choice::Allowed;
  std::int32_t division = Choice::Allowed;
};

struct FieldRefusal {
  ProductField field;
  std::string message;
};

// Saves the texts into `request` field by field, in the form's order, as the
// program's field exchange does on confirming: empty blank-when-zero fields
// count as "0"; the first failure stops the save and is returned. The fields
// before it hold their new values, and so does the failing one when its text
// was a number out of range; the others keep what `request` held.
std::optional<FieldRefusal> SaveProductFields(const ProductInputForm& form,
                                              const ProductTexts& texts, CutRequest& request);

// The member of `request` that a real field (a dimension or the allowance)
// and a choice field hold.
float& RealMember(CutRequest& request, ProductField field);
float RealMember(const CutRequest& request, ProductField field);
std::int32_t& ChoiceMember(CutRequest& request, ProductField field);

// The request "クリア" brings back, and a product input starts from before
// any request was confirmed: no grade, zero dimensions and quantity, the
// allowance and the choices of `clearValues`.
CutRequest ClearedRequest(const InputDefaults& clearValues);

// The dialogs' own checks after the exchange, the same in both programs: a
// grade chosen, the three dimensions within `bounds`, a quantity of 1 to 999.
// The message of the first failing check, or nullopt.
std::optional<std::string> CheckProductRequest(const CutRequest& request,
                                               const DimensionBounds& bounds);

}  // namespace vantrel
